// The mouse on a real view: clicks and their counts, word, line and rectangle drags, autoscroll
// driven by timer ticks, the layout-width line, the middle button, the wheel and the context
// menus chosen by region. Messages are sent as the system sends them; held keys through the
// thread's key state.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "view/CandidateMenu.h"
#include "view/LanguageOfDocument.h"
#include "view/MouseRegion.h"

namespace {

// One frame for the suite, made wide enough for the layout-width line at column 85.
class Mouse : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        SizeClient(900, 400);
        // A test that stopped in the middle of a drag leaves none to the next.
        if (V()->TrackState()) V()->EndTracking();
        g_optShowRuler = 0;
        V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
        g_optDragDropEdit = 0;
        g_optTripleClickFileLine = 1;
        g_optMarkerSelectByChar = 0;
        g_optWheelLines = 3;
        g_optWheelSmooth = 0;
        g_optShowOuterArea = 0;
    }
    static editor_rig::View* V() { return Pane(0); }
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

TEST_F(Mouse, CtrlShiftClickWidensByWholeWordsFromTheOrigin) {
    Load("one two three four five");
    const WPARAM ctrlShift = MK_CONTROL | MK_SHIFT;
    Click(Cell(0, 5), MK_CONTROL);
    ASSERT_EQ(Selected(), "two");
    Click(Cell(0, 15), ctrlShift);
    EXPECT_EQ(Selected(), "two three four");
    // A plain click since: the origin is a point, not the last word.
    {
        KeyHeld button(VK_LBUTTON);
        Send(WM_LBUTTONDBLCLK, Cell(0, 9), MK_LBUTTON);
    }
    Send(WM_LBUTTONUP, Cell(0, 9));
    ASSERT_EQ(Selected(), "three");
    Click(Cell(0, 14));
    Click(Cell(0, 1), ctrlShift);
    EXPECT_EQ(Selected(), "one two three ");
}

TEST_F(Mouse, CtrlClickOnABracketSelectsUpToItsPartnerAndADoubleClickDoesNot) {
    Load("f(a, b) x");
    Send(WM_LBUTTONDOWN, Cell(0, 1), MK_LBUTTON | MK_CONTROL);
    Send(WM_LBUTTONUP, Cell(0, 1), MK_CONTROL);
    EXPECT_EQ(Selected(), "(a, b");
    Click(Cell(0, 8));
    Send(WM_LBUTTONDBLCLK, Cell(0, 1), MK_LBUTTON);
    Send(WM_LBUTTONUP, Cell(0, 1));
    EXPECT_EQ(Selected(), "(");
}

