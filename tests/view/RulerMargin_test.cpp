// The ruler's scale and the margin's line-number decisions.
#include "view/LineNumberMargin.h"
#include "view/MarginNumbers.h"
#include "view/RulerText.h"

#include <gtest/gtest.h>

TEST(RulerText, PatternCharacterUnderEachColumn) {
    const struct {
        // The pattern repeats every 100 columns: '+' stands at each column ending in 4, and a
        // digit at each ending in 9. The digit is the last one of (column + 1) / 10, so 19 gives
        // 2, while 99 and 4999 give 0.
        int column;
        char expected;
    } cases[] = {{0, '-'}, {4, '+'}, {9, '1'}, {14, '+'}, {19, '2'}, {99, '0'}, {100, '-'}, {104, '+'}, {4999, '0'}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, RulerChar(c.column)) << c.column;
}

TEST(RulerText, ScaleStartsAtTheLeftColumnAndEndsWithTheMarker) {
    // First is the left column, count the number of columns in the window and wrap the wrap width.
    // With wrap 80 the marker is '<' at column 80 and four blanks up to 84, and nothing follows.
    // From 75 that makes 10 characters although 12 would fit; from 82 only three blanks are left.
    const struct {
        const char* name;
        int first, count, wrap;
        const char* expected;
    } cases[] = {
        {"from 0", 0, 12, 80, "----+----1--"},
        {"left column 130 starts at pattern 30", 130, 10, 5000, "----+----4"},
        {"marker after the wrap width", 75, 12, 80, "----8<    "},
        {"marker cut by the window", 75, 7, 80, "----8< "},
        {"scrolled into the marker", 82, 5, 80, "   "},
        {"nothing to show", 10, 0, 80, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, RulerText(c.first, c.count, c.wrap)) << c.name;
}

TEST(MarginNumbers, LabelOfEachRowByMode) {
    // number, continuation, first row, current, changed
    const struct {
        const char* name;
        int mode;
        TxMarginRow row;
        MarginLabel expected;
    } cases[] = {
        {"mode 0 shows nothing", 0, {10, false, false, false, false}, MarginLabel::kNone},
        {"mode 1 first row", 1, {1, false, true, false, false}, MarginLabel::kNumber},
        {"mode 1 plain row", 1, {2, false, false, false, false}, MarginLabel::kNone},
        {"mode 1 five", 1, {5, false, false, false, false}, MarginLabel::kDash},
        {"mode 1 ten", 1, {10, false, false, false, false}, MarginLabel::kNumber},
        {"mode 1 fifteen", 1, {15, false, false, false, false}, MarginLabel::kDash},
        {"mode 1 thirty", 1, {30, false, false, false, false}, MarginLabel::kNumber},
        {"mode 1 ignores the caret row", 1, {7, false, false, true, false}, MarginLabel::kNone},
        {"mode 1 changed line", 1, {7, false, false, false, true}, MarginLabel::kNumber},
        {"mode 2 caret row", 2, {7, false, false, true, false}, MarginLabel::kNumber},
        {"mode 2 caret row ending in 5", 2, {25, false, false, true, false}, MarginLabel::kNumber},
        {"mode 3 every row", 3, {7, false, false, false, false}, MarginLabel::kNumber},
        {"mode 4 every row", 4, {8, false, false, false, false}, MarginLabel::kNumber},
        {"continuation row", 3, {8, true, false, false, false}, MarginLabel::kContinuation},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, DecideMarginLabel(c.mode, c.row)) << c.name;
}

TEST(MarginNumbers, LabelTexts) {
    // The second argument sets the zero padding only in mode 4: 10000 has five digits and gives
    // 00042, 9999 has four and gives 0042. Mode 3 does not pad.
    EXPECT_EQ("42", MarginLabelText(MarginLabel::kNumber, 42, LineNumberFormat(3, 10000)));
    EXPECT_EQ("00042", MarginLabelText(MarginLabel::kNumber, 42, LineNumberFormat(4, 10000)));
    EXPECT_EQ("0042", MarginLabelText(MarginLabel::kNumber, 42, LineNumberFormat(4, 9999)));
    // The labels other than a number ignore both the number and the format.
    EXPECT_EQ("+", MarginLabelText(MarginLabel::kContinuation, 3, "%d"));
    EXPECT_EQ("-", MarginLabelText(MarginLabel::kDash, 5, "%d"));
    EXPECT_EQ("", MarginLabelText(MarginLabel::kNone, 6, "%d"));
}
