#!/usr/bin/env python3
"""Writes the C++, C#, .NET and Visual Basic .NET keyword tables of lx_web.

Sources of the groups:
- C++ keywords, directives, __declspec and its arguments, the C# keywords and directives and the
  Visual Basic keywords and directives: the rows this editor defines, listed here.
- C++ type names, constants and functions: the named rows below, then the MinGW-w64 headers the
  build uses (/usr/share/mingw-w64/include), read with clang for x86_64-w64-mingw32:
  the functions and typedefs of the ISO C headers under -std=c11 (so no old names), the MS
  run-time functions with one leading underscore of io.h, direct.h, process.h, conio.h and
  malloc.h (no "_s", "_l", "_p", wide or 32/64-bit variants), each run-time function with its
  prototype as help; the object-like constant macros of limits.h, stddef.h, stdio.h, stdlib.h and
  wchar.h, whose values are numbers or expressions of numbers and such constants (so INT_MIN,
  "(-2147483647 - 1)", and CHAR_MIN, "SCHAR_MIN"); and of the Windows headers (windows.h,
  commctrl.h, objbase.h, shellapi.h, shlobj.h) the functions, typedefs and COM interfaces that this
  editor's own sources (outside tests/) use, a function with "A" and "W" forms under its generic
  name (MessageBox), as users type it, the generic COM results of winerror.h (S_OK, E_FAIL ...: no
  facility in their names) and the constants those sources use whose value is a handle (a cast to
  HANDLE or to a type that DECLARE_HANDLE makes: INVALID_HANDLE_VALUE, HWND_TOP).
- C++ predefined macros: the named rows below, the macros a Windows C++ program tests; the
  compiler itself defines most of them or the build does (__DATE__, _WIN32, _DEBUG, UNICODE), so
  no header is read for them; of these the MinGW-w64 headers define _M_IX86, _M_AMD64, _M_X64
  (_mingw_mac.h), _MT and _DLL (_mingw.h).
- .NET class library: the named rows below, then the public top-level non-generic types of the
  Mono 2.0 reference assemblies (/usr/lib/mono/2.0-api, package mono-devel) mscorlib, System,
  System.Data, System.Drawing, System.Web, System.Windows.Forms and System.Xml, listed by
  ListDotNetTypes.cs: every part of their namespaces (class 23, help the first namespace with that
  part), the delegates (class 24) and the classes, structures, interfaces and enumerations
  (class 22), each with its full name and kind as help.
- Visual Basic constants and functions: the named rows, then the Visual Basic run-time reference
  assembly of the same folder (Microsoft.VisualBasic.dll), listed by ListVbRuntime.cs: the fields
  of the Constants module and the members of the enumerations no vb constant stands for (as
  "DateInterval.Day"), class 23; the procedures and properties of the standard modules
  (Interaction, Strings, Conversion, DateAndTime, FileSystem, Financial, Information, VBMath),
  class 24.
Names longer than 63 bytes (the page scanner's word buffer) are left out; a name met again keeps
its first row.

Rerun when the tables are refreshed: python3 dotnet_tables.py (from this folder; needs clang, the
mingw-w64 headers, mcs and mono from mono-devel).
"""
import json
import os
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
CPP_PREDEFINED_MACROS = """__DATE__ __TIME__ __TIMESTAMP__ __FUNCTION__ __cplusplus __STDC__ _WIN32 _WIN64 _M_IX86
_M_AMD64 _M_X64 _DEBUG NDEBUG UNICODE _UNICODE _MT _DLL""".split()
CPP_NAMED_FUNCTIONS = "abort abs _access acos".split()
C_RUNTIME_HEADERS = """assert ctype errno float limits locale math setjmp signal stdarg stddef stdio stdlib
string time wchar wctype""".split()
MS_RUNTIME_HEADERS = "io direct process conio malloc".split()
C_CONSTANT_HEADERS = "limits.h stddef.h stdio.h stdlib.h wchar.h".split()
WINDOWS_HEADERS = "windows commctrl objbase shellapi shlobj".split()
CPP_NAMED_HELP = {"abs": "int abs(int n)"}

