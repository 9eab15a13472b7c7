// Where a point falls in a view, and the small arithmetic of mouse tracking.
#include <gtest/gtest.h>

#include "view/MouseRegion.h"

namespace {

// Every region case is measured against one small view: a 16-high ruler, a 20-wide margin and
// 8-wide characters in a 500 by 300 window. The helper fills that geometry and HitTestRegion turns
// a point into a set of bits, so a ruler hit carries the row bit together with the part hit. The
// other tests check pure arithmetic with no view behind it: layout width from a column, autoscroll
// speed, wheel rows and the scroll after a click near an edge.
TxViewGeometry Geometry(bool outer) {
    TxViewGeometry g;
    g.rulerHeight = 16;
    g.marginWidth = 20;
    g.charWidth = 8;
    g.lineHeight = 16;
    g.clientWidth = 500;
    g.clientHeight = 300;
    g.maxColumns = 40;  // the text ends at 20 + 41 * 8 = 348
    g.showOuterArea = outer;
    g.fixedWrapWidth = true;
    return g;
}

TEST(MouseRegion, RegionsOfTheClientArea) {
    const struct {
        const char* name;
        bool outer;
        int x, y;
        unsigned bits;
    } cases[] = {
        {"above left", false, -1, -1, kHitAbove | kHitLeft},
        {"below right", false, 500, 300, kHitBelow | kHitRight},
        {"corner box", false, 5, 5, kHitRulerRow | kHitCorner},
        {"ruler", false, 100, 5, kHitRulerRow | kHitRuler},
        {"layout mark on the ruler", false, 349, 5, kHitRulerRow | kHitLayoutMark},
        {"ruler beyond the width", false, 400, 5, kHitRulerRow | kHitRulerOuter},
        {"margin", false, 5, 100, kHitMargin},
        {"text", false, 100, 100, kHitText},
        {"text beyond the width without the outer area", false, 400, 100, kHitText},
        {"layout mark in the rows with the outer area", true, 349, 100, kHitLayoutMark},
        {"outer area", true, 400, 100, kHitOuterText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitTestRegion(Geometry(c.outer), c.x, c.y, false), c.bits) << c.name;
    }
    // At 100 columns the text would end at 20 + 101 * 8 = 828, outside the 500-wide window, so no
    // layout mark is visible. The point at x = 497 then hits the right edge in the text rows only
    // when the last argument is true, but in the ruler row even when it is false.
    TxViewGeometry wide = Geometry(false);
    wide.maxColumns = 100;  // the text reaches past the window
    EXPECT_EQ(HitTestRegion(wide, 497, 100, true), unsigned(kHitRightEdge));
    EXPECT_EQ(HitTestRegion(wide, 497, 100, false), unsigned(kHitText));
    EXPECT_EQ(HitTestRegion(wide, 497, 5, false), unsigned(kHitRulerRow | kHitRightEdge));
}

TEST(MouseRegion, LayoutWidthFollowsTheColumnWithinItsBounds) {
    // The width is the column less 5, held between 10 and the second argument: 85 gives 80, and 3
    // gives 10.
    EXPECT_EQ(LayoutWidthForColumn(85, 5000), 80);
    EXPECT_EQ(LayoutWidthForColumn(3, 5000), 10);
    EXPECT_EQ(LayoutWidthForColumn(9000, 1000), 1000);
    // The drag column keeps the same distance of 5, so its bounds are 15 and 1005; a larger second
    // argument raises the lower bound, as 30 does here.
    EXPECT_EQ(LayoutDragColumn(2, 0, 1000), 15);
    EXPECT_EQ(LayoutDragColumn(2000, 0, 1000), 1005);
    EXPECT_EQ(LayoutDragColumn(20, 30, 1000), 30);
}

TEST(MouseRegion, WheelAndAutoscrollSteps) {
    EXPECT_EQ(AutoscrollSpeedAfterNotch(0, 1, 20), 1);
    EXPECT_EQ(AutoscrollSpeedAfterNotch(1, 1, 20), 2);
    EXPECT_EQ(AutoscrollSpeedAfterNotch(2, -1, 20), 1);
    // A notch at 16 stops at the limit of 20 passed as the last argument.
    EXPECT_EQ(AutoscrollSpeedAfterNotch(16, 1, 20), 20);
    EXPECT_EQ(AutoscrollSpeedAfterNotch(-1, 1, 20), 0);
    EXPECT_EQ(WheelRows(false, 3, 20), 3);
    // With the flag set the wheel moves half the 21 visible rows, rounded down; otherwise the row
    // count is capped at the page.
    EXPECT_EQ(WheelRows(true, 3, 21), 10);
    EXPECT_EQ(WheelRows(false, 50, 20), 20);
}

TEST(MouseRegion, ClicksNearAnEdgeScrollTowardsIt) {
    EXPECT_EQ(EdgeClickScroll(41, 40, 40, 200), -10);  // near the left edge
    EXPECT_EQ(EdgeClickScroll(4, 3, 40, 200), -3);     // not past column 0
    EXPECT_EQ(EdgeClickScroll(60, 40, 40, 200), 0);    // not within a zone
    EXPECT_EQ(EdgeClickScroll(38, 0, 40, 200), 10);    // near the right edge of a long row
    EXPECT_EQ(EdgeClickScroll(38, 0, 40, 39), 0);      // the row ends in the window
    EXPECT_EQ(EdgeClickScroll(5, 0, 40, 200), 0);
}

}  // namespace
