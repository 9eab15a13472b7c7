// Keys, typed characters, the keyboard macro, the scroll bars and the command enabling of the
// editor view in a real frame: key messages with the modifiers in the thread's key state, WM_CHAR
// bytes (and a posted wide character the system splits for the ANSI window), the program's menu
// and tool bar updated as the frame does it, and the status panes the view fills.
#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "framework/CmdUI.h"
#include "framework/ToolBar.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "view/KeyMacro.h"
#include "view/win32/TxEditorView.h"

namespace {

// One frame for the whole suite; each test loads its own text.
class ViewInput : public editor_rig::SharedRigTest {
protected:
    // The frame and the option globals outlive a test, and tests below change both:
    // TypedCharacters leaves the options of its last row set, for example. Every option the
    // expected positions and bytes depend on is therefore put back here, after the base class has
    // made its own preparations.
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optShowRuler = 0;
        g_optLineNumberMode = 0;
        g_optInsertMode = 0;
        g_insertState = 1;
        g_optOverwriteKeepsColumns = 0;
        g_optTabInsertsSpaces = 0;
        g_optHalfPageKeys = 0;
        g_optLockSelectionMode = 0;
        g_optNumberDisplayRows = 0;
        g_optHomeToColumn1 = 0;
        g_optCaretStaysInLine = 0;
        g_optKeepCaretInWindow = 0;
        g_optScrollKeepsCaretRow = 0;
        g_optIgnoreEmptyCopy = 0;
        g_optCutLineWithoutSelection = 0;
        g_optBeepMode = 0;
    }
};

std::string Lines(int n) {
    std::string text = "alpha beta gamma\r\n    indented\r\nab\r\nthe quick brown fox";
    for (int i = 4; i < n; ++i) text += "\r\nrow " + std::to_string(i);
    return text;
}

// Positions are a zero-based line and a byte offset. A plain move brings the origin along, so
// origin equals caret; a move with Shift leaves the origin at from.
struct KeyCase {
    const char* name;
    TxFilePos from;
    UINT key;
    bool ctrl;
    bool shift;
    TxFilePos caret;
    TxFilePos origin;
};

const KeyCase kKeyCases[] = {
    {"Right", {0, 0}, VK_RIGHT, false, false, {0, 1}, {0, 1}},
    {"ShiftRightExtends", {0, 0}, VK_RIGHT, false, true, {0, 1}, {0, 0}},
    {"CtrlRightIsAWord", {0, 0}, VK_RIGHT, true, false, {0, 6}, {0, 6}},
    {"CtrlShiftRightExtendsAWord", {0, 0}, VK_RIGHT, true, true, {0, 6}, {0, 0}},
    {"LeftAcrossALineStart", {1, 0}, VK_LEFT, false, false, {0, 16}, {0, 16}},
    {"CtrlLeftIsAWord", {0, 8}, VK_LEFT, true, false, {0, 6}, {0, 6}},
    {"SmartHomeToTheText", {1, 10}, VK_HOME, false, false, {1, 4}, {1, 4}},
    {"SecondHomeToByteZero", {1, 4}, VK_HOME, false, false, {1, 0}, {1, 0}},
    {"ShiftHomeExtends", {1, 10}, VK_HOME, false, true, {1, 4}, {1, 10}},
    {"End", {3, 2}, VK_END, false, false, {3, 19}, {3, 19}},
    {"CtrlHomeIsTheTextStart", {3, 5}, VK_HOME, true, false, {0, 0}, {0, 0}},
    {"CtrlShiftEndExtendsToTheTextEnd", {99, 1}, VK_END, true, true, {99, 6}, {99, 1}},
    {"DownKeepsTheColumn", {0, 10}, VK_DOWN, false, false, {1, 10}, {1, 10}},
    {"DownClampsOnAShortLine", {1, 10}, VK_DOWN, false, false, {2, 2}, {2, 2}},
    {"ShiftUpExtends", {2, 1}, VK_UP, false, true, {1, 1}, {2, 1}},
    {"UpOnTheFirstRowStays", {0, 3}, VK_UP, false, false, {0, 3}, {0, 3}},
    {"CtrlDownScrollsAndKeepsTheCaret", {5, 2}, VK_DOWN, true, false, {5, 2}, {5, 2}},
    {"PageUpNearTheStartGoesToTheTextStart", {10, 3}, VK_PRIOR, false, false, {0, 0}, {0, 0}},
};

