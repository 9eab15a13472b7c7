// The text rules of the transformation commands: colour values, character swaps at double-byte
// characters, the join-lines range run through the real replace-all command, and the blanks of the
// Tab key and of spaces-to-the-guide (their columns checked with expand).
#include "view/TextTransforms.h"

#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "document/commands/MultiReplaceCommand.h"
#include "document/DocTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace text_transform;

TEST(HexColor, ExactlySixOrThreeDigits) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"#ff0000", 0xFF0000}, {"#FF0000", 0xFF0000}, {"  #00Ff80\t", 0x00FF80}, {"#f00", 0xFF0000},
        {"#1a2", 0x11AA22},    {"#ff00000", -1},      {"#ff00", -1},             {"#fffffffff", -1},
        {"#ggg", -1},          {"ff0000", -1},        {"#", -1},                 {"", -1},
        {"# ff0000", -1},      {"#ff 000", -1},
    };
    // A result of -1 means the text is no colour. Blanks around the value are accepted but not
    // within it, and the # is required. In the short form each digit is doubled, so #1a2 becomes
    // 0x11AA22.
    for (const Case& c : cases) EXPECT_EQ(ParseHexColor(c.text), c.value) << c.text;
}

TEST(HexColor, Formats) {
    // The second argument adds the #, and the third reverses the byte order, turning 123456 into
    // 563412. With the # the order stays fixed: the third argument leaves #FF0000 unchanged in the
    // next check.
    EXPECT_EQ(FormatColorValue(0xFF0000, true, false), "#FF0000");
    EXPECT_EQ(FormatColorValue(0xFF0000, true, true), "#FF0000");
    EXPECT_EQ(FormatColorValue(0x123456, false, false), "123456");
    EXPECT_EQ(FormatColorValue(0x123456, false, true), "563412");
    // Letter case does not matter, and a name may go on after the part that is recognised, as in
    // HTML40 and ASP(VBS).
    EXPECT_TRUE(LanguageUsesHtmlColors("HTML40"));
    EXPECT_TRUE(LanguageUsesHtmlColors("php"));
    EXPECT_TRUE(LanguageUsesHtmlColors("ASP(VBS)"));
    EXPECT_FALSE(LanguageUsesHtmlColors("C++"));
    EXPECT_FALSE(LanguageUsesHtmlColors("XM"));
}

TEST(CharSwap, AtTheCaretAndTheLineEnds) {
    struct Case {
        const char* text;
        int caret;
        bool swaps;
        const char* result;
        int caretAfter;
    };
    const Case cases[] = {
        {"abc", 1, true, "bac", 1},       {"abc", 0, true, "bac", 0},     {"abc", 3, true, "acb", 3},
        {"a漢b", 1, true, "漢ab", 2},     {"a漢b", 3, true, "ab漢", 2},   {"漢字", 2, true, "字漢", 2},
        {"漢字", 4, true, "字漢", 4},     {"ｶﾞ", 1, true, "ﾞｶ", 1},       {"a", 0, false, "a", 0},
        {"", 0, false, "", 0},            {"漢", 2, false, "漢", 0},
    };
    // The characters on either side of the caret change places. At the line start the first two
    // are swapped, at the line end the last two. Carets are byte offsets: for a漢b at 1 the caret
    // ends up at 2, after the two bytes of 漢, while a half-width kana takes only one byte. Fewer
    // than two characters means no swap.
    for (const Case& c : cases) {
        std::string text = c.text;
        CharSwap swap;
        bool swaps = PlanCharSwap(text.data(), static_cast<int>(text.size()), c.caret, &swap);
        EXPECT_EQ(swaps, c.swaps) << c.text << " at " << c.caret;
        // The fields of swap are read only after a true result.
        if (!swaps) continue;
        // Swapping reorders bytes without adding or removing any, so the length of the new text is
        // also the length of the part it replaces.
        text.replace(swap.offset, swap.text.size(), swap.text);
        EXPECT_EQ(text, c.result) << c.text << " at " << c.caret;
        EXPECT_EQ(swap.caretOffset, c.caretAfter) << c.text << " at " << c.caret;
    }
}

TEST(LayoutCycle, ThreeWayAndTwoWay) {
    // With the three-way cycle: window width -> fixed -> none -> window width.
    int column = 0;
    const int window = 76;
    const int fixed = 80;
    std::string steps;
    for (int i = 0; i < 4; ++i) {
        LayoutStep step = NextLayoutStep(column, window, fixed, true);
        // The step is used as an index into the letters, so this relies on the enumerators having
        // the values 0, 1 and 2 in the order fixed, window, none.
        steps += "FWN"[step];
        // The outcome of each step is fed back as the current column, with 0 standing for no
        // wrapping. The three-way run goes 0, 76, 80, 0, 76.
        column = step == kWrapAtFixed ? fixed : step == kWrapAtWindow ? window : 0;
    }
    EXPECT_EQ(steps, "WFNW");
    steps.clear();
    column = 0;
    for (int i = 0; i < 3; ++i) {
        LayoutStep step = NextLayoutStep(column, window, fixed, false);
        steps += "FWN"[step];
        column = step == kWrapAtWindow ? window : 0;
    }
    EXPECT_EQ(steps, "WNW");
    // A fixed column equal to the window's: the cycle has two steps.
    EXPECT_EQ(NextLayoutStep(76, 76, 76, true), kStopWrapping);
}

