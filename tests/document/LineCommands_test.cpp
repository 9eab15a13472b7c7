// Indent, unindent, trailing blanks, tabs and spaces, quotes and alignment over whole lines: results,
// byte-exact undo and redo with the stream invariant, and commands that change nothing left unrecorded.
#include "document/commands/AlignCommand.h"
#include "document/commands/IndentCommand.h"
#include "document/commands/KillSpaceCommand.h"
#include "document/commands/QuoteCommand.h"
#include "document/commands/TabifyCommand.h"
#include "document/commands/UnindentCommand.h"
#include "document/commands/UnquoteCommand.h"
#include "document/commands/UntabifyCommand.h"

#include "document/EditorDoc.h"
#include "settings/OptionVariables.h"

#include "CommandTestUtil.h"
#include "DocTestUtil.h"
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using command_test::ExpectState;
using command_test::ExpectUndoRedoRounds;
using doctest_util::Load;

using Factory = std::function<TxEditorCommand*(int lastLine)>;

// One row of the table. It holds a factory instead of a command because the last line number is
// known only once the input is loaded, and each run needs a command of its own.
struct LineCase {
    const char* name;
    Factory make;  // over lines 0..lastLine (the whole text)
    std::string input;
    int tabWidth;
    std::string expected;  // equal to input: nothing changes and nothing is recorded
    bool tabSpaces = false;
    // 0 skips the relayout; alignment cases with window 0 set it, as their width then comes from
    // the wrap column.
    int wrapColumn = 0;
};

Factory Indent() {
    return [](int last) { return new TxEditorIndentCommand(0, last, 1); };
}
// Passes the lines bottom first with step -1, so the table also covers a command given its range
// in reverse.
Factory Unindent() {
    return [](int last) { return new TxEditorUnindentCommand(last, 0, -1); };
}
Factory KillSpace() {
    return [](int last) { return new TxEditorKillSpaceCommand(0, last, 1); };
}
// Scope 0 converts only the blanks that lead a line, scope 1 those in the whole line; Untabify
// takes the same values.
Factory Tabify(int scope) {
    return [scope](int last) { return new TxEditorTabifyCommand(0, last, 1, scope); };
}
Factory Untabify(int scope) {
    return [scope](int last) { return new TxEditorUntabifyCommand(0, last, 1, scope); };
}
Factory Quote(std::string quote) {
    return [quote](int last) { return new TxEditorQuoteCommand(0, last, 1, quote); };
}
Factory Unquote(std::string quote) {
    return [quote](int last) { return new TxEditorUnquoteCommand(0, last, 1, quote); };
}
// Alignment is 0 for left, 1 for right and 2 for centre. With window 0, "abc" centred at wrap
// column 11 gets (11 - 3) / 2 = 4 columns of blanks.
Factory Align(int alignment, int window) {
    return [alignment, window](int last) { return new TxEditorAlignCommand(0, last, 1, alignment, window); };
}

// The folding cases guard the line structure: in "a\r\t\nb" the CR ends the first line and the LF
// a second one holding just a tab. Once the tab is gone, CR and LF are adjacent and would read
// back as one terminator, so the result has two lines, "a\r\n" and "b". Tabify counts columns, not
// bytes: "ab" plus ten spaces ends at column 12, which is three tabs at width 4, and a kanji takes
// two columns. A run that stops short of the next tab stop stays as spaces.
const LineCase kCases[] = {
    {"IndentTab", Indent(), "a\n\nb\r\n  \nc", 8, "\ta\n\n\tb\r\n  \n\tc"},
    {"IndentSpaces", Indent(), "a\rb", 4, "    a\r    b", true},
    {"IndentOnlyBlankLines", Indent(), "\n \t\n　\n", 8, "\n \t\n　\n"},
    {"UnindentSpacesThenTab", Unindent(), "  \tx", 4, "x"},
    {"UnindentTwoTabs", Unindent(), "\t\tx", 4, "\tx"},
    {"UnindentSixSpaces", Unindent(), "      x\ny", 4, "  x\ny"},
    {"UnindentFullWidthSpaceStays", Unindent(), "　x\n", 4, "　x\n"},
    {"UnindentFoldsLfLineAfterCrLine", Unindent(), "a\r\t\nb", 4, "a\r\nb"},
    {"UnindentFoldsTwoPairs", Unindent(), "a\r \n\t\rb\r\t\nc", 4, "a\r\n\rb\r\nc"},
    {"KillSpaceFullWidthStays", KillSpace(), "a　 \t\nb\t", 8, "a　\nb"},
    {"KillSpaceFoldsEmptiedLine", KillSpace(), "a\r  \nb  ", 8, "a\r\nb"},
    {"TabifyLeadingEightSpaces", Tabify(0), "        x", 8, "\tx"},
    {"TabifyLeadingTabUnchanged", Tabify(0), "\tx", 8, "\tx"},
    {"TabifyLeadingMixed", Tabify(0), "  \t  x", 4, "\t  x"},
    {"TabifyAllSpaceBeforeStop", Tabify(1), "abc x", 4, "abc\tx"},
    {"TabifyAllWithinField", Tabify(1), "a  x", 8, "a  x"},
    {"TabifyAllLongRun", Tabify(1), "ab          x", 4, "ab\t\t\tx"},
    {"TabifyAllAfterKanji", Tabify(1), "漢  x", 4, "漢\tx"},
    // Two runs 3 bytes apart make one recorded change; the text is the same as with two.
    {"TabifyAllNearbyRunsCombine", Tabify(1), "abc xyz x", 4, "abc\txyz\tx"},
    {"UntabifyLeadingRun", Untabify(0), "\t  \tx", 4, "        x"},
    {"UntabifyLeadingNoTab", Untabify(0), "  x", 4, "  x"},
    {"UntabifyLeadingSpacesBeforeTab", Untabify(0), "  \t x\ty", 4, "     x\ty"},
    {"UntabifyAll", Untabify(1), "a\tb\t\tc", 4, "a   b       c"},
    {"UntabifyAllAfterKanji", Untabify(1), "漢\tx", 8, "漢      x"},
    {"QuoteEmptyLineToo", Quote("> "), "a\n\nb", 8, "> a\n> \n> b"},
    {"UnquoteFullWidthMark", Unquote("> "), "  ＞ text", 8, "text"},
    {"UnquoteQuoteString", Unquote(" >> "), ">> a\n>b\n|c\n｜　d\n\t>e\nf", 8, "a\nb\nc\nd\n\t>e\nf"},
    {"UnquoteFoldsEmptiedLine", Unquote("> "), "a\r> \nb", 8, "a\r\nb"},
    {"AlignCentre", Align(2, 0), "abc", 8, "    abc", true, 11},
    {"AlignCentreTabs", Align(2, 0), "abc", 4, "\tabc", false, 11},
    {"AlignRight", Align(1, 13), "  abc\n\n   \nxy", 8, "        abc\n\n   \n         xy", true},
    {"AlignLeft", Align(0, 40), " \t　abc\nd", 8, "abc\nd"},
    {"AlignRightKeepsCommonBlanks", Align(1, 0), "\t abc", 8, "\t     abc", false, 16},
    // Wrap columns go up to g_maxWrapColumn, not a lower bound of its own.
    {"AlignRightWideWrapColumn", Align(1, 0), "x", 8, std::string(4999, ' ') + "x", true, 5000},
};