TEST_F(ViewInput, NavigationKeysMoveAndExtend) {
    Load(Lines(100));
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Placing the caret anew for each case keeps a failed move from shifting the start of the
        // next one.
        Caret(c.from.line, c.from.offset);
        Key(c.key, c.ctrl, c.shift);
        EXPECT_EQ(View()->CaretPos(), c.caret);
        EXPECT_EQ(View()->SelOriginPos(), c.origin);
    }
}

TEST_F(ViewInput, TheGoalColumnSurvivesShortLines) {
    Load(Lines(100));
    Caret(0, 12);
    for (TxFilePos want : {TxFilePos{1, 12}, TxFilePos{2, 2}, TxFilePos{3, 12}}) {
        Key(VK_DOWN);
        EXPECT_EQ(View()->CaretPos(), want);
    }
}

// A move whose target is where the caret is already still takes the caret's column as the
// goal, and a new document starts at column 0: no Down goes to a column left from before.
TEST_F(ViewInput, TheGoalColumnIsTheCaretsAfterAMoveThatStaysAndInANewDocument) {
    // The empty middle line forces the caret to offset 0 while the goal stays 12. Home then has
    // nowhere to go, yet it must set the goal to 0; otherwise the second Down would land on {2,
    // 12}.
    const std::string text = "abcdefghijklmnop\r\n\r\nabcdefghijklmnop";
    Load(text);
    Caret(0, 12);
    Key(VK_DOWN);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    Key(VK_HOME);
    Key(VK_DOWN);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{2, 0})) << "Home on the caret's own place";

    // The same check through Ctrl+Home: Up from {1, 12} already ends at {0, 0}, the text start,
    // with 12 still as the goal.
    Load("\r\nabcdefghijklmnop");
    Caret(1, 12);
    Key(VK_UP);
    Key(VK_HOME, true);
    Key(VK_DOWN);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0})) << "Ctrl+Home on the text start";

    // Leaves 12 as the goal just before the load. The first Down would reach offset 0 of the empty
    // line with any goal, so it takes the second Down to tell a leftover goal from a fresh one.
    Caret(0, 0);
    Caret(1, 12);
    Load(text);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{2, 0})) << "a new document";
}

TEST_F(ViewInput, PageKeysAndWindowRowsInOneAndTwoPanes) {
    Load(Lines(300));
    TxEditorView* view = View();
    // The expectations are built from the measured row count, as the window's height and font
    // decide it. The lines are short enough that a line and a display row have the same number.
    const int rows = view->FullRows();
    Caret(0, 2);
    Key(VK_NEXT);
    EXPECT_EQ(view->CaretPos().line, rows);
    EXPECT_EQ(view->TopRow(), rows);
    Command(ID_MOVE_WINDOW_BOTTOM);
    EXPECT_EQ(view->CaretPos(), (TxFilePos{rows + rows - 1, 0}));
    Command(ID_MOVE_WINDOW_MIDDLE);
    EXPECT_EQ(view->CaretPos(), (TxFilePos{rows + rows / 2, 0}));
    Command(ID_MOVE_WINDOW_TOP);
    EXPECT_EQ(view->CaretPos(), (TxFilePos{rows, 0}));

    // Two panes: a page in the lower pane moves its own rows only; a horizontal scroll command
    // takes the other pane of the column along.
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    TxEditorView* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    Frame()->SetActiveView(lower);
    ::SetFocus(lower->m_hWnd);
    Pump();
    // Read after the split, so the comparison below sees only what the page key does to the upper
    // pane.
    const int upperTop = view->TopRow();
    // Starting the lower pane at the text start makes the caret line after one page equal to that
    // pane's own row count, which is not the count taken before the split.
    lower->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 0});
    lower->ScrollTo(0, 0);
    Key(VK_NEXT);
    EXPECT_EQ(lower->CaretPos().line, lower->FullRows());
    EXPECT_EQ(view->TopRow(), upperTop);
    // The line of 300 characters makes the text wide enough to scroll sideways. The lower pane is
    // then activated and focused again, so that the command goes to it.
    Load(std::string(300, 'x') + "\r\n" + Lines(10));
    Frame()->SetActiveView(lower);
    ::SetFocus(lower->m_hWnd);
    Command(ID_SCROLL_RIGHT);
    EXPECT_GT(lower->LeftColumn(), 0);
    EXPECT_EQ(view->LeftColumn(), lower->LeftColumn());
}

