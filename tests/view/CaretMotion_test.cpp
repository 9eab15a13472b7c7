// Cursor-movement targets over a real document: characters, words, smart Home, ends, rows with
// the goal column, pages and the text ends, unwrapped and wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocTestUtil.h"
#include "settings/OptionVariables.h"
#include "view/CaretMotion.h"

namespace {

// Places a caret in a loaded document, asks the planner for a motion and compares the target,
// written as text, with a table. PlanMotion answers in file positions; the rectangle test uses
// PlanFreeMotion, which answers in display rows and columns. At builds the state to start from:
// the caret with its display position, an empty selection there, a goal column that is the caret's
// own when goal is negative, and a window of 30 full rows from row 0. It reads the document, so
// the text must be loaded first, and tests overwrite the selection or top row afterwards.
TxMotionState At(TxEditorDoc& doc, TxFilePos caret, int goal = -1) {
    TxMotionState s;
    s.caret = caret;
    doc.FileToDisplayPos(caret, &s.caretDisplay);
    s.selectionStart = s.selectionEnd = caret;
    s.goalColumn = goal < 0 ? s.caretDisplay.column : goal;
    s.topRow = 0;
    s.fullRows = 30;
    return s;
}

// Gives "line:offset" with the offset in bytes, or "-" when the planner reports no move. A move to
// the place where the caret already stands therefore still reads as a position, which the
// selection tests rely on.
std::string Where(const TxMotionResult& r) {
    if (!r.moves) return "-";
    return std::to_string(r.target.line) + ":" + std::to_string(r.target.offset);
}

TEST(CaretMotion, StreamTargetsInAnUnwrappedDocument) {
    TxEditorDoc doc;
    // Six lines, 0 to 5, with an empty one, one of five double-byte characters (10 bytes) and one
    // of tabs alone. All of them fit in the 30-row window, so a page in either direction runs into
    // an end of the text.
    doctest_util::Load(doc, "    abc def\r\nxy\r\n\r\nあいうえお\r\n\t\t\r\nend");
    struct Case {
        const char* name;
        TxMotion motion;
        TxFilePos caret;
        // The column that vertical motions aim for; -1 takes the caret's own. With goal 5 on the
        // wide line the target is offset 4, because column 5 is the second half of the character
        // that starts at column 4.
        int goal;
        std::string want;
        // Compared only when the caret moves, so its value has no effect in the rows that want
        // "-". Row steps leave the goal alone, which lets a caret pass a short line and return to
        // its old column.
        bool updatesGoal;
        TxMotionOptions options;
    } cases[] = {
        {"left across a line start", TxMotion::kCharLeft, {1, 0}, -1, "0:11", true, {}},
        {"left at the text start", TxMotion::kCharLeft, {0, 0}, -1, "-", true, {}},
        {"left stays in the line", TxMotion::kCharLeft, {1, 0}, -1, "-", true, {true, false, false}},
        {"right over a wide char", TxMotion::kCharRight, {3, 2}, -1, "3:4", true, {}},
        {"right across a line end", TxMotion::kCharRight, {1, 2}, -1, "2:0", true, {}},
        {"right at the text end", TxMotion::kCharRight, {5, 3}, -1, "-", true, {}},
        {"smart home to the text", TxMotion::kLineStart, {0, 9}, -1, "0:4", true, {}},
        {"second home to byte 0", TxMotion::kLineStart, {0, 4}, -1, "0:0", true, {}},
        {"home to column 1", TxMotion::kLineStart, {0, 9}, -1, "0:0", true, {false, true, false}},
        {"home on an all-blank line", TxMotion::kLineStart, {4, 2}, -1, "4:0", true, {}},
        {"row start is the line start unwrapped", TxMotion::kRowStart, {0, 9}, -1, "0:4", true, {}},
        {"line end", TxMotion::kLineEnd, {3, 0}, -1, "3:10", true, {}},
        {"display row end", TxMotion::kDisplayRowEnd, {0, 1}, -1, "0:11", true, {}},
        {"up keeps the goal column on a short line", TxMotion::kRowUp, {1, 0}, 9, "0:9", false, {}},
        {"down to a short line clamps", TxMotion::kRowDown, {0, 9}, 9, "1:2", false, {}},
        {"down into wide chars by columns", TxMotion::kRowDown, {2, 0}, 5, "3:4", false, {}},
        {"up on row 0", TxMotion::kRowUp, {0, 3}, -1, "-", false, {}},
        {"down on the last row", TxMotion::kRowDown, {5, 1}, -1, "-", false, {}},
        {"text start", TxMotion::kTextStart, {3, 4}, -1, "0:0", true, {}},
        {"text end", TxMotion::kTextEnd, {0, 0}, -1, "5:3", true, {}},
        {"page up near the top goes to the text start", TxMotion::kPageUp, {3, 4}, -1, "0:0", true, {}},
        {"page down near the end goes to the text end", TxMotion::kPageDown, {1, 1}, -1, "5:3", true, {}},
        {"word right", TxMotion::kWordRight, {0, 4}, -1, "0:8", true, {}},
        {"word left", TxMotion::kWordLeft, {0, 10}, -1, "0:8", true, {}},
    };
    for (const Case& c : cases) {
        // The false asks for a plain motion, one that does not extend a selection.
        TxMotionResult r = PlanMotion(doc, c.motion, At(doc, c.caret, c.goal), false, c.options);
        EXPECT_EQ(Where(r), c.want) << c.name;
        if (r.moves) {
            EXPECT_EQ(r.updateGoal, c.updatesGoal) << c.name;
        }
    }
}

// The selection covers 1 to 4 with the caret at 4. A plain step goes to the selection's edge on
// that side, 4 or 1, while an extending step counts from the caret and gives 5 or 3.
TEST(CaretMotion, ACharacterStepWithASelectionCollapsesUnlessExtending) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "abcdef");
    TxMotionState s = At(doc, {0, 4});
    // At makes an empty selection at the caret, so both ends are set by hand here.
    s.selectionStart = {0, 1};
    s.selectionEnd = {0, 4};
    EXPECT_EQ(Where(PlanMotion(doc, TxMotion::kCharRight, s, false, {})), "0:4");  // the caret is the end
    EXPECT_EQ(Where(PlanMotion(doc, TxMotion::kCharLeft, s, false, {})), "0:1");
    EXPECT_EQ(Where(PlanMotion(doc, TxMotion::kCharRight, s, true, {})), "0:5");
    EXPECT_EQ(Where(PlanMotion(doc, TxMotion::kCharLeft, s, true, {})), "0:3");
}

