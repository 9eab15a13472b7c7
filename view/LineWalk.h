// The line-by-line searches of the jump commands (headings, labels, bookmarks, changed lines):
// from a start line in one direction, once around the text with the wrap option.
#pragma once

#include <functional>

struct TxLineWalkResult {
    int line = -1;  // -1: not found
    bool wrapped = false;
};

// Visits the lines after (or before) start, continuing past the last (first) line at the other
// end when wrap is set, until test accepts one. Coming back to start ends the walk; start itself
// is tested then only when testStart is set (and counts as wrapped).
TxLineWalkResult WalkLines(int lineCount, int start, bool forward, bool wrap, bool testStart,
                           const std::function<bool(int)>& test);

// The next (previous) changed line after the run of changed lines that holds start.
TxLineWalkResult FindChangedLine(int lineCount, int start, bool forward, bool wrap,
                                 const std::function<bool(int)>& changed);
