// Which part of a view a client point falls in, and the small rules of mouse tracking: the
// layout-width drag, the scroll after a click near an edge, and the wheel's step sizes.
#pragma once

#include "view/ViewGeometry.h"

// ViewHitRegion bits.
enum : unsigned {
    kHitAbove = 0x8000,
    kHitBelow = 0x4000,
    kHitLeft = 0x2000,
    kHitRight = 0x1000,
    kHitOutside = 0xF000,
    kHitOuterText = 0x400,
    kHitText = 0x800,
    kHitMargin = 0x104,
    kHitCorner = 0x40,
    kHitRuler = 0x80,
    kHitRulerOuter = 0x20,
    kHitLayoutMark = 0x10,
    kHitRightEdge = 0x08,
    kHitRulerRow = 0x02,
};

// The region bits of point (x, y). textEndVisible: the last column of the text is on screen.
unsigned HitTestRegion(const TxViewGeometry& g, int x, int y, bool textEndVisible);

// The x where the text's columns end (the layout-width mark starts there).
int TextEndX(const TxViewGeometry& g);

// The column the layout-width line follows while dragging (column under the pointer, unclamped).
int LayoutDragColumn(int column, int leftColumn, int maxWrapColumn);
// The wrap width a release of the layout-width line at column gives.
int LayoutWidthForColumn(int column, int maxWrapColumn);

// Columns to scroll after a click in stream mode (negative: left), 0 for none. caretColumn and
// rowWidth are display columns of the caret and of its row.
int EdgeClickScroll(int caretColumn, int leftColumn, int visibleColumns, int rowWidth);

// Middle-button autoscroll speed after a wheel notch towards direction (+1 to the end).
int AutoscrollSpeedAfterNotch(int speed, int direction, int fullRows);
// Rows one wheel notch scrolls.
int WheelRows(bool ctrl, int wheelLines, int fullRows);
