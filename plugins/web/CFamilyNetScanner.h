// The scanner that C++ and C# .NET sources share: preprocessor lines, "__declspec" arguments,
// numbers with their suffixes, and strings and comments that run over line ends.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/KeywordTable.h"

// What tells the two languages apart.
struct CFamilyNetLanguage {
    bool csharp;
    KeywordHashTable* table;  // searched before the .NET names
    const LanguageDescriptor* descriptor;
};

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
    // The word copied into the word buffer with its terminator, or null when it does not fit.
    const char* CopyWord(const char* word, std::size_t length) const;

private:
    const CFamilyNetLanguage& language_;
};
