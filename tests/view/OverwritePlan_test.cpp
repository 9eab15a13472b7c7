// Overwrite typing: what the typed bytes cover, by characters or by columns.
#include <gtest/gtest.h>

#include <string>

#include "view/OverwritePlan.h"

namespace {

// Typing in overwrite mode is planned before it is carried out: PlanOverwrite says whether to
// insert, where the covered text ends and whether a blank must fill a gap. Apply carries out such
// a plan on a plain string so that a case can state the finished line. With columns kept, wide
// characters and tabs decide how much is covered, so the text after the caret stays in its column.
struct Case {
    const char* name;
    std::string line;
    int caret;
    std::string typed;
    bool keepColumns;
    // Expected: insert, or the line after the replacement (pad blank included) and the pad position.
    bool insert;
    std::string result;
    int padAt;
};

std::string Apply(const Case& c, const TxOverwritePlan& plan) {
    std::string typed = c.typed;
    // Both -1 and 0 mean no pad here, so only a positive position adds the blank. It goes after
    // the typed text, where the covered wide character left a column free.
    if (plan.padAt > 0) typed += ' ';
    return c.line.substr(0, c.caret) + typed + c.line.substr(plan.endOffset);
}

TEST(OverwritePlan, CoversTheTextAfterTheCaret) {
    const Case cases[] = {
        {"ab over xyz", "xyz", 0, "ab", false, false, "abz", -1},
        {"at the line end inserts", "xyz", 3, "a", false, true, "", -1},
        {"past the end inserts", "xy", 2, "a", true, true, "", -1},
        {"one byte over a wide char", "あいう", 0, "a", false, false, "aいう", -1},
        {"a wide char over one byte", "abc", 1, "あ", false, false, "aあc", -1},
        {"runs off the line end", "ab", 1, "xyz", false, false, "axyz", -1},
        {"columns: one byte over a wide char pads", "あいう", 0, "a", true, false, "a いう", 1},
        {"columns: wide over two bytes", "abcd", 0, "あ", true, false, "あcd", 0},
        {"columns: a wide char straddling the end at the line end", "aあ", 0, "xy", true, false, "xy", 0},
        {"columns: tab beyond the new text stays, caret on it inserts", "\tx", 0, "a", true, true, "", -1},
        {"columns: tab after replaced text stays", "ab\tx", 0, "abc", true, false, "abc\tx", 0},
        {"columns: typed tab covers to its stop", "abcdefghij", 0, "\t", true, false, "\tij", 0},
        {"columns: wide char then a tab that absorbs", "あ\tz", 0, "a", true, false, "a\tz", 0},
        {"columns: wide char ending on a stop then a tab pads", "abcdefあ\tz", 6, "a", true, false,
         "abcdefa \tz", 1},
        {"columns: line break in the typed text never pads", "あいう", 0, "a\r\n", true, false, "a\r\nいう", 0},
    };
    for (const Case& c : cases) {
        // Tabs stop at every 8 columns. A typed tab at column 0 therefore covers "abcdefgh" and
        // leaves "ij".
        TxOverwritePlan plan = PlanOverwrite(c.line.data(), static_cast<int>(c.line.size()), c.caret, c.typed.data(),
                                             static_cast<int>(c.typed.size()), 8, c.keepColumns);
        EXPECT_EQ(plan.insert, c.insert) << c.name;
        // An insert has no covered range to apply, and the table leaves its result empty, so the
        // remaining checks would mean nothing.
        if (c.insert || plan.insert) continue;
        EXPECT_EQ(Apply(c, plan), c.result) << c.name;
        EXPECT_EQ(plan.padAt, c.padAt) << c.name;
    }
}

}  // namespace
