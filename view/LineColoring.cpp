// Token colours of a line through the language scanner, and search hits.
#include "view/LineColoring.h"

#include "base/Sjis.h"
#include "language/LineScan.h"
#include "language/Regex.h"
#include "language/TextScanner.h"
#include "settings/ColorTable.h"

namespace {

// A class outside 0 to 63 takes the colour of class 0.
std::uint32_t ClassColor(int tokenClass) {
    return g_classColors[tokenClass >= 0 && tokenClass < 64 ? tokenClass : 0];
}

// Three bits of the scan state pick the sub-language, and the index table maps it to one of eight
// backgrounds; an index outside 0 to 7 falls back to background 0.
std::uint32_t SubLanguageBack(int state) {
    int index = g_subLangBackgroundIndex[(state >> kSubLanguageShift) & 7];
    return g_subLangBackgrounds[index >= 0 && index < 8 ? index : 0];
}

// Shared by ColorLine and ScanLineEndState, so that both scan a line from the same context and
// agree on the state it ends in.
ScanContext StartContext(const char* text, int length, int startState) {
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(startState);
    // Painting never runs a nesting depth below zero, whatever text came before.
    context.depth = 1000000;
    BeginLineScan(context, text, static_cast<std::size_t>(length));
    return context;
}

}  // namespace

TxLineEnd ColorLine(TextScanner* scanner, const char* text, int length, int startState, bool subLangBack,
                    std::vector<TxColorSpan>& spans) {
    spans.clear();
    if (!scanner) {
        if (length > 0) spans.push_back({0, length, ClassColor(FgText), kRowBackground});
        return {kFirstLineState, kRowBackground};
    }
    ScanContext context = StartContext(text, length, startState);
    std::uint32_t back = kRowBackground;
    bool more = true;
    // The call that returns false can still have moved cur, so its result is handled before the
    // loop ends, and its background becomes the line end's.
    while (more) {
        int tokenStartState = context.state;
        const char* before = context.cur;
        more = ScanNextToken(*scanner, context);
        // A token that closes a construct of an earlier line keeps the background it began in.
        if (!context.closed) tokenStartState = context.state;
        // A token that closed nothing uses the state after it, so one that opens a sub-language
        // already has the new background.
        back = subLangBack ? SubLanguageBack(tokenStartState) : kRowBackground;
        int begin = static_cast<int>(before - text);
        int end = static_cast<int>(context.cur - text);
        // A call that consumed no bytes adds no span, but back above has already been updated for
        // the line end.
        if (end <= begin) continue;
        std::uint32_t color = ClassColor(context.tokenClass);
        if (!spans.empty() && spans.back().color == color && spans.back().back == back && spans.back().end == begin)
            spans.back().end = end;
        else
            spans.push_back({begin, end, color, back});
    }
    return {context.state & kMaxScanState, back};
}

int ScanLineEndState(TextScanner& scanner, const char* text, int length, int startState) {
    ScanContext context = StartContext(text, length, startState);
    while (ScanNextToken(scanner, context)) {
    }
    return context.state & kMaxScanState;
}

void FindSearchHits(TxRegex& pattern, const char* text, int length, std::vector<std::pair<int, int>>& hits) {
    hits.clear();
    int start = 0;
    while (start <= length) {
        const char* match = pattern.Search(text, length, start);
        if (!match || pattern.MatchLength() < 0) break;
        int begin = static_cast<int>(match - text);
        int end = begin + pattern.MatchLength();
        if (end > begin) {
            // Searching "aaaa" for "aa" finds 0 to 2 and 2 to 4, which are kept as one hit from 0
            // to 4.
            if (!hits.empty() && hits.back().second == begin)
                hits.back().second = end;
            else
                hits.emplace_back(begin, end);
            start = end;
        } else {
            if (begin >= length) break;
            // An empty match would be found again from the same start, so the search moves on by
            // one whole character and does not land inside a double-byte one.
            start = begin + static_cast<int>(sjis::CharLength(text + begin, text + length));
        }
    }
}
