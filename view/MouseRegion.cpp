// Hit regions and tracking arithmetic of the view's mouse handling.
#include "view/MouseRegion.h"

#include <algorithm>

// Classifies a client point and turns mouse input into columns or rows to scroll. The hit test
// settles points outside the client area first, then the ruler row, then the rows of text, and
// each stage relies on the earlier ones having returned. The remaining functions are plain
// arithmetic on their arguments and keep no state, so the caller holds values such as the
// autoscroll speed.
int TextEndX(const TxViewGeometry& g) { return CellToPixel(g.marginWidth, g.maxColumns - g.leftColumn + 1, g.charWidth); }

unsigned HitTestRegion(const TxViewGeometry& g, int x, int y, bool textEndVisible) {
    unsigned outside = 0;
    if (y < 0) outside |= kHitAbove;
    else if (y >= g.clientHeight) outside |= kHitBelow;
    if (x < 0) outside |= kHitLeft;
    else if (x >= g.clientWidth) outside |= kHitRight;
    // Two bits can be set together: a point above and to the left gives 0xA000.
    if (outside) return outside;
    const int end = TextEndX(g);
    const int w = g.clientWidth;
    if (y < g.rulerHeight) {
        if (x < g.marginWidth) return kHitRulerRow | kHitCorner;
        if (x >= w - 4 && end >= w - 4) return kHitRulerRow | kHitRightEdge;
        if (x < end) return kHitRulerRow | kHitRuler;
        if (x < end + 4) return kHitRulerRow | kHitLayoutMark;
        return kHitRulerRow | kHitRulerOuter;
    }
    if (x < g.marginWidth) return kHitMargin;
    // With the outer area shown, the 4-pixel strip counts as the edge only if the text reaches
    // into it.
    if (x >= w - 4 && textEndVisible && (!g.showOuterArea || w - 4 < end)) return kHitRightEdge;
    if (g.showOuterArea) {
        if (x >= end + 4) return kHitOuterText;
        if (x >= end) return kHitLayoutMark;
    }
    return kHitText;
}

int LayoutDragColumn(int column, int leftColumn, int maxWrapColumn) {
    // The drag line runs 5 columns right of the width it stands for: column 85 gives width 80 on
    // release, and the lower limit 15 gives 10. The outer max keeps the line from going left of
    // the view.
    return std::max(std::clamp(column, 15, maxWrapColumn + 5), leftColumn);
}

int LayoutWidthForColumn(int column, int maxWrapColumn) { return std::clamp(column - 5, 10, maxWrapColumn); }

int EdgeClickScroll(int caretColumn, int leftColumn, int visibleColumns, int rowWidth) {
    const int g = visibleColumns / 4;
    // The edge zone is 1 to 4 columns: 80 visible columns give a step of 20 and a zone of 4.
    const int zone = std::min(std::max(g, 1), 4);
    // leftColumn is above 0 here, which keeps the clamp's bounds in order; a step of 20 at
    // leftColumn 12 becomes 12.
    if (leftColumn > 0 && caretColumn < leftColumn + zone) return -std::clamp(g, 1, leftColumn);
    const int room = rowWidth - visibleColumns;
    if (caretColumn >= leftColumn + visibleColumns - zone && rowWidth > leftColumn + visibleColumns && room >= 1) {
        return std::clamp(g, 1, room);
    }
    return 0;
}

int AutoscrollSpeedAfterNotch(int speed, int direction, int fullRows) {
    if (speed == 0) speed = direction;
    else if ((speed > 0) == (direction > 0)) speed *= 2;
    else speed /= 2;
    return std::clamp(speed, -fullRows, fullRows);
}

int WheelRows(bool ctrl, int wheelLines, int fullRows) {
    return std::clamp(ctrl ? fullRows / 2 : wheelLines, 0, fullRows);
}
