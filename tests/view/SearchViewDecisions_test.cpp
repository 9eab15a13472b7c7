// The search toggles (what each flips and says) and where a match is scrolled to keep it clear
// of a search dialog.
#include "document/SearchState.h"
#include "view/MatchVisibility.h"
#include "view/SearchToggles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ToggleCase {
    unsigned id;
    int* option;
    const char* off;
    const char* on;
};

TEST(SearchToggles, FlipAndTellTheNewState) {
    const ToggleCase cases[] = {
        {35105, &g_searchCase, "検索で大文字小文字を区別しません.", "検索で大文字小文字を区別します."},
        {35106, &g_searchWord, "検索で単語単位では行いません.", "検索を単語単位で行います."},
        {35107, &g_searchRegex, "正規表現による検索を無効にました.", "正規表現による検索を有効にました."},
        {35138, &g_searchFuzzy, "あいまい検索を無効にしました.", "あいまい検索を有効にしました."},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.id);
        *c.option = 0;
        EXPECT_STREQ(ToggleSearchOption(c.id), c.on);
        EXPECT_EQ(*c.option, 1);
        EXPECT_EQ(SearchToggleCheck(c.id), 1);
        EXPECT_STREQ(ToggleSearchOption(c.id), c.off);
        EXPECT_EQ(*c.option, 0);
        EXPECT_EQ(SearchToggleCheck(c.id), 0);
    }
}

TEST(SearchToggles, FuzzyBitsFollowTheirIds) {
    const std::uint32_t saved = g_fuzzyBits;
    for (unsigned id = 35139; id <= 35147; ++id) {
        g_fuzzyBits = kDefaultFuzzyBits;
        const std::uint32_t bit = 0x10000u << (id - 35139);
        EXPECT_STREQ(ToggleSearchOption(id), "あいまい検索の設定を変更しました.");
        EXPECT_EQ(g_fuzzyBits, kDefaultFuzzyBits ^ bit) << id;
        EXPECT_EQ(SearchToggleCheck(id), (kDefaultFuzzyBits & bit) ? 0 : 1) << id;
    }
    EXPECT_EQ(ToggleSearchOption(35148), nullptr);
    EXPECT_EQ(SearchToggleCheck(35205), -1);
    g_fuzzyBits = saved;
}

// A 600x400 client, margin 40, ruler 20, lines 16 pixels high, scrolled to row 10.
TxMatchVisibility Base() {
    TxMatchVisibility v;
    v.clientWidth = 600;
    v.clientHeight = 400;
    v.marginWidth = 40;
    v.rulerHeight = 20;
    v.lineHeight = 16;
    v.topRow = 10;
    v.lastRow = 500;
    return v;
}

struct VisibilityCase {
    const char* name;
    TxPixelRect dialog;
    int selectionRow;  // on screen, from the ruler
    int expected;
};

class MatchVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(MatchVisibilityTest, ChoosesTopRow) {
    const VisibilityCase& c = GetParam();
    TxMatchVisibility v = Base();
    v.dialog = c.dialog;
    const int y = 20 + c.selectionRow * 16;
    v.selection = MatchSelectionRect(100, y, 180, y, true, 40, 600, 8, 16);
    v.originRow = v.caretRow = v.topRow + c.selectionRow;
    EXPECT_EQ(MatchVisibleTopRow(v), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchVisibilityTest,
    ::testing::Values(
        // The dialog lies beside the text area: nothing to do.
        VisibilityCase{"OutsideTextArea", {0, 0, 30, 400}, 5, -1},
        // The dialog does not cover the selection.
        VisibilityCase{"SelectionClear", {300, 200, 500, 300}, 2, -1},
        // A dialog in the lower part over the selection: more room above, the text moves above it.
        VisibilityCase{"LowDialogMovesTextAbove", {50, 300, 500, 380}, 18, 13},
        // A dialog high up: more room below, the text scrolls down under it.
        VisibilityCase{"HighDialogMovesTextBelow", {50, 40, 500, 120}, 3, 5},
        // Covering the whole height leaves no room on either side.
        VisibilityCase{"NoRoomEitherSide", {0, 0, 600, 400}, 5, -1}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

TEST(MatchVisibility, BelowNearTheStartSwitchesAbove) {
    TxMatchVisibility v = Base();
    v.topRow = 0;
    v.dialog = {50, 40, 500, 200};
    v.selection = MatchSelectionRect(100, 36, 180, 36, true, 40, 600, 8, 16);
    v.originRow = v.caretRow = 1;
    // Scrolling down past the first row is impossible, so the text goes above the dialog, but no
    // further than the selection's own row.
    EXPECT_EQ(MatchVisibleTopRow(v), 1);
}

TEST(MatchVisibility, SelectionRectWidensByHalfACharacter) {
    const TxPixelRect one = MatchSelectionRect(180, 50, 100, 34, true, 40, 600, 8, 16);
    EXPECT_EQ(one.left, 100);
    EXPECT_EQ(one.right, 184);
    EXPECT_EQ(one.top, 34);
    EXPECT_EQ(one.bottom, 66);
    const TxPixelRect wide = MatchSelectionRect(180, 50, 100, 34, false, 40, 600, 30, 16);
    EXPECT_EQ(wide.left, 40);
    EXPECT_EQ(wide.right, 608);
}

}  // namespace
