// Menu items, tool-bar buttons and status panes take their state from the update handlers of
// the command routing; menu items and buttons nobody handles are disabled.
#include <windows.h>
#include <commctrl.h>

#include "tests/framework/win32/SampleAppFixture.h"

namespace {

// The frame's menu popup that holds id.
HMENU PopupWith(HMENU menuBar, UINT id) {
    // GetSubMenu gives null for a bar entry without a popup, hence the test before the search.
    // Only the popups directly under the bar are searched, not their submenus.
    for (int i = 0; i < GetMenuItemCount(menuBar); ++i) {
        HMENU popup = GetSubMenu(menuBar, i);
        if (popup && MenuItemPosition(popup, id) >= 0) return popup;
    }
    return nullptr;
}

// canCut and canRedo are the states put into the view and the document before the popup opens;
// enabled is what the item with this id must show afterwards.
struct MenuCase {
    const char* name;
    UINT id;
    bool canCut;
    bool canRedo;
    bool enabled;
};

const MenuCase kMenuCases[] = {
    {"HandlerWithoutUpdateIsEnabled", ID_EDIT_UNDO, false, false, true},
    {"DocumentUpdateDisables", ID_EDIT_REDO, false, false, false},
    {"DocumentUpdateEnables", ID_EDIT_REDO, false, true, true},
    {"ViewUpdateDisables", ID_EDIT_CUT, false, false, false},
    {"ViewUpdateEnables", ID_EDIT_CUT, true, false, true},
    {"ViewCommand", ID_EDIT_COPY, false, false, true},
    {"FrameworkDocumentCommand", ID_FILE_SAVE, false, false, true},
    {"FrameworkApplicationCommand", ID_FILE_NEW, false, false, true},
    {"EmptyRecentFileList", ID_FILE_MRU_FILE1, false, false, false},
};

class MenuEnabling : public SampleAppTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuEnabling, InitMenuPopupSetsEachItem) {
    const MenuCase& c = GetParam();
    // s_canCut is static, so it holds for the view class and not for one view. Both flags must be
    // set before WM_INITMENUPOPUP, because the item states are worked out while that message is
    // handled.
    SampleView::s_canCut = c.canCut;
    Document()->m_canRedo = c.canRedo;
    HMENU popup = PopupWith(GetMenu(Frame()->m_hWnd), c.id);
    ASSERT_NE(popup, nullptr);
    // The zero lParam says that the popup is not the window menu; SystemMenuIsLeftAlone sends the
    // other value.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // The position is looked up only after the message, since opening a popup can change its
    // items, as the recent file list does.
    int position = MenuItemPosition(popup, c.id);
    ASSERT_GE(position, 0);
    EXPECT_EQ(MenuItemEnabled(popup, position), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Sample, MenuEnabling, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

class Enabling : public SampleAppTest {};

TEST_F(Enabling, ItemsNobodyHandlesAreDisabledAndSubmenusFollowTheirFirstItemsUpdate) {
    HMENU nobody = CreatePopupMenu();
    AppendMenuA(nobody, MF_STRING, ID_EDIT_REPLACE, "replace");
    HMENU cut = CreatePopupMenu();
    AppendMenuA(cut, MF_STRING, ID_EDIT_CUT, "cut");
    // The positions checked below are 0 for the plain item, 1 for the separator, 2 for the submenu
    // nobody handles and 3 for the submenu that starts with the cut command.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_EDIT_REPLACE, "replace");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(nobody), "nobody");
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(cut), "cut");

    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    EXPECT_FALSE(MenuItemEnabled(popup, 0));
    // A submenu item is never disabled for want of a handler; only an update handler of its
    // first item sets it.
    EXPECT_TRUE(MenuItemEnabled(popup, 2));
    // This needs s_canCut to be false when the test starts: the cut item's update handler then
    // disables the whole submenu entry, and enables it again once the flag is true.
    EXPECT_FALSE(MenuItemEnabled(popup, 3));
    SampleView::s_canCut = true;
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    EXPECT_TRUE(MenuItemEnabled(popup, 3));
    // DestroyMenu also destroys the submenus attached to the popup, so nobody and cut get no call
    // of their own.
    DestroyMenu(popup);
}

TEST_F(Enabling, CheckMarksFollowTheBars) {
    // Both toggle items sit in the same popup, so finding it through the tool bar's id serves for
    // the status bar's too.
    HMENU view = PopupWith(GetMenu(Frame()->m_hWnd), ID_VIEW_TOOLBAR_TOGGLE);
    ASSERT_NE(view, nullptr);
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 0);
    EXPECT_TRUE(MenuItemChecked(view, MenuItemPosition(view, ID_VIEW_TOOLBAR_TOGGLE)));
    EXPECT_TRUE(MenuItemChecked(view, MenuItemPosition(view, ID_VIEW_STATUS_BAR)));