// Replaces the message presenter with one that answers OK at once, so that a command's message
// cannot hold up the run. The tab option is a global that the test body sets, so TearDown puts it
// back to 0 for the tests that follow.
class LineCommandTest : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override { saved = SetMessagePresenter([](const char*, unsigned) { return mb::kIdOk; }); }
    void TearDown() override {
        SetMessagePresenter(saved);
        g_optTabInsertsSpaces = 0;
    }
    MessagePresenter saved = nullptr;
};

// Tab width, tab option and wrap column are set before the command is made and run, since its
// result depends on them. A row whose expected text equals its input takes the early return; the
// others go on to undo and redo.
TEST_P(LineCommandTest, ChangesUndoesAndRedoes) {
    const LineCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.input);
    doc.SetTabWidth(c.tabWidth);
    g_optTabInsertsSpaces = c.tabSpaces ? 1 : 0;
    if (c.wrapColumn > 0) doc.Relayout(layout_flags::kWordWrap, c.wrapColumn);
    const TxFilePos* caret = doc.ExecuteCommand(c.make(doc.LineCount() - 1), nullptr);
    // A command without effect must return no caret, leave no undo step and keep the document
    // unmodified, so there is nothing to undo in this branch.
    if (c.expected == c.input) {
        EXPECT_EQ(caret, nullptr);
        EXPECT_EQ(doc.UndoCount(), 0);
        EXPECT_FALSE(doc.IsModified());
        ExpectState(doc, c.input, "unchanged");
        return;
    }
    // A null caret would mean that nothing was changed, so the test stops here instead of
    // comparing text and undoing.
    ASSERT_NE(caret, nullptr);
    ExpectState(doc, c.expected, "execute");
    ExpectUndoRedoRounds(doc, c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LineCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The first line is already kMaxLineLength long and has no room for a tab, so it keeps its length
// while the second is still indented; one full line does not stop the whole command. The expected
// "\ty" needs g_optTabInsertsSpaces to be 0.
TEST(LineCommandLimitsTest, IndentSkipsALineAtTheLengthLimit) {
    TxEditorDoc doc;
    Load(doc, std::string(kMaxLineLength, 'x') + "\ny");
    ASSERT_NE(doc.ExecuteCommand(new TxEditorIndentCommand(0, 1, 1), nullptr), nullptr);
    EXPECT_EQ(doc.GetLine(0)->length, kMaxLineLength);
    EXPECT_EQ(std::string(doc.GetLine(1)->Text(), 2), "\ty");
}

// At width 4 the spaces at columns 3 and 7 each reach a tab stop. The table compares only text and
// would pass with two changes, so this test looks at the record itself: a single change spanning
// both spaces and the "xyz" between them.
TEST(LineCommandLimitsTest, NearbyTabifyRunsAreOneRecordedChange) {
    TxEditorDoc doc;
    Load(doc, "abc xyz x");
    doc.SetTabWidth(4);
    // The pointer is kept to read Changes() after execution, which works only while the document
    // holds on to the command.
    auto* command = new TxEditorTabifyCommand(0, 0, 1, 1);
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    ASSERT_EQ(command->Changes().size(), 1u);
    EXPECT_EQ(command->Changes()[0].oldText, " xyz ");
    EXPECT_EQ(command->Changes()[0].newText, "\txyz\t");
}

TEST(LineCommandLimitsTest, SelectionHintCoversWholeLines) {
    TxEditorDoc doc;
    Load(doc, "a\nb\nc\nd");
    ASSERT_NE(doc.ExecuteCommand(new TxEditorIndentCommand(2, 1, -1), nullptr), nullptr);
    EXPECT_EQ(doc.HintKind(), 2);
    EXPECT_EQ(doc.HintCaret(), (TxFilePos{1, 0}));
    EXPECT_EQ(doc.HintOrigin(), (TxFilePos{3, 0}));
}

}  // namespace
