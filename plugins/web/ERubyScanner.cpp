// The eRuby page scanner: its routes, the Ruby table and the "%" lines of markup text.
#include "plugins/web/ERubyScanner.h"

#include "plugins/web/PageDescriptors.h"
#include "plugins/web/RubyBlockScanner.h"
#include "plugins/web/RubyKeywords.h"
#include "plugins/web/ServerBlock.h"

namespace {

constexpr int kERubyServerBase = 512;
// eRuby pages know the script languages of HTML pages up to "java".
constexpr std::uint32_t kERubyScriptLanguageCount = 7;

const char* RubyHelp(const char* word, int, bool) { return FindRubyHelp(word); }
void RubyCandidates(const char* prefix, KeywordList* list, int, TxKeywordRegistry*, bool) {
    AppendRubyCandidates(prefix, list);
}

const PageRoute kERubyRoutes[8] = {
    kMarkupRoute, kMarkupRoute, kVBScriptRoute, kJavaScriptRoute,
    {ScanRubyBlock, RubyHelp, RubyCandidates}, kTextRoute, kTextRoute, kCssRoute,
};

}  // namespace

TxERubyScanner::TxERubyScanner()
    : TxHtmlScanner(kERubyServerBase, kERubyRoutes, kERubyDescriptors, kHtmlScriptLanguages,
                    kERubyScriptLanguageCount) {
    eRubyMode = 1;
    g_rubyKeywords.Build();
}

int TxERubyScanner::ScanToken(ScanContext* context) noexcept {
    // The program starts each line with the token index at 0; a tag's end also resets it, so the
    // line's first call is known by the position the previous call left.
    bool lineStart = context->tokenIndex == 0 && (context->cur != lastCur_ || context->end != lastEnd_);
    bool markupText = context->state == 0 || context->state == page::kMarkupText;
    int length = lineStart && markupText && context->cur < context->end && *context->cur == '%'
                     ? OpenRubyLine(context)
                     : TxHtmlScanner::ScanToken(context);
    lastCur_ = context->cur;
    lastEnd_ = context->end;
    return length;
}
