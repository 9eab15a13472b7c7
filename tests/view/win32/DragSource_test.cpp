// Drags from a view's own selection with the system's mouse: a second thread presses, moves and
// lets go through SendInput while this thread runs the view's drag loops, as a hand would.
#include <windows.h>

#include <ole2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"

namespace {

// Input steps played on their own thread, a pause after each.
class Hand {
public:
    Hand& MoveTo(POINT screen) {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = (screen.x * 65536 + width - 1) / width;
        in.mi.dy = (screen.y * 65536 + height - 1) / height;
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        return Add(in);
    }
    Hand& Press() { return Mouse(MOUSEEVENTF_LEFTDOWN); }
    Hand& Release() { return Mouse(MOUSEEVENTF_LEFTUP); }
    Hand& KeyDown(WORD key) { return Key(key, 0); }
    Hand& KeyUp(WORD key) { return Key(key, KEYEVENTF_KEYUP); }
    // A longer pause after the last step, for the drag loop to take it before what follows.
    Hand& Wait(DWORD milliseconds) {
        steps_.back().pause += milliseconds;
        return *this;
    }
    // A move from one point to another in a few steps, the way a pointer travels.
    Hand& Glide(POINT from, POINT to) {
        for (int i = 1; i <= 5; ++i) {
            MoveTo(POINT{from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5});
        }
        return *this;
    }

    // Plays the steps while running this thread's messages; false when it took too long.
    bool Play(const std::function<void()>& pump) {
        std::atomic<bool> done{false};
        std::thread player([&] {
            for (Step& step : steps_) {
                SendInput(1, &step.input, sizeof step.input);
                Sleep(step.pause);
            }
            Sleep(100);
            done = true;
        });
        const DWORD until = GetTickCount() + 10000;
        while (!done && static_cast<LONG>(GetTickCount() - until) < 0) {
            pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        player.join();
        pump();
        return done;
    }

private:
    Hand& Mouse(DWORD flags) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        return Add(in);
    }
    Hand& Key(WORD key, DWORD flags) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = flags;
        return Add(in);
    }
    Hand& Add(const INPUT& in) {
        steps_.push_back(Step{in, 40});
        return *this;
    }
    struct Step {
        INPUT input;
        DWORD pause;
    };
    std::vector<Step> steps_;
};

class DragSource : public editor_rig::OleRigTest {
protected:
    void SetUp() override {
        editor_rig::OleRigTest::SetUp();
        ::SetForegroundWindow(Frame()->m_hWnd);
        Pump();
    }
    static editor_rig::View* V() { return Pane(0); }
    // The screen point of the left part of a display cell.
    static POINT Cell(int row, int column, editor_rig::View* view = V()) {
        POINT p{view->ColumnToX(column) + view->CharWidth() / 4, view->RowToY(row) + view->LineHeight() / 2};
        ClientToScreen(view->m_hWnd, &p);
        return p;
    }
    bool Play(Hand& hand) {
        return hand.Play([this] { Pump(); });
    }
    std::string Selected() {
        std::string text;
        V()->GetSelectedText(text);
        return text;
    }
};

