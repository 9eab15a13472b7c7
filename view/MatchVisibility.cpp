// Scrolling a match out from under a search dialog.
#include "view/MatchVisibility.h"

#include <algorithm>

namespace {

// Computes a new top row when a dialog covers the selected match. The selection's rectangle is
// tested against the dialog first, then the free strips above and below the dialog decide which
// way the text moves. A smaller top row pushes the match down below the dialog, a larger one lifts
// it above.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

bool Overlaps(const TxPixelRect& a, const TxPixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

TxPixelRect MatchSelectionRect(int x1, int y1, int x2, int y2, bool oneRow, int textLeft, int textRight,
                               int charWidth, int lineHeight) {
    TxPixelRect r;
    if (oneRow) {
        r.left = std::min(x1, x2);
        r.right = std::max(x1, x2);
    } else {
        r.left = textLeft;
        r.right = textRight;
    }
    r.top = std::min(y1, y2);
    r.bottom = std::max(y1, y2) + lineHeight;
    // At least 2 pixels, so a selection with equal x positions still has an area that can overlap
    // the dialog.
    r.right += std::clamp(charWidth / 2, 2, 8);
    return r;
}

int MatchVisibleTopRow(const TxMatchVisibility& v) {
    const TxPixelRect& d = v.dialog;
    const TxPixelRect& s = v.selection;
    const int lineHeight = std::max(v.lineHeight, 1);
    const TxPixelRect textArea{v.marginWidth, v.rulerHeight, v.clientWidth, v.clientHeight};
    if (!Overlaps(d, textArea) || !Overlaps(d, s)) return -1;
    const int above = d.top - v.rulerHeight;
    const int below = v.clientHeight - d.bottom;
    if (above <= 0 && below <= 0) return -1;
    const int height = s.bottom - s.top;
    bool moveBelow;
    if (above < height || below < height) {
        moveBelow = above < below;
    } else {
        // Both strips fit the match here. Below wins with twice the room of above (200 against
        // 100), or when the match lies nearer the dialog's bottom and above is less than twice
        // below.
        moveBelow = below >= 2 * above || (above < 2 * below && d.bottom - s.bottom < s.top - d.top);
    }
    int r = v.topRow;
    bool switched = false;
    if (moveBelow) {
        // Rounded up to whole rows: dialog bottom 200, selection top 110 and 20-pixel rows give 5
        // rows. A negative result means too few rows precede the view, so the upper strip is
        // tried.
        r = v.topRow - CeilDiv(d.bottom - s.top, lineHeight);
        if (r < 0) {
            if (above <= 0) return -1;
            r = v.topRow;
            switched = true;
        }
        if (r > 0) --r;
        if (!switched) return r;
    }
    int top = (switched ? r : v.topRow) + CeilDiv(s.bottom - d.top, lineHeight) + 1;
    // Going past either end of the selection would scroll that end off the top.
    top = std::min({top, v.originRow, v.caretRow, v.lastRow});
    return std::max(top, 0);
}