CS_KEYWORDS = """abstract as base bool break byte case catch char checked class const continue decimal default
delegate do double enum event explicit extern false finally fixed float for foreach goto implicit in int interface
internal is lock long namespace new null object operator out override params private protected public readonly ref
return sbyte sealed short sizeof stackalloc static string struct switch this throw true try typeof uint ulong
unchecked unsafe ushort using virtual void volatile while""".split()
CS_HASH_DIRECTIVES = "#define #undef #if #elif #else #endif #error #warning #line #region #endregion".split()
CS_DIRECTIVE_NAMES = "define undef elif endif error warning line region endregion".split()
CS_DIRECTIVE_KEYWORDS = "else if".split()

# Namespace parts the editor names, with their full namespaces, and the one class it names. A simple
# type name found in several namespaces keeps the first namespace in this order: System itself, then
# these families, then the rest alphabetically.
DOTNET_NAMESPACES = [("Microsoft", "Microsoft"), ("CSharp", "Microsoft.CSharp"), ("Win32", "Microsoft.Win32"),
                     ("System", "System"), ("Web", "System.Web"), ("Runtime", "System.Runtime"),
                     ("InteropServices", "System.Runtime.InteropServices"), ("Windows", "System.Windows"),
                     ("Data", "System.Data"), ("Security", "System.Security"),
                     ("ComponentModel", "System.ComponentModel"), ("Xml", "System.Xml"),
                     ("Drawing", "System.Drawing")]
DOTNET_CLASSES = [("OptionalAttribute", "System.Runtime.InteropServices.OptionalAttribute")]
DOTNET_FAMILIES = ["System", "System.Web", "System.Runtime", "System.Windows", "System.Data", "System.Security",
                   "System.ComponentModel", "System.Xml", "System.Drawing"]
DOTNET_ASSEMBLIES = "mscorlib System System.Data System.Drawing System.Web System.Windows.Forms System.Xml".split()
DOTNET_KINDS = {"class": "クラス", "struct": "構造体", "interface": "インターフェイス", "enum": "列挙型",
                "delegate": "デリゲート"}
MONO_API = "/usr/lib/mono/2.0-api"
MINGW_INCLUDE = "/usr/share/mingw-w64/include"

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


LONGEST = 63
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def parameter_name(name):
    """The header's parameter name without its reserved underscore, in lower case first."""
    name = name.lstrip("_") or name
    return name[:1].lower() + name[1:]


def clang(source, *options):
    with tempfile.NamedTemporaryFile("w", suffix=".c") as unit:
        unit.write(source)
        unit.flush()
        return subprocess.run(["clang", "--target=x86_64-w64-mingw32", "-nostdlibinc", "-isystem", MINGW_INCLUDE,
                               *options, unit.name], capture_output=True, check=True, text=True).stdout


def declarations(source, *options):
    """(kind, name, header file name, node) of every top-level declaration of a unit."""
    dump = json.loads(clang(source, "-fsyntax-only", "-Xclang", "-ast-dump=json", *options))
    header = ""
    for node in dump["inner"]:
        loc = node.get("loc", {})
        file = loc.get("file") or loc.get("expansionLoc", {}).get("file") or loc.get("spellingLoc", {}).get("file")
        if file:
            header = os.path.basename(file)
        if node.get("name") and not node.get("isImplicit"):
            yield node["kind"], node["name"], header, node


def prototype(node):
    name = node["name"]
    result = node["type"]["qualType"].split("(")[0].strip()
    params = []
    for p in node.get("inner", []):
        if p["kind"] == "ParmVarDecl":
            ptype = p["type"]["qualType"].replace(" __attribute__((cdecl))", "")
            pname = parameter_name(p.get("name", ""))
            if pname and "(*)" in ptype:
                params.append(ptype.replace("(*)", "(*%s)" % pname, 1))
            else:
                params.append(ptype + ("" if ptype.endswith("*") else " ") + pname if pname else ptype)
    if "...)" in node["type"]["qualType"]:
        params.append("...")
    return "%s%s%s(%s)" % (result, "" if result.endswith("*") else " ", name, ", ".join(params) or "void")