// From a selection whose caret cannot go further, a motion that does not extend still places the
// caret where it is, which ends the selection; an extending one leaves everything as it is.
TEST(CaretMotion, AMotionThatCannotMoveStillEndsTheSelection) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "abc def\r\nlast line");
    // The first and last positions of the text; "last line" has nine bytes, hence offset 9.
    const TxFilePos start{0, 0}, end{1, 9};
    struct Case {
        const char* name;
        TxMotion motion;
        bool atEnd;  // the caret at the text end, the origin at its start; else the other way round
    } cases[] = {
        {"right", TxMotion::kCharRight, true},
        {"word right", TxMotion::kWordRight, true},
        {"boundary right", TxMotion::kBoundaryRight, true},
        {"row end", TxMotion::kRowEnd, true},
        {"line end", TxMotion::kLineEnd, true},
        {"display row end", TxMotion::kDisplayRowEnd, true},
        {"down on the last row", TxMotion::kRowDown, true},
        {"page down", TxMotion::kPageDown, true},
        {"half page down", TxMotion::kHalfPageDown, true},
        {"text end", TxMotion::kTextEnd, true},
        {"left", TxMotion::kCharLeft, false},
        {"word left", TxMotion::kWordLeft, false},
        {"boundary left", TxMotion::kBoundaryLeft, false},
        {"row start", TxMotion::kRowStart, false},
        {"line start", TxMotion::kLineStart, false},
        {"display row start", TxMotion::kDisplayRowStart, false},
        {"up on the first row", TxMotion::kRowUp, false},
        {"page up", TxMotion::kPageUp, false},
        {"half page up", TxMotion::kHalfPageUp, false},
        {"text start", TxMotion::kTextStart, false},
    };
    for (const Case& c : cases) {
        // The caret stands at the end that the motion heads for, so there is nowhere further to
        // go, and the selection spans the whole text in either case.
        TxMotionState s = At(doc, c.atEnd ? end : start);
        s.selectionStart = start;
        s.selectionEnd = end;
        const std::string caret = c.atEnd ? "1:9" : "0:0";
        // Compares a position and not "-": the result must count as a move, though its target is
        // the caret's own place.
        EXPECT_EQ(Where(PlanMotion(doc, c.motion, s, false, {})), caret) << c.name;
        EXPECT_EQ(Where(PlanMotion(doc, c.motion, s, true, {})), "-") << c.name << " extending";
    }
}