// At every position around the brackets and quotes of a line: Ctrl+click takes the partner only
// when the character at the point is the bracket or quote itself (not one just before it), a
// quote's before it on the line or, with none there, after it; else, as a double click always, the
// word there, the blank run holding the character there (or ending the line the point is past),
// or the one character there.
TEST_F(Mouse, CtrlClickAndDoubleClickAroundBracketsAndQuotes) {
    Load("abc_def ghi-jkl (paren text) \"quoted str\"\r\n"
         "f {a} 「鍵」　「b」 'c' \"\"\r\n"
         "'a' \"'x'\" tail   ");
    const struct {
        int line, column;
        int at;                     // where a plain click puts the caret
        int ctrlOrigin, ctrlCaret;  // the selection of Ctrl+click
        int wordStart, wordEnd;     // the selection of a double click
    } cases[] = {
        {0, 14, 14, 12, 15, 12, 15},  // "jkl"
        {0, 15, 15, 15, 16, 15, 16},  // the blank before "("
        {0, 16, 16, 16, 27, 16, 17},  // "(": up to its partner; no word there, the bracket itself
        {0, 17, 17, 17, 22, 17, 22},  // "paren", just after "("
        {0, 21, 21, 17, 22, 17, 22},  // "paren"
        {0, 22, 22, 22, 23, 22, 23},  // the blank inside
        {0, 26, 26, 23, 27, 23, 27},  // "text"
        {0, 27, 27, 27, 16, 27, 28},  // ")": back to its partner
        {0, 28, 28, 28, 29, 28, 29},  // the blank just after ")"
        {0, 29, 29, 29, 40, 29, 30},  // the opening quote, no quote before it: up to the closing one
        {0, 30, 30, 30, 36, 30, 36},  // "quoted", just after the quote
        {0, 36, 36, 36, 37, 36, 37},  // the blank inside the quotes
        {0, 39, 39, 37, 40, 37, 40},  // "str"
        {0, 40, 40, 40, 29, 40, 41},  // the closing quote: back to the opening one
        {1, 2, 2, 2, 4, 2, 3},        // "{" after a blank
        {1, 4, 4, 4, 2, 4, 5},        // "}"
        {1, 6, 6, 6, 10, 6, 8},       // "「" after a blank
        {1, 12, 12, 12, 14, 12, 14},  // the full-width blank
        {1, 14, 14, 14, 17, 14, 16},  // "「" after the full-width blank
        {1, 20, 20, 20, 22, 20, 21},  // an opening single quote after a blank
        {1, 22, 22, 22, 20, 22, 23},  // its closing quote
        {1, 24, 24, 24, 25, 24, 25},  // the first quote of an empty string: the next one
        {1, 25, 25, 25, 24, 25, 26},  // the second: back to the first
        {2, 4, 4, 4, 8, 4, 5},        // an opening quote before a quote of the other kind
        {2, 20, 17, 14, 17, 14, 17},  // past the end: the blanks the line ends with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
        const POINT at = Cell(c.line, c.column);
        Click(at);
        ASSERT_EQ(V()->CaretPos(), (TxFilePos{c.line, c.at})) << "a plain click puts the caret there";
        Send(WM_LBUTTONDOWN, at, MK_LBUTTON | MK_CONTROL);
        Send(WM_LBUTTONUP, at, MK_CONTROL);
        EXPECT_EQ(V()->SelOriginPos(), (TxFilePos{c.line, c.ctrlOrigin}));
        EXPECT_EQ(V()->CaretPos(), (TxFilePos{c.line, c.ctrlCaret}));
        Send(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        Send(WM_LBUTTONUP, at);
        EXPECT_EQ(V()->SelOriginPos(), (TxFilePos{c.line, c.wordStart}));
        EXPECT_EQ(V()->CaretPos(), (TxFilePos{c.line, c.wordEnd}));
    }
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
    Doc()->OnFirstUpdate();
    Doc()->OnViewWidthChanged(44, true);  // wrap at 40, so the mark is on screen
    Pump();
    ASSERT_EQ(Doc()->WrapColumn(), 40);
    ASSERT_GT(V()->RulerHeight(), 0);
    TxViewGeometry g = V()->Geometry();
    const int mark = TextEndX(g) + 1;
    const int y = V()->RulerHeight() / 2;
    ASSERT_EQ(V()->HitTestRegion(POINT{mark, y}), unsigned(kHitRulerRow | kHitLayoutMark)) << V()->MaxColumns();
    V()->jumps.clear();
    Send(WM_LBUTTONDOWN, POINT{mark, y}, MK_LBUTTON);
    EXPECT_EQ(V()->TrackState(), 8);
    EXPECT_EQ(V()->jumps, std::vector<bool>{false}) << "a pending jump report is cleared";
    const int x85 = V()->ColumnToX(85) + 1;
    ASSERT_LT(x85, g.clientWidth);
    Send(WM_MOUSEMOVE, POINT{x85, y}, MK_LBUTTON);
    EXPECT_EQ(StatusText(), "レイアウト幅: 80");
    Send(WM_LBUTTONUP, POINT{x85, y});
    EXPECT_EQ(Doc()->WrapColumn(), 80);
    EXPECT_EQ(V()->TrackState(), 0);
    Doc()->OnViewWidthChanged(0, true);
}

TEST_F(Mouse, HoldingTheLayoutLinePastTheRightEdgeLeavesTheCaretWhereItIs) {
    g_optShowRuler = 1;
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    // Narrower than the wrap width, so that holding the line right of the window scrolls.
    SizeClient(V()->MarginWidth() + 60 * V()->CharWidth(), 400);
    // Short lines, one long line in the middle, and the empty last line.
    std::string text = Lines(100) + std::string(300, 'x') + "\r\n" + Lines(100);
    const struct {
        const char* name;
        TxFilePos caret;
    } cases[] = {
        {"on the empty last line", TxFilePos{201, 0}},
        {"in the middle of the long line", TxFilePos{100, 90}},
        {"at a line end", TxFilePos{150, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(text);
        Doc()->OnFirstUpdate();
        Doc()->OnViewWidthChanged(84, true);
        Pump();
        ASSERT_EQ(Doc()->WrapColumn(), 80);
        V()->SetCaretFilePos(c.caret);
        Pump();
        const TxViewGeometry g = V()->Geometry();
        const int y = V()->RulerHeight() / 2;
        const POINT edge{g.clientWidth - 2, y};
        ASSERT_EQ(V()->HitTestRegion(edge), unsigned(kHitRulerRow | kHitRightEdge));
        Send(WM_LBUTTONDOWN, edge, MK_LBUTTON);
        ASSERT_EQ(V()->TrackState(), 8);
        const POINT outside{g.clientWidth + 20, y};
        Send(WM_MOUSEMOVE, outside, MK_LBUTTON);
        for (int i = 0; i < 20; ++i) Tick();
        EXPECT_EQ(V()->LeftColumn(), 84 - V()->VisibleColumns()) << "the view scrolled as far as the text goes";
        EXPECT_EQ(V()->CaretPos(), c.caret) << "while the line is held";
        Send(WM_LBUTTONUP, outside);
        EXPECT_GT(Doc()->WrapColumn(), 80);
        EXPECT_EQ(V()->CaretPos(), c.caret) << "after the new layout";
        Doc()->OnViewWidthChanged(0, true);
    }
}

TEST_F(Mouse, ADoubleClickOnTheLayoutMarkGoesBackToTheWindowWidth) {
    g_optShowRuler = 1;
    g_optWrapMode = 3;  // wrapping follows the window's width
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    Load(Lines(20) + std::string(300, 'x'));
    Doc()->OnFirstUpdate();
    Doc()->UpdateLayout(0, false);
    Pump();
    const int window = TxEditorDoc::WindowWrapColumn(V()->VisibleColumns());
    ASSERT_EQ(Doc()->WrapColumn(), window);
    Doc()->OnViewWidthChanged(44, true);
    Pump();
    ASSERT_EQ(Doc()->WrapColumn(), 40);
    const POINT mark{TextEndX(V()->Geometry()) + 1, V()->RulerHeight() / 2};
    ASSERT_EQ(V()->HitTestRegion(mark), unsigned(kHitRulerRow | kHitLayoutMark));
    // As the system sends a double click: press, release, double click, release.
    Click(mark);
    EXPECT_EQ(Doc()->WrapColumn(), 40) << "a click on the mark keeps the width";
    Send(WM_LBUTTONDBLCLK, mark, MK_LBUTTON);
    Send(WM_LBUTTONUP, mark);
    EXPECT_EQ(Doc()->WrapColumn(), window);
    EXPECT_EQ(V()->TrackState(), 0);
    Doc()->OnViewWidthChanged(0, true);
}

TEST_F(Mouse, TypingHidesThePointerOverTheTextUntilItMoves) {
    g_optHideMouseWhileTyping = 1;
    Load("abc");
    auto pointAt = [](POINT client) {
        ClientToScreen(V()->m_hWnd, &client);
        SetCursorPos(client.x, client.y);
    };
    const POINT text = Cell(0, 6);
    pointAt(text);
    Type("x");
    EXPECT_EQ(GetCursor(), nullptr);
    V()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(V()->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), nullptr) << "the system asking for a shape does not show it again";
    Send(WM_MOUSEMOVE, text);
    EXPECT_EQ(GetCursor(), nullptr) << "nor a move message that did not move it";
    const POINT moved = Cell(0, 9);
    pointAt(moved);
    Send(WM_MOUSEMOVE, moved);
    EXPECT_NE(GetCursor(), nullptr);

    // Over the margin the pointer stays.
    const POINT margin{V()->MarginWidth() / 2, Cell(0, 0).y};
    pointAt(margin);
    Type("y");
    EXPECT_NE(GetCursor(), nullptr);
    EXPECT_EQ(Doc()->Bytes(), "xyabc");
}

TEST_F(Mouse, TheTextShowsTheArrowWhileACompletionMenuIsTracked) {
    Load("abc");
    auto shapeAt = [](POINT client) {
        ClientToScreen(V()->m_hWnd, &client);
        SetCursorPos(client.x, client.y);
        V()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(V()->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    const POINT text = Cell(0, 6);
    const HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    EXPECT_EQ(shapeAt(text), ibeam);
    const std::vector<std::string> candidates = {"alpha"};
    TxCandidateMenuPage page;
    page.candidates = &candidates;
    page.count = 1;
    PublishCandidateMenu(&page);
    EXPECT_EQ(shapeAt(text), arrow);
    PublishCandidateMenu(nullptr);
    EXPECT_EQ(shapeAt(text), ibeam);
}

TEST_F(Mouse, EscEndsASelectionDragWhereItIs) {
    const int margin = V()->MarginWidth() / 2;
    const struct {
        const char* name;
        bool alt;
        WPARAM keys;
        POINT press, moved, after;
        std::string selected;
    } cases[] = {
        {"characters", false, 0, Cell(0, 1), Cell(0, 4), Cell(2, 4), "ow "},
        {"words", false, MK_CONTROL, Cell(1, 1), Cell(1, 4), Cell(3, 4), "row 1"},
        {"rows from the margin", false, 0, POINT{margin, Cell(1, 0).y}, POINT{margin, Cell(2, 0).y},
         POINT{margin, Cell(5, 0).y}, "row 1\r\nrow 2\r\n"},
        {"a rectangle", true, 0, Cell(0, 1), Cell(1, 3), Cell(4, 4), "ow\r\now\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Lines(10));
        {
            std::unique_ptr<KeyHeld> alt(c.alt ? new KeyHeld(VK_MENU) : nullptr);
            Send(WM_LBUTTONDOWN, c.press, MK_LBUTTON | c.keys);
            Send(WM_MOUSEMOVE, c.moved, MK_LBUTTON | c.keys);
        }
        ASSERT_EQ(Selected(), c.selected);
        V()->SendMessage(WM_CHAR, 27, 1);
        EXPECT_EQ(V()->TrackState(), 0);
        EXPECT_NE(GetCapture(), V()->m_hWnd);
        Send(WM_MOUSEMOVE, c.after, MK_LBUTTON | c.keys);
        Tick();
        Send(WM_LBUTTONUP, c.after, c.keys);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(Mouse, EscLeavesTheLayoutWidthAndStopsTheAutoscroll) {
    g_optShowRuler = 1;
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    Load(Lines(300));
    Doc()->OnFirstUpdate();
    Doc()->OnViewWidthChanged(44, true);
    Pump();
    const int y = V()->RulerHeight() / 2;
    const int x85 = V()->ColumnToX(85) + 1;
    Send(WM_LBUTTONDOWN, POINT{TextEndX(V()->Geometry()) + 1, y}, MK_LBUTTON);
    Send(WM_MOUSEMOVE, POINT{x85, y}, MK_LBUTTON);
    ASSERT_EQ(StatusText(), "レイアウト幅: 80");
    V()->SendMessage(WM_CHAR, 27, 1);
    EXPECT_EQ(V()->TrackState(), 0);
    EXPECT_EQ(StatusText(), "");
    Send(WM_LBUTTONUP, POINT{x85, y});
    EXPECT_EQ(Doc()->WrapColumn(), 40);
    Doc()->OnViewWidthChanged(0, true);

    Send(WM_MBUTTONDOWN, Cell(1, 1), MK_MBUTTON);
    Wheel(1);
    ASSERT_EQ(V()->WheelRemainder(), 1);
    V()->SendMessage(WM_CHAR, 27, 1);
    const int top = V()->TopRow();
    Tick();
    EXPECT_EQ(V()->TopRow(), top);
    EXPECT_EQ(V()->TrackState(), 0);
    Send(WM_MBUTTONUP, Cell(1, 1));
}

TEST_F(Mouse, ADoubleClickOnTheRulerTogglesAGuideColumn) {
    g_optShowRuler = 1;
    V()->SendMessage(WM_TX_DISPLAYCHANGED, 0xFFF, 0);
    if (!LanguageMap().FindLanguage("TEXT")) ResetLanguageMap();
    Load("text");
    Doc()->SetLanguageWish("TEXT", 4);
    Doc()->ApplyLanguage(nullptr, true, 0);
    TxLangProperty* text = LanguagePropertyOf(Doc());
    ASSERT_NE(text, nullptr);
    const std::vector<std::uint16_t> saved = text->guideColumns;
    text->guideColumns.clear();
    const POINT ruler{V()->ColumnToX(12) + 1, V()->RulerHeight() / 2};
    ASSERT_EQ(V()->HitTestRegion(ruler), unsigned(kHitRulerRow | kHitRuler));
    auto doubleClick = [&] {
        KeyHeld button(VK_LBUTTON);
        Click(ruler);
        Send(WM_LBUTTONDBLCLK, ruler, MK_LBUTTON);
        Send(WM_LBUTTONUP, ruler);
    };
    doubleClick();
    EXPECT_EQ(text->guideColumns, (std::vector<std::uint16_t>{12}));
    EXPECT_EQ(V()->TrackState(), 0);
    doubleClick();
    EXPECT_TRUE(text->guideColumns.empty());
    // A full list takes no more: a beep.
    for (std::uint16_t column = 100; column < 200; ++column) text->guideColumns.push_back(column);
    editor_rig::BeepCounter beeps;
    g_optBeepMode = 2;
    doubleClick();
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(text->guideColumns.size(), 100u);
    text->guideColumns = saved;
}

TEST_F(Mouse, MiddleButtonSpeedFollowsTheWheelAndWheelStepsFollowTheKeys) {
    Load(Lines(300));
    Send(WM_MBUTTONDOWN, Cell(1, 1), MK_MBUTTON);
    EXPECT_EQ(V()->TrackState(), 6);
    Wheel(1);
    Wheel(1);
    EXPECT_EQ(V()->WheelRemainder(), 2);
    const int top = V()->TopRow();
    Tick();
    EXPECT_EQ(V()->TopRow(), top + 2);
    Wheel(-1);
    EXPECT_EQ(V()->WheelRemainder(), 1);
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
