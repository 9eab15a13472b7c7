// The .NET class-library name table.
// Written by tables/dotnet_tables.py; edit the script, not this file.
#include "plugins/web/DotNetKeywords.h"

namespace {

// Lists .NET namespace and class names with their Japanese help texts, for the scanners that share
// them to look up. The flags of these rows hold a token class alone, with no kind bits set.
KeywordRecord kRows[] = {
    {"Microsoft", 0x0017, 0, "Microsoft 名前空間", nullptr},
    {"CSharp", 0x0017, 0, "Microsoft.CSharp 名前空間", nullptr},
    {"Win32", 0x0017, 0, "Microsoft.Win32 名前空間", nullptr},
    {"System", 0x0017, 0, "System 名前空間", nullptr},
    {"Web", 0x0017, 0, "System.Web 名前空間", nullptr},
    {"Runtime", 0x0017, 0, "System.Runtime 名前空間", nullptr},
    {"InteropServices", 0x0017, 0, "System.Runtime.InteropServices 名前空間", nullptr},
    {"Windows", 0x0017, 0, "System.Windows 名前空間", nullptr},
    {"Data", 0x0017, 0, "System.Data 名前空間", nullptr},
    {"Security", 0x0017, 0, "System.Security 名前空間", nullptr},
    {"ComponentModel", 0x0017, 0, "System.ComponentModel 名前空間", nullptr},
    {"Xml", 0x0017, 0, "System.Xml 名前空間", nullptr},
    {"Drawing", 0x0017, 0, "System.Drawing 名前空間", nullptr},
    {"OptionalAttribute", 0x0016, 0, "System.Runtime.InteropServices.OptionalAttribute クラス", nullptr},
};

}  // namespace

// The count follows from the array, so a new row needs no second edit. Case counts: "system" does
// not match "System".
KeywordHashTable g_dotNetKeywords(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::Case);
