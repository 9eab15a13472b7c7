// The JavaScript scanner of ".js" files and the JavaScript blocks of pages (states 384-511):
// strings, comments, regular-expression literals told from division, braces and keywords.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/KeywordRegistry.h"

class TxHtmlScanner;

extern const LanguageDescriptor kJavaScriptDescriptor;

class TxJavaScriptScanner : public PluginScanner {
public:
    TxJavaScriptScanner();
    ~TxJavaScriptScanner() override;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, or -1.
    int UserClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }

    TxKeywordRegistry* keywordRegistry = nullptr;
};

// One token of a page's JavaScript block (range 3).
int ScanJavaScriptBlock(TxHtmlScanner& page, ScanContext* context);

// The JavaScript words that begin with prefix and are longer than it (every word for "").
void AppendJavaScriptCandidates(const char* prefix, KeywordList* list);
