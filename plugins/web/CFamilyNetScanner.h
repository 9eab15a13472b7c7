// The scanner that C++ and C# .NET sources share: preprocessor lines, "__declspec" arguments,
// numbers with their suffixes, and strings and comments that run over line ends. The same tokens
// serve the C# and C++ blocks of ASP.NET pages.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/KeywordTable.h"

class TxAspNetScanner;

// What tells the two languages apart.
struct CFamilyNetLanguage {
    bool csharp;
    KeywordHashTable* table;  // searched before the .NET names
    const LanguageDescriptor* descriptor;
};

extern const CFamilyNetLanguage kCSharpLanguage;
extern const CFamilyNetLanguage kCppNetLanguage;

class TxCFamilyNetScanner : public PluginScanner {
public:
    explicit TxCFamilyNetScanner(const CFamilyNetLanguage& language);

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, exactly as written, or -1.
    int UserClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }

private:
    const CFamilyNetLanguage& language_;
};

// One token of an ASP.NET page's C# block (range 5) or C++ block (range 6).
int ScanCFamilyNetBlock(TxAspNetScanner& page, const CFamilyNetLanguage& language, ScanContext* context);
// The help of a word: the language's table, then the .NET names; null when neither has any.
const char* FindCFamilyNetHelp(const CFamilyNetLanguage& language, const char* word);
// The language's names, then the .NET names, that begin with prefix.
void AppendCFamilyNetCandidates(const CFamilyNetLanguage& language, const char* prefix, KeywordList* list);
// Builds both tables (once per process); returns the longer of their longest names.
int BuildCFamilyNetTables(const CFamilyNetLanguage& language);
