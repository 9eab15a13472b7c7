// The C++ .NET scanner: the C++ table, then the .NET names.
#include "plugins/web/CppNetScanner.h"

#include "plugins/web/DotNetKeywords.h"

namespace {

// If, elif, else and endif lines, ended by an empty entry.
constexpr char kIfdefPatterns[] =
    "^[ \t]*#[ \t]*if\0"
    "^[ \t]*#[ \t]*elif\0"
    "^[ \t]*#[ \t]*else\0"
    "^[ \t]*#[ \t]*endif\0";

constexpr char kIncludePattern[] = "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]";

}  // namespace

const LanguageDescriptor kCppNetDescriptor = {"C++", 0, "//", "/*", "*/", 1, kIncludePattern, kIfdefPatterns,
                                              nullptr, "C++.NET", 1, nullptr, nullptr, {0, 0, 0}};

const CFamilyNetLanguage kCppNetLanguage = {false, &g_cppKeywords, &kCppNetDescriptor};

TxCppNetScanner::TxCppNetScanner() : TxCFamilyNetScanner(kCppNetLanguage) {}
