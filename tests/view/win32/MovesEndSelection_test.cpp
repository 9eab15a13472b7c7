// Every cursor move that does not extend ends the selection, also where the caret cannot go any
// further, so that the next typed key is inserted and replaces nothing: the movement keys and the
// menu's movement commands from selections made by keys and by "select all", in a real frame.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"

namespace {

class MovesEndSelection : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optLockSelectionMode = 0;
        g_optHalfPageKeys = 0;
        g_optHomeToColumn1 = 0;
        g_optCaretStaysInLine = 0;
        g_optNumberDisplayRows = 0;
        g_optInsertMode = 0;
        g_insertState = 1;
        g_optBeepMode = 0;
    }
};

const char kText[] = "abc def\r\nlast line";

// How the selection is made before the move.
enum class From {
    kAll,          // "select all": the caret at the text end
    kAllBackward,  // Ctrl+Shift+Home from the text end: the caret at the text start
    kShiftEnd,     // Shift+End from the start of the last line
    kShiftHome,    // Shift+Home from the end of the first line
    kRectangle,    // a rectangle over two columns of both lines, its caret at the bottom right
};

struct MoveCase {
    const char* name;
    From from;
    UINT key;       // 0: the command instead
    bool ctrl;
    UINT command;
    TxFilePos caret;
};

const MoveCase kCases[] = {
    {"AllThenRight", From::kAll, VK_RIGHT, false, 0, {1, 9}},
    {"AllThenEnd", From::kAll, VK_END, false, 0, {1, 9}},
    {"AllThenCtrlEnd", From::kAll, VK_END, true, 0, {1, 9}},
    {"AllThenDownOnTheLastLine", From::kAll, VK_DOWN, false, 0, {1, 9}},
    {"AllThenPageDown", From::kAll, VK_NEXT, false, 0, {1, 9}},
    {"AllThenCtrlRight", From::kAll, VK_RIGHT, true, 0, {1, 9}},
    {"AllThenLineEnd", From::kAll, 0, false, 35370, {1, 9}},
    {"AllThenDisplayRowEnd", From::kAll, 0, false, 35372, {1, 9}},
    {"AllThenHalfPageDown", From::kAll, 0, false, 35317, {1, 9}},
    {"AllThenRightWordBoundary", From::kAll, 0, false, 35452, {1, 9}},
    {"AllThenLeftGoesToTheStart", From::kAll, VK_LEFT, false, 0, {0, 0}},
    {"BackwardThenLeft", From::kAllBackward, VK_LEFT, false, 0, {0, 0}},
    {"BackwardThenHome", From::kAllBackward, VK_HOME, false, 0, {0, 0}},
    {"BackwardThenCtrlHome", From::kAllBackward, VK_HOME, true, 0, {0, 0}},
    {"BackwardThenUpOnTheFirstLine", From::kAllBackward, VK_UP, false, 0, {0, 0}},
    {"BackwardThenPageUp", From::kAllBackward, VK_PRIOR, false, 0, {0, 0}},
    {"BackwardThenCtrlLeft", From::kAllBackward, VK_LEFT, true, 0, {0, 0}},
    {"BackwardThenLineStart", From::kAllBackward, 0, false, 35366, {0, 0}},
    {"BackwardThenDisplayRowStart", From::kAllBackward, 0, false, 35368, {0, 0}},
    {"BackwardThenHalfPageUp", From::kAllBackward, 0, false, 35315, {0, 0}},
    {"BackwardThenLeftWordBoundary", From::kAllBackward, 0, false, 35450, {0, 0}},
    {"BackwardThenRightGoesToTheEnd", From::kAllBackward, VK_RIGHT, false, 0, {1, 9}},
    {"ShiftEndThenEnd", From::kShiftEnd, VK_END, false, 0, {1, 9}},
    {"ShiftHomeThenHome", From::kShiftHome, VK_HOME, false, 0, {0, 0}},
    {"RectangleThenRight", From::kRectangle, VK_RIGHT, false, 0, {1, 2}},
    {"RectangleThenEnd", From::kRectangle, VK_END, false, 0, {1, 9}},
};

TEST_F(MovesEndSelection, EveryMoveEndsTheSelectionAndTheNextKeyIsInserted) {
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        View()->SetSelectionMode(SELECTION_STREAM, false);
        Load(kText);
        switch (c.from) {
        case From::kAll:
            Command(ID_EDIT_SELECT_ALL);
            break;
        case From::kAllBackward:
            Caret(1, 9);
            Key(VK_HOME, true, true);
            break;
        case From::kShiftEnd:
            Caret(1, 0);
            Key(VK_END, false, true);
            break;
        case From::kShiftHome:
            Caret(0, 7);
            Key(VK_HOME, false, true);
            break;
        case From::kRectangle:
            Caret(0, 0);
            Command(ID_SELECT_RECTANGLE_MODE);
            Key(VK_DOWN, false, true);
            Key(VK_RIGHT, false, true);
            Key(VK_RIGHT, false, true);
            break;
        }
        ASSERT_FALSE(SelectedText().empty()) << "a selection to start from";
        if (c.key) Key(c.key, c.ctrl, false);
        else Command(c.command);
        EXPECT_EQ(View()->SelectionModeValue(), SELECTION_STREAM);
        EXPECT_EQ(View()->CaretPos(), c.caret);
        EXPECT_EQ(View()->SelOriginPos(), c.caret);
        Type("x");
        std::string expected = c.caret.line == 0 ? "abc def" : "last line";
        expected.insert(static_cast<std::size_t>(c.caret.offset), "x");
        EXPECT_EQ(Doc()->Bytes(), c.caret.line == 0 ? expected + "\r\nlast line" : "abc def\r\n" + expected);
    }
}

// With the selection lock on, a plain move extends: where the caret cannot go further the
// selection stays as it is.
TEST_F(MovesEndSelection, AMoveUnderTheSelectionLockKeepsTheSelection) {
    g_optLockSelectionMode = 1;
    Load(kText);
    Caret(1, 0);
    Command(ID_SELECT_STREAM_MODE);
    Key(VK_END);
    Key(VK_END);
    EXPECT_EQ(rig().Selection(), std::make_pair(TxFilePos{1, 0}, TxFilePos{1, 9}));
    Command(35463);  // cancel the selection, and the lock with it
}

}  // namespace
