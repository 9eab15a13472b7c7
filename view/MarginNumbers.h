// What a display row of the line-number margin shows in each numbering mode (the margin's width
// and number format are LineNumberMargin's).
#pragma once

#include <string>

struct TxMarginRow {
    int number;         // 1-based line or display-row number
    bool continuation;  // the row continues a wrapped line (file-line numbering only)
    bool firstRow;      // the document's first row
    bool current;       // the caret row
    bool changed;       // a changed line while changed lines are marked in the margin
};

enum class MarginLabel { kNone, kNumber, kContinuation, kDash };

// Modes 3 and 4 number every row; 1 and 2 only multiples of ten, the first row, changed lines and
// (mode 2) the caret row, with a dash on numbers ending in 5; a continuation row shows "+".
MarginLabel DecideMarginLabel(int mode, const TxMarginRow& row);

// The text a label shows: the number through the margin's format, "+", "-" or nothing.
std::string MarginLabelText(MarginLabel label, int number, const std::string& format);
