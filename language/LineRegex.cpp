// Searching one line with its line break.
#include "language/LineRegex.h"

namespace {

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
    if ((state() & kHasLineBreak) && terminator_ != 0) {
        // The break bytes follow the text in a copy; the search still ends at the break.
        scratch_.assign(line.text, static_cast<std::size_t>(line.length));
        scratch_ += BreakBytes(terminator_);
        text = scratch_.data();
    }
    const char* found = Search(text, line.length, start);
    if (!found) return nullptr;
    return (line.text ? line.text : text) + (found - text);
}

int TxLineRegex::MatchNewline(const TxRegexNode& node, const char* pos) const {
    if (pos != textEnd_ || terminator_ == 0) return 0;
    if (node.subKind != 0 && node.subKind != terminator_) return 0;
    return terminator_ == 3 ? 2 : 1;
}
