// The search histories: order, duplicates, the limit; the search mode and fuzzy flags of the options.
#include "document/SearchHistory.h"
#include "document/SearchState.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchHistory, NewTextsGoFirstAndDuplicatesMoveThere) {
    SearchHistory history;
    EXPECT_TRUE(AddToHistory(history, "a"));
    EXPECT_TRUE(AddToHistory(history, "b"));
    EXPECT_TRUE(AddToHistory(history, "c"));
    // False means that no new entry was made, yet the list still changes: c, b, a becomes a, c, b.
    EXPECT_FALSE(AddToHistory(history, "a"));
    EXPECT_EQ(history, (SearchHistory{"a", "c", "b"}));
    EXPECT_FALSE(AddToHistory(history, ""));
    // Same bytes only: a different case is another entry.
    EXPECT_TRUE(AddToHistory(history, "A"));
    EXPECT_EQ(history, (SearchHistory{"A", "a", "c", "b"}));
}

TEST(SearchHistory, TheFiftyFirstDropsTheOldest) {
    SearchHistory history;
    // Each text goes in front, so 0 is the oldest. Adding 50 as the 51st entry pushes 0 off the
    // back and leaves 1 as the last.
    for (int i = 0; i < 51; ++i) AddToHistory(history, std::to_string(i));
    ASSERT_EQ(history.size(), kSearchHistoryLimit);
    EXPECT_EQ(history.front(), "50");
    EXPECT_EQ(history.back(), "1");
}

TEST(SearchHistory, SetFindStringHeadsTheFindHistory) {
    g_findHistory = {"x", "y"};
    SetFindString("y");
    EXPECT_EQ(g_findString, "y");
    EXPECT_EQ(g_findHistory, (SearchHistory{"y", "x"}));
    // These are globals that outlive the test, so they are emptied for whatever runs next.
    g_findHistory.clear();
    g_findString.clear();
}

struct ModeCase {
    int word, regex, mode;
};

TEST(SearchState, ModeAndFuzzyFlagsFollowTheOptions) {
    // The mode is 1 for word plus 2 for regex. The last row shows that any nonzero switch counts
    // as one: a word value of 2 gives mode 1, not 2.
    const ModeCase cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 0, 1}};
    for (const ModeCase& c : cases) {
        g_searchWord = c.word;
        g_searchRegex = c.regex;
        EXPECT_EQ(GetSearchMode(), c.mode) << c.word << c.regex;
    }
    g_searchWord = g_searchRegex = 0;
    g_fuzzyBits = 0x00130000;
    // The bits stay stored while the switch is off; only the result is 0.
    g_searchFuzzy = 0;
    EXPECT_EQ(GetFuzzyFlags(), 0u);
    g_searchFuzzy = 1;
    EXPECT_EQ(GetFuzzyFlags(), 0x00130000u);
    g_searchFuzzy = 0;
    g_fuzzyBits = kDefaultFuzzyBits;
}

}  // namespace
