// A pattern that matches one line's text together with its line break, so that patterns can
// match the end of a line.
#pragma once

#include <string>

#include "language/Regex.h"

// One line as the line regex sees it: its text without the break, and how it ends
// (0 none, 1 CR, 2 LF, 3 CR LF, the values of the document's LineEnd).
struct TxLineText {
    const char* text;
    int length;
    int terminator;
};

class TxLineRegex : public TxRegex {
public:
    TxLineRegex() = default;

    // The first match at or after byte offset start, as a pointer into line.text; a match may
    // extend over the line break. Group bounds may point into a copy of the line: read groups
    // with GetGroupText.
    const char* SearchLine(const TxLineText& line, int start);
    // The next match of a walk that goes on at start: after an empty match there, the same
    // empty match does not count again and the search goes on one character further.
    const char* SearchLineAfter(const TxLineText& line, int start, bool afterEmptyMatch);

protected:
    int MatchNewline(const TxRegexNode& node, const char* pos) const override;

private:
    std::string scratch_;  // the line's text followed by its break bytes
    int terminator_ = 0;
};
