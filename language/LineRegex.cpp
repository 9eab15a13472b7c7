// Searching one line with its line break.
#include "language/LineRegex.h"

#include "base/Sjis.h"

namespace {

// Any terminator outside 1 to 3 gives an empty string, so nothing is appended for it.
const char* BreakBytes(int terminator) {
    switch (terminator) {
    case 1: return "\r";
    case 2: return "\n";
    case 3: return "\r\n";
    default: return "";
    }
}

}  // namespace

const char* TxLineRegex::SearchLine(const TxLineText& line, int start) {
    terminator_ = line.terminator >= 0 && line.terminator <= 3 ? line.terminator : 0;
    const char* text = line.text ? line.text : "";
    // Only a pattern whose state has the line-break flag pays for the copy; others search the line
    // in place.
    if ((state() & kHasLineBreak) && terminator_ != 0) {
        // The break bytes follow the text in a copy; the search still ends at the break.
        scratch_.assign(line.text, static_cast<std::size_t>(line.length));
        scratch_ += BreakBytes(terminator_);
        text = scratch_.data();
    }
    const char* found = Search(text, line.length, start);
    if (!found) return nullptr;
    // The offset of a hit in the copy is carried over to the caller's line.
    return (line.text ? line.text : text) + (found - text);
}

const char* TxLineRegex::SearchLineAfter(const TxLineText& line, int start, bool afterEmptyMatch) {
    const char* found = SearchLine(line, start);
    if (!found || !afterEmptyMatch || MatchLength() != 0 || found != line.text + start) return found;
    if (start >= line.length) return nullptr;
    // Steps over a whole character: from 4, a double-byte one resumes the search at 6, not inside
    // it.
    return SearchLine(line, start + static_cast<int>(sjis::CharLength(line.text + start, line.text + line.length)));
}

// Returns the bytes consumed. With terminator 3, subKind 0 or 3 gives 2, while subKind 2 gives 0.
int TxLineRegex::MatchNewline(const TxRegexNode& node, const char* pos) const {
    if (pos != textEnd_ || terminator_ == 0) return 0;
    if (node.subKind != 0 && node.subKind != terminator_) return 0;
    return terminator_ == 3 ? 2 : 1;
}
