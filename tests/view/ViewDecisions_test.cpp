// Geometry, scroll scaling, margin digits, caret shapes and tick arithmetic of the view.
#include <gtest/gtest.h>

#include <cstdint>

#include "view/CaretShape.h"
#include "view/LineNumberMargin.h"
#include "view/ScrollScale.h"
#include "view/TickClock.h"
#include "view/ViewGeometry.h"

namespace {

TxViewGeometry Sample() {
    TxViewGeometry g;
    g.topRow = 10;
    g.leftColumn = 3;
    g.rulerHeight = 18;
    g.marginWidth = 34;
    g.charWidth = 7;
    g.lineHeight = 14;
    g.clientWidth = 400;
    g.clientHeight = 300;
    g.fullRows = 20;
    g.maxColumns = 84;
    g.rowCount = 100;
    return g;
}

TEST(ViewGeometry, PointsMapToRowsAndColumnsAndBack) {
    const TxViewGeometry g = Sample();
    struct Case {
        int x, y, row, column;
    } cases[] = {
        {34, 18, 10, 3},     // top-left text cell
        {40, 31, 10, 3},     // still inside it
        {41, 32, 11, 4},     // next cell both ways
        {0, 0, 8, 0},        // ruler and margin: above and left, clamped to column 0
        {399, 299, 30, 55},
        {34, -2000, 0, 3},   // far above: clamped to the first row
        {5000, 5000, 99, 84},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.YToRow(c.y), c.row) << c.x << "," << c.y;
        EXPECT_EQ(g.XToColumn(c.x), c.column) << c.x << "," << c.y;
    }
    EXPECT_EQ(g.ColumnToX(3), 34);
    EXPECT_EQ(g.RowToY(11), 32);
    EXPECT_EQ(g.XToColumn(g.ColumnToX(40)), 40);
    EXPECT_EQ(g.YToRow(g.RowToY(25)), 25);
    EXPECT_TRUE(g.IsRowVisible(29));
    EXPECT_FALSE(g.IsRowVisible(30));
    EXPECT_FALSE(g.IsRowVisible(9));
}

// Rows a hundred million apart at 40 pixels are four billion pixels apart: they stay on their
// side of the window instead of wrapping round into it.
TEST(ViewGeometry, RowsAndColumnsFarFromTheWindowStayOutsideIt) {
    TxViewGeometry g = Sample();
    g.lineHeight = 40;
    g.rowCount = 200000000;
    g.topRow = 100000000;
    EXPECT_GT(g.RowToY(g.rowCount), g.clientHeight);
    EXPECT_LT(g.RowToY(0), 0);
    EXPECT_EQ(g.RowToY(g.topRow + 1), 18 + 40);
    g.charWidth = 1000;
    g.leftColumn = 2080000;
    EXPECT_LT(g.ColumnToX(0), 0);
    g.leftColumn = 0;
    EXPECT_GT(g.ColumnToX(2080000), g.clientWidth);
}

TEST(ViewGeometry, TextRightStopsAtAFixedWidthOnlyWhenTheOuterAreaShows) {
    TxViewGeometry g = Sample();
    EXPECT_EQ(g.TextRight(), 400);
    g.showOuterArea = true;
    EXPECT_EQ(g.TextRight(), 400);  // no fixed wrap width
    g.fixedWrapWidth = true;
    g.maxColumns = 24;
    EXPECT_EQ(g.TextRight(), 34 + (24 - 3 + 1) * 7);
    g.maxColumns = 1000;
    EXPECT_EQ(g.TextRight(), 400);
}

TEST(ViewGeometry, RelaidTopRowFillsTheWindowWhenTheSavedLineIsGone) {
    struct {
        const char* name;
        int savedRow;
        bool gone;
        int rowCount;
        int fullRows;
        int top;
    } const cases[] = {
        {"kept", 120, false, 500, 30, 120},
        {"keptPastTheEnd", 600, false, 500, 30, 499},
        {"goneShorterThanTheWindow", 2, true, 3, 30, 0},
        {"goneLongerThanTheWindow", 79, true, 80, 30, 50},
        {"goneExactlyAWindow", 29, true, 30, 30, 0},
        {"goneNoFullRow", 9, true, 10, 0, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RelaidTopRow(c.savedRow, c.gone, c.rowCount, c.fullRows), c.top) << c.name;
    }
}

