/*
 * Scans lines token by token and turns a predicate's answers into text ranges. The predicate is
 * asked in two ways: with a token class it can accept one token by itself, with a null class it
 * judges a scanner state, and a run of accepted states becomes one range that may span lines.
 * Start picks the line and state to begin from; Next then opens lines as it reaches them and keeps
 * the scan context, the open line and a half-finished range between calls.
 */
#include "document/TokenRangeIterator.h"

#include "document/EditorDoc.h"
#include "document/LineTokens.h"
#include "language/LineScan.h"

#include <algorithm>
#include <bitset>

namespace {

constexpr int kMaxStepBack = 9999;

// Built once, on the first call. Besides 128 to 255 it holds three consecutive states for each
// listed value, such as 259, 260 and 261.
const std::bitset<1024>& InTagStates() {
    static const std::bitset<1024> states = [] {
        std::bitset<1024> set;
        for (int s = 128; s < 256; ++s) set.set(s);
        // Server-script blocks opened inside a tag or an attribute value, in the web scanners' numbering.
        static const int kServerBlocks[] = {259, 284, 309, 334, 359, 387, 412, 437, 462, 487, 515, 540, 565,
                                            590, 615, 643, 668, 693, 718, 743, 771, 796, 821, 846, 871};
        for (int v : kServerBlocks) {
            for (int i = 0; i < 3; ++i) set.set(v + i);
        }
        return set;
    }();
    return states;
}

}  // namespace

// Answers false for a token, so this predicate yields state ranges. The bounds come first because
// bitset::test throws for a position outside the set.
bool IsInTagState(int state, const int* tokenClass) {
    return !tokenClass && state >= 0 && state < 1024 && InTagStates().test(state);
}

bool IsEntityToken(int, const int* tokenClass) { return tokenClass && *tokenClass == FgHTMLEntity; }

// Answers both kinds of question, so one walk can yield single tokens as well as ranges of states
// from 128 up.
bool IsMarkupOrEntityToken(int state, const int* tokenClass) {
    if (!tokenClass) return state >= 128;
    int c = *tokenClass;
    return c == FgComment || c == FgHTMLEntity || (c >= FgAuxComment1 && c <= FgAuxComment1 + 4);
}

bool IsIllegalCharToken(int, const int* tokenClass) { return tokenClass && *tokenClass == FgHTMLIllegalCharacter; }

bool IsNameToken(int, const int* tokenClass) {
    return tokenClass && (*tokenClass == FgHTMLElementName || *tokenClass == FgHTMLAttributeName);
}

TxTokenRangeIterator::TxTokenRangeIterator(TxEditorDoc* doc, TxTokenPredicate predicate)
    : TxTokenRangeIterator(doc, doc ? doc->LanguageState().scanner : nullptr, predicate) {}

TxTokenRangeIterator::TxTokenRangeIterator(TxEditorDoc* doc, TextScanner* scanner, TxTokenPredicate predicate)
    : predicate(predicate), doc(doc), scanner(scanner) {}

void TxTokenRangeIterator::Start(int firstLine, int last) {
    inside = false;
    lineOpen = false;
    line = nullptr;
    if (!doc || !scanner || doc->LineCount() == 0) return;
    firstLine = std::clamp(firstLine, 0, doc->LineCount() - 1);
    int state = GetLineStartState(*doc, *scanner, firstLine);
    for (int steps = 0; steps < kMaxStepBack && firstLine > 0 && predicate(state, nullptr); ++steps) {
        --firstLine;
        state = GetLineStartState(*doc, *scanner, firstLine);
    }
    // The lower bound is the line stepped back to, not the one the caller passed.
    lastLine = last < 0 ? doc->LineCount() - 1 : std::clamp(last, firstLine, doc->LineCount() - 1);
    context = ScanContext{};
    context.state = static_cast<std::uint16_t>(state);
    lineIndex = firstLine;
    line = doc->GetLine(firstLine);
}

bool TxTokenRangeIterator::OpenLine() {
    if (!line) return false;
    textStart = line->Text();
    // Drops the bits above the scanner's state before the next line is begun with it.
    context.state = static_cast<std::uint16_t>(context.state & kMaxScanState);
    BeginLineScan(context, textStart, line->Length());
    lineOpen = true;
    return true;
}

bool TxTokenRangeIterator::Next(TxTextRange* range) {
    if (!scanner) return false;
    for (;;) {
        if (!lineOpen) {
            // Past the last line the walk goes on only to finish an open range. If the text ends
            // first, the result is false and the range is not filled in.
            if (!line || (lineIndex > lastLine && !inside)) return false;
            OpenLine();
        }
        const int before = context.state & kMaxScanState;
        const bool more = ScanNextToken(*scanner, context);
        const int after = context.state & kMaxScanState;
        if (!more) {
            // The line is done; the state carries into the next one.
            lineOpen = false;
            // The state can also change at the line's end, which then ends the range. The line is
            // advanced before returning, as the next call resumes from these members.
            if (inside && !predicate(after, nullptr)) {
                inside = false;
                range->start = rangeStart;
                range->end = TxFilePos{lineIndex, line->Length()};
                line = line->next;
                ++lineIndex;
                return true;
            }
            line = line->next;
            ++lineIndex;
            continue;
        }
        const bool closes = context.closed != 0;
        // A closing token belongs to the state it leaves, another token to the state it enters.
        const int own = closes ? before : after;
        const int tokenClass = context.tokenClass;
        const TxFilePos tokenStart{lineIndex, static_cast<int>(context.tokenStart - textStart)};
        const TxFilePos tokenEnd{lineIndex, static_cast<int>(context.cur - textStart)};
        if (!inside) {
            if (lineIndex > lastLine) return false;
            if (predicate(own, &tokenClass)) {
                range->start = tokenStart;
                range->end = tokenEnd;
                return true;
            }
            if (!predicate(before, nullptr) && predicate(after, nullptr)) {
                // A range starts after a token that closes something else, but includes a token
                // that opens the accepted state.
                rangeStart = closes ? tokenEnd : tokenStart;
                inside = true;
            }
        } else if (!predicate(after, nullptr)) {
            inside = false;
            range->start = rangeStart;
            // The mirror of the start: with a token at offsets 4 to 5, the range ends at 5 if the
            // token closes, else at 4.
            range->end = closes ? tokenEnd : tokenStart;
            return true;
        }
    }
}