// One row types a byte string at a caret position under the given options and compares the whole
// document afterwards.
struct TypingCase {
    const char* name;
    std::string text;
    TxFilePos caret;
    // In these rows 1 inserts and 2 overwrites, the latter although SetUp leaves g_insertState at
    // 1. With the 0 from SetUp, g_insertState decides, as the mode pane test shows.
    int insertMode;  // g_optInsertMode
    bool keepColumns;
    bool spacesForTab;
    std::string typed;
    std::string want;
};

// The bytes are Shift_JIS: 0x82 is a lead byte that waits for its trail, while 0xB1 stands alone.
// A tab at column 1 runs to the stop at column 8, hence seven spaces. Overwriting a two-column
// pair with "a" while keeping columns adds one space, so "z" stays at column 2; a tab is left in
// place since it still ends at column 8. The literal after \x1B is split because "a" would
// otherwise be read as another hex digit.
const TypingCase kTypingCases[] = {
    {"APairIsOneCharacter", "xy", {0, 1}, 1, false, false, "\x82\xA0", "x\x82\xA0y"},
    {"AnInvalidTrailDropsTheLead", "", {0, 0}, 1, false, false, "\x82 z", " z"},
    {"AControlCharacterEndsTheLead", "", {0, 0}, 1, false, false, "\x82\x1B" "a", "a"},
    {"HalfWidthKanaIsOneByte", "", {0, 0}, 1, false, false, "\xB1", "\xB1"},
    {"TabInsertsATab", "ab", {0, 1}, 1, false, false, "\t", "a\tb"},
    {"TabInsertsSpacesToTheStop", "ab", {0, 1}, 1, false, true, "\t", "a       b"},
    {"OverwriteReplacesCharacters", "xyz", {0, 0}, 2, false, false, "ab", "abz"},
    {"OverwriteAtTheLineEndInserts", "xy\r\nz", {0, 2}, 2, false, false, "ab", "xyab\r\nz"},
    {"OverwriteOverAPairReplacesIt", "\x82\xA0z", {0, 0}, 2, false, false, "a", "az"},
    {"KeepingColumnsPadsAHalfPair", "\x82\xA0z", {0, 0}, 2, true, false, "a", "a z"},
    {"KeepingColumnsLeavesAFarTab", "\tz", {0, 0}, 2, true, false, "a", "a\tz"},
    {"EnterUsesTheLineEndOfTheDocument", "ab", {0, 1}, 1, false, false, "\r", "a\r\nb"},
};

TEST_F(ViewInput, TypedCharacters) {
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        // All three options are written for each row, so no row inherits a setting from the one
        // before.
        g_optInsertMode = c.insertMode;
        g_optOverwriteKeepsColumns = c.keepColumns ? 1 : 0;
        g_optTabInsertsSpaces = c.spacesForTab ? 1 : 0;
        Caret(c.caret.line, c.caret.offset);
        Type(c.typed);
        EXPECT_EQ(Doc()->Bytes(), c.want);
    }
}

TEST_F(ViewInput, EnterInALineFeedDocumentInsertsALineFeed) {
    Load("ab");
    // "ab" has no line end of its own, so the mode set here is the only thing that can make Enter
    // insert a lone line feed.
    Doc()->SetLineEndMode(kLineEndLf);
    Caret(0, 1);
    Type("\r");
    EXPECT_EQ(Doc()->Bytes(), "a\nb");
}

TEST_F(ViewInput, AWideCharacterPostedToTheAnsiViewArrivesAsItsPair) {
    Load("");
    ::PostMessageW(View()->m_hWnd, WM_CHAR, 0x3042, 1);
    ::PostMessageW(View()->m_hWnd, WM_CHAR, L'b', 1);
    // Posted messages wait in the queue until it is pumped. The "b" after the wide character shows
    // that the order is kept and that no lead byte is left pending.
    Pump();
    EXPECT_EQ(Doc()->Bytes(), "\x82\xA0" "b");
}