TEST(ScrollScale, RangesAboveTheLimitAreScaledAndMapBack) {
    struct Case {
        int scrollMax, page, pos;
        TxScrollBarValues want;
    } cases[] = {
        {100, 20, 7, {100, 20, 7}},
        {32000, 20, 31990, {32000, 20, 31990}},
        {40000 + 20 - 2, 20, 20000, {32000, 16, 15993}},  // 40000 rows
        {1000000 + 58, 60, 999999, {32000, 2, 31998}},
        {0, 1, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        TxScrollBarValues v = ScaleScrollBar(c.scrollMax, c.page, c.pos);
        EXPECT_EQ(v.max, c.want.max) << c.scrollMax;
        EXPECT_EQ(v.page, c.want.page) << c.scrollMax;
        EXPECT_EQ(v.pos, c.want.pos) << c.scrollMax;
    }
    EXPECT_EQ(ThumbToPosition(500, 800), 500);
    EXPECT_EQ(ThumbToPosition(16000, 1000000), 500000);
    EXPECT_EQ(ThumbToPosition(32000, 2000000), 2000000);
}

TEST(LineNumberMargin, DigitsGrowAtEachPowerOfTenFromTenThousand) {
    struct Case {
        long long largest;
        int digits;
    } cases[] = {{0, 4}, {9999, 4}, {10000, 5}, {99999, 5}, {100000, 6}, {999999999, 9}, {1000000000, 10},
                 {99999999999LL, 10}};
    for (const Case& c : cases) EXPECT_EQ(LineNumberDigits(c.largest), c.digits) << c.largest;
}

TEST(LineNumberMargin, WidthAndFormatByMode) {
    EXPECT_EQ(LineNumberMarginWidth(0, 50000, 7, 16), 16);
    EXPECT_EQ(LineNumberMarginWidth(3, 9999, 7, 16), 4 * 7 + 6);
    EXPECT_EQ(LineNumberMarginWidth(3, 10000, 7, 16), 5 * 7 + 6);
    EXPECT_EQ(LineNumberMarginWidth(1, 10, 2, 16), 16);  // never narrower than the marker area
    EXPECT_EQ(LineNumberFormat(3, 10000), "%d");
    EXPECT_EQ(LineNumberFormat(4, 9999), "%04d");
    EXPECT_EQ(LineNumberFormat(4, 10000), "%05d");
}

TEST(CaretShape, ShapeIndexAndSize) {
    struct Case {
        int insertShape, overwriteShape;
        bool inserting, wide;
        int shape, width, height, offsetY;
    } cases[] = {
        {0, 3, true, false, 0, 2, 14, 0},
        {0, 3, true, true, 0, 2, 14, 0},    // the I-beam has no wide form
        {0, 3, false, false, 3, 7, 14, 0},
        {0, 3, false, true, 7, 14, 14, 0},  // whole cell on a double-byte character: two cells
        {1, 0, true, false, 1, 7, 3, 11},   // underline: a quarter of the row, bottom-aligned
        {1, 0, true, true, 5, 14, 3, 11},
        {2, 0, true, false, 2, 7, 7, 7},    // lower half
        {2, 0, true, true, 6, 14, 7, 7},
    };
    for (const Case& c : cases) {
        int shape = CaretShapeIndex(c.insertShape, c.overwriteShape, c.inserting, c.wide);
        EXPECT_EQ(shape, c.shape);
        TxCaretSize size = CaretSizeOf(shape, 7, 14);
        EXPECT_EQ(size.width, c.width) << shape;
        EXPECT_EQ(size.height, c.height) << shape;
        EXPECT_EQ(size.offsetY, c.offsetY) << shape;
    }
    EXPECT_EQ(CaretSizeOf(1, 7, 40).height, 4);
    EXPECT_EQ(CaretSizeOf(1, 7, 2).height, 1);
}

TEST(CaretShape, BitmapFillShowsTheColourThroughXor) {
    EXPECT_EQ(CaretBitmapFill(0, 0xFFFFFF, 2, 14), 0u);                 // no colour: inverting caret
    EXPECT_EQ(CaretBitmapFill(0x0000FF, 0xFFFFFF, 2, 14), 0xFCFC00u);   // red on white
    EXPECT_EQ(CaretBitmapFill(0xFFFFFF, 0xFFFFFF, 2, 14), 0u);          // the background colour itself
    EXPECT_EQ(CaretBitmapFill(0x000001, 0xFFFFFF, 2, 14), 0u);          // 0xFFFFFE masks to 0xFCFCFC
    EXPECT_EQ(CaretBitmapFill(0x0000FF, 0xFFFFFF, 128, 14), 0u);        // too large for a bitmap
}

TEST(TickClock, ComparisonsSurviveTheCounterWrap) {
    EXPECT_TRUE(TickReached(1000, 1000));
    EXPECT_FALSE(TickReached(999, 1000));
    EXPECT_FALSE(TickReached(0xFFFFFF00u, 0x00000100u));  // deadline set just before the wrap
    EXPECT_TRUE(TickReached(0x00000100u, 0xFFFFFF00u));

    TxRateGate gate(500);
    EXPECT_TRUE(gate.Pass(10));  // the first event passes even right after start-up
    EXPECT_FALSE(gate.Pass(300));
    EXPECT_TRUE(gate.Pass(510));
    TxRateGate wrapping(500);
    EXPECT_TRUE(wrapping.Pass(0xFFFFFF00u));
    EXPECT_FALSE(wrapping.Pass(0x00000010u));  // 272 ms later, across the wrap
    EXPECT_TRUE(wrapping.Pass(0x00000200u));   // 768 ms later

    TxDeadline deadline;
    EXPECT_FALSE(deadline.Expired(5));
    deadline.Set(0x00000080u);
    EXPECT_FALSE(deadline.Expired(0xFFFFFFF0u));
    EXPECT_TRUE(deadline.Expired(0x00000080u));
    deadline.Set(0);  // a deadline at tick 0 is a deadline, not "none"
    EXPECT_TRUE(deadline.IsSet());
    EXPECT_TRUE(deadline.Expired(1));
    deadline.Clear();
    EXPECT_FALSE(deadline.Expired(1));
}

}  // namespace
