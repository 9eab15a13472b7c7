// Where rows and columns of the text sit in a view's client area, and back.
#pragma once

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

    int ColumnToX(int column) const { return marginWidth + (column - leftColumn) * charWidth; }
    int RowToY(int row) const { return rulerHeight + (row - topRow) * lineHeight; }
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

// Integer division that rounds towards minus infinity (points above or left of the text).
int FloorDiv(int value, int divisor);
