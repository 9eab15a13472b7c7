// The Visual Basic .NET scanner of ".vb" files: line by line, each word classed by the word
// before it (member names, "REM" comments, directive lines). The same tokens serve the Visual
// Basic blocks of ASP.NET pages.
#pragma once

#include "plugins/common/PluginScanner.h"

class TxAspNetScanner;

extern const LanguageDescriptor kVbNetDescriptor;

class TxVbNetScanner : public PluginScanner {
public:
    TxVbNetScanner();

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, compared folded as the added words are, or -1.
    int UserClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }
};

// One token of an ASP.NET page's Visual Basic block (range 4).
int ScanVbNetBlock(TxAspNetScanner& page, ScanContext* context);
// The help of a word: the Visual Basic table, then the .NET names; null when neither has any.
const char* FindVbNetHelp(const char* word);
// The Visual Basic names (prefix without case), then the .NET names, that begin with prefix.
void AppendVbNetCandidates(const char* prefix, KeywordList* list);
// Builds both tables (once per process); returns the longer of their longest names.
int BuildVbNetTables();
