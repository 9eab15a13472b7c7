// Prints the public top-level classes of the packages the running JDK exports to everyone and of
// the jar files named on the command line, one "name<TAB>source" a line, sorted, where the source
// is "jdk" or the jar's path. All the jars, and those of an optional first "-cp a.jar:b.jar", share
// one class loader, so a class whose superclass lives in another of them still loads.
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
                            if (java.lang.reflect.Modifier.isPublic(c.getModifiers())) out.add(cn + "\tjdk");
                        } catch (Throwable t) { }
                    }
                }
            }
        }
        List<String> jars = new ArrayList<>(Arrays.asList(a));
        List<String> path = new ArrayList<>();
        if (jars.size() >= 2 && jars.get(0).equals("-cp")) {
            path.addAll(Arrays.asList(jars.get(1).split(":")));
            jars = jars.subList(2, jars.size());
        }
        path.addAll(jars);
        URL[] urls = new URL[path.size()];
        for (int i = 0; i < urls.length; i++) urls[i] = Paths.get(path.get(i)).toUri().toURL();
        URLClassLoader loader = new URLClassLoader(urls);
        for (String jar : jars) {
            try (JarFile file = new JarFile(jar)) {
                for (JarEntry entry : Collections.list(file.entries())) {
                    String f = entry.getName();
                    // Classes of the unnamed package and a multi-release jar's versions are not importable names.
                    if (!f.endsWith(".class") || f.contains("$") || !f.contains("/") || f.startsWith("META-INF/")
                        || f.endsWith("package-info.class") || f.endsWith("module-info.class")) continue;
                    String cn = f.substring(0, f.length() - 6).replace('/', '.');
                    try {
                        Class<?> c = Class.forName(cn, false, loader);
                        if (java.lang.reflect.Modifier.isPublic(c.getModifiers())) out.add(cn + "\t" + jar);
                    } catch (Throwable t) {
                        System.err.println("not loaded: " + cn + " (" + t + ")");
                    }
                }
            }
        }
        for (String s : out) System.out.println(s);
    }
}
