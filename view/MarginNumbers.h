// Line numbers in the margin: how many digits the margin holds, the number format, and what a
// display row shows in each numbering mode.
#pragma once

#include <string>

// Digits of the largest number (count, 1-based numbers): at least 4, at most 10.
int MarginDigits(int count);

// Digits numbers are zero-padded to: digits in mode 4 (every row, zero-padded), else 0.
inline int LineNumberPadding(int digits, int mode) { return mode == 4 ? digits : 0; }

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

// The text a label shows: the number (zero-padded to padDigits), "+", "-" or nothing.
std::string MarginLabelText(MarginLabel label, int number, int padDigits);