TEST(CaretMotion, PagesScrollTheWindowFirstWhenTheCaretIsVisible) {
    TxEditorDoc doc;
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    doctest_util::Load(doc, text);
    struct Case {
        const char* name;
        TxMotion motion;
        int caretLine;
        int top;
        std::string want;
        // The top row the planner asks for, or -1 when it asks for no scrolling. A caret on row 40
        // is visible with top 35 (rows 35 to 64), so a page down moves both by 30, to 70 and 65.
        // With top 0 the window ends at row 29, and only the caret moves. Page up from top 20
        // would give -10 and stops at 0.
        int scrollTop;
    } cases[] = {
        {"page down from a visible caret", TxMotion::kPageDown, 40, 35, "70:2", 65},
        {"page up from a visible caret", TxMotion::kPageUp, 40, 35, "10:2", 5},
        {"page up with the window near the top", TxMotion::kPageUp, 32, 20, "2:2", 0},
        {"page down with the caret out of view", TxMotion::kPageDown, 40, 0, "70:2", -1},
        {"half page down", TxMotion::kHalfPageDown, 40, 35, "55:2", 50},
        {"half page up", TxMotion::kHalfPageUp, 40, 35, "25:2", 20},
        {"page down reaching the end", TxMotion::kPageDown, 71, 60, "100:0", -1},
        {"page up on row 30 goes to row 0 at the goal", TxMotion::kPageUp, 30, 20, "0:2", 0},
    };
    // The limits lie one row apart: from row 30 a page up reaches row 0 exactly and keeps column
    // 2, while from row 71 a page down would need row 101 and goes to the text end.
    for (const Case& c : cases) {
        TxMotionState s = At(doc, {c.caretLine, 2});
        // Replaces the top row 0 that At sets, since visibility depends on it.
        s.topRow = c.top;
        TxMotionResult r = PlanMotion(doc, c.motion, s, false, {});
        EXPECT_EQ(Where(r), c.want) << c.name;
        EXPECT_EQ(r.scrollTop, c.scrollTop) << c.name;
    }
}

