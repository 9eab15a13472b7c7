// The mouse on a real view: clicks and their counts, word, line and rectangle drags, autoscroll
// driven by timer ticks, the layout-width line, the middle button, the wheel and the context
// menus chosen by region. Messages are sent as the system sends them; held keys through the
// thread's key state.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "tests/view/win32/ViewRig.h"
#include "view/MouseRegion.h"

namespace {

class Mouse : public view_rig::Rig {
protected:
    void SetUp() override {
        view_rig::Rig::SetUp();
        g_optDragDropEdit = 0;
        g_optTripleClickFileLine = 1;
        g_optMarkerSelectByChar = 0;
        g_optWheelLines = 3;
        g_optWheelSmooth = 0;
        g_optShowOuterArea = 0;
    }
    view_rig::View* V() const { return Pane(0); }
    // The client point of the middle of a display cell.
    POINT Cell(int row, int column) const {
        return POINT{V()->ColumnToX(column) + V()->CharWidth() / 4, V()->RowToY(row) + V()->LineHeight() / 2};
    }
    void Send(UINT message, POINT p, WPARAM flags = 0) {
        V()->SendMessage(message, flags, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    void Click(POINT p, WPARAM flags = 0) {
        Send(WM_LBUTTONDOWN, p, flags | MK_LBUTTON);
        Send(WM_LBUTTONUP, p, flags);
    }
    void Tick() { V()->SendMessage(WM_TIMER, 100, 0); }
    void Wheel(int notches, WPARAM flags = 0) {
        POINT screen = Cell(1, 1);
        ClientToScreen(V()->m_hWnd, &screen);
        V()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(-notches * WHEEL_DELTA)),
                         MAKELPARAM(screen.x, screen.y));
    }
    std::string Selected() {
        std::string text;
        V()->GetSelectedText(text);
        return text;
    }
    static std::string Lines(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "row " + std::to_string(i) + "\r\n";
        return text;
    }
};

TEST_F(Mouse, ClickDoubleAndTripleClickSelectCaretWordAndFileLine) {
    Load("alpha beta gamma\r\nnext");
    const POINT beta = Cell(0, 7);
    Click(beta);
    EXPECT_EQ(V()->CaretPos(), (TxFilePos{0, 7}));
    EXPECT_FALSE(V()->HasSelection());
    {
        KeyHeld button(VK_LBUTTON);
        Send(WM_LBUTTONDBLCLK, beta, MK_LBUTTON);
    }
    Send(WM_LBUTTONUP, beta);
    EXPECT_EQ(Selected(), "beta");
    Click(beta);
    EXPECT_EQ(Selected(), "alpha beta gamma\r\n");
    // A click long after is a plain click again.
    Click(Cell(1, 2));
    EXPECT_EQ(V()->CaretPos(), (TxFilePos{1, 2}));
    EXPECT_EQ(V()->TrackState(), 0);
}

TEST_F(Mouse, CtrlDragExtendsByWholeWordsInBothDirections) {
    Load("one two three four five");
    Send(WM_LBUTTONDOWN, Cell(0, 9), MK_LBUTTON | MK_CONTROL);  // in "three"
    EXPECT_EQ(Selected(), "three");
    Send(WM_MOUSEMOVE, Cell(0, 20), MK_LBUTTON | MK_CONTROL);  // in "five"
    EXPECT_EQ(Selected(), "three four five");
    Send(WM_MOUSEMOVE, Cell(0, 5), MK_LBUTTON | MK_CONTROL);  // in "two"
    EXPECT_EQ(Selected(), "two three");
    EXPECT_EQ(V()->CaretPos(), (TxFilePos{0, 4}));
    Send(WM_LBUTTONUP, Cell(0, 5));
    EXPECT_EQ(V()->TrackState(), 0);
}

TEST_F(Mouse, MarginClickAndDragSelectWholeRows) {
    Load(Lines(10));
    const int x = V()->MarginWidth() / 2;
    Send(WM_LBUTTONDOWN, POINT{x, Cell(2, 0).y}, MK_LBUTTON);
    EXPECT_EQ(Selected(), "row 2\r\n");
    Send(WM_MOUSEMOVE, POINT{x, Cell(4, 0).y}, MK_LBUTTON);
    EXPECT_EQ(Selected(), "row 2\r\nrow 3\r\nrow 4\r\n");
    Send(WM_LBUTTONUP, POINT{x, Cell(4, 0).y});
    EXPECT_EQ(V()->TrackState(), 0);
}

TEST_F(Mouse, AltDragMakesARectangle) {
    Load("abcdef\r\nghijkl\r\nmnopqr");
    {
        KeyHeld alt(VK_MENU);
        Send(WM_LBUTTONDOWN, Cell(0, 1), MK_LBUTTON);
        Send(WM_MOUSEMOVE, Cell(2, 4), MK_LBUTTON);
        Send(WM_LBUTTONUP, Cell(2, 4));
    }
    EXPECT_EQ(V()->SelectionModeValue(), SELECTION_RECTANGLE);
    EXPECT_EQ(Selected(), "bcd\r\nhij\r\nnop\r\n");
}

TEST_F(Mouse, DragAboveTheTextScrollsUpOnEveryTick) {
    Load(Lines(300));
    V()->ScrollTo(100, 0);
    Send(WM_LBUTTONDOWN, Cell(105, 2), MK_LBUTTON);
    Send(WM_MOUSEMOVE, POINT{Cell(0, 2).x, -20}, MK_LBUTTON);
    const int top = V()->TopRow();
    Tick();
    const int afterOne = V()->TopRow();
    Tick();
    EXPECT_LT(afterOne, top);
    EXPECT_LT(V()->TopRow(), afterOne);
    EXPECT_TRUE(V()->HasSelection());
    EXPECT_EQ(V()->CaretDisplay().row, V()->TopRow());
    Send(WM_LBUTTONUP, POINT{Cell(0, 2).x, -20});
    const int stopped = V()->TopRow();
    Tick();
    EXPECT_EQ(V()->TopRow(), stopped) << "no scrolling once the button is up";
}

TEST_F(Mouse, ReleasingTheLayoutLineAtColumn85WrapsAt80) {
    g_optShowRuler = 1;
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    Load("short");
    Document()->OnFirstUpdate();
    Document()->OnViewWidthChanged(44, true);  // wrap at 40, so the mark is on screen
    Pump();
    ASSERT_EQ(Document()->WrapColumn(), 40);
    ASSERT_GT(V()->RulerHeight(), 0);
    TxViewGeometry g = V()->Geometry();
    const int mark = TextEndX(g) + 1;
    const int y = V()->RulerHeight() / 2;
    ASSERT_EQ(V()->HitTestRegion(POINT{mark, y}), unsigned(kHitRulerRow | kHitLayoutMark)) << V()->MaxColumns();
    Send(WM_LBUTTONDOWN, POINT{mark, y}, MK_LBUTTON);
    EXPECT_EQ(V()->TrackState(), 8);
    const int x85 = V()->ColumnToX(85) + 1;
    ASSERT_LT(x85, g.clientWidth);
    Send(WM_MOUSEMOVE, POINT{x85, y}, MK_LBUTTON);
    EXPECT_EQ(StatusText(), "レイアウト幅: 80");
    Send(WM_LBUTTONUP, POINT{x85, y});
    EXPECT_EQ(Document()->WrapColumn(), 80);
    EXPECT_EQ(V()->TrackState(), 0);
}

TEST_F(Mouse, MiddleButtonSpeedFollowsTheWheelAndWheelStepsFollowTheKeys) {
    Load(Lines(300));
    Send(WM_MBUTTONDOWN, Cell(1, 1), MK_MBUTTON);
    EXPECT_EQ(V()->TrackState(), 6);
    Wheel(1);
    Wheel(1);
    EXPECT_EQ(V()->Speed(), 2);
    const int top = V()->TopRow();
    Tick();
    EXPECT_EQ(V()->TopRow(), top + 2);
    Wheel(-1);
    EXPECT_EQ(V()->Speed(), 1);
    Send(WM_MBUTTONUP, Cell(1, 1));
    EXPECT_EQ(V()->TrackState(), 0);

    V()->ScrollTo(50, 0);
    Wheel(1);
    EXPECT_EQ(V()->TopRow(), 53);
    Wheel(1, MK_SHIFT);
    EXPECT_EQ(V()->TopRow(), 53) << "Shift and the wheel do nothing";
    Wheel(-1, MK_CONTROL);
    EXPECT_EQ(V()->TopRow(), 53 - V()->FullRows() / 2);
}

TEST_F(Mouse, RightClickInsideTheSelectionKeepsItAndOutsideMovesTheCaret) {
    Load("abcdef\r\nghi");
    V()->SetSelection(TxFilePos{0, 1}, TxFilePos{0, 4});
    Send(WM_RBUTTONDOWN, Cell(0, 2), MK_RBUTTON);
    EXPECT_EQ(Selected(), "bcd");
    Send(WM_RBUTTONDOWN, Cell(1, 1), MK_RBUTTON);
    EXPECT_FALSE(V()->HasSelection());
    EXPECT_EQ(V()->CaretPos(), (TxFilePos{1, 1}));
}

std::vector<UINT> g_shownMenu;
UINT RecordMenu(HMENU menu, UINT, int, int, HWND) {
    g_shownMenu.clear();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) g_shownMenu.push_back(GetMenuItemID(menu, i));
    return 0;
}

TEST_F(Mouse, ContextMenuIsChosenByTheRegion) {
    g_optShowRuler = 1;
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    Load("text");
    UiSeamsScope seams;
    Ui().trackPopupMenu = RecordMenu;
    const struct {
        const char* name;
        POINT client;
        UINT firstId;
    } cases[] = {
        {"text", Cell(0, 1), 57643},
        {"margin", POINT{2, Cell(0, 0).y}, 35447},
        {"ruler", POINT{Cell(0, 3).x, 2}, 35131},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_shownMenu.clear();
        POINT screen = c.client;
        ClientToScreen(V()->m_hWnd, &screen);
        V()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(V()->m_hWnd), MAKELPARAM(screen.x, screen.y));
        ASSERT_FALSE(g_shownMenu.empty());
        EXPECT_EQ(g_shownMenu[0], c.firstId);
    }
}

}  // namespace
