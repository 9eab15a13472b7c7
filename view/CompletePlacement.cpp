// The completion list's placement arithmetic.
#include "view/CompletePlacement.h"

#include <algorithm>

// Sizes the completion window from its longest candidate, shifts it to fit the area's width, then
// picks the side of the caret line and the number of rows.
TxPopupPlacement PlaceCompletePopup(const TxPopupMetrics& m) {
    TxPopupPlacement p;
    const int lineHeight = std::max(m.lineHeight, 1);
    const int areaWidth = std::max(m.area.right - m.area.left, 0);
    int width = std::max(m.longest, 10) * m.charWidth + m.scrollBarWidth + 2 * m.border + 8;
    if (m.help) width += 32 * m.charWidth;
    width = std::min(width, areaWidth);
    int left = m.pointX - m.border - m.prefixLength * m.charWidth - 4;
    if (left + width > m.area.right) left = m.area.right - width;
    left = std::max(left, m.area.left);

    // Whole rows only: 198 free pixels at a line height of 20 make 9.
    const int below = (m.area.bottom - 2 * m.border - m.pointY) / lineHeight;
    const int above = (m.pointY - m.area.top - 2 * m.border - lineHeight) / lineHeight;
    const int wanted = std::max(m.count, 4);
    if (below >= wanted) {
        p.rows = wanted;
    } else if (below < above && below < 25) {
        p.above = true;
        // The list opens upwards only if that side has more rows and fewer than 25 fit below.
        p.rows = std::min(above, wanted);
        p.scrollBar = above < wanted;
    } else {
        p.rows = below;
        p.scrollBar = true;
    }
    p.rows = std::max(p.rows, 1);
    const int height = PopupHeight(p.rows, lineHeight, m.border);
    // One line more than the rows, so that the window's bottom meets the caret line's top instead
    // of covering the line.
    const int top = p.above ? m.pointY - 2 * m.border - lineHeight * (p.rows + 1) : m.pointY;
    p.window = TxScreenRect{left, top, left + width, top + height};
    return p;
}

int FilteredListRows(int count, int maxRows) { return std::min(std::max(count, 4), maxRows); }