    Command(ID_VIEW_TOOLBAR_TOGGLE);
    Command(ID_VIEW_STATUS_BAR);
    RunPendingMessages(*m_app);
    EXPECT_FALSE(Frame()->m_toolBar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(Frame()->m_statusBar.GetStyle() & WS_VISIBLE);
    // The check marks are set when the popup opens, so it has to be opened again before the new
    // state of the bars can be read from it.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 0);
    EXPECT_FALSE(MenuItemChecked(view, MenuItemPosition(view, ID_VIEW_TOOLBAR_TOGGLE)));
    EXPECT_FALSE(MenuItemChecked(view, MenuItemPosition(view, ID_VIEW_STATUS_BAR)));
}

TEST_F(Enabling, SystemMenuIsLeftAlone) {
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_EDIT_REPLACE, "replace");
    // A TRUE in the high word of lParam marks the window menu. The item has no handler and would
    // be disabled in an ordinary popup, so its staying enabled shows that the frame skipped the
    // update.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, TRUE));
    EXPECT_TRUE(MenuItemEnabled(popup, 0));
    DestroyMenu(popup);
}

TEST_F(Enabling, ToolBarButtonsFollowTheRoutingWhileIdle) {
    CToolBar& bar = Frame()->m_toolBar;
    EXPECT_FALSE(bar.IsButtonEnabled(ID_EDIT_CUT));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_EDIT_REDO));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_APP_ABOUT));

    SampleView::s_canCut = true;
    Document()->m_canRedo = true;
    // A button has no opening message that refreshes it as a popup has, so the loop must run
    // between setting the flags and looking at the bar.
    RunPendingMessages(*m_app);
    EXPECT_TRUE(bar.IsButtonEnabled(ID_EDIT_CUT));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_EDIT_REDO));
}

TEST_F(Enabling, StatusPanesFollowTheirUpdateHandlers) {
    CStatusBar& bar = Frame()->m_statusBar;
    // Pane messages take an index and not a command id. A negative index means that the bar has no
    // such pane, and the rest of the test would be pointless.
    int overwrite = bar.CommandToIndex(ID_INDICATOR_OVR);
    ASSERT_GE(overwrite, 0);
    // SB_GETTEXTA is told no buffer size, so the buffer must be longer than the pane's text.
    char shown[64] = {};
    EXPECT_FALSE(bar.IsPaneEnabled(overwrite));
    bar.SendMessage(SB_GETTEXTA, overwrite, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, "");

    SampleView::s_overwrite = true;
    // Pane state and text are checked together after the loop has run: the enabled pane shows its
    // string, while the disabled one gave an empty text above.
    RunPendingMessages(*m_app);
    EXPECT_TRUE(bar.IsPaneEnabled(overwrite));
    bar.SendMessage(SB_GETTEXTA, overwrite, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, "上書");

    // The frame disables the language pane; a pane nobody handles keeps its state.
    EXPECT_FALSE(bar.IsPaneEnabled(bar.CommandToIndex(ID_INDICATOR_LANGUAGE)));
    EXPECT_TRUE(bar.IsPaneEnabled(bar.CommandToIndex(ID_INDICATOR_REC)));
}

TEST_F(Enabling, IndicatorPanesAreSizedByTheirStrings) {
    CStatusBar& bar = Frame()->m_statusBar;
    int position = bar.CommandToIndex(ID_INDICATOR_POSITION);
    int overwrite = bar.CommandToIndex(ID_INDICATOR_OVR);
    // "99999 行 9999 列" is wider than "上書".
    EXPECT_GT(bar.GetPaneWidth(position), bar.GetPaneWidth(overwrite));
    EXPECT_GT(bar.GetPaneWidth(overwrite), 0);
    // The message pane stretches: its right edge moves with the frame's width.
    RECT before = {}, after = {};
    bar.SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&before));
    // An 800 pixel wide frame moves the edge by 160 only if the frame was 640 wide before, so the
    // expected number depends on the fixture's initial size.
    Frame()->MoveWindow(CRect(0, 0, 800, 480));
    bar.SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.right - before.right, 160);
}

TEST_F(Enabling, RecentFilesFillTheMenu) {
    m_app->AddToRecentFileList("C:\\one.txt");
    m_app->AddToRecentFileList("C:\\two.txt");
    // The name differs from the first one only in case and counts as the same file: it moves to
    // the front in its new spelling, which leaves ONE.TXT, then two.txt.
    m_app->AddToRecentFileList("C:\\ONE.TXT");
    HMENU file = PopupWith(GetMenu(Frame()->m_hWnd), ID_FILE_MRU_FILE1);
    ASSERT_NE(file, nullptr);
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    // The entries have consecutive ids starting at ID_FILE_MRU_FILE1, and the same order in the
    // menu. An id of the first plus 2 would be a third entry, so its absence shows that the
    // duplicate was not added.
    int first = MenuItemPosition(file, ID_FILE_MRU_FILE1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(MenuItemText(file, first), "&1 C:\\ONE.TXT");
    EXPECT_EQ(MenuItemText(file, first + 1), "&2 C:\\two.txt");
    EXPECT_TRUE(MenuItemEnabled(file, first));
    EXPECT_TRUE(MenuItemEnabled(file, first + 1));
    EXPECT_EQ(MenuItemPosition(file, ID_FILE_MRU_FILE1 + 2), -1);
    // The items after the list are still updated.
    EXPECT_TRUE(MenuItemEnabled(file, MenuItemPosition(file, ID_APP_EXIT)));

    // A second opening keeps two entries, not four.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    EXPECT_EQ(MenuItemPosition(file, ID_FILE_MRU_FILE1 + 2), -1);
    EXPECT_EQ(MenuItemPosition(file, ID_FILE_MRU_FILE1 + 1), first + 1);
}

}  // namespace
