// Bracket matching (plain, or among tokens of the bracket's own kind) and quote matching. Every
// walk steps by whole characters: Shift JIS trail bytes include '[', '{' and '}'.
#include "document/EditorDoc.h"

#include "base/Sjis.h"
#include "document/BracketPairs.h"
#include "document/LineTokens.h"
#include "language/TextScanner.h"

#include <algorithm>
#include <vector>

namespace {

// The character starts of [from, to) of a line, in order.
std::vector<int> CharStarts(const TxTextLine& line, int from, int to) {
    std::vector<int> starts;
    const char* text = line.Text();
    const char* end = text + line.length;
    // The walk starts at the line's head even when from is larger, because only stepping from a
    // known character start tells a trail byte from a bracket.
    for (const char* p = text; p < text + to; p = sjis::NextChar(p, end)) {
        if (p - text >= from) starts.push_back(static_cast<int>(p - text));
    }
    return starts;
}

// Counts brackets of one pair; true once the partner that closes the search is met.
struct BracketCounter {
    unsigned same;
    unsigned partner;
    int depth;

    // The caller visits characters in walk order. A further bracket of the same kind deepens the
    // nest, and a partner closes one level. Forward from offset 0 of (a(b)c) the depth runs 1, 2,
    // 1, 0, so the search ends at offset 6.
    bool Step(unsigned code) {
        if (code == same) ++depth;
        else if (code == partner && --depth == 0) return true;
        return false;
    }
};

// Whether a token may hold the partner: any token until the bracket's own token fixed a category
// (and, in a language coloured by sub-language, the sub-language).
struct CategoryFilter {
    int category = 0;
    int subLanguage = -1;

    bool Matches(const TxLineToken& token) const {
        if (category == 0) return true;
        if (CategoryOfClass(token.tokenClass) != category) return false;
        return subLanguage < 0 || (token.state >> kSubLanguageShift) == subLanguage;
    }
};

bool IsQuote(unsigned code) { return code == '\'' || code == '"'; }

}  // namespace

// Takes the bracket at pos, or failing that the one just before it, and walks towards its partner.
// pos is written only on success. A negative maxLines sets no limit. classes, when given, has room
// for two token classes, the bracket's and its partner's.
bool TxEditorDoc::FindMatchingBracket(TxFilePos& pos, bool after, bool useScanner, int* classes, int maxLines) {
    TxTextLine* line = GetLine(pos.line);
    if (!line || pos.offset < 0 || pos.offset > line->length ||
        !sjis::IsCharBoundary(line->Text(), line->length, pos.offset))
        return false;
    TxFilePos at = pos;
    bool fromBehind = false;
    int index = bracket_pairs::IndexOf(line->GetCharAt(at.offset));
    // The bracket at the caret wins over the one behind it. In (a)b a caret at 3 stands on b, so
    // the search steps back to the closer at 2 and then finds offset 0.
    if (index < 0 && at.offset > 0) {
        at.offset = line->PrevCharOffset(at.offset);
        index = bracket_pairs::IndexOf(line->GetCharAt(at.offset));
        fromBehind = true;
    }
    if (index < 0) return false;
    const bool forward = bracket_pairs::IsOpener(index);
    // A forward walk visits the bracket itself and so starts at depth 0. A backward walk stops
    // short of it, so the bracket is counted here as 1.
    BracketCounter counter{bracket_pairs::CodeAt(index),
                           bracket_pairs::CodeAt(bracket_pairs::PartnerIndex(index)), forward ? 0 : 1};
    // A bracket code above 0xFF takes two bytes in the line, which matters when the result is
    // moved behind the partner.
    const int width = counter.same > 0xFF ? 2 : 1;

    TextScanner* scanner = useScanner ? language.scanner : nullptr;
    CategoryFilter filter;
    std::vector<TxLineToken> tokens;
    if (scanner) {
        // These tokens are kept for walkLine, which uses them again for the bracket's own line
        // instead of scanning it twice.
        tokens = ScanLineTokens(*this, *scanner, at.line);
        if (const TxLineToken* own = TokenAt(tokens, at.offset)) {
            filter.category = CategoryOfClass(own->tokenClass);
            if (scanner->descriptor && scanner->descriptor->subLanguageColoring)
                filter.subLanguage = own->state >> kSubLanguageShift;
            if (classes) classes[0] = own->tokenClass;
        }
    }
    // The lines a walk may visit. Backward with a scanner, whole windows of five lines ending at
    // the bracket's line, each window's last line at most maxLines lines back.
    const int lastLine = LineCount() - 1;
    int lowest = 0;
    int highest = lastLine;
    if (maxLines >= 0) {
        lowest = std::max(0, scanner ? at.line - maxLines / 5 * 5 - 4 : at.line - maxLines);
        highest = std::min(lastLine, at.line + maxLines);
    }

    // Visits the characters of [from, to) of a line in walk order; true when the partner was met.
    TxFilePos found;
    // The counter is captured by reference, so the depth carries over from token to token and from
    // line to line.
    auto walkSpan = [&](int lineIndex, TxTextLine* record, int from, int to) {
        std::vector<int> starts = CharStarts(*record, from, to);
        if (!forward) std::reverse(starts.begin(), starts.end());
        for (int offset : starts) {
            if (counter.Step(record->GetCharAt(offset))) {
                found = TxFilePos{lineIndex, offset};
                return true;
            }
        }
        return false;
    };
    auto walkLine = [&](int lineIndex, TxTextLine* record, int from, int to) {
        if (!scanner) return walkSpan(lineIndex, record, from, to);
        const std::vector<TxLineToken> lineTokens =
            lineIndex == at.line ? tokens : ScanLineTokens(*this, *scanner, lineIndex);
        const int count = static_cast<int>(lineTokens.size());
        for (int i = 0; i < count; ++i) {
            const TxLineToken& token = lineTokens[forward ? i : count - 1 - i];
            // The token is clipped to the part of the line the walk may visit, since the token
            // that holds the bracket can reach to both sides of it.
            const int start = std::max(token.start, from);
            const int end = std::min(token.end, to);
            if (start >= end || !filter.Matches(token)) continue;
            if (walkSpan(lineIndex, record, start, end)) {
                if (classes) classes[1] = token.tokenClass;
                return true;
            }
        }
        return false;
    };

    // Without a scanner there are no token classes to report, so both entries are set to 0. With
    // one, classes[1] is written only when the partner is met.
    if (classes && !scanner) classes[0] = classes[1] = 0;
    bool matched = false;
    if (forward) {
        TxTextLine* record = line;
        for (int index = at.line; record && index <= highest && !matched; ++index, record = record->next)
            matched = walkLine(index, record, index == at.line ? at.offset : 0, record->length);
    } else {
        TxTextLine* record = line;
        for (int index = at.line; record && index >= lowest && !matched; --index, record = record->prev)
            matched = walkLine(index, record, 0, index == at.line ? at.offset : record->length);
    }
    if (!matched) return false;
    // A caret that stood before its bracket lands behind the partner, so repeating the call goes
    // back and forth: in (a)b offset 0 gives 3, and 3 gives 0.
    if (after && !fromBehind) found.offset += width;
    pos = found;
    return true;
}

