// The Visual Basic .NET scanner of ".vb" files: line by line, each word classed by the word
// before it (member names, "REM" comments, directive lines).
#pragma once

#include "plugins/common/PluginScanner.h"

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
    // The word copied into the word buffer with its terminator, or null when it does not fit.
    const char* CopyWord(const char* word, std::size_t length) const;
};
