// What a view scrolls and repaints after a change to its document.
#include <gtest/gtest.h>

#include "view/CommandRepaint.h"

namespace {

// Builds a change that starts at column 0 of row first and uses the same offset for both ends, so
// the cases differ by rows and endLineChanged alone. Change(110, 113, 110) means that rows 110 to
// 113 became row 110, three rows fewer.
TxCommandChange Change(int first, int endBefore, int endAfter, bool endLineChanged = true) {
    TxCommandChange c;
    c.first = {first, 0};
    c.endBefore = {endBefore, 5048};
    c.endAfter = {endAfter, 5048};
    c.endLineChanged = endLineChanged;
    return c;
}

TEST(CommandRepaint, Table) {
    struct Case {
        const char* name;
        TxCommandChange change;
        bool lineNumbers;
        // expected
        int top;
        // Scroll rows count screen movement, not document movement. In the deletion across the
        // top, row 106 becomes row 91, 15 rows up, but the top also moves from 100 to 90, so the
        // picture shifts by 15 - 10 = 5 rows, written -5.
        bool scroll;
        int scrollFrom, scrollRows;
        bool text;
        int textTo;
        TxMarginRepaint margin;
        bool scrollBars;
        // 999 lies far below the window, so the document's end does not limit the top row. With 60
        // it does: 30 rows ending at row 60 start at 60 - 30 + 1 = 31.
        int lastRow = 999;   // the document's last row after the change
        // Needed where the change starts above the new window: a change from row 0 with a new top
        // of 31 is painted from 31, not from 0.
        int textFrom = -1;   // the first row repainted; -1: the change's first row
    } cases[] = {
        // The window shows rows 100..129 (30 visible rows).
        {"typing in a row", Change(110, 110, 110, false), true, 100, false, 0, 0, true, 110,
         TxMarginRepaint::kNumberCells, false},
        {"a new line", Change(110, 110, 111), true, 100, true, 111, 1, true, 111, TxMarginRepaint::kRowsToEnd,
         true},
        {"three lines deleted", Change(110, 113, 110), false, 100, true, 114, -3, true, 110, TxMarginRepaint::kRows,
         true},
        {"three lines deleted above the window", Change(50, 53, 50), true, 97, false, 0, 0, false, 0,
         TxMarginRepaint::kAllNumbers, true},
        {"a change above that keeps the rows", Change(50, 50, 50), true, 100, false, 0, 0, false, 0,
         TxMarginRepaint::kNone, false},
        {"below the window", Change(130, 130, 140), true, 100, false, 0, 0, false, 0, TxMarginRepaint::kNone, true},
        {"end below the window", Change(120, 140, 125), false, 100, false, 0, 0, true, 130, TxMarginRepaint::kRows,
         true},
        {"deletion across the top", Change(90, 105, 90), false, 90, true, 106, -5, true, 90, TxMarginRepaint::kRows,
         true},
        // A window that showed the last rows keeps ending with the last row when the text above
        // it shrank: it is painted again whole.
        {"the text shortened to an end above the window", Change(0, 129, 60), false, 31, false, 0, 0, true, 61,
         TxMarginRepaint::kRows, true, 60, 31},
        {"the same with line numbers", Change(0, 129, 60), true, 31, false, 0, 0, true, 61,
         TxMarginRepaint::kRowsToEnd, true, 60, 31},
        {"a deletion across the top near the end", Change(90, 140, 95), false, 81, false, 0, 0, true, 111,
         TxMarginRepaint::kRows, true, 110, 81},
        {"a text shortened to less than a window starts at its new end", Change(0, 129, 0), false, 0, true, 130, -29,
         true, 0, TxMarginRepaint::kRows, true, 20},
        {"a deletion across the top ending with the last window", Change(90, 105, 90), false, 90, true, 106, -5, true, 90,
         TxMarginRepaint::kRows, true, 119},
    };
    // The window is the same for every case and describes the state before the change, except for
    // lastRow, which is already the row count's end afterwards.
    for (const Case& c : cases) {
        TxViewRows view;
        view.topRow = 100;
        view.visibleRows = 30;
        view.fullRows = 30;
        view.lastRow = c.lastRow;
        view.lineNumbers = c.lineNumbers;
        TxCommandRepaint plan = PlanCommandRepaint(c.change, view);
        EXPECT_EQ(plan.newTopRow, c.top) << c.name;
        EXPECT_EQ(plan.scroll, c.scroll) << c.name;
        // Without a scroll the two scroll fields are not compared, so the zeros in those rows of
        // the table are fillers and promise nothing about the plan.
        if (c.scroll) {
            EXPECT_EQ(plan.scrollFromRow, c.scrollFrom) << c.name;
            EXPECT_EQ(plan.scrollRows, c.scrollRows) << c.name;
        }
        EXPECT_EQ(plan.repaintText, c.text) << c.name;
        // The same holds for the text range: its rows count only when text is repainted. The end
        // may lie one past the last visible row, as 130 does for rows 100 to 129.
        if (c.text) {
            EXPECT_EQ(plan.repaintFrom.row, c.textFrom >= 0 ? c.textFrom : c.change.first.row) << c.name;
            EXPECT_EQ(plan.repaintTo.row, c.textTo) << c.name;
        }
        EXPECT_EQ(plan.margin, c.margin) << c.name;
        EXPECT_EQ(plan.scrollBars, c.scrollBars) << c.name;
    }
}

}  // namespace