// Walks back from pos over closed pairs to the nearest opener left open, then forward to its
// partner. From offset 5 of (a(b)c) the closer at 4 jumps to 2, the opener at 0 is met next, and
// its partner is 6. Both arguments keep their values on failure.
bool TxEditorDoc::FindEnclosingBrackets(TxFilePos& pos, TxFilePos& partner) {
    TxTextLine* line = GetLine(pos.line);
    if (!line) return false;
    TxFilePos at{pos.line, std::min<int>(pos.offset, line->length)};
    for (;;) {
        // At a line's head the walk goes on from the end of the previous line. An empty line
        // passes straight through here again.
        if (at.offset == 0) {
            if (!line->prev) return false;
            line = line->prev;
            at = TxFilePos{at.line - 1, line->length};
            continue;
        }
        at.offset = line->PrevCharOffset(at.offset);
        const int index = bracket_pairs::IndexOf(line->GetCharAt(at.offset));
        if (index < 0) continue;
        if (!bracket_pairs::IsOpener(index)) {
            // Skip the closed pair.
            TxFilePos opener = at;
            // The call starts on the closer itself and returns its opener, so the next step back
            // begins before the whole pair. A closer without an opener ends the search.
            if (!FindMatchingBracket(opener, false, false, nullptr, -1)) return false;
            at = opener;
            // The opener may be on an earlier line, so the record must follow it.
            line = GetLine(at.line);
            continue;
        }
        TxFilePos match = at;
        if (!FindMatchingBracket(match, false, false, nullptr, -1)) return false;
        pos = at;
        partner = match;
        return true;
    }
}

// A quote at the caret counts as the closing one and is searched backward; a quote just before the
// caret counts as the opening one and is searched forward. Both searches stay within the line and
// accept only the same quote character.
bool TxEditorDoc::MatchQuote(TxFilePos& pos, bool after) {
    TxTextLine* line = GetLine(pos.line);
    if (!line || pos.offset < 0 || pos.offset > line->length ||
        !sjis::IsCharBoundary(line->Text(), line->length, pos.offset))
        return false;
    const unsigned here = line->GetCharAt(pos.offset);
    if (IsQuote(here)) {
        std::vector<int> starts = CharStarts(*line, 0, pos.offset);
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            if (line->GetCharAt(*it) == here) {
                // In "ab" a caret at 3 goes to 0, or with after to 1, just inside the opening
                // quote. From 1 the forward search below returns to 3.
                pos.offset = *it + (after ? 1 : 0);
                return true;
            }
        }
        return false;
    }
    if (pos.offset == 0) return false;
    const int before = line->PrevCharOffset(pos.offset);
    const unsigned quote = line->GetCharAt(before);
    if (!IsQuote(quote)) return false;
    for (int offset = pos.offset; offset < line->length; offset = line->NextCharOffset(offset)) {
        if (line->GetCharAt(offset) == quote) {
            pos.offset = offset;
            return true;
        }
    }
    return false;
}
