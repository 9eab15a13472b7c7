// The frame's status line (menu and tool-bar prompts, the idle prompt), tool tips, and the
// tool bar shown, hidden, floated and docked again.
#include <windows.h>
#include <commctrl.h>

#include "tests/framework/win32/SampleAppFixture.h"

namespace {

// Returns the text of pane 0. SB_GETTEXTA passes no buffer size, so the pane's text and its
// closing null have to fit in the 512 bytes here.
std::string MessagePane(CStatusBar& bar) {
    char text[512] = {};
    bar.SendMessage(SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

class FrameStatus : public SampleAppTest {};

TEST_F(FrameStatus, MenuSelectionShowsThePromptAndClosingTheMenuTheIdlePrompt) {
    HMENU menu = GetMenu(Frame()->m_hWnd);
    // WM_MENUSELECT is sent straight to the frame, so no menu opens and no modal menu loop has to
    // be ended. The low word is the command and the high word the item's flags.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_STRING), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(MessagePane(Frame()->m_statusBar), "新しいファイルを作成します");
    // With MF_POPUP the low word is the position of a submenu and not a command id. The 0 here
    // means the first popup, which has no prompt, so the pane is emptied and does not keep the
    // last text.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(MessagePane(Frame()->m_statusBar), "");
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(MessagePane(Frame()->m_statusBar), "ヘルプを表示するには [F1] を押してください");
}

TEST_F(FrameStatus, HotToolBarButtonsShowTheirPrompt) {
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = Frame()->m_toolBar.m_hWnd;
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_EDIT_COPY;
    hot.dwFlags = HICF_MOUSE | HICF_ENTERING;
    Frame()->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(MessagePane(Frame()->m_statusBar), "選択範囲をコピーしてクリップボードに保存します");
    // Only the flags change and idNew still names the copy button, so it is HICF_LEAVING that has
    // to bring the idle prompt back.
    hot.dwFlags = HICF_MOUSE | HICF_LEAVING;
    Frame()->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(MessagePane(Frame()->m_statusBar), "ヘルプを表示するには [F1] を押してください");
}

TEST_F(FrameStatus, ToolTipsAreTheShortNames) {
    // The tip is asked for in both its ANSI and its Unicode form, as a tool tip control may send
    // either. uFlags stays zero, so idFrom is read as a command id and not as a window handle.
    NMTTDISPINFOA info = {};
    info.hdr.code = TTN_GETDISPINFOA;
    info.hdr.idFrom = ID_FILE_OPEN;
    Frame()->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, "開く");

    NMTTDISPINFOW wide = {};
    wide.hdr.code = TTN_GETDISPINFOW;
    wide.hdr.idFrom = ID_FILE_SAVE;
    Frame()->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    // The wide text is compared as a std::wstring, since comparing the bare pointers would compare
    // addresses.
    EXPECT_EQ(std::wstring(wide.lpszText), L"上書き保存");
}

TEST_F(FrameStatus, TheToolBarHasTheResourceButtons) {
    CToolBar& bar = Frame()->m_toolBar;
    // Nineteen buttons and six separators in resource 130.
    EXPECT_EQ(bar.GetButtonCount(), 25);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_FILE_NEW));
    // A separator takes an index of its own and reports id 0. That is why the last of the 25
    // entries, the about button, is found at index 24.
    EXPECT_EQ(bar.GetItemID(3), 0u);
    EXPECT_EQ(bar.CommandToIndex(ID_APP_ABOUT), 24);
    // Docked at the top, above the splitter.
    CRect toolBar = bar.GetWindowRect();
    CRect splitter = Splitter().GetWindowRect();
    EXPECT_LE(toolBar.bottom, splitter.top);
}

TEST_F(FrameStatus, ADelayedHideWaitsForIdleTime) {
    Command(ID_VIEW_TOOLBAR_TOGGLE);
    EXPECT_FALSE(Frame()->m_toolBar.IsVisible());
    // Read after the bar is hidden but before any message runs, so this top still includes the
    // bar's room. The layout moves the splitter up during RunPendingMessages; a top read later
    // would show no difference.
    int topBefore = Splitter().GetWindowRect().top;
    RunPendingMessages(*m_app);
    EXPECT_LT(Splitter().GetWindowRect().top, topBefore);
}

TEST_F(FrameStatus, TheToolBarFloatsAndDocksAgain) {
    CToolBar& bar = Frame()->m_toolBar;
    CRect frameRect = Frame()->GetWindowRect();
    Frame()->FloatControlBar(&bar, CPoint(frameRect.left + 100, frameRect.top + 200));
    ASSERT_TRUE(bar.IsFloating());
    // While it floats, the bar's parent is a window of its own, which the frame owns. The handle
    // is kept because the bar changes parent on docking, and the test must still ask whether this
    // window is gone.
    HWND floating = GetParent(bar.m_hWnd);
    EXPECT_NE(floating, Frame()->m_hWnd);
    EXPECT_EQ(GetWindow(floating, GW_OWNER), Frame()->m_hWnd);
    // The splitter takes the room the bar left.
    POINT origin = {0, 0};
    // GetWindowRect gives screen coordinates, so the top of the frame's client area is converted
    // to them too. Equal tops mean that nothing is docked above the splitter, and after docking
    // the splitter's top must be greater.
    ClientToScreen(Frame()->m_hWnd, &origin);
    EXPECT_EQ(Splitter().GetWindowRect().top, origin.y);
    // Commands of a floating bar still reach the frame's routing.
    SendMessageA(floating, WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(SampleLog(), std::vector<std::string>{"document undo"});

    // A double click on the caption docks it at the top.
    SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    RunPendingMessages(*m_app);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(GetParent(bar.m_hWnd), Frame()->m_hWnd);
    EXPECT_FALSE(IsWindow(floating));
    EXPECT_GT(Splitter().GetWindowRect().top, origin.y);
}

TEST_F(FrameStatus, DraggingTheGripperToTheLeftEdgeDocksTheBarThere) {
    CToolBar& bar = Frame()->m_toolBar;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
    // The drop point starts as 5, 200 in the frame's client area, near its left edge. It goes
    // through screen coordinates to the bar's own, because a mouse message carries the coordinates
    // of the window that receives it. The result may be negative.
    POINT left = {5, 200};
    ClientToScreen(Frame()->m_hWnd, &left);
    ScreenToClient(bar.m_hWnd, &left);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left.x, left.y));
    EXPECT_EQ(bar.GetDockSide(), CBRS_ALIGN_LEFT);
    CRect barRect = bar.GetWindowRect();
    // Docked at the side, the bar must have been laid out again as a column, not merely moved.
    EXPECT_GT(barRect.Height(), barRect.Width());
    EXPECT_GE(Splitter().GetWindowRect().left, barRect.right);
}

class HelpFrame : public SampleAppTest {};

TEST_F(HelpFrame, HelpCommandsAreTakenByTheFrame) {
    // The frame's help handlers end in WinHelp; the sample application has no help file, so
    // this checks the commands are enabled and taken by nobody else.
    HMENU menuBar = GetMenu(Frame()->m_hWnd);
    // The help menu is taken as the last one on the menu bar.
    HMENU help = GetSubMenu(menuBar, GetMenuItemCount(menuBar) - 1);
    // The enabled state is read only after this message, which gives the frame its chance to
    // update the items as it would when the popup opens.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 0);
    EXPECT_TRUE(MenuItemEnabled(help, MenuItemPosition(help, ID_HELP_INDEX)));
    Command(ID_HELP_INDEX);
    EXPECT_TRUE(SampleLog().empty());
}

}  // namespace
