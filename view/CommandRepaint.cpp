// The repaint and scroll a view does after a change to its document.
#include "view/CommandRepaint.h"

#include <algorithm>

#include "view/SelectionModel.h"

TxCommandRepaint PlanCommandRepaint(const TxCommandChange& change, const TxViewRows& view) {
    TxCommandRepaint plan;
    plan.newTopRow = view.topRow;
    const TxDisplayPos top{view.topRow, 0};
    const TxDisplayPos below{view.topRow + view.visibleRows, 0};
    const int delta = change.endAfter.row - change.endBefore.row;
    plan.scrollBars = delta != 0;
    if (!DisplayLess(change.first, below)) return plan;

    if (!DisplayLess(top, change.endBefore)) {
        // The whole change lies above the window: the same text stays on screen.
        if (delta != 0) {
            plan.caretRow = true;
            plan.newTopRow += delta;
            if (view.lineNumbers) plan.margin = TxMarginRepaint::kAllNumbers;
        }
        return plan;
    }

    plan.caretRow = true;
    int shift = 0;
    bool wholeWindow = false;  // rows from above the new end come into the window
    if (DisplayLess(change.endAfter, top)) {
        // The change took away the top rows: the window starts at the new end, but no lower than
        // where it ends with the document's last row, as scrolling to the end leaves it; so a
        // window that showed the last rows shows them still.
        plan.firstTextRow = true;
        const int lastWindowTop = std::max(view.lastRow - std::max(view.fullRows, 1) + 1, 0);
        const int newTop = std::min(change.endAfter.row, lastWindowTop);
        shift = newTop - view.topRow;
        wholeWindow = newTop < change.endAfter.row;
    }
    TxDisplayPos repaintEnd = below;
    if (!wholeWindow && DisplayLess(change.endBefore, below) && DisplayLess(change.endAfter, below)) {
        if (delta != shift) {
            plan.scroll = true;
            plan.scrollFromRow = change.endBefore.row + 1;
            plan.scrollRows = delta - shift;
        }
        repaintEnd = change.endAfter;
    }
    plan.newTopRow += shift;
    plan.repaintText = true;
    plan.repaintFrom = wholeWindow ? TxDisplayPos{plan.newTopRow, 0} : change.first;
    plan.repaintTo = wholeWindow ? TxDisplayPos{plan.newTopRow + view.visibleRows, 0} : repaintEnd;
    plan.marginFrom = plan.repaintFrom.row;
    plan.marginTo = plan.repaintTo.row;
    if (!view.lineNumbers) {
        plan.margin = TxMarginRepaint::kRows;
    } else if (delta == 0 && !change.endLineChanged) {
        plan.margin = TxMarginRepaint::kNumberCells;
    } else {
        plan.margin = TxMarginRepaint::kRowsToEnd;
    }
    return plan;
}
