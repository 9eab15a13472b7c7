#!/usr/bin/env python3
"""Writes the C++, C#, .NET and Visual Basic .NET keyword tables of lx_web.

Sources of the groups:
- C++ keywords, directives, __declspec and its arguments, the C# keywords and directives and every
  Visual Basic row: the rows this editor defines, listed here.
- C++ type names, constants and functions: the named rows below, then the C run-time of this
  machine: every function and typedef that the ISO C headers in /usr/include declare under
  clang -std=c11 (so no POSIX or GNU extensions), each function with its prototype as help, and the
  object-like constant macros those headers define. Windows and MSVC-only names (_access, MAX_PATH,
  TCHAR, IBindCtx ...) have no source here: only the named rows.
- .NET class library: only the named rows below (Mono is not installed on this machine, so there is
  no assembly to list the namespaces, classes and delegates from).
- Visual Basic constants and functions: only the named rows (no Visual Basic runtime here).

Rerun when the tables are refreshed: python3 dotnet_tables.py (from this folder). Without clang
the C run-time groups are left out and the script says so.
"""
import json
import re
import subprocess
import sys
import tempfile

KEYWORD, PREPROCESSOR, IDENTIFIER = 8, 11, 7
SYSTEM_TYPE, SYSTEM_SYMBOL, BUILTIN_FUNCTION = 22, 23, 24
DIRECTIVE_KIND, DECLSPEC_KIND, DECLSPEC_ARGUMENT_KIND = 0x100, 0x200, 0x400
VB_REM_KIND, VB_AS_KIND, VB_DIRECTIVE_KIND = 0x400, 0x800, 0x2000

CPP_KEYWORDS = """__abstract __alignof __asm __assume __based __box __cdecl __delegate __event __except
__fastcall __forceinline __gc __hook __identifier __if_exists __if_not_exists __inline __int8 __int16 __int32
__int64 __interface __leave __m64 __m128 __m128d __m128i __multiple_inheritance __nogc __noop __pin __property
__raise __sealed __single_inheritance __stdcall __super __try_cast __try __finally __unhook __uuidof __value
__virtual_inheritance __w64 bool break case catch char class const const_cast continue default delete do double
dynamic_cast enum explicit extern false float for friend goto inline int long mutable namespace new operator
private protected public register reinterpret_cast return short signed sizeof static static_cast struct switch
template this throw true try typedef typeid typename union unsigned virtual void volatile __wchar_t wchar_t
while""".split()
CPP_HASH_DIRECTIVES = """#define #error #import #undef #elif #if #include #using #else #ifdef #line #endif #ifndef
#pragma""".split()
CPP_DIRECTIVE_NAMES = "define error import undef elif include ifdef line endif ifndef pragma".split()
CPP_DIRECTIVE_KEYWORDS = "else if using".split()
CPP_DECLSPEC_ARGUMENTS = """deprecated dllexport dllimport naked noinline noreturn nothrow novtable property
selectany thread uuid""".split()
CPP_NAMED_TYPES = "TCHAR size_t time_t va_list FILE IBindCtx".split()
CPP_NAMED_CONSTANTS = "TRUE FALSE MAX_PATH NULL EOF __FILE__ __LINE__ _MSC_VER".split()
CPP_NAMED_FUNCTIONS = "abort abs _access acos".split()
C_RUNTIME_HEADERS = """assert ctype errno float limits locale math setjmp signal stdarg stddef stdio stdlib
string time wchar wctype""".split()

CS_KEYWORDS = """abstract as base bool break byte case catch char checked class const continue decimal default
delegate do double enum event explicit extern false finally fixed float for foreach goto implicit in int interface
internal is lock long namespace new null object operator out override params private protected public readonly ref
return sbyte sealed short sizeof stackalloc static string struct switch this throw true try typeof uint ulong
unchecked unsafe ushort using virtual void volatile while""".split()
CS_HASH_DIRECTIVES = "#define #undef #if #elif #else #endif #error #warning #line #region #endregion".split()
CS_DIRECTIVE_NAMES = "define undef elif endif error warning line region endregion".split()
CS_DIRECTIVE_KEYWORDS = "else if".split()