TEST_F(ViewInput, ShiftTabStepsBackToTheTabStop) {
    Load("abcdefghijk");
    Caret(0, 10);
    // WM_CHAR carries no Shift flag, so the key has to be held in the key state for as long as
    // Type runs; the object must stay in scope until then. From column 10 the stop before the
    // caret is 8, and no byte of the text is removed.
    KeyHeld shift(VK_SHIFT);
    Type("\t");
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 8}));
    EXPECT_EQ(Doc()->Bytes(), "abcdefghijk");
}

TEST_F(ViewInput, EscapeCancelsTheSelectionFirstAndThenTheSearchHighlight) {
    Load("abcabc");
    Doc()->SetHighlightPattern("b", false, search_mode::kPlain, 0);
    // With a selection and a highlight both present, one Escape may undo only the selection. The
    // highlight has to survive it and go with the second, and neither Escape may reach the text.
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 3});
    Type("\x1B");
    EXPECT_FALSE(View()->HasSelection());
    EXPECT_NE(Doc()->HighlightPattern(), nullptr);
    Type("\x1B");
    EXPECT_EQ(Doc()->HighlightPattern(), nullptr);
    EXPECT_EQ(Doc()->Bytes(), "abcabc");
}

TEST_F(ViewInput, TheModePaneFollowsInsertOverwriteAndRectangle) {
    Load("abc");
    EXPECT_EQ(PaneText(ID_INDICATOR_OVR), "挿入");
    g_insertState = 0;
    EXPECT_EQ(PaneText(ID_INDICATOR_OVR), "上書");
    g_insertState = 1;
    // The rectangle text takes the place of the insert text even though g_insertState is 1, so
    // stream mode is restored before the later checks.
    Command(ID_SELECT_RECTANGLE_MODE);
    EXPECT_EQ(PaneText(ID_INDICATOR_OVR), "矩形");
    Command(ID_SELECT_STREAM_MODE);
    Caret(0, 1);
    EXPECT_EQ(PaneText(ID_INDICATOR_POSITION), "1 行 2 列");
    EXPECT_EQ(PaneText(ID_INDICATOR_CHAR_CODE), "62");
}

// Recording through the menu commands, then playback.
TEST_F(ViewInput, AMacroReplaysTypingMovesAndCommandsByteForByte) {
    Load("one\r\ntwo\r\nthree");
    Caret(0, 0);
    EXPECT_EQ(PaneText(ID_INDICATOR_REC), "");
    const int undoAtStart = Doc()->UndoCount();
    Command(ID_MACRO_RECORD);
    EXPECT_EQ(PaneText(ID_INDICATOR_REC), "記録");
    Type("\x82\xA0-");        // a Japanese character and a hyphen
    Key(VK_END);
    Command(ID_MOVE_CHAR_LEFT);
    Type("\r");
    // Counted before the pause, so the undo step of the unrecorded "p" stays out of the number
    // that playback is compared with.
    const int recordedSteps = Doc()->UndoCount() - undoAtStart;
    Command(ID_MACRO_PAUSE);
    EXPECT_EQ(PaneText(ID_INDICATOR_REC), "停止");
    Type("p");                 // not recorded
    Command(ID_MACRO_PAUSE);
    EXPECT_EQ(PaneText(ID_INDICATOR_REC), "記録");
    Key(VK_DOWN);
    Command(ID_MACRO_STOP);
    EXPECT_EQ(PaneText(ID_INDICATOR_REC), "");
    const std::vector<std::uint32_t> events = TheKeyMacro().Events();
    ASSERT_EQ(events.size(), 6u);
    // The pair is one event holding both bytes.
    EXPECT_EQ(macro_event::Kind(events[0]), static_cast<unsigned>(KME_CHAR));
    // The lead byte is in the high half and the trail byte in the low half: 0x82 and 0xA0 give
    // 0x82A0.
    EXPECT_EQ(macro_event::Value(events[0]), 0x82A0u);
    EXPECT_EQ(Doc()->Bytes(), "\x82\xA0-on\r\npe\r\ntwo\r\nthree");

    const int undoBefore = Doc()->UndoCount();
    // Played from {2, 0}, the same events turn "two" into the character, "-tw" and a new line "o".
    // The caret is then at {3, 0}, and the recorded Down takes it to {4, 0}.
    Caret(2, 0);
    Command(ID_MACRO_PLAY);
    EXPECT_EQ(Doc()->Bytes(), "\x82\xA0-on\r\npe\r\n\x82\xA0-tw\r\no\r\nthree");
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{4, 0}));
    // Playback leaves its steps on the undo list as typing them did.
    EXPECT_EQ(Doc()->UndoCount() - undoBefore, recordedSteps);
    EXPECT_EQ(TheKeyMacro().State(), kMacroIdle);
}

