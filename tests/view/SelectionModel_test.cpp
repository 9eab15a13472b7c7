// Stream and rectangle selection changes, selected lines, hit tests and columns in rows.
#include <gtest/gtest.h>

#include <string>

#include "view/RowHitTest.h"
#include "view/SelectionModel.h"

namespace {

TxDisplayPos P(int row, int column) { return {row, column}; }

// Joins the ranges with no separator, so an empty list gives "" and the order and number of ranges
// count in every comparison.
std::string Str(const std::vector<TxDisplayRange>& ranges) {
    std::string s;
    for (const TxDisplayRange& r : ranges) {
        s += "(" + std::to_string(r.start.row) + "," + std::to_string(r.start.column) + ")-(" +
             std::to_string(r.end.row) + "," + std::to_string(r.end.column) + ")";
    }
    return s;
}

TEST(StreamSelectionChange, RepaintsOnlyWhatDiffers) {
    struct Case {
        const char* name;
        TxDisplayRange before;
        bool hadBefore;
        TxDisplayRange after;
        bool hasAfter;
        const char* want;
    } cases[] = {
        {"new selection", {}, false, {P(1, 2), P(3, 0)}, true, "(1,2)-(3,0)"},
        {"dropped", {P(1, 2), P(3, 0)}, true, {}, false, "(1,2)-(3,0)"},
        {"wholly after", {P(1, 0), P(2, 0)}, true, {P(5, 0), P(6, 1)}, true, "(1,0)-(2,0)(5,0)-(6,1)"},
        {"touching counts as apart", {P(1, 0), P(2, 0)}, true, {P(2, 0), P(3, 0)}, true,
         "(1,0)-(2,0)(2,0)-(3,0)"},
        {"end extended", {P(1, 0), P(2, 4)}, true, {P(1, 0), P(4, 1)}, true, "(2,4)-(4,1)"},
        {"end pulled back", {P(1, 0), P(4, 1)}, true, {P(1, 0), P(2, 4)}, true, "(2,4)-(4,1)"},
        {"both ends move", {P(1, 0), P(4, 1)}, true, {P(0, 3), P(3, 2)}, true, "(0,3)-(1,0)(3,2)-(4,1)"},
        {"unchanged", {P(1, 0), P(4, 1)}, true, {P(1, 0), P(4, 1)}, true, ""},
    };
    // Where both selections overlap, each end is compared on its own. Moving from (1,0)-(4,1) to
    // (0,3)-(3,2) gives (0,3)-(1,0) for the starts and (3,2)-(4,1) for the ends, with the smaller
    // position first whether the selection grew or shrank. The two flags say whether a range
    // counts at all, which is how a missing selection is told from a default one.
    for (const Case& c : cases) {
        EXPECT_EQ(Str(StreamSelectionChange(c.before, c.hadBefore, c.after, c.hasAfter)), c.want) << c.name;
    }
    // The row decides the order before the column does: (1,9) comes first although its column is
    // the larger one.
    EXPECT_EQ(Str({OrderedRange(P(4, 1), P(1, 9))}), "(1,9)-(4,1)");
}

// Each span ends in a blank, the last one too, which is why the wanted strings below do the same.
std::string Spans(const std::vector<TxRepaintSpan>& spans) {
    std::string s;
    for (const TxRepaintSpan& r : spans) {
        s += std::to_string(r.row) + ":" + std::to_string(r.left) + "-" + std::to_string(r.right) + " ";
    }
    return s;
}

TEST(RectangleChange, RowByRowSymmetricDifference) {
    // bottom is the last row included, while right is the column just after the last one. Rows 2
    // to 3 therefore give two spans, and a rectangle with left equal to right holds nothing.
    auto R = [](int top, int bottom, int left, int right) {
        TxSelectionRect r;
        r.top = top;
        r.bottom = bottom;
        r.left = left;
        r.right = right;
        return r;
    };
    struct Case {
        const char* name;
        TxSelectionRect a, b;
        const char* want;
    } cases[] = {
        {"from nothing", R(2, 3, 4, 4), R(2, 3, 4, 6), "2:4-6 3:4-6 "},
        {"one row more", R(2, 3, 4, 6), R(2, 4, 4, 6), "4:4-6 "},
        {"right edge moves", R(2, 3, 4, 6), R(2, 3, 4, 9), "2:6-9 3:6-9 "},
        {"left edge crosses", R(2, 2, 4, 6), R(2, 2, 6, 8), "2:4-6 2:6-8 "},
        {"disjoint columns", R(2, 2, 0, 2), R(2, 2, 5, 8), "2:0-2 2:5-8 "},
        {"apart vertically", R(0, 1, 0, 2), R(5, 5, 0, 2), "0:0-2 1:0-2 5:0-2 "},
        {"to nothing", R(2, 3, 1, 2), R(2, 3, 1, 1), "2:1-2 3:1-2 "},
        {"clipped to the window", R(0, 100, 1, 2), R(0, 100, 1, 3), "10:2-3 11:2-3 "},
    };
    for (const Case& c : cases) {
        // The case name selects the row window, so renaming that case changes what it tests. Its
        // rectangles cover rows 0 to 100, but only rows 10 and 11 may come back, both ends
        // included. The other cases lie wholly inside 0 to 50.
        int first = std::string(c.name) == "clipped to the window" ? 10 : 0;
        int last = first == 10 ? 11 : 50;
        EXPECT_EQ(Spans(RectangleChange(c.a, c.b, first, last)), c.want) << c.name;
    }
    // The corners come in reverse order on both axes, and the result still has the smaller row and
    // column as top and left.
    TxSelectionRect r = RectangleOf(P(7, 9), P(3, 2));
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.bottom, 7);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 9);
    EXPECT_TRUE(RectangleOf(P(1, 4), P(6, 4)).IsEmpty());  // equal columns: no selection
}

