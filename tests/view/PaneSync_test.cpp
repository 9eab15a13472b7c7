// The panes that follow a scrolled splitter pane: those sharing its vertical bar take its top
// row, those sharing its horizontal bar its left column, and no other.
#include <gtest/gtest.h>

#include <string>

#include "view/PaneSync.h"

namespace {

struct FollowCase {
    const char* name;
    int rows;
    int columns;
    TxPaneCell scrolled;
    bool rowsMoved;
    bool columnsMoved;
    // Each follower as "r,c:" then T (top row) and/or L (left column), in grid order.
    const char* want;
};

const FollowCase kCases[] = {
    {"OnePaneHasNoFollowers", 1, 1, {0, 0}, true, true, ""},
    {"TwoRowsShareNoVerticalBar", 2, 1, {1, 0}, true, false, ""},
    {"TwoRowsShareTheHorizontalBar", 2, 1, {1, 0}, false, true, "0,0:L"},
    {"TwoColumnsShareTheVerticalBar", 1, 2, {0, 0}, true, false, "0,1:T"},
    {"TwoColumnsShareNoHorizontalBar", 1, 2, {0, 1}, false, true, ""},
    {"LowerRightMovesItsRowByRows", 2, 2, {1, 1}, true, false, "1,0:T"},
    {"LowerRightMovesItsColumnByColumns", 2, 2, {1, 1}, false, true, "0,1:L"},
    {"UpperLeftBothWaysNeverTheDiagonal", 2, 2, {0, 0}, true, true, "0,1:T 1,0:L"},
    {"NothingMovedNothingFollows", 2, 2, {0, 1}, false, false, ""},
    {"APaneOutsideTheGridHasNone", 2, 2, {2, 0}, true, true, ""},
    {"ANegativeCellHasNone", 2, 2, {0, -1}, true, true, ""},
};

std::string Describe(const std::vector<TxPaneFollower>& followers) {
    std::string text;
    for (const TxPaneFollower& f : followers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(f.pane.row) + "," + std::to_string(f.pane.column) + ":";
        if (f.takesTopRow) text += 'T';
        if (f.takesLeftColumn) text += 'L';
    }
    return text;
}

class PaneSyncTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(PaneSyncTest, FollowersTakeTheCoordinateOfTheBarTheyShare) {
    const FollowCase& c = GetParam();
    EXPECT_EQ(Describe(PanesFollowingScroll(c.rows, c.columns, c.scrolled, c.rowsMoved, c.columnsMoved)), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaneSyncTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

}  // namespace
