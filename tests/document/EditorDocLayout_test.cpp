// Wrap layout: where rows break under each rule, row bookkeeping, and file/display position round trips.
#include "document/EditorDoc.h"

#include "DocTestUtil.h"
#include "document/DocObserver.h"
#include "settings/OptionVariables.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using doctest_util::Load;
using namespace layout_flags;

// The row text comes with a length and is copied by it, since a row may end in the middle of its
// line, where no zero byte need follow.
std::vector<std::string> RowsOf(TxEditorDoc& doc, int index) {
    TxTextLine* line = doc.GetLine(index);
    std::vector<std::string> rows;
    for (int row = 0; row < line->rows; ++row) {
        int length = 0;
        const char* text = doc.GetRowText(line, row, &length);
        rows.emplace_back(text, length);
    }
    return rows;
}

// One line of text and the rows it must break into at column ten under the given flags. A
// full-width character takes two columns.
struct WrapCase {
    const char* name;
    std::string text;
    int flags;
    std::vector<std::string> rows;
};

class WrapTableTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTableTest, RowsAtColumnTen) {
    TxEditorDoc doc;
    Load(doc, GetParam().text);
    doc.Relayout(GetParam().flags, 10);
    EXPECT_EQ(RowsOf(doc, 0), GetParam().rows);
    EXPECT_EQ(doc.RowCount(), static_cast<int>(GetParam().rows.size()));
}

