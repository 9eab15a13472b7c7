// Prints the public names of the Visual Basic run-time assembly given on the command line, one a
// line: "constant" and a field of the Constants module or "Enum.Member" of an enumeration that no
// vb constant stands for; "function" and a procedure or property of the other standard modules.
using System;
using System.Collections.Generic;
using System.Reflection;

public static class ListVbRuntime {
    static bool IsModule(Type t) {
        foreach (object a in t.GetCustomAttributes(false))
            if (a.GetType().Name == "StandardModuleAttribute") return true;
        return false;
    }

    public static int Main(string[] args) {
        Assembly vb = Assembly.LoadFrom(args[0]);
        Type constants = vb.GetType("Microsoft.VisualBasic.Constants");
        var constantNames = new HashSet<string>();
        var lines = new SortedSet<string>(StringComparer.Ordinal);
        foreach (FieldInfo f in constants.GetFields(BindingFlags.Public | BindingFlags.Static)) {
            constantNames.Add(f.Name);
            lines.Add("constant\t" + f.Name);
        }
        foreach (Type t in vb.GetExportedTypes()) {
            if (t.Namespace != "Microsoft.VisualBasic" || t.IsNested) continue;
            if (t.IsEnum) {
                string[] members = Enum.GetNames(t);
                bool covered = false;
                foreach (string m in members) covered |= constantNames.Contains("vb" + m);
                if (!covered)
                    foreach (string m in members) lines.Add("constant\t" + t.Name + "." + m);
            } else if (t != constants && IsModule(t)) {
                const BindingFlags flags = BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly;
                foreach (MethodInfo m in t.GetMethods(flags))
                    if (!m.IsSpecialName) lines.Add("function\t" + m.Name);
                foreach (PropertyInfo p in t.GetProperties(flags)) lines.Add("function\t" + p.Name);
            }
        }
        foreach (string line in lines) Console.WriteLine(line);
        return 0;
    }
}