# Namespace parts the editor names, with their full namespaces, and the one class it names.
DOTNET_NAMESPACES = [("Microsoft", "Microsoft"), ("CSharp", "Microsoft.CSharp"), ("Win32", "Microsoft.Win32"),
                     ("System", "System"), ("Web", "System.Web"), ("Runtime", "System.Runtime"),
                     ("InteropServices", "System.Runtime.InteropServices"), ("Windows", "System.Windows"),
                     ("Data", "System.Data"), ("Security", "System.Security"),
                     ("ComponentModel", "System.ComponentModel"), ("Xml", "System.Xml"),
                     ("Drawing", "System.Drawing")]
DOTNET_CLASSES = [("OptionalAttribute", "System.Runtime.InteropServices.OptionalAttribute")]

VB_KEYWORDS = """AddHandler AddressOf Alias And AndAlso Ansi Assembly Auto Boolean ByRef Byte ByVal Call Case Catch
CBool CByte CChar CDate CDbl CDec Char CInt Class CLng CObj CShort CSng CStr CType Date Decimal Declare Default
Delegate Dim DirectCast Do Double Each EndIf Enum Erase Error Event Exit False Finally For Friend Function Get
GetType GoSub GoTo Handles Implements Imports In Inherits Integer Interface Is Let Lib Like Long Loop Me Mod Module
MustInherit MustOverride MyBase MyClass Namespace New Next Not Nothing NotInheritable NotOverridable Object On
Option Optional Or OrElse Overloads Overridable Overrides ParamArray Preserve Private Property Protected Public
RaiseEvent ReadOnly ReDim RemoveHandler Resume Return Select Set Shadows Shared Short Single Static Step Stop String
Structure Sub SyncLock Throw To True Try TypeOf Unicode Until Variant Wend When While With WithEvents WriteOnly
Xor""".split()
VB_DIRECTIVE_WORDS = "Const Else ElseIf End If Then".split()
VB_DIRECTIVES = ["#Const", "#If", "#ElseIf", "#Else", "#End If", "#Region", "#End Region", "#ExternalSource",
                 "#End ExternalSource"]
VB_NAMED_CONSTANTS = ["vbHide", "vbNormalFocus", "DateInterval.Day"]
VB_NAMED_FUNCTIONS = ["Abs", "AppActivate", "Asc"]


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def plain_name(name):
    return name.lstrip("_") or name


def c_runtime():
    """Functions with prototypes, typedefs and constants of the ISO C headers, or empty groups."""
    source = "".join("#include <%s.h>\n" % h for h in C_RUNTIME_HEADERS)
    with tempfile.NamedTemporaryFile("w", suffix=".c") as unit:
        unit.write(source)
        unit.flush()
        try:
            dump = subprocess.run(["clang", "-std=c11", "-fsyntax-only", "-Xclang", "-ast-dump=json", unit.name],
                                  capture_output=True, check=True, text=True).stdout
            macros = subprocess.run(["clang", "-std=c11", "-E", "-dM", unit.name],
                                    capture_output=True, check=True, text=True).stdout
        except (OSError, subprocess.CalledProcessError):
            print("clang not available: C run-time groups left out", file=sys.stderr)
            return [], [], []
    functions, types = {}, []
    for node in json.loads(dump)["inner"]:
        name = node.get("name", "")
        if not name or name.startswith("_") or node.get("isImplicit"):
            continue
        if node["kind"] == "FunctionDecl" and name not in functions:
            result = node["type"]["qualType"].split("(")[0].strip()
            params = []
            for p in node.get("inner", []):
                if p["kind"] == "ParmVarDecl":
                    ptype = p["type"]["qualType"]
                    pname = plain_name(p.get("name", ""))
                    params.append(ptype + ("" if ptype.endswith("*") else " ") + pname if pname else ptype)
            if node["type"]["qualType"].endswith("...)"):
                params.append("...")
            functions[name] = "%s%s%s(%s)" % (result, "" if result.endswith("*") else " ", name,
                                              ", ".join(params) or "void")
        elif node["kind"] == "TypedefDecl" and name not in types:
            types.append(name)
    constants = []
    for line in macros.splitlines():
        m = re.match(r"#define ([A-Z][A-Z0-9_]*) (.+)$", line)
        if m and re.fullmatch(r"[-+()0-9A-Fa-fxXuUlLeE.]+|\(\(void \*\)0\)", m.group(2).strip()):
            constants.append(m.group(1))
    return sorted(functions.items()), types, sorted(constants)


