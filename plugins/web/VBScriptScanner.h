// The VBScript scanner of ".vbs" files and the VBScript blocks of pages (states 256-383): words
// classed by the words before them in the statement, strings, comments, dates and block depth.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/KeywordRegistry.h"

class TxHtmlScanner;

extern const LanguageDescriptor kVBScriptDescriptor;

class TxVBScriptScanner : public PluginScanner {
public:
    TxVBScriptScanner();
    ~TxVBScriptScanner() override;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, compared folded to lower case, or -1.
    int UserClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }

    TxKeywordRegistry* keywordRegistry = nullptr;
};

// One token of a page's VBScript block (range 2).
int ScanVBScriptBlock(TxHtmlScanner& page, ScanContext* context);
