// Scroll bars hold 16-bit positions: ranges beyond kScrollLimit are scaled down and back.
#pragma once

constexpr int kScrollLimit = 32000;

struct TxScrollBarValues {
    int max = 0;   // range 0 .. max
    int page = 0;
    int pos = 0;
};

// The bar for a range 0 .. scrollMax with page and position in the same units.
TxScrollBarValues ScaleScrollBar(int scrollMax, int page, int pos);
// A thumb position of a bar made by ScaleScrollBar back in units of the range.
int ThumbToPosition(int thumb, int scrollMax);
