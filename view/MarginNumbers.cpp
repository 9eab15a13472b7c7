// Margin number decisions.
#include "view/MarginNumbers.h"

#include <cstdio>

// Picks the label of a margin row by a chain of tests in which the first match wins, then turns
// that label into text.
MarginLabel DecideMarginLabel(int mode, const TxMarginRow& row) {
    if (mode <= 0) return MarginLabel::kNone;
    if (row.continuation) return MarginLabel::kContinuation;
    if (mode >= 3) return MarginLabel::kNumber;
    // Must come before the dash test: a changed row 15 shows its number, not a dash.
    if (row.number % 10 == 0 || row.firstRow || row.changed || (mode == 2 && row.current))
        return MarginLabel::kNumber;
    if (row.number % 10 == 5) return MarginLabel::kDash;
    return MarginLabel::kNone;
}

std::string MarginLabelText(MarginLabel label, int number, const std::string& format) {
    switch (label) {
    case MarginLabel::kNumber: {
        char buffer[32];
        // The format has to take one int; output beyond 31 characters is cut off.
        std::snprintf(buffer, sizeof buffer, format.c_str(), number);
        return buffer;
    }
    case MarginLabel::kContinuation: return "+";
    case MarginLabel::kDash: return "-";
    case MarginLabel::kNone: break;
    }
    return "";
}
