// Prints the public top-level classes of the packages the running JDK exports to everyone and of
// the jar files named on the command line, one fully qualified name a line, sorted.
import java.lang.module.ModuleDescriptor;
import java.net.URI;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import java.nio.file.*;
import java.util.*;
import java.util.stream.*;
public class ListJdkClasses {
    public static void main(String[] a) throws Exception {
        FileSystem fs = FileSystems.getFileSystem(URI.create("jrt:/"));
        TreeSet<String> out = new TreeSet<>();
        for (Module m : ModuleLayer.boot().modules()) {
            ModuleDescriptor d = m.getDescriptor();
            for (ModuleDescriptor.Exports e : d.exports()) {
                if (e.isQualified()) continue;
                Path dir = fs.getPath("/modules", d.name(), e.source().replace('.', '/'));
                if (!Files.isDirectory(dir)) continue;
                try (Stream<Path> s = Files.list(dir)) {
                    for (Path p : (Iterable<Path>) s::iterator) {
                        String f = p.getFileName().toString();
                        if (!f.endsWith(".class") || f.contains("$") || f.equals("package-info.class") || f.equals("module-info.class")) continue;
                        String cn = e.source() + "." + f.substring(0, f.length() - 6);
                        try {
                            Class<?> c = Class.forName(cn, false, ClassLoader.getPlatformClassLoader());
                            if (java.lang.reflect.Modifier.isPublic(c.getModifiers())) out.add(cn);
                        } catch (Throwable t) { }
                    }
                }
            }
        }
        for (String jar : a) {
            URLClassLoader loader = new URLClassLoader(new URL[] {Paths.get(jar).toUri().toURL()});
            try (JarFile file = new JarFile(jar)) {
                for (JarEntry entry : Collections.list(file.entries())) {
                    String f = entry.getName();
                    if (!f.endsWith(".class") || f.contains("$") || f.endsWith("package-info.class") || f.endsWith("module-info.class")) continue;
                    String cn = f.substring(0, f.length() - 6).replace('/', '.');
                    try {
                        Class<?> c = Class.forName(cn, false, loader);
                        if (java.lang.reflect.Modifier.isPublic(c.getModifiers())) out.add(cn);
                    } catch (Throwable t) { }
                }
            }
        }
        for (String s : out) System.out.println(s);
    }
}
