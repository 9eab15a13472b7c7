// The style-sheet scanner of ".css" files and the CSS blocks of pages (states 896-903): at-rules,
// properties, values, units, colour numbers, "url( )" arguments, strings, comments and braces.
#pragma once

#include "plugins/common/PluginScanner.h"
#include "plugins/web/KeywordRegistry.h"

class TxHtmlScanner;

extern const LanguageDescriptor kCssDescriptor;

class TxCssScanner : public PluginScanner {
public:
    TxCssScanner();
    ~TxCssScanner() override;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    void ResetKeywords() noexcept override;

    // The class of a word the user added, compared folded to lower case, or -1.
    int UserClass(const char* word, std::size_t length) const { return FindKeyword(word, length); }

    // Taken when completion is first asked for.
    TxKeywordRegistry* keywordRegistry = nullptr;
};

// One token of a page's CSS block (range 7).
int ScanCssBlock(TxHtmlScanner& page, ScanContext* context);

// The help text of a style-sheet word, or null.
const char* FindCssHelp(const char* word);
// The style-sheet words that begin with prefix (without case) and are longer than it.
void AppendCssCandidates(const char* prefix, KeywordList* list);
