// Client coordinates of display rows and columns.
#include "view/ViewGeometry.h"

#include <algorithm>
#include <cstdint>

// Converts between rows or columns of the text and client pixels. The unclamped methods divide the
// distance from the text's origin by the cell size and add the first row or column shown; YToRow
// and XToColumn then hold that result within the text.
int CellToPixel(int origin, int cells, int cellSize) {
    constexpr std::int64_t kFar = std::int64_t{1} << 30;
    return static_cast<int>(std::clamp(origin + std::int64_t{cells} * cellSize, -kFar, kFar));
}

int RelaidTopRow(int savedRow, bool savedLineGone, int rowCount, int fullRows) {
    const int lastRow = std::max(rowCount - 1, 0);
    // With 100 rows and 30 full ones this gives 99 - 30 + 1 = 70, so rows 70 to 99 fill the
    // window.
    if (savedLineGone) return std::max(lastRow - std::max(fullRows, 1) + 1, 0);
    return std::clamp(savedRow, 0, lastRow);
}

int FloorDiv(int value, int divisor) {
    int q = value / divisor;
    // C++ division cuts towards zero: -5 / 16 is 0, and the remainder with unlike signs lowers it
    // to -1.
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --q;
    return q;
}

int TxViewGeometry::YToRowUnclamped(int y) const {
    return topRow + FloorDiv(y - rulerHeight, std::max(lineHeight, 1));
}

int TxViewGeometry::XToColumnUnclamped(int x) const {
    return leftColumn + FloorDiv(x - marginWidth, std::max(charWidth, 1));
}

int TxViewGeometry::YToRow(int y) const {
    return std::clamp(YToRowUnclamped(y), 0, std::max(rowCount - 1, 0));
}

int TxViewGeometry::XToColumn(int x) const {
    // The upper bound is maxColumns itself, so the place behind the last column can be reached.
    return std::clamp(XToColumnUnclamped(x), 0, std::max(maxColumns, 0));
}

int TxViewGeometry::TextRight() const {
    if (!showOuterArea || !fixedWrapWidth) return clientWidth;
    return std::min(clientWidth, CellToPixel(marginWidth, maxColumns - leftColumn + 1, charWidth));
}

TxPixelRect RulerCaretMark(int x, int charWidth, int markBottom) { return {x - 2, -1, x + charWidth + 2, markBottom}; }

TxPixelRect RulerCornerBand(int marginWidth, int rulerHeight) {
    return {0, rulerHeight - 2, marginWidth - 2, rulerHeight};
}
