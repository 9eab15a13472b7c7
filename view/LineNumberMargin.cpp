// The line-number margin's width and number format.
#include "view/LineNumberMargin.h"

#include <algorithm>

// Sizes the line-number margin and builds the number format, both from the same digit count, so
// padded numbers fit the reserved width. A largest of 123456 reaches 10000 and 100000 and gives 6
// digits.
int LineNumberDigits(long long largest) {
    int digits = 4;
    for (long long limit = 10000; digits < 10 && largest >= limit; limit *= 10) ++digits;
    return digits;
}

int LineNumberMarginWidth(int mode, long long largest, int charWidth, int markerAreaWidth) {
    if (mode == 0) return markerAreaWidth;
    return std::max(LineNumberDigits(largest) * charWidth + 6, markerAreaWidth);
}

std::string LineNumberFormat(int mode, long long largest) {
    if (mode != 4) return "%d";
    return "%0" + std::to_string(LineNumberDigits(largest)) + "d";
}
