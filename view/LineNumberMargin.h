// Width of the line-number margin and the format of its numbers.
#pragma once

#include <string>

// Digits reserved for numbers up to largest: 4 up to 9999, one more per power of ten, at most 10.
int LineNumberDigits(long long largest);

// The margin width in pixels for a line-number mode (0: marker area only).
int LineNumberMarginWidth(int mode, long long largest, int charWidth, int markerAreaWidth);

// "%d", or "%0<digits>d" in the zero-padded mode 4.
std::string LineNumberFormat(int mode, long long largest);
