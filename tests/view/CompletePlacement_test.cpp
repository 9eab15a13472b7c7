// Placement of the completion list: below the caret line when the rows fit, above it when more
// rows are free there, at least one row on a tiny work area.
#include <gtest/gtest.h>

#include "view/CompletePlacement.h"

namespace {

struct PlaceCase {
    const char* name;
    int freeBelow;  // whole rows between the point and the area's bottom
    int freeAbove;  // whole rows above the caret line
    int count;
    bool above;
    int rows;
    bool scrollBar;
};

// An area whose rows are exactly the given ones: line height 16, borders 1.
TxPopupMetrics Metrics(int freeBelow, int freeAbove, int count) {
    TxPopupMetrics m;
    m.lineHeight = 16;
    m.border = 1;
    m.charWidth = 8;
    m.scrollBarWidth = 17;
    m.count = count;
    m.pointY = 1000;
    m.pointX = 300;
    m.area = TxScreenRect{0, m.pointY - 16 - 2 - 16 * freeAbove, 1024, m.pointY + 2 + 16 * freeBelow};
    return m;
}

TEST(CompletePlacement, ChoosesBelowOrAboveByFreeRows) {
    const PlaceCase cases[] = {
        {"fits below", 10, 3, 7, false, 7, false},
        {"at least four rows", 10, 3, 2, false, 4, false},
        {"seven candidates, three below, ten above", 3, 10, 7, true, 7, false},
        {"above but not all fit", 20, 26, 30, true, 26, true},
        {"25 rows below stays below", 26, 28, 30, false, 26, true},
        {"more below than above stays below", 5, 4, 30, false, 5, true},
        {"tiny area: one row", 0, 0, 5, false, 1, true},
        {"nothing free below either: one row above", -1, 0, 5, true, 1, true},
    };
    for (const PlaceCase& c : cases) {
        const TxPopupMetrics m = Metrics(c.freeBelow, c.freeAbove, c.count);
        const TxPopupPlacement p = PlaceCompletePopup(m);
        EXPECT_EQ(p.above, c.above) << c.name;
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.scrollBar, c.scrollBar) << c.name;
        EXPECT_EQ(p.window.bottom - p.window.top, 2 + 16 * p.rows) << c.name;
        if (p.above) {
            EXPECT_EQ(p.window.bottom, m.pointY - 16) << c.name << ": ends at the caret line's top";
            if (c.freeAbove >= p.rows) EXPECT_GE(p.window.top, m.area.top) << c.name;
        } else {
            EXPECT_EQ(p.window.top, m.pointY) << c.name;
            if (c.freeBelow > 0) EXPECT_LE(p.window.bottom, m.area.bottom) << c.name;
        }
    }
}

TEST(CompletePlacement, LinesUpWithThePrefixAndStaysInTheArea) {
    TxPopupMetrics m = Metrics(20, 20, 5);
    m.prefixLength = 3;
    m.longest = 12;
    TxPopupPlacement p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.left, 300 - 1 - 3 * 8 - 4);
    EXPECT_EQ(p.window.right - p.window.left, 12 * 8 + 17 + 2 + 8);

    m.help = true;
    p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.right - p.window.left, 12 * 8 + 17 + 2 + 8 + 32 * 8);

    m.longest = 4;  // at least ten columns
    m.help = false;
    p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.right - p.window.left, 10 * 8 + 17 + 2 + 8);

    m.pointX = 1020;  // moved left to end inside the area
    p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.right, 1024);

    m.pointX = 2;  // never left of the area
    p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.left, 0);

    m.area.right = 50;  // narrower than the list: the area's width
    p = PlaceCompletePopup(m);
    EXPECT_EQ(p.window.left, 0);
    EXPECT_EQ(p.window.right, 50);
}

TEST(CompletePlacement, NarrowingKeepsFourRowsUnlessFewerWereFree) {
    const int cases[][3] = {{1, 10, 4}, {7, 10, 7}, {30, 10, 10}, {1, 3, 3}, {9, 2, 2}, {0, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(FilteredListRows(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

}  // namespace