def cpp_rows():
    functions, types, constants = c_runtime()
    help_of = dict(functions)
    rows = [(n, KEYWORD, None) for n in CPP_KEYWORDS]
    rows += [(n, PREPROCESSOR | DIRECTIVE_KIND, None) for n in CPP_HASH_DIRECTIVES]
    rows += [(n, IDENTIFIER | DIRECTIVE_KIND, None) for n in CPP_DIRECTIVE_NAMES]
    rows += [(n, KEYWORD | DIRECTIVE_KIND, None) for n in CPP_DIRECTIVE_KEYWORDS]
    rows += [("__declspec", KEYWORD | DECLSPEC_KIND, None)]
    rows += [(n, KEYWORD | DECLSPEC_ARGUMENT_KIND, None) for n in CPP_DECLSPEC_ARGUMENTS]
    taken = {n for n, _, _ in rows}

    def add(names, flags):
        for n in names:
            if n not in taken:
                taken.add(n)
                rows.append((n, flags, help_of.get(n) if flags == BUILTIN_FUNCTION else None))

    add(CPP_NAMED_TYPES + types, SYSTEM_TYPE)
    add(CPP_NAMED_CONSTANTS + constants, SYSTEM_SYMBOL)
    add(CPP_NAMED_FUNCTIONS + [n for n, _ in functions], BUILTIN_FUNCTION)
    return rows


def csharp_rows():
    rows = [(n, KEYWORD, None) for n in CS_KEYWORDS]
    rows += [(n, PREPROCESSOR | DIRECTIVE_KIND, None) for n in CS_HASH_DIRECTIVES]
    rows += [(n, IDENTIFIER | DIRECTIVE_KIND, None) for n in CS_DIRECTIVE_NAMES]
    rows += [(n, KEYWORD | DIRECTIVE_KIND, None) for n in CS_DIRECTIVE_KEYWORDS]
    assert len(rows) == 97, len(rows)
    return rows


def dotnet_rows():
    rows = [(n, SYSTEM_SYMBOL, full + " 名前空間") for n, full in DOTNET_NAMESPACES]
    rows += [(n, SYSTEM_TYPE, full + " クラス") for n, full in DOTNET_CLASSES]
    return rows


def vbnet_rows():
    rows = [(n, KEYWORD, None) for n in VB_KEYWORDS]
    assert len(rows) == 131, len(rows)
    rows += [(n, KEYWORD | VB_DIRECTIVE_KIND, None) for n in VB_DIRECTIVE_WORDS]
    rows += [("ExternalSource", IDENTIFIER | VB_DIRECTIVE_KIND, None), ("Region", SYSTEM_TYPE | VB_DIRECTIVE_KIND, None),
             ("REM", KEYWORD | VB_REM_KIND, None), ("As", KEYWORD | VB_AS_KIND, None)]
    rows += [(n, PREPROCESSOR, None) for n in VB_DIRECTIVES]
    rows += [(n, SYSTEM_SYMBOL, None) for n in VB_NAMED_CONSTANTS]
    rows += [(n, BUILTIN_FUNCTION, None) for n in VB_NAMED_FUNCTIONS]
    return rows


def write(file_name, banner, table, rows, match, key):
    names = [key(n) for n, _, _ in rows]
    assert len(set(names)) == len(names), sorted({n for n in names if names.count(n) > 1})
    out = ["// " + banner, "// Written by tables/dotnet_tables.py; edit the script, not this file.",
           '#include "plugins/web/DotNetKeywords.h"', "", "namespace {", "", "KeywordRecord kRows[] = {"]
    out += ["    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(n), f, c_string(h) if h else "nullptr") for n, f, h in rows]
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable %s(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::%s);" % (table, match),
            ""]
    open("../" + file_name, "w", encoding="utf-8").write("\n".join(out))
    print("%s: %d rows" % (file_name, len(rows)), file=sys.stderr)


def main():
    same = lambda n: n
    write("CppKeywords.cpp", "The C++ keyword table: keywords, directives, C run-time types, constants and functions.",
          "g_cppKeywords", cpp_rows(), "Case", same)
    write("CSharpKeywords.cpp", "The C# keyword table: keywords and directives.", "g_csharpKeywords", csharp_rows(),
          "Case", same)
    write("DotNetKeywords.cpp", "The .NET class-library name table.", "g_dotNetKeywords", dotnet_rows(), "Case", same)
    write("VbNetKeywords.cpp", "The Visual Basic .NET keyword table.", "g_vbNetKeywords", vbnet_rows(), "NoCase",
          str.lower)


if __name__ == "__main__":
    main()