// Without the hanging rule the line-end mark needs a column of its own, so ten letters give a
// second, empty row. A character that would cross column ten goes down, but a tab stays, and a
// closing period stays under the line-start rule. In the last case the word is longer than a row:
// pushing "(" down with it leaves "x", and pushing it again would empty the next row, so the word
// is broken after "(abcdefghi".
INSTANTIATE_TEST_SUITE_P(Cases, WrapTableTest, ::testing::Values(
    WrapCase{"FullRowGetsMarkRow", "abcdefghij", 0, {"abcdefghij", ""}},
    WrapCase{"FullRowMarkHangs", "abcdefghij", kHangingNewline, {"abcdefghij"}},
    WrapCase{"EmptyLineOneRow", "", 0, {""}},
    WrapCase{"WordMovesWhole", "abc defghijklm", kWordWrap | kHangingNewline, {"abc ", "defghijklm"}},
    WrapCase{"LongWordBreaksInside", "abcdefghijklmnop", kWordWrap | kHangingNewline, {"abcdefghij", "klmnop"}},
    WrapCase{"KanjiStraddlingGoesDown", "aaaaaaaaa漢", kHangLineStart | kHangingNewline, {"aaaaaaaaa", "漢"}},
    WrapCase{"PeriodStraddlingHangs", "aaaaaaaaa。b", kHangLineStart | kHangingNewline, {"aaaaaaaaa。", "b"}},
    WrapCase{"PeriodAfterFullRowPulled", "aaaaaaaaaa。b", kHangLineStart | kHangingNewline, {"aaaaaaaaaa。", "b"}},
    WrapCase{"PeriodNotPulledWithoutRule", "aaaaaaaaaa。b", kHangingNewline, {"aaaaaaaaaa", "。b"}},
    WrapCase{"OpeningBracketPushedOut", "aaaaaaaa「b", kPushLineEnd | kHangingNewline, {"aaaaaaaa", "「b"}},
    WrapCase{"AsciiParenPushedOut", "aaaaaaaaa(b", kPushLineEnd | kHangingNewline, {"aaaaaaaaa", "(b"}},
    WrapCase{"TabCrossingStays", "aaaaaaaaa\tb", kHangingNewline, {"aaaaaaaaa\t", "b"}},
    WrapCase{"ParenBeforeLongWordNeverEmptiesRow", "x(abcdefghijkl", kWordWrap | kPushLineEnd | kHangingNewline,
             {"x", "(abcdefghi", "jkl"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for a view: it records the hints in the order they arrive and offers a width with a
// stamp that says how recently it was resized. With zero columns it has no width to offer and
// answers false.
struct CountingObserver : TxDocObserver {
    std::vector<DocHint> hints;
    unsigned stamp = 0;
    int columns = 0;
    void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate*) override { hints.push_back(hint); }
    bool GetWrapWidth(unsigned* s, int* c) const override {
        if (columns == 0) return false;
        *s = stamp;
        *c = columns;
        return true;
    }
};

// Until OnFirstUpdate a layout request is refused and the 25 letters stay on one row. A view width
// of 14 then gives column 14 - 4 = 10, and rows of 10, 10 and 5. The second round shows that a new
// document is held again although an earlier one was already released.
TEST(LayoutStateTest, EveryDocumentIsHeldUntilItsOwnFirstView) {
    // The options are globals shared by the tests in the program, so the old value is put back at
    // the end.
    int savedMode = g_optWrapMode;
    g_optWrapMode = 1;
    for (int round = 0; round < 2; ++round) {
        TxEditorDoc doc;
        Load(doc, std::string(25, 'a'));
        EXPECT_FALSE(doc.UpdateLayout(1));
        EXPECT_EQ(doc.RowCount(), 1);
        doc.OnFirstUpdate();
        EXPECT_EQ(doc.WrapColumn(), 80);
        doc.OnViewWidthChanged(14, true);
        EXPECT_EQ(doc.WrapColumn(), 10);
        EXPECT_EQ(doc.RowCount(), 3);
    }
    g_optWrapMode = savedMode;
}

TEST(LayoutStateTest, WindowWidthComesFromLastResizedView) {
    TxEditorDoc doc;
    CountingObserver first, second;
    first.stamp = 5;
    first.columns = 40;
    second.stamp = 3;
    second.columns = 60;
    doc.AddObserver(&first);
    doc.AddObserver(&second);
    // The higher stamp wins, giving 40 - 4 = 36. Once the stamps are equal, the view added later
    // decides, giving 60 - 4 = 56.
    EXPECT_EQ(doc.GetWindowWrapColumn(), 36);
    second.stamp = 5;
    EXPECT_EQ(doc.GetWindowWrapColumn(), 56);
    int savedMode = g_optWrapMode;
    g_optWrapMode = 3;
    doc.OnFirstUpdate();
    g_optWrapMode = savedMode;
    EXPECT_EQ(doc.WrapColumn(), 56);
    // Stops the test before the two hints are indexed if fewer have arrived.
    ASSERT_GE(first.hints.size(), 2u);
    EXPECT_EQ(first.hints[0], HINT_BEFORELAYOUT);
    EXPECT_EQ(first.hints[1], HINT_AFTERLAYOUT);
    // The views are destroyed before the document, being declared after it, so they are taken off
    // its list while they still exist.
    doc.RemoveObserver(&first);
    doc.RemoveObserver(&second);
}

// The wrap mode switched from each mode to each other by the options, with the window narrowed
// from 60 wrap columns to 40 between: the column each switch gives. Wrapping once takes the
// window's width when it is chosen and keeps it while the window changes.
TEST(LayoutStateTest, EveryModeSwitchTakesItsColumn) {
    // The values are those g_optWrapMode takes, and they also index the table of columns before
    // the change, so the two must keep the same order.
    enum Mode { kNone = 0, kFixed = 1, kOnce = 2, kWindow = 3 };
    struct Case {
        const char* name;
        int from;
        int to;
        int column;
    };
    // The fixed column is the 12 set below, and the narrowed window gives 44 - 4 = 40. Only a
    // switch from once to once keeps the 60 of the wider window; coming to once from another mode
    // takes the width of that moment.
    const Case cases[] = {
        {"none to none", kNone, kNone, 0},       {"none to fixed", kNone, kFixed, 12},
        {"none to once", kNone, kOnce, 40},      {"none to window", kNone, kWindow, 40},
        {"fixed to none", kFixed, kNone, 0},     {"fixed to fixed", kFixed, kFixed, 12},
        {"fixed to once", kFixed, kOnce, 40},    {"fixed to window", kFixed, kWindow, 40},
        {"once to none", kOnce, kNone, 0},       {"once to fixed", kOnce, kFixed, 12},
        {"once to once", kOnce, kOnce, 60},      {"once to window", kOnce, kWindow, 40},
        {"window to none", kWindow, kNone, 0},   {"window to fixed", kWindow, kFixed, 12},
        {"window to once", kWindow, kOnce, 40},  {"window to window", kWindow, kWindow, 40},
    };
    // The column of each mode before the window narrows.
    const int before[] = {0, 12, 60, 60};
    const int savedMode = g_optWrapMode, savedColumn = g_optWrapColumn;
    g_optWrapColumn = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxEditorDoc doc;
        // Longer than the widest column used, so wherever wrapping is on the line really has
        // several rows.
        Load(doc, std::string(300, '7'));
        CountingObserver view;
        view.stamp = 1;
        view.columns = 64;
        doc.AddObserver(&view);
        // The first update runs without wrapping, so the starting mode is itself entered by a
        // switch through UpdateLayout, as the final one is.
        g_optWrapMode = kNone;
        doc.OnFirstUpdate();
        g_optWrapMode = c.from;
        doc.UpdateLayout(0);
        EXPECT_EQ(doc.WrapColumn(), before[c.from]);
        // The view's own answer is changed before the document is told, so the width it passes and
        // the width it gives when asked agree.
        view.stamp = 2;
        view.columns = 44;
        doc.OnViewWidthChanged(44, false);
        g_optWrapMode = c.to;
        doc.UpdateLayout(0);
        EXPECT_EQ(doc.WrapColumn(), c.column);
        doc.RemoveObserver(&view);
    }
    g_optWrapMode = savedMode;
    g_optWrapColumn = savedColumn;
}

struct WidthCase {
    const char* name;
    int width;
    int column;
};

class ViewWidthTest : public ::testing::TestWithParam<WidthCase> {};

// The first update has to come before the width, as layout is held until then. Four columns are
// taken off the width: 20 gives 16, and 5 would give 1 but is raised to 10. A width of 0 is not
// raised; it turns wrapping off.
TEST_P(ViewWidthTest, ColumnFromWidth) {
    TxEditorDoc doc;
    doc.OnFirstUpdate();
    doc.OnViewWidthChanged(GetParam().width, true);
    EXPECT_EQ(doc.WrapColumn(), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewWidthTest, ::testing::Values(
    WidthCase{"ZeroTurnsOff", 0, 0}, WidthCase{"Twenty", 20, 16}, WidthCase{"FiveClampsToTen", 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The upper bound is read from g_maxWrapColumn, set here so that 2000 - 4 = 1996 has to come down
// to 1000. At the other end 12 - 4 = 8 goes up to 10.
TEST(ViewWidthTest, WindowWrapColumnKeepsWithinItsBounds) {
    const int saved = g_maxWrapColumn;
    g_maxWrapColumn = 1000;
    EXPECT_EQ(TxEditorDoc::WindowWrapColumn(84), 80);
    EXPECT_EQ(TxEditorDoc::WindowWrapColumn(12), 10);
    EXPECT_EQ(TxEditorDoc::WindowWrapColumn(2000), 1000);
    g_maxWrapColumn = saved;
}

// The kanji fills bytes 1 and 2 and columns 1 and 2, so offset 2, its trail byte, is moved back to
// 1. The tab is at byte 3, and a column inside it gives the column where it starts.
TEST(PositionTest, TrailByteAndTabColumns) {
    TxEditorDoc doc;
    Load(doc, "a漢\tb");
    TxDisplayPos disp;
    int offset = -1;
    doc.FileToDisplayPos({0, 2}, &disp, &offset);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(disp.column, 1);
    int column = 5;  // inside the tab, which spans 3..7
    EXPECT_EQ(doc.ColumnToOffset(doc.GetLine(0), 0, &column), 3);
    EXPECT_EQ(column, 3);
}

// Row 0 is "abc ", four columns wide. Offset 4 already belongs to row 1, so a column past the end
// gives the blank at offset 3, and the column is moved there too.
TEST(PositionTest, BeyondNonFinalRowGivesItsLastCharacter) {
    TxEditorDoc doc;
    Load(doc, "abc defghijklm");
    doc.Relayout(kWordWrap | kHangingNewline, 10);
    int column = 9;
    EXPECT_EQ(doc.ColumnToOffset(doc.GetLine(0), 0, &column), 3);
    EXPECT_EQ(column, 3);
}

// Columns inside a character move forward to its end: 3 lies in the first kanji and becomes 4, and
// 5 lies in the second and becomes 6. A start past the text returns false and is left as it was,
// while the end comes back as the text's full width, 8.
TEST(PositionTest, ColumnRangeToBytesSnapsToCharacters) {
    TxEditorDoc doc;
    const std::string text = "ab漢字cd";
    int startColumn = 3, endColumn = 5, startOffset = -1, endOffset = -1;
    EXPECT_TRUE(doc.ColumnRangeToBytes(text.data(), text.data() + text.size(), &startColumn, &endColumn,
                                       &startOffset, &endOffset));
    EXPECT_EQ(startOffset, 4);
    EXPECT_EQ(startColumn, 4);
    EXPECT_EQ(endOffset, 6);
    EXPECT_EQ(endColumn, 6);
    startColumn = 20;
    endColumn = 1;
    EXPECT_FALSE(doc.ColumnRangeToBytes(text.data(), text.data() + text.size(), &startColumn, &endColumn,
                                        &startOffset, &endOffset));
    EXPECT_EQ(startColumn, 20);
    EXPECT_EQ(endColumn, 8);
}

// A line of 65000 tabs at tab width 32 and wrap column 16 has a row per tab and the mark row:
// an offset times the row count passes 2^31 in its second half.
struct LongLineCase {
    const char* name;
    int offset;
};

class LongLinePositionTest : public ::testing::TestWithParam<LongLineCase> {};

// The line before the long one takes row 0, so the tab at an offset is alone on row 1 + offset.
// Going back, column 7 is inside the tab, or past the empty mark row, and must give column 0. The
// middle case stays just below 2^31, at 32500 * 65001 = 2112532500, and the next one, 48750 *
// 65001 = 3168798750, goes over it.
TEST_P(LongLinePositionTest, MapsBothWays) {
    TxEditorDoc doc;
    Load(doc, "x\n" + std::string(65000, '\t') + "\ny");
    // The tab width comes first so that the layout below breaks rows with it; at 32 columns a
    // single tab already passes the wrap column.
    doc.SetTabWidth(32);
    doc.Relayout(0, 16);
    ASSERT_EQ(doc.GetLine(1)->rows, 65001);
    const int offset = GetParam().offset;
    TxDisplayPos disp;
    int kept = -1;
    ASSERT_NE(doc.FileToDisplayPos({1, offset}, &disp, &kept), nullptr);
    EXPECT_EQ(kept, offset);
    EXPECT_EQ(disp.row, 1 + offset);
    EXPECT_EQ(disp.column, 0);
    TxFilePos back;
    int column = -1;
    ASSERT_NE(doc.DisplayToFilePos(TxDisplayPos{1 + offset, 7}, &back, &column), nullptr);
    EXPECT_EQ(back, (TxFilePos{1, offset}));
    EXPECT_EQ(column, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongLinePositionTest, ::testing::Values(
    LongLineCase{"Start", 0}, LongLineCase{"Middle", 32500}, LongLineCase{"ThreeQuarters", 48750},
    LongLineCase{"LastTab", 64999}, LongLineCase{"LineEnd", 65000}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character start maps to a display position and back, under every flag set.
TEST(PositionTest, RoundTripsForEveryCharacterStart) {
    std::mt19937 random(7);
    // The last piece is a lone lead byte, which can pair with the first byte of whatever follows
    // it. Character starts are therefore taken from the line itself and not from the pieces.
    const char* pieces[] = {"a", "word", " ", "\t", "漢", "。", "「", "(", "ー", "ｱ", "\x82"};
    for (int flags = 0; flags < 16; ++flags) {
        TxEditorDoc doc;
        std::string text;
        for (int line = 0; line < 12; ++line) {
            for (int n = random() % 40; n > 0; --n) text += pieces[random() % 11];
            text += "\n";
        }
        Load(doc, text);
        doc.SetTabWidth(2 + random() % 12);
        doc.Relayout(flags, 10 + random() % 20);
        int rows = 0;
        for (int index = 0; index < doc.LineCount(); ++index) {
            TxTextLine* line = doc.GetLine(index);
            ASSERT_GE(line->rows, 1);
            rows += line->rows;
            // The line's length is visited as well, as the place of the line-end mark.
            // NextCharOffset is not asked for a step from there; adding one ends the loop.
            for (int offset = 0; offset <= line->length; offset = offset < line->length ? line->NextCharOffset(offset) : offset + 1) {
                TxDisplayPos disp;
                ASSERT_NE(doc.FileToDisplayPos({index, offset}, &disp), nullptr);
                TxFilePos back;
                int column = -1;
                ASSERT_NE(doc.DisplayToFilePos(disp, &back, &column), nullptr);
                ASSERT_EQ(back, (TxFilePos{index, offset})) << "flags " << flags;
                // A character start needs no snapping, so the column must come back unchanged.
                ASSERT_EQ(column, disp.column);
            }
        }
        EXPECT_EQ(rows, doc.RowCount());
    }
}

}  // namespace