TEST(SelectedLineSpan, AnEndAtByteZeroLeavesItsLineOut) {
    int first, last;
    SelectedLineSpan({3, 5}, {7, 0}, &first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 6);
    SelectedLineSpan({3, 5}, {7, 1}, &first, &last);
    EXPECT_EQ(last, 7);
    // An empty selection at a line start still covers its own line. Taking a line off here would
    // put last at 2, before first.
    SelectedLineSpan({3, 0}, {3, 0}, &first, &last);
    EXPECT_EQ(last, 3);
}

// Rows below are in code page 932: "あ" is 82 A0.
TEST(HitTestRow, PicksTheNearerSideOfEachCharacter) {
    const std::string row = "a\tあb";  // columns: a 0, tab 1-3, あ 4-5, b 6
    struct Case {
        int pixel;
        bool lastRow;
        int offset, at;
    } cases[] = {
        {0, true, 0, 0},     {3, true, 0, 0},     {4, true, 1, 7},      // a's right half
        {25, true, 1, 7},    {26, true, 2, 28},                           // tab until half a cell before its stop
        {35, true, 2, 28},   {36, true, 4, 42},                           // あ: the left cell picks before it
        {45, true, 4, 42},   {46, true, 5, 49},   {1000, true, 5, 49},    // past the end: the line end
        {1000, false, 4, 42},                                             // a wrapped row: before its last character
    };
    // Cells are 7 pixels wide and tabs stop every 4 columns. あ therefore starts at 4 * 7 = 28 and
    // has its middle at 28 + 14 / 2 = 35. Pixel 35 still picks offset 2, and pixel 36 picks offset
    // 4 at pixel 42. The returned pixel is that of the chosen boundary, not of the click.
    for (const Case& c : cases) {
        TxRowHit hit = HitTestRow(row.data(), static_cast<int>(row.size()), c.pixel, 7, 4, c.lastRow);
        EXPECT_EQ(hit.offset, c.offset) << c.pixel;
        EXPECT_EQ(hit.pixel, c.at) << c.pixel;
    }
    // An empty row has no last character to stop before, so even a row that is not the last gives
    // offset 0.
    EXPECT_EQ(HitTestRow("", 0, 50, 7, 4, false).offset, 0);
}

TEST(OffsetToColumn, TabsWidePairsAndOffsetsInsideAPair) {
    const std::string line = "a\tあb";
    struct Case {
        int offset, column, movedTo;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 4, 2}, {3, 4, 2}, {4, 6, 4}, {5, 7, 5}, {99, 7, 5}, {-3, 0, 0}};
    for (const Case& c : cases) {
        // The offset is passed by pointer and corrected in place, so each case works on a copy.
        // Offset 3 is the trail byte of あ and moves back to 2, whose column is 4. Offsets out of
        // range are clamped: 99 becomes the line length 5, and -3 becomes 0.
        int offset = c.offset;
        EXPECT_EQ(OffsetToColumn(line.data(), static_cast<int>(line.size()), &offset, 4), c.column) << c.offset;
        EXPECT_EQ(offset, c.movedTo) << c.offset;
    }
}

TEST(SnapColumnSpan, NeverCutsADoubleByteCharacterOrATab) {
    const std::string row = "a\tあb";
    struct Case {
        int left, right, wantLeft, wantRight;
    } cases[] = {{2, 3, 1, 4}, {5, 6, 4, 6}, {0, 1, 0, 1}, {6, 9, 6, 9}, {8, 12, 8, 12}};
    for (const Case& c : cases) {
        // Both edges are changed in place, and only outwards. Columns 2-3 lie inside the tab and
        // grow to its full 1-4, and a left edge at 5, the second half of あ, moves to 4. The row
        // ends at column 7, and edges past it stay as they are, as in 8-12.
        int left = c.left, right = c.right;
        SnapColumnSpan(row.data(), static_cast<int>(row.size()), 4, &left, &right);
        EXPECT_EQ(left, c.wantLeft) << c.left << "-" << c.right;
        EXPECT_EQ(right, c.wantRight) << c.left << "-" << c.right;
    }
}

}  // namespace