// Joining whole selected lines joins just those lines, not the line after them.
TEST(JoinLinesRange, WholeLineSelections) {
    struct Case {
        TxFilePos start;
        TxFilePos end;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, "ab\r\nc\r\nd"},   // lines 0-1 selected whole
        {{0, 0}, {3, 0}, "abc\r\nd"},       // lines 0-2
        {{0, 0}, {1, 0}, "ab\r\nc\r\nd"},   // one whole line joins with the next
        {{0, 0}, {2, 1}, "abc\r\nd"},       // a stream selection into line 2
        {{1, 0}, {3, 1}, "a\r\nbcd"},
    };
    for (const Case& c : cases) {
        TxEditorDoc doc;
        doctest_util::Load(doc, "a\r\nb\r\nc\r\nd");
        TxFilePos end = c.end;
        TrimJoinRange(c.start, &end, doc.GetLine(end.line - 1)->Length());
        // The pattern matches a whole line break, and replacing it with nothing removes CR and LF
        // together: "a\r\nb" becomes "ab".
        doc.ExecuteCommand(new TxEditorMultiReplaceCommand(c.start, end, "\\n", "", 0, search_mode::kRegex, 0), nullptr);
        EXPECT_EQ(doctest_util::BytesOf(doc), c.expected) << c.end.line << "," << c.end.offset;
    }
}

TEST(GuideColumn, FirstGuideAfterTheColumnThenTheStep) {
    struct Case {
        std::vector<std::uint16_t> guides;
        int step;
        int column;
        int target;
    };
    const Case cases[] = {
        {{8, 20}, 0, 0, 8},   {{8, 20}, 0, 7, 8},   {{8, 20}, 0, 8, 20},  {{8, 20}, 0, 19, 20},
        {{8, 20}, 0, 20, -1}, {{8, 20}, 4, 20, 24}, {{8, 20}, 4, 23, 24}, {{8, 20}, 4, 24, 28},
        {{}, 0, 0, -1},       {{}, 10, 0, 10},      {{}, 10, 15, 20},     {{}, 10, 20, 30},
        {{40}, 3, 41, 43},
    };
    // The target is strictly after the column, so a column on a guide moves on to the next one.
    // Past the last guide, the step counts from that guide: 40 with step 3 gives 43 for column 41.
    // Without guides it counts from 0, and a step of 0 there gives -1, meaning no target.
    for (const Case& c : cases) {
        EXPECT_EQ(NextGuideColumn(c.column, c.guides, c.step), c.target)
            << "column " << c.column << " step " << c.step << " guides " << c.guides.size();
    }
}

TEST(GuideColumn, FillTexts) {
    struct Case {
        int column;
        int target;
        int tabWidth;
        bool spaces;
        const char* text;
    };
    const Case cases[] = {
        {3, 8, 4, false, "\t\t"},  {3, 10, 4, false, "\t\t  "}, {5, 7, 4, false, "  "},
        {4, 8, 4, false, "\t"},    {3, 10, 4, true, "       "}, {0, 3, 8, false, "   "},
        {5, 5, 4, false, ""},       {5, -1, 4, false, ""},
    };
    // Tabs are used as long as the next stop does not pass the target, then spaces fill the rest.
    // From 3 to 10 with width 4, one tab reaches 4, another reaches 8, and two spaces remain. From
    // 5 to 7 the next stop is 8, so only spaces fit. A target of -1, or one equal to the column,
    // gives an empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(FillToColumnText(c.column, c.target, c.tabWidth, c.spaces), c.text)
            << c.column << " to " << c.target << " tab " << c.tabWidth;
    }
    // The spaces reach only to the next stop: one from column 3, but a full four from column 4,
    // which is itself a stop.
    EXPECT_EQ(TabOrSpacesText(3, 4, true), " ");
    EXPECT_EQ(TabOrSpacesText(4, 4, true), "    ");
    EXPECT_EQ(TabOrSpacesText(0, 8, false), "\t");
    EXPECT_EQ(TabOrSpacesText(5, 0, true), " ");  // a width of 0 counts as 1
}

// expand, which nobody here wrote, reads each fill after column characters as reaching the target
// column (and each Tab-key text as reaching the next tab stop), for every pair of columns below 40.
TEST(GuideColumn, FillsReachTheirColumnAsExpandReadsThem) {
    for (int tab : {4, 8}) {
        std::vector<int> targets;
        std::string lines;
        for (int column = 0; column < 40; ++column) {
            for (int target = column + 1; target < 40; ++target) {
                // The x characters bring the line to the starting column, and the bar marks where
                // the fill ends. lines and targets must grow together, since they are matched by
                // index later.
                lines += std::string(column, 'x') + FillToColumnText(column, target, tab, false) + "|\n";
                targets.push_back(target);
            }
            lines += std::string(column, 'x') + TabOrSpacesText(column, tab, false) + "|\n";
            // The next stop is strictly after the column: with width 4, column 5 gives (5 / 4 + 1)
            // * 4 = 8, and so does column 4.
            targets.push_back((column / tab + 1) * tab);
        }
        const std::string path = ::testing::TempDir() + "velin-guide-fill.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before expand reads it.
        std::ofstream(path, std::ios::binary) << lines;
        const std::string command = "expand -t " + std::to_string(tab) + " '" + path + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string expanded;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) expanded.append(buffer, n);
        // A shell that cannot find expand exits with a nonzero status, so the test is skipped
        // there instead of failing.
        if (pclose(pipe) != 0) GTEST_SKIP() << "expand did not run";
        std::istringstream in(expanded);
        std::string line;
        std::size_t index = 0;
        for (; std::getline(in, line) && index < targets.size(); ++index) {
            // The bar's zero-based position in the expanded line is the column the fill reached. A
            // line without a bar gives -1 after the cast, which equals no target.
            EXPECT_EQ(static_cast<int>(line.find('|')), targets[index]) << "tab " << tab << " line " << index;
        }
        // The loop also ends when the output has too few lines, so this check keeps truncated
        // output from passing.
        EXPECT_EQ(index, targets.size());
        std::remove(path.c_str());
    }
}

}  // namespace