// One user action as the macro sees it: typed bytes, a key or a command.
struct MacroStep {
    // The kind decides which fields count: kType reads bytes, kKey reads value as a virtual key
    // together with shift, and kCommand reads value as a command id.
    enum Kind { kType, kKey, kCommand } kind;
    const char* bytes = nullptr;
    UINT value = 0;
    bool shift = false;
};

// The steps run twice in all, once while recording and once in playback, so replayed holds the
// effect of both runs.
struct MacroCase {
    const char* name;
    const char* text;
    TxFilePos origin;  // the selection before recording (origin to caret)
    TxFilePos caret;
    std::vector<MacroStep> steps;
    size_t events;          // each action recorded once
    const char* replayed;   // the text after one playback
};

const MacroCase kMacroCases[] = {
    {"TypingAndBackspaces", "start\r\n", {1, 0}, {1, 0},
     {{MacroStep::kType, "abc"}, {MacroStep::kType, "\b"}, {MacroStep::kType, "\b"}}, 5, "start\r\naa"},
    {"DeleteKey", "XYZ", {0, 0}, {0, 0}, {{MacroStep::kKey, nullptr, VK_DELETE}}, 1, "Z"},
    {"ShiftDeleteKeyIgnoresTheModifier", "XYZ", {0, 0}, {0, 0}, {{MacroStep::kKey, nullptr, VK_DELETE, true}}, 1, "Z"},
    {"TabOverLinesIndents", "a\r\nb\r\nc", {0, 0}, {2, 0}, {{MacroStep::kType, "\t"}}, 1, "\t\ta\r\n\t\tb\r\nc"},
    {"TabInsidesALine", "ab", {0, 1}, {0, 1}, {{MacroStep::kType, "\t"}}, 1, "a\t\tb"},
    {"Enter", "ab", {0, 1}, {0, 1}, {{MacroStep::kType, "\r"}}, 1, "a\r\n\r\nb"},
    {"DoubleByteTypingAndBackspace", "", {0, 0}, {0, 0},
     {{MacroStep::kType, "\x82\xA0\x82\xA2"}, {MacroStep::kType, "\b"}}, 3, "\x82\xA0\x82\xA0"},
    {"CommandsAndKeys", "one two\r\nthree four", {0, 0}, {0, 0},
     {{MacroStep::kCommand, nullptr, ID_EDIT_DELETE_TO_ROW_END}, {MacroStep::kType, "-"},
      {MacroStep::kCommand, nullptr, ID_EDIT_BACKSPACE}, {MacroStep::kKey, nullptr, VK_DOWN},
      {MacroStep::kKey, nullptr, VK_HOME}},
     5, "\r\n"},
};

