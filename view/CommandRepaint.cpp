// The repaint and scroll a view does after a change to its document.
#include "view/CommandRepaint.h"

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
    if (DisplayLess(change.endAfter, top)) {
        // The change took away the top rows: the window starts at the new end.
        plan.firstTextRow = true;
        shift = change.endAfter.row - view.topRow;
    }
    TxDisplayPos repaintEnd = below;
    if (DisplayLess(change.endBefore, below) && DisplayLess(change.endAfter, below)) {
        if (delta != shift) {
            plan.scroll = true;
            plan.scrollFromRow = change.endBefore.row + 1;
            plan.scrollRows = delta - shift;
        }
        repaintEnd = change.endAfter;
    }
    plan.newTopRow += shift;
    plan.repaintText = true;
    plan.repaintFrom = change.first;
    plan.repaintTo = repaintEnd;
    plan.marginFrom = change.first.row;
    plan.marginTo = repaintEnd.row;
    if (!view.lineNumbers) {
        plan.margin = TxMarginRepaint::kRows;
    } else if (delta == 0 && !change.endLineChanged) {
        plan.margin = TxMarginRepaint::kNumberCells;
    } else {
        plan.margin = TxMarginRepaint::kRowsToEnd;
    }
    return plan;
}
