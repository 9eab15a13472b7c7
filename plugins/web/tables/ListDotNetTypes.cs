// Prints the public top-level types of the assemblies named on the command line, one a line:
// the kind (class, struct, interface, enum or delegate), a tab and the full name.
using System;
using System.Collections.Generic;
using System.Reflection;

public static class ListDotNetTypes {
    static string KindOf(Type t) {
        if (t.IsEnum) return "enum";
        if (t.IsInterface) return "interface";
        if (t.IsValueType) return "struct";
        if (typeof(MulticastDelegate).IsAssignableFrom(t) && t != typeof(MulticastDelegate)) return "delegate";
        return "class";
    }

    public static int Main(string[] paths) {
        var lines = new SortedSet<string>(StringComparer.Ordinal);
        foreach (string path in paths) {
            Type[] types;
            try {
                types = Assembly.LoadFrom(path).GetExportedTypes();
            } catch (ReflectionTypeLoadException e) {
                types = e.Types;
            }
            foreach (Type t in types) {
                if (t == null || t.IsNested || t.Namespace == null) continue;
                lines.Add(KindOf(t) + "\t" + t.FullName);
            }
        }
        foreach (string line in lines) Console.WriteLine(line);
        return 0;
    }
}