// Playing a recording gives what doing the same again by hand gives.
TEST_F(ViewInput, EachActionIsRecordedAndReplayedOnce) {
    for (const MacroCase& c : kMacroCases) {
        SCOPED_TRACE(c.name);
        auto run = [](const std::vector<MacroStep>& steps) {
            for (const MacroStep& step : steps) {
                if (step.kind == MacroStep::kType) Type(step.bytes);
                else if (step.kind == MacroStep::kKey) Key(step.value, false, step.shift);
                else Command(step.value);
            }
        };
        // Both routes begin with the same text and selection; without the reload the recorded run
        // would start from the result of the manual one.
        auto start = [&] {
            Load(c.text);
            View()->SetSelection(c.origin, c.caret);
        };
        start();
        run(c.steps);
        run(c.steps);
        const std::string byHand = Doc()->Bytes();

        start();
        Command(ID_MACRO_RECORD);
        run(c.steps);
        Command(ID_MACRO_STOP);
        // The text alone can't show every extra event: a second Home, for instance, changes
        // nothing. The count catches that.
        EXPECT_EQ(TheKeyMacro().Events().size(), c.events);
        Command(ID_MACRO_PLAY);
        EXPECT_EQ(Doc()->Bytes(), byHand);
        // Checked against a fixed text as well, since the manual run and the playback could agree
        // on the same wrong result.
        EXPECT_EQ(Doc()->Bytes(), c.replayed);
    }
}

TEST_F(ViewInput, MacroCommandsEnableByState) {
    Load("abc");
    // Passing through the recording state drops events recorded earlier, which would otherwise
    // leave Play enabled at the first check.
    TheKeyMacro().SetState(kMacroRecording);
    TheKeyMacro().SetState(kMacroIdle);  // an empty recording
    HMENU menu = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(menu, nullptr);
    // Looks for the submenu that holds the id, two levels below the menu bar, and sends the
    // message a menu sends before it opens, so the frame updates the items before their state is
    // read. An item without a submenu gives a null handle and is passed over.
    auto state = [&](UINT id) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            HMENU popup = ::GetSubMenu(menu, i);
            for (int j = 0; popup && j < ::GetMenuItemCount(popup); ++j) {
                HMENU sub = ::GetSubMenu(popup, j);
                if (sub && MenuItemPosition(sub, id) >= 0) {
                    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), j);
                    return ::GetMenuState(sub, id, MF_BYCOMMAND);
                }
            }
        }
        return static_cast<UINT>(-1);
    };
    EXPECT_TRUE(state(ID_MACRO_PLAY) & MF_GRAYED);
    EXPECT_FALSE(state(ID_MACRO_RECORD) & MF_GRAYED);
    EXPECT_FALSE(state(ID_MACRO_RECORD) & MF_CHECKED);
    EXPECT_TRUE(state(ID_MACRO_PAUSE) & MF_GRAYED);
    Command(ID_MACRO_RECORD);
    // Something has to be recorded here, or Play would stay gray after the stop.
    Type("x");
    EXPECT_TRUE(state(ID_MACRO_RECORD) & MF_CHECKED);
    EXPECT_FALSE(state(ID_MACRO_PAUSE) & MF_GRAYED);
    EXPECT_TRUE(state(ID_MACRO_PLAY) & MF_GRAYED);
    Command(ID_MACRO_STOP);
    EXPECT_FALSE(state(ID_MACRO_PLAY) & MF_GRAYED);
    EXPECT_TRUE(state(ID_MACRO_STOP) & MF_GRAYED);
}

