// Which caret a view creates: its shape index, size, offset and the colour of its bitmap.
#pragma once

#include <cstdint>

struct TxCaretSize {
    int width = 0;
    int height = 0;
    int offsetY = 0;  // below the row top: the caret sits on the row's bottom
};

// Shape index: the insert or overwrite setting (0 I-beam, 1 underline, 2 lower half, 3 whole
// cell), plus 4 for shapes 1-3 on a double-byte character.
int CaretShapeIndex(int insertShape, int overwriteShape, bool inserting, bool onWideChar);

// Size of a shape for a cell of charWidth and a row of textHeight (the line height without
// its spacing).
TxCaretSize CaretSizeOf(int shape, int charWidth, int textHeight);

// The fill of a caret bitmap that shows colour when the platform XORs it over background;
// 0 means no bitmap (the inverting caret): no colour set, an invisible result, or a caret
// above 127 x 127 pixels. Colours are 0x00BBGGRR.
std::uint32_t CaretBitmapFill(std::uint32_t colour, std::uint32_t background, int width, int height);
