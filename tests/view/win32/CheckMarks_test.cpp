// The check marks of the toggle and choice commands as the menus show them: the main menu, the
// margin's and the ruler's context menus, each filled in through WM_INITMENUPOPUP as Windows
// asks before a menu opens, and read back with GetMenuState.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/CheckMarkCases.h"
#include "support/win32/EditorRig.h"

namespace {

struct MenuMark {
    bool checked = false;
    bool radio = false;
};
using MenuMarks = std::map<UINT, MenuMark>;

// Every item of a menu and its submenus, after the owner filled in each as it opened.
void ReadMarks(HWND owner, HMENU menu, MenuMarks* marks) {
    ::SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            ReadMarks(owner, sub, marks);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0) continue;
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        ::GetMenuItemInfoA(menu, i, TRUE, &info);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        (*marks)[id] = {(state & MF_CHECKED) != 0, (info.fType & MFT_RADIOCHECK) != 0};
    }
}

// What the context menu that opened last showed; it closes with nothing chosen.
struct ContextMenuSeen {
    static inline MenuMarks marks;
    static UINT Track(HMENU menu, UINT, int, int, HWND owner) {
        ReadMarks(owner, menu, &marks);
        return 0;
    }
};

class CheckMarks : public editor_rig::SharedRigTest {
protected:
    static void Toggle(UINT id) { Command(id); }

    MenuMarks MainMenu() const {
        MenuMarks marks;
        HMENU bar = ::GetMenu(Frame()->m_hWnd);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            if (HMENU popup = ::GetSubMenu(bar, i)) ReadMarks(Frame()->m_hWnd, popup, &marks);
        }
        return marks;
    }
    // A pop-up of the frame that holds every command of the table, for those no menu carries.
    MenuMarks EveryCommand() const {
        HMENU popup = ::CreatePopupMenu();
        for (const CheckMarkCase& c : CheckMarkCases()) ::AppendMenuA(popup, MF_STRING, c.id, "x");
        MenuMarks marks;
        ReadMarks(Frame()->m_hWnd, popup, &marks);
        ::DestroyMenu(popup);
        return marks;
    }
    // The context menu of a client point of the first pane.
    static MenuMarks ContextMenuAt(POINT client) {
        UiSeamsScope seams;
        Ui().trackPopupMenu = ContextMenuSeen::Track;
        ContextMenuSeen::marks.clear();
        POINT at = client;
        ::ClientToScreen(View()->m_hWnd, &at);
        View()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View()->m_hWnd), MAKELPARAM(at.x, at.y));
        return ContextMenuSeen::marks;
    }
    static MenuMarks MarginMenu() { return ContextMenuAt(POINT{2, View()->RowToY(0) + 2}); }
    static MenuMarks RulerMenu() { return ContextMenuAt(POINT{View()->ColumnToX(3), View()->RowToY(0) / 2}); }

    static void Set(const CheckMarkCase& c, unsigned value) {
        if (c.source == CheckSource::kLineDrawType) View()->SetLineDrawType(static_cast<int>(value));
        else if (c.source == CheckSource::kEditProhibited) Doc()->SetEditProhibited(value != 0);
        else SetGlobalCheckState(c, value);
    }
};

// Each menu shows every command it carries as the state says; the pop-up of all of them covers
// the commands that only keys and macros reach.
TEST_F(CheckMarks, EveryMenuShowsTheStateOfEachToggleAndChoice) {
    Load("one\r\ntwo");
    const int typeBefore = TxEditorView::LineDrawType();
    const std::set<UINT> onMain = {35101, 35102, 35103, 35105, 35106, 35107, 35109, 35113, 35114, 35115, 35116,
                                   35117, 35118, 35119, 35120, 35121, 35122, 35131, 35133, 35138};
    const std::set<UINT> onMargin = {35115, 35116, 35117, 35118, 35119, 35120, 35121, 35122,
                                     35123, 35124, 35125, 35126, 35127, 35129, 35130, 35131};
    for (const CheckMarkCase& c : CheckMarkCases()) {
        const unsigned saved = GlobalCheckState(c);
        for (unsigned value : {c.checkedValue, c.otherValue}) {
            SCOPED_TRACE(CheckCaseName(c, value));
            Set(c, value);
            const bool checked = value == c.checkedValue;
            struct Seen {
                const char* menu;
                MenuMarks marks;
                bool carries;
            } seen[] = {
                {"every command", EveryCommand(), true},
                {"main menu", MainMenu(), onMain.count(c.id) != 0},
                {"margin menu", MarginMenu(), onMargin.count(c.id) != 0},
            };
            for (const Seen& s : seen) {
                SCOPED_TRACE(s.menu);
                auto found = s.marks.find(c.id);
                ASSERT_EQ(found != s.marks.end(), s.carries);
                if (!s.carries) continue;
                EXPECT_EQ(found->second.checked, checked);
                // A choice shows the radio mark while it is the current one.
                if (checked) {
                    EXPECT_EQ(found->second.radio, c.radio);
                }
            }
        }
        Set(c, saved);
    }
    View()->SetLineDrawType(typeBefore);
}

// The ruler's menu opens only while the ruler shows, and then says so.
TEST_F(CheckMarks, TheRulerMenuChecksTheRuler) {
    Load("one\r\ntwo");
    ASSERT_EQ(g_optShowRuler, 0);
    Toggle(ID_VIEW_RULER);
    const MenuMarks marks = RulerMenu();
    Toggle(ID_VIEW_RULER);
    ASSERT_EQ(marks.size(), 3u) << "the ruler menu: ruler, layout, guide";
    ASSERT_TRUE(marks.count(ID_VIEW_RULER));
    EXPECT_TRUE(marks.at(ID_VIEW_RULER).checked);
    EXPECT_FALSE(marks.at(ID_VIEW_RULER).radio);
}

// While a drag is tracked the display toggles that wait for it are disabled and unchecked, and
// the others keep showing their state.
TEST_F(CheckMarks, ADragGreysOnlyTheTogglesThatWait) {
    Load("one\r\ntwo");
    g_optShowMarks = 0xF;
    g_optShowRuler = 1;
    View()->SetTrackState(1);
    HMENU popup = ::CreatePopupMenu();
    for (const CheckMarkCase& c : CheckMarkCases()) ::AppendMenuA(popup, MF_STRING, c.id, "x");
    ::SendMessageA(Frame()->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    View()->SetTrackState(0);
    for (UINT id : {ID_VIEW_MARK_LINE_END, ID_VIEW_NUMBERS_NONE, ID_VIEW_COLUMN_CURSOR_NONE}) {
        const UINT state = ::GetMenuState(popup, id, MF_BYCOMMAND);
        EXPECT_TRUE(state & MF_GRAYED) << id;
        EXPECT_FALSE(state & MF_CHECKED) << id;
    }
    const UINT ruler = ::GetMenuState(popup, ID_VIEW_RULER, MF_BYCOMMAND);
    EXPECT_FALSE(ruler & MF_GRAYED);
    EXPECT_TRUE(ruler & MF_CHECKED);
    ::DestroyMenu(popup);
}

}  // namespace