def include(headers):
    return "".join("#include <%s.h>\n" % h for h in headers)


def c_runtime():
    """Functions with prototypes, typedefs and constants of the run-time headers."""
    functions, types = {}, []
    for kind, name, header, node in declarations(include(C_RUNTIME_HEADERS), "-std=c11"):
        if name.startswith("_") or name.endswith("_s") or "mingw" in name:
            continue
        if kind == "FunctionDecl" and header[:-2] in C_RUNTIME_HEADERS:
            functions.setdefault(name, prototype(node))
        elif kind == "TypedefDecl" and name not in types and re.fullmatch(r"[a-z_]+_t|FILE|jmp_buf|va_list", name):
            types.append(name)
    for kind, name, header, node in declarations(include(MS_RUNTIME_HEADERS)):
        if (kind == "FunctionDecl" and header[:-2] in MS_RUNTIME_HEADERS and re.fullmatch(r"_[a-vx-z][a-z]*", name)):
            functions.setdefault(name, prototype(node))
    values, header = {}, ""
    for line in clang(include(C_RUNTIME_HEADERS), "-std=c11", "-E", "-dM").splitlines():
        m = re.match(r"#define (\w+) (.+)$", line)
        if m:
            values[m.group(1)] = m.group(2).strip()
    # Only the constants the chosen headers define themselves, found by their line markers.
    own = set()
    for line in clang(include(C_RUNTIME_HEADERS), "-std=c11", "-E", "-dD").splitlines():
        marker = re.match(r'# \d+ "([^"]+)"', line)
        if marker:
            header = os.path.basename(marker.group(1))
        m = re.match(r"#define ([A-Z][A-Z0-9_]*) ", line)
        if m and header in C_CONSTANT_HEADERS:
            own.add(m.group(1))
    return functions, types, sorted(c for c in own if is_constant(c, values))


def is_constant(name, values, outer=frozenset()):
    """Whether a macro stands for the null pointer, a number or an expression of numbers and such macros."""
    value = values.get(name)
    if value is None or name in outer:
        return False
    if value == "((void *)0)":
        return True
    tokens = re.findall(r"[A-Za-z_]\w*|[0-9][0-9A-Za-z.]*|\S", value)
    return all(t in ("(", ")", "+", "-", "*", "~") or t[0].isdigit() or is_constant(t, values, outer | {name})
               for t in tokens)


