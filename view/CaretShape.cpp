// Caret shapes and colours.
#include "view/CaretShape.h"

#include <algorithm>

// Picks a caret's shape index, turns the index into a size and offset, and works out the XOR fill
// of its bitmap.
int CaretShapeIndex(int insertShape, int overwriteShape, bool inserting, bool onWideChar) {
    int shape = (inserting ? insertShape : overwriteShape) & 3;
    if (shape != 0 && onWideChar) shape += 4;
    return shape;
}

TxCaretSize CaretSizeOf(int shape, int charWidth, int textHeight) {
    TxCaretSize size;
    int h = std::max(textHeight, 1);
    size.width = shape == 0 ? 2 : (shape >= 4 ? 2 * charWidth : charWidth);
    switch (shape & 3) {
    case 1: size.height = std::clamp(h / 4, 1, 4); break;
    // Half is rounded up, so 15 gives 8; heights 1 and 2 would come down to 1 and stay whole.
    case 2: size.height = (h + 1) / 2 > 1 ? (h + 1) / 2 : h; break;
    default: size.height = h; break;
    }
    size.offsetY = h - size.height;
    return size;
}

std::uint32_t CaretBitmapFill(std::uint32_t colour, std::uint32_t background, int width, int height) {
    if (colour == 0 || width > 127 || height > 127) return 0;
    // The mask drops each channel's two low bits, so colours differing only there count as equal
    // and give 0.
    std::uint32_t fill = (colour ^ background) & 0xFCFCFCu;
    return fill == 0xFCFCFCu ? 0 : fill;
}
