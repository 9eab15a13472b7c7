// Where rows and columns of the text sit in a view's client area, and back.
#pragma once

struct TxPixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// origin + cells * cellSize, worked out in 64 bits and held within +-2^30: a row or column far
// from the window stays far outside the client area on its own side instead of wrapping round.
int CellToPixel(int origin, int cells, int cellSize);

struct TxViewGeometry {
    int topRow = 0;
    int leftColumn = 0;
    int rulerHeight = 0;
    int marginWidth = 0;
    int charWidth = 1;
    int lineHeight = 1;
    int clientWidth = 0;
    int clientHeight = 0;
    int fullRows = 1;
    int maxColumns = 1;
    int rowCount = 1;           // display rows of the document
    bool showOuterArea = false; // the area right of a fixed wrap width is drawn apart
    bool fixedWrapWidth = false;

    int ColumnToX(int column) const { return CellToPixel(marginWidth, column - leftColumn, charWidth); }
    int RowToY(int row) const { return CellToPixel(rulerHeight, row - topRow, lineHeight); }
    // Rows and columns of a client point, clamped to the document and the horizontal extent.
    int YToRow(int y) const;
    int XToColumn(int x) const;
    // The row without clamping (rows above the window are negative offsets from topRow).
    int YToRowUnclamped(int y) const;
    int XToColumnUnclamped(int x) const;
    // Right edge of the text: the client width, or the end of a fixed-width text when its outer
    // area is drawn apart.
    int TextRight() const;
    bool IsRowVisible(int row) const { return row - topRow >= 0 && row - topRow < fullRows; }
};

// The top row after the text was laid out anew under a saved top position at savedRow: that row,
// held within the text; when the text no longer reaches the saved line (a reload of a file that
// shrank), the row that fills the window down to the last row, as a jump to the end shows it.
int RelaidTopRow(int savedRow, bool savedLineGone, int rowCount, int fullRows);

// Integer division that rounds towards minus infinity (points above or left of the text).
int FloorDiv(int value, int divisor);

// The caret's mark on the ruler: a sunken box around the one cell at x, from above the window's
// top to the bottom of the scale's text (markBottom). Painted and invalidated as one rectangle.
TxPixelRect RulerCaretMark(int x, int charWidth, int markBottom);

// The two pixel rows under the ruler's corner box, above the margin's numbers panel: painted in
// the panel's colour while line numbers show.
TxPixelRect RulerCornerBand(int marginWidth, int rulerHeight);