def source_words():
    """The words of this editor's own code outside tests/ (comments and literals left out), and those of
    them that are called."""
    words, called = set(), set()
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if d not in ("tests", "build", ".git")]
        for f in files:
            if f.endswith((".cpp", ".h")):
                with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as text:
                    code = re.sub(r'//[^\n]*|/\*.*?\*/|"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', " ", text.read(),
                                  flags=re.S)
                words.update(re.findall(r"\b[A-Za-z_][A-Za-z0-9_]*\b", code))
                called.update(re.findall(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", code))
    return words, called


def windows_names(runtime):
    """The Windows functions, types and COM interfaces the editor's sources use, and the Windows
    constants: the generic COM results and the handle values those sources use."""
    functions, types, handle_types = set(), set(), {"HANDLE"}
    for kind, name, header, node in declarations(include(WINDOWS_HEADERS)):
        if "intrin" in header or name in runtime:
            continue
        if kind == "FunctionDecl":
            functions.add(name)
        elif kind == "TypedefDecl" and not name.startswith(("_", "tag")):
            types.add(name)
            if node["type"]["qualType"] == "struct %s__ *" % name:
                handle_types.add(name)
    names = functions | types
    generic = {n[:-1] for n in names if n.endswith("W") and n[:-1] + "A" in names}
    words, called = source_words()
    found_functions, found_types = set(), set()
    for word in words:
        base = word[:-1] if word[-1:] in "AW" and word[:-1] in generic else word
        if word.startswith("_") or base.endswith("Vtbl"):
            continue
        if word in called and (word in functions or (base != word and base + "W" in functions)):
            found_functions.add(base)
        elif word in types or (base != word and base + "W" in types):
            found_types.add(base)
    results, handles, header = set(), set(), ""
    for line in clang(include(WINDOWS_HEADERS), "-E", "-dD").splitlines():
        marker = re.match(r'# \d+ "([^"]+)"', line)
        if marker:
            header = os.path.basename(marker.group(1))
        result = re.match(r"#define ([SE]_[A-Z]+) ", line)
        cast = re.match(r"#define ([A-Z]\w*) \(\((\w+)\)", line)
        if result and header == "winerror.h":
            results.add(result.group(1))
        elif cast and cast.group(2) in handle_types and cast.group(1) in words:
            handles.add(cast.group(1))
    return sorted(found_functions), sorted(found_types), sorted(results) + sorted(handles)


class Rows:
    def __init__(self, key):
        self.rows, self.seen, self.key = [], set(), key

    def add(self, name, flags, help_text=None):
        if len(name) > LONGEST:
            print("too long, left out:", name, file=sys.stderr)
            return
        if self.key(name) in self.seen:
            return
        self.seen.add(self.key(name))
        self.rows.append((name, flags, help_text))


def cpp_rows():
    functions, types, constants = c_runtime()
    windows_functions, windows_types, windows_constants = windows_names(functions)
    help_of = dict(functions, **CPP_NAMED_HELP)
    rows = Rows(lambda n: n)
    for n in CPP_KEYWORDS:
        rows.add(n, KEYWORD)
    for n in CPP_HASH_DIRECTIVES:
        rows.add(n, PREPROCESSOR | DIRECTIVE_KIND)
    for n in CPP_DIRECTIVE_NAMES:
        rows.add(n, IDENTIFIER | DIRECTIVE_KIND)
    for n in CPP_DIRECTIVE_KEYWORDS:
        rows.add(n, KEYWORD | DIRECTIVE_KIND)
    rows.add("__declspec", KEYWORD | DECLSPEC_KIND)
    for n in CPP_DECLSPEC_ARGUMENTS:
        rows.add(n, KEYWORD | DECLSPEC_ARGUMENT_KIND)
    for n in CPP_NAMED_TYPES + types + windows_types:
        rows.add(n, SYSTEM_TYPE)
    for n in CPP_NAMED_CONSTANTS + CPP_PREDEFINED_MACROS + constants + windows_constants:
        rows.add(n, SYSTEM_SYMBOL)
    for n in CPP_NAMED_FUNCTIONS + sorted(functions) + windows_functions:
        rows.add(n, BUILTIN_FUNCTION, help_of.get(n))
    return rows


def csharp_rows():
    rows = Rows(lambda n: n)
    for n in CS_KEYWORDS:
        rows.add(n, KEYWORD)
    for n in CS_HASH_DIRECTIVES:
        rows.add(n, PREPROCESSOR | DIRECTIVE_KIND)
    for n in CS_DIRECTIVE_NAMES:
        rows.add(n, IDENTIFIER | DIRECTIVE_KIND)
    for n in CS_DIRECTIVE_KEYWORDS:
        rows.add(n, KEYWORD | DIRECTIVE_KIND)
    assert len(rows.rows) == 97, len(rows.rows)
    return rows


def mono(program, *arguments):
    with tempfile.TemporaryDirectory() as folder:
        exe = os.path.join(folder, "list.exe")
        subprocess.run(["mcs", "-out:" + exe, os.path.join(HERE, program)], check=True, capture_output=True)
        out = subprocess.run(["mono", exe, *arguments], check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def namespace_order(namespace):
    for i, family in enumerate(DOTNET_FAMILIES):
        if namespace == family or (i > 0 and namespace.startswith(family + ".")):
            return (i, namespace)
    return (len(DOTNET_FAMILIES), namespace)


def dotnet_rows():
    listed = mono("ListDotNetTypes.cs", *[os.path.join(MONO_API, a + ".dll") for a in DOTNET_ASSEMBLIES])
    types = [(kind, full) for kind, full in listed if "`" not in full]
    namespaces = sorted({full.rpartition(".")[0] for _, full in types}, key=namespace_order)
    rows = Rows(lambda n: n)
    for n, full in DOTNET_NAMESPACES:
        rows.add(n, SYSTEM_SYMBOL, full + " 名前空間")
    for namespace in namespaces:
        parts = namespace.split(".")
        for i, part in enumerate(parts):
            rows.add(part, SYSTEM_SYMBOL, ".".join(parts[:i + 1]) + " 名前空間")
    for n, full in DOTNET_CLASSES:
        rows.add(n, SYSTEM_TYPE, full + " クラス")
    for kind, full in sorted(types, key=lambda t: (t[1].rpartition(".")[2], namespace_order(t[1].rpartition(".")[0]))):
        rows.add(full.rpartition(".")[2], BUILTIN_FUNCTION if kind == "delegate" else SYSTEM_TYPE,
                 full + " " + DOTNET_KINDS[kind])
    return rows


def vbnet_rows():
    listed = mono("ListVbRuntime.cs", os.path.join(MONO_API, "Microsoft.VisualBasic.dll"))
    rows = Rows(str.lower)
    for n in VB_KEYWORDS:
        rows.add(n, KEYWORD)
    assert len(rows.rows) == 131, len(rows.rows)
    for n in VB_DIRECTIVE_WORDS:
        rows.add(n, KEYWORD | VB_DIRECTIVE_KIND)
    rows.add("ExternalSource", IDENTIFIER | VB_DIRECTIVE_KIND)
    rows.add("Region", SYSTEM_TYPE | VB_DIRECTIVE_KIND)
    rows.add("REM", KEYWORD | VB_REM_KIND)
    rows.add("As", KEYWORD | VB_AS_KIND)
    for n in VB_DIRECTIVES:
        rows.add(n, PREPROCESSOR)
    for n in VB_NAMED_CONSTANTS + [name for group, name in listed if group == "constant"]:
        rows.add(n, SYSTEM_SYMBOL)
    for n in VB_NAMED_FUNCTIONS + [name for group, name in listed if group == "function"]:
        rows.add(n, BUILTIN_FUNCTION)
    return rows


def write(file_name, banner, table, rows, match):
    out = ["// " + banner, "// Written by tables/dotnet_tables.py; edit the script, not this file.",
           '#include "plugins/web/DotNetKeywords.h"', "", "namespace {", "", "KeywordRecord kRows[] = {"]
    out += ["    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(n), f, c_string(h) if h else "nullptr")
            for n, f, h in rows.rows]
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable %s(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::%s);" % (table, match),
            ""]
    with open(os.path.join(HERE, "..", file_name), "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("%s: %d rows" % (file_name, len(rows.rows)), file=sys.stderr)


def main():
    write("CppKeywords.cpp", "The C++ keyword table: keywords, directives, run-time and Windows types, constants and "
          "functions.", "g_cppKeywords", cpp_rows(), "Case")
    write("CSharpKeywords.cpp", "The C# keyword table: keywords and directives.", "g_csharpKeywords", csharp_rows(),
          "Case")
    write("DotNetKeywords.cpp", "The .NET class-library name table: namespace parts, types and delegates.",
          "g_dotNetKeywords", dotnet_rows(), "Case")
    write("VbNetKeywords.cpp", "The Visual Basic .NET keyword table: keywords, directives, run-time constants and "
          "functions.", "g_vbNetKeywords", vbnet_rows(), "NoCase")


if __name__ == "__main__":
    main()
