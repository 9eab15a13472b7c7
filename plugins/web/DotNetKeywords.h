// The keyword tables of the C++, C# and Visual Basic .NET scanners and the .NET class-library names
// they share.
#pragma once

#include "plugins/web/KeywordTable.h"

// Kinds of the C++ and C# rows.
enum CFamilyKeywordKind : std::uint16_t {
    kDirectiveKind = 0x100,         // a directive name such as "include"
    kDeclspecKind = 0x200,          // "__declspec"
    kDeclspecArgumentKind = 0x400,  // an argument of "__declspec" such as "dllexport"
};

// Kinds of the Visual Basic rows.
enum VbNetKeywordKind : std::uint16_t {
    kVbRemKind = 0x400,
    kVbAsKind = 0x800,
    kVbMemberKind = 0x1000,     // set by a "." that no digit follows
    kVbDirectiveKind = 0x2000,  // a word that a directive line colours as a directive
};

extern KeywordHashTable g_cppKeywords;
extern KeywordHashTable g_csharpKeywords;
extern KeywordHashTable g_dotNetKeywords;
extern KeywordHashTable g_vbNetKeywords;