TEST(CaretMotion, WrappedRowsUseDisplayRows) {
    // The wrap mode is a global shared with the other tests, so its value is kept here and put
    // back at the end.
    const int savedMode = g_optWrapMode;
    g_optWrapMode = 1;
    TxEditorDoc doc;
    doctest_util::Load(doc, "  0123456789abcdefghij\r\nxy");
    doc.OnFirstUpdate();
    doc.OnViewWidthChanged(14, true);  // wrap at 10 columns: word wrap breaks after the blanks, at 2, 12, 22
    // The first line gives rows starting at offsets 0, 2 and 12, and "xy" is the fourth. The cases
    // below are worked out from these breaks, so the test stops here if they differ.
    ASSERT_EQ(doc.RowCount(), 4);
    TxMotionOptions rows;
    // Makes the row start motion go by display rows: from offset 15 it goes to 12, the start of
    // that row, where counting by lines gives 2, the first text of the whole line.
    rows.numberDisplayRows = true;
    // The end of the middle row is 11 and not 12, because offset 12 already belongs to the next
    // row. Going down from offset 3, column 1 of its row, leads to column 1 of the row that starts
    // at 12, offset 13.
    struct Case {
        const char* name;
        TxMotion motion;
        TxFilePos caret;
        TxMotionOptions options;
        std::string want;
    } cases[] = {
        {"row start of the third row", TxMotion::kDisplayRowStart, {0, 15}, {}, "0:12"},
        {"row start counted by rows", TxMotion::kRowStart, {0, 15}, rows, "0:12"},
        {"row start counted by lines is the smart line start", TxMotion::kRowStart, {0, 15}, {}, "0:2"},
        {"an all-blank row starts at its first byte", TxMotion::kDisplayRowStart, {0, 1}, {}, "0:0"},
        {"end of a middle row stays on it", TxMotion::kDisplayRowEnd, {0, 3}, {}, "0:11"},
        {"line end across rows", TxMotion::kLineEnd, {0, 3}, {}, "0:22"},
        {"down one display row keeps the column", TxMotion::kRowDown, {0, 3}, {}, "0:13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Where(PlanMotion(doc, c.motion, At(doc, c.caret), false, c.options)), c.want) << c.name;
    }
    g_optWrapMode = savedMode;
}

TEST(CaretMotion, SmartStartAndSteps) {
    // The arguments are the text, its length, the caret's offset and whether to go straight to
    // byte 0. From 7 the result is 4, the first non-blank; from 4 itself it is 0, so a repeated
    // Home switches between the two. A text of blanks alone gives 0.
    EXPECT_EQ(SmartStartOffset("    abc", 7, 7, false), 4);
    EXPECT_EQ(SmartStartOffset("    abc", 7, 4, false), 0);
    EXPECT_EQ(SmartStartOffset("    abc", 7, 7, true), 0);
    EXPECT_EQ(SmartStartOffset("\t x", 3, 0, false), 2);
    EXPECT_EQ(SmartStartOffset("abc", 3, 2, false), 0);
    EXPECT_EQ(SmartStartOffset("   ", 3, 2, false), 0);
    // The flag asks for half a page. The result is at least 1, so a window of one row or none
    // still gives a step.
    EXPECT_EQ(PageRows(30, false), 30);
    EXPECT_EQ(PageRows(30, true), 15);
    EXPECT_EQ(PageRows(1, true), 1);
    EXPECT_EQ(PageRows(0, false), 1);
}

// A rectangle's caret moved by extending motions: display space, rows kept by the steps along them.
TEST(CaretMotion, AnExtendedRectangleMovesInDisplaySpace) {
    TxEditorDoc doc;
    // The last line is two double-byte characters, a blank and x, so it is six columns wide and
    // the text ends at 2:6.
    doctest_util::Load(doc, "abcdefgh\r\nab\r\n\x82\xA0\x82\xA2 x");
    struct Case {
        const char* name;
        // A display position that may lie beyond the text of its row, such as column 7 on the
        // two-column row 1. A step right goes on through that empty space by columns, while a word
        // step left returns to the text's end at column 2.
        TxDisplayPos from;
        std::vector<TxMotion> motions;
        std::string want;  // the display position after each motion, "-" where it does not move
    } cases[] = {
        {"right goes on past a short line", {0, 3},
         {TxMotion::kRowDown, TxMotion::kCharRight, TxMotion::kCharRight, TxMotion::kCharRight, TxMotion::kRowDown},
         "1:3 1:4 1:5 1:6 2:6"},
        {"left comes back a column at a time, then by characters", {1, 4},
         {TxMotion::kCharLeft, TxMotion::kCharLeft, TxMotion::kCharLeft, TxMotion::kCharLeft, TxMotion::kCharLeft},
         "1:3 1:2 1:1 1:0 -"},
        {"a wide character is two columns", {2, 0}, {TxMotion::kCharRight, TxMotion::kCharRight, TxMotion::kCharLeft},
         "2:2 2:4 2:2"},
        {"a word step left past the text stops at its end", {1, 7}, {TxMotion::kWordLeft, TxMotion::kWordLeft}, "1:2 1:0"},
        {"a word step right stays on the row", {0, 0}, {TxMotion::kWordRight, TxMotion::kWordRight}, "0:8 0:9"},
        {"a word step left at a row start stays", {1, 0}, {TxMotion::kWordLeft}, "-"},
        {"up on the first row", {0, 5}, {TxMotion::kRowUp}, "-"},
        {"a page down stops on the last row", {0, 7}, {TxMotion::kPageDown}, "2:7"},
        {"the text end", {0, 1}, {TxMotion::kTextEnd, TxMotion::kTextStart}, "2:6 0:0"},
    };
    for (const Case& c : cases) {
        // Built by hand and not with At, which starts from a file position and so could not
        // express a column past the end of a line. Here the display position leads and the file
        // position is derived from it.
        TxMotionState s;
        s.caretDisplay = c.from;
        doc.DisplayToFilePos(c.from, &s.caret);
        s.selectionStart = s.selectionEnd = s.caret;
        s.fullRows = 30;
        std::string got;
        // The motions of a case form a chain, each starting where the one before ended; one that
        // does not move adds "-" and leaves the position for the next.
        for (TxMotion motion : c.motions) {
            const TxFreeMotionResult r = PlanFreeMotion(doc, motion, s, {});
            if (!got.empty()) got += ' ';
            got += r.moves ? std::to_string(r.target.row) + ":" + std::to_string(r.target.column) : "-";
            if (r.moves) s.caretDisplay = r.target;
            doc.DisplayToFilePos(s.caretDisplay, &s.caret);  // the view keeps the caret's file position snapped
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
}

}  // namespace