// The enabling rules as the frame's menu and tool bar show them.
TEST_F(ViewInput, MenuAndToolBarFollowTheRules) {
    Load("");
    HMENU menu = ::GetMenu(Frame()->m_hWnd);
    HMENU edit = ::GetSubMenu(menu, 1);
    ASSERT_NE(edit, nullptr);
    // The item states are brought up to date when the popup is about to open, so each query sends
    // that message first; the 1 is the popup's position in the menu bar.
    auto grayed = [&](UINT id) {
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
        return (::GetMenuState(edit, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    // The tool bar takes its button states from idle processing and not from a menu message, so
    // one idle pass runs before each query.
    auto button = [&](UINT id) {
        App().OnIdle(0);
        return ::SendMessageA(Frame()->toolBar.m_hWnd, TB_ISBUTTONENABLED, id, 0) != 0;
    };
    EXPECT_TRUE(grayed(ID_EDIT_SELECT_ALL));  // Z: the document is empty
    EXPECT_TRUE(grayed(ID_EDIT_UNDO));        // U
    EXPECT_FALSE(grayed(ID_EDIT_CLEAR));      // E
    Load("abc");
    EXPECT_FALSE(grayed(ID_EDIT_SELECT_ALL));
    Type("x");
    EXPECT_FALSE(grayed(ID_EDIT_UNDO));
    EXPECT_TRUE(button(ID_EDIT_UNDO));
    // Prohibiting edits must disable the commands that change the text, while Find, which only
    // reads it, stays available.
    Doc()->SetEditProhibited(true);
    EXPECT_TRUE(grayed(ID_EDIT_CLEAR));
    EXPECT_FALSE(button(ID_EDIT_CLEAR));
    EXPECT_FALSE(button(ID_EDIT_REPLACE));
    EXPECT_TRUE(button(ID_EDIT_FIND));        // A
    Doc()->SetEditProhibited(false);
    EXPECT_TRUE(button(ID_EDIT_CLEAR));
    // Whether Paste is enabled depends on the clipboard of the whole session, so it is emptied
    // first. Running the test discards whatever was on it.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(button(ID_EDIT_PASTE));      // P: nothing to paste
    // An id of the editor range without a row is disabled.
    bool enabled = true;
    // Records the handler's verdict instead of changing a menu item or button. As enabled starts
    // out true, a handler that never calls Enable fails the check too.
    struct Probe : CCmdUI {
        bool* enabled;
        void Enable(bool on) override { *enabled = on; }
    } probe;
    probe.enabled = &enabled;
    probe.m_nID = 35150;
    View()->OnUpdateEditCommand(&probe);
    EXPECT_FALSE(enabled);
}

TEST_F(ViewInput, ScrollBarLinesWithShiftAndCtrl) {
    Load(Lines(400));
    TxEditorView* view = View();
    // The factors are not simply multiplied: Shift gives 4 rows, Ctrl 2, and both together 6.
    struct Case {
        bool shift;
        bool ctrl;
        int rows;
    } cases[] = {{false, false, 1}, {true, false, 4}, {false, true, 2}, {true, true, 6}};
    for (const Case& c : cases) {
        view->ScrollTo(20, 0);
        // The scroll message is sent without modifiers, so they are set in the thread's key table,
        // where the high bit 0x80 means down. The saved table goes back before the check, so that
        // no key stays down for the next case.
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE state[256];
        std::copy(saved, saved + 256, state);
        state[VK_SHIFT] = c.shift ? 0x80 : 0;
        state[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        SetKeyboardState(state);
        view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        SetKeyboardState(saved);
        EXPECT_EQ(view->TopRow(), 20 + c.rows) << c.shift << c.ctrl;
    }
    // The last case left the top row at 26, counted from 0. The status counts from 1, so the first
    // row shown is 27 and the last full one is 26 plus the row count.
    EXPECT_EQ(LastStatus(), "スクロール行: 27 ～ " + std::to_string(26 + view->FullRows()));
    view->SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(LastStatus(), "");
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view->TopRow(), 26 + view->FullRows());
}

TEST_F(ViewInput, AShortReconvertBufferGetsOnlyTheSizeItNeeds) {
    Load("漢字 abc");
    Caret(0, 0);
    ASSERT_EQ(::GetFocus(), View()->m_hWnd);
    // A null record asks only for the size. The result has to exceed 33, the 32 bytes of the
    // header and a terminator, or there would be no room for any text.
    const LRESULT needed = View()->SendMessage(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
    ASSERT_GT(needed, 33);
    // One byte too short, and filled with a pattern that gives away any write.
    std::vector<unsigned char> buffer(needed - 1, 0xCD);
    auto* record = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    record->dwSize = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(View()->SendMessage(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(record)), needed);
    // The check starts after dwSize, which the test has filled in itself. ASSERT stops at the
    // first changed byte instead of reporting each one.
    for (std::size_t i = sizeof(DWORD); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xCD) << i;
    buffer.assign(needed, 0xCD);
    // The assign above may have moved the storage, so the pointer is taken again.
    record = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    record->dwSize = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(View()->SendMessage(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(record)), needed);
    EXPECT_EQ(record->dwStrOffset, 32u);
    // The text follows the header of eight DWORDs, at offset 32. Only the word at the caret is
    // offered, without " abc". Reading it as a C string also shows that the view wrote the
    // terminator, since the fill has no zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()) + 32), "漢字");
}

}  // namespace