TEST_F(DragSource, ThePressedSelectionMovesCopiesOrStaysByWhatTheHandDoes) {
    using Script = std::function<void(Hand&, POINT from, POINT to)>;
    const auto letGoThere = [](Hand& h, POINT from, POINT to) { h.Glide(from, to).Release(); };
    // Each case presses another cell than the one before, or the press would be a double click.
    const struct {
        const char* name;
        int pressColumn;
        Script script;
        std::string text;
        std::string selected;
        TxFilePos caret;
        bool ctrl = false;
        bool prohibited = false;
    } cases[] = {
        {"let go elsewhere: moved", 1, letGoThere, "def ghiabc ", "abc ", {0, 11}},
        {"Ctrl held: copied", 2, letGoThere, "abc def ghiabc ", "", {0, 15}, true},
        {"Esc on the way: nothing changes", 3,
         [](Hand& h, POINT from, POINT to) {
             h.Glide(from, POINT{(from.x + to.x) / 2, from.y}).KeyDown(VK_ESCAPE).KeyUp(VK_ESCAPE).Wait(250).Glide(from, to).Release();
         },
         "abc def ghi", "abc ", {0, 4}},
        {"Esc before the pointer moves: nothing changes", 1,
         [](Hand& h, POINT, POINT) { h.KeyDown(VK_ESCAPE).KeyUp(VK_ESCAPE).Release(); }, "abc def ghi", "abc ", {0, 4}},
        {"let go where it was pressed: a click", 2, [](Hand& h, POINT, POINT) { h.Release(); }, "abc def ghi", "",
         {0, 2}},
        {"edit-prohibited: nothing taken, a click", 3, letGoThere, "abc def ghi", "", {0, 3}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load("abc def ghi");
        Doc()->SetEditProhibited(c.prohibited);
        V()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
        Pump();
        const POINT press = Cell(0, c.pressColumn);
        Hand hand;
        hand.MoveTo(press).Press();
        c.script(hand, press, Cell(0, 11));
        // Under Wine a modifier sent through SendInput is dropped at the next pointer move, so
        // Ctrl is held in the thread's key state instead.
        std::unique_ptr<KeyHeld> ctrl(c.ctrl ? new KeyHeld(VK_CONTROL) : nullptr);
        ASSERT_TRUE(Play(hand));
        ctrl.reset();
        EXPECT_EQ(Doc()->Bytes(), c.text);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(V()->CaretPos(), c.caret);
        EXPECT_EQ(TxEditorView::DragSourceView(), nullptr);
    }
    // The move was one step.
    Doc()->SetEditProhibited(false);
    Load("abc def ghi");
    V()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    Hand hand;
    hand.MoveTo(Cell(0, 1)).Press().Glide(Cell(0, 1), Cell(0, 11)).Release();
    ASSERT_TRUE(Play(hand));
    ASSERT_EQ(Doc()->Bytes(), "def ghiabc ");
    V()->Undo();
    EXPECT_EQ(Doc()->Bytes(), "abc def ghi");
}

TEST_F(DragSource, ARectangleDraggedAsideMovesAsOneStep) {
    Load("abcdef\r\nghijkl\r\nmnopqr");
    V()->MoveCaretToDisplay(0, 1);
    V()->SetSelectionMode(SELECTION_RECTANGLE, false);
    V()->MoveCaretFree(1, 3);
    Pump();
    ASSERT_EQ(Selected(), "bc\r\nhi\r\n");
    Hand hand;
    hand.MoveTo(Cell(0, 2)).Press().Glide(Cell(0, 2), Cell(0, 5)).Release();
    ASSERT_TRUE(Play(hand));
    EXPECT_EQ(Doc()->Bytes(), "adebcf\r\ngjkhil\r\nmnopqr");
    V()->Undo();
    EXPECT_EQ(Doc()->Bytes(), "abcdef\r\nghijkl\r\nmnopqr");
}

TEST_F(DragSource, TextDraggedIntoTheOtherPaneMovesAndTheFirstPaneLetsGoOfIt) {
    Load("abc def ghi\r\nsecond line");
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    editor_rig::View* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    V()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    Pump();
    Hand hand;
    hand.MoveTo(Cell(0, 1)).Press().Glide(Cell(0, 1), Cell(1, 6, lower)).Release();
    ASSERT_TRUE(Play(hand));
    EXPECT_EQ(Doc()->Bytes(), "def ghi\r\nsecondabc  line");
    EXPECT_FALSE(V()->HasSelection());
    std::string moved;
    lower->GetSelectedText(moved);
    EXPECT_EQ(moved, "abc ");
    lower->Undo();
    EXPECT_EQ(Doc()->Bytes(), "abc def ghi\r\nsecond line");
}

}  // namespace
