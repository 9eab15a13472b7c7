// The options sheet driven like a user through its pages: check-list clicks, edits, radios,
// the extension list's label edit and combo, the colour list's toggles and colour files; OK and
// Cancel, then the option variables, the settings record, the registry rows and the messages the
// main window and its children received.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/options/EditorOptionRows.h"
#include "app/win32/options/TxColorOptionPage.h"
#include "app/win32/options/TxFontSpec.h"
#include "app/win32/options/TxOptionSheet.h"
#include "base/MemoryProfileStore.h"
#include "base/ShowMessage.h"
#include "framework/TxMessages.h"
#include "framework/Wnd.h"
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "resources/OptionsDialogIds.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"
#include "support/win32/DialogScript.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/TestFiles.h"

namespace {

// One entry per logged message. Both windows write to the same list, so its order is the order of
// arrival across main window and child, and window tells the two apart.
struct Received {
    HWND window;
    UINT message;
    WPARAM flags;
};

// A main window with one child; both record the program's private messages.
class SpyWindow : public CWnd {
public:
    // The spy keeps only a reference, so the vector has to be constructed before the spy and
    // outlive it.
    explicit SpyWindow(std::vector<Received>& log) : log_(log) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before the base class handles it, so if handling leads to a message for the other
        // spy, the outer message stands first in the log. The lParam is not kept.
        if (message >= 0x7000 && message <= 0x7FFF) log_.push_back({m_hWnd, message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<Received>& log_;
};

// Ask again in every step instead of keeping the handle: the answer changes with the page on show,
// and controls must be looked up on the page that owns them.
HWND Page(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Pages count from 0. The tests use 0 for the editor rows, 1 for the layout, 2 for the extensions
// and 3 for the colours.
void ShowPage(HWND sheet, int index) { SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0); }

// A click at a client point of a control. The release is queued first: a list view tracks the
// mouse after the press until a button message arrives.
void ClickAt(HWND control, int x, int y) {
    // Posted, so it waits in the queue until messages are pumped, either by the control's own
    // tracking loop or later by the sheet's loop.
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// Clicks the check box of a check-list row, scrolled into view first.
void ClickRowCheck(HWND list, int row) {
    // Scrolling comes before the rectangle is read, because LB_GETITEMRECT answers in client
    // coordinates that move with the scroll position.
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    RECT rect;
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    // Five pixels in from the left edge lies on the check box, and the middle of the row keeps
    // clear of its neighbours.
    ClickAt(list, rect.left + 5, (rect.top + rect.bottom) / 2);
}

// The check-list keeps the state of a row in its item data: 0 for unchecked, 1 for checked.
int RowCheck(HWND list, int row) { return static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)); }

// Each test gets its own in-memory profile store, a settings record loaded from it while it is
// empty, and two hidden spy windows. A test runs the sheet through Run, then looks at the record,
// the global option variables, the store and the log.
class OptionsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test goes on without the
        // program's resources.
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
        SettingsPlatform platform;
        platform.modulePath = "C:\\VelinPad\\bin\\VelinPad.exe";
        settings.LoadSettings(platform);
        // Both maps are global and outlive a fixture. Without the resets an extension added by one
        // test, such as "web", would still be there for the next.
        ResetLanguageMap();
        ResetExtensionMap();
        const char* spyClass = CWnd::RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
        ASSERT_TRUE(main.CreateEx(0, spyClass, "spy", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        // The main window has to exist first, since it is passed as the parent. Neither window has
        // WS_VISIBLE, so nothing appears on the screen.
        ASSERT_TRUE(child.CreateEx(0, spyClass, "", WS_CHILD, CRect(0, 0, 10, 10), &main, 1));
        // Takes the place of the file dialog. The path is read when the page asks for it, so a
        // test may set colorFile after SetUp; while it is empty the chooser returns false, as for
        // a cancelled dialog.
        TxColorOptionPage::chooseFile = [this](CWnd*, bool, std::string& path) {
            path = colorFile;
            return !colorFile.empty();
        };
    }

    void TearDown() override {
        // The hook is static and the lambda holds this, so the real chooser must be back before
        // the fixture is destroyed.
        TxColorOptionPage::chooseFile = ChooseColorFileWithDialog;
        // Child first: destroying the main window would take the child window with it.
        child.DestroyWindow();
        main.DestroyWindow();
        // Tests that check the store have already saved and released the rows once, so for them
        // this pair runs a second time.
        settings.SaveSettings();
        ReleaseSettingRows();
        // The option variables are global and keep what a test put in them. An empty store takes
        // the place of the fixture's here, so the load below finds no saved value.
        MemoryProfileStore empty;
        ProfileStoreScope emptyScope(empty);
        {
            // The block ends the life of this temporary record before the rows are released again.
            TxSettings defaults;
            SettingsPlatform platform;
            platform.modulePath = "C:\\VelinPad\\bin\\VelinPad.exe";
            defaults.LoadSettings(platform);
        }
        ReleaseSettingRows();
        if (!colorFile.empty()) std::remove(colorFile.c_str());
    }

    // Opens the sheet on the given page and plays the steps while it is up. The script must exist
    // before the call, because ShowOptionsSheet returns only when the sheet has closed; the last
    // step therefore has to close it. The result is true after OK and false after Cancel.
    bool Run(int page, std::vector<DialogScript::Step> steps) {
        DialogScript script(std::move(steps));
        const bool ok = ShowOptionsSheet(page, nullptr, &main);
        EXPECT_FALSE(script.TimedOut());
        return ok;
    }

    // Picks the entries for one message, for both windows, in the order they arrived. An empty
    // result means that no spy received it.
    std::vector<Received> Messages(UINT message) const {
        std::vector<Received> found;
        for (const Received& r : log) {
            if (r.message == message) found.push_back(r);
        }
        return found;
    }

    // The order of these members matters: the store comes before the scope that refers to it, and
    // the log before the spies that write to it. Destruction runs the other way round, so no
    // reference outlives its target.
    MemoryProfileStore store;
    ProfileStoreScope scope{store};
    TxSettings settings;
    std::vector<Received> log;
    SpyWindow main{log};
    SpyWindow child{log};
    // Path the replaced chooser hands out. Empty means no file is chosen and nothing is left for
    // TearDown to delete.
    std::string colorFile;
};

// Edits two pages and leaves the first one before cancelling, so a value written to the options on
// a mere page change would show up here as well.
TEST_F(OptionsSheetTest, CancelChangesNothing) {
    const EditorRowChecks before = ReadEditorRows(settings);
    const int wheel = g_optWheelLines;
    EXPECT_FALSE(Run(0, {[](HWND s) {
                             ClickRowCheck(GetDlgItem(Page(s), IDC_OPT_EDITOR_LIST), 24);
                             SetItemText(Page(s), IDC_OPT_WHEEL_LINES, "42");
                         },
                         [](HWND s) { ShowPage(s, 1); },
                         [](HWND s) { SetItemText(Page(s), IDC_OPT_WRAP_COLUMN, "99"); },
                         [](HWND s) { ClickButton(s, IDCANCEL); }}));
    EXPECT_EQ(ReadEditorRows(settings), before);
    EXPECT_EQ(g_optWheelLines, wheel);
    // 80 is the column that loading from the empty store leaves.
    EXPECT_EQ(g_optWrapColumn, 80);
    EXPECT_TRUE(log.empty());
}

// Opens on page 0 and visits 1, 2 and 3, so all four pages have been on show when OK is pressed.
// Having been shown must not count as a change.
TEST_F(OptionsSheetTest, OkWithoutChangesSendsNothing) {
    EXPECT_TRUE(Run(0, {[](HWND s) { ShowPage(s, 1); }, [](HWND s) { ShowPage(s, 2); }, [](HWND s) { ShowPage(s, 3); },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_TRUE(log.empty());
}

TEST_F(OptionsSheetTest, EditorPageRowsWheelAndExclusiveRows) {
    MessageAnswers answers({mb::kIdOk});
    // Starts with row 14 on and row 15 off, so that checking row 15 has something to clear.
    g_optIgnoreEmptyCopy = 1;
    g_optCopyLineWithoutSelection = 0;
    // -1 is neither check state, so a step that never ran cannot pass for a result.
    int after14 = -1, after15 = -1;
    bool stayedOpen = false;
    HWND focusAfterRefusal = nullptr, wheelEdit = nullptr;
    EXPECT_TRUE(Run(0, {[&](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_EDITOR_LIST);
                            ClickRowCheck(list, 15);
                            // Read at once, while the sheet is still open: the clearing of row 14
                            // happens on the click, not only on OK.
                            after14 = RowCheck(list, 14);
                            after15 = RowCheck(list, 15);
                            ClickRowCheck(list, 24);  // vertical scroll bar off
                            ClickRowCheck(list, 36);  // keep a backup
                            SendMessageA(GetDlgItem(Page(s), IDC_OPT_INSERT_CARET), CB_SETCURSEL, 2, 0);
                            // 0 lies just below the allowed range of 1 to 100, so the first OK
                            // must be refused with a message box, which answers replies to.
                            SetItemText(Page(s), IDC_OPT_WHEEL_LINES, "0");
                        },
                        [](HWND s) { ClickButton(s, IDOK); },
                        [&](HWND s) {
                            // The refusal is looked at one step later, after the message box has
                            // gone: the sheet still has a page and the focus is back in the
                            // offending edit. Then 100, the upper limit, is entered and must be
                            // accepted.
                            stayedOpen = Page(s) != nullptr;
                            focusAfterRefusal = GetFocus();
                            wheelEdit = GetDlgItem(Page(s), IDC_OPT_WHEEL_LINES);
                            SetItemText(Page(s), IDC_OPT_WHEEL_LINES, "100");
                        },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_EQ(after14, 0);
    EXPECT_EQ(after15, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focusAfterRefusal, wheelEdit);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"1 から 100 までの整数を入力してください."});
    EXPECT_EQ(g_optIgnoreEmptyCopy, 0);
    EXPECT_EQ(g_optCopyLineWithoutSelection, 1);
    EXPECT_EQ(g_optWheelLines, 100);
    EXPECT_EQ(g_optInsertCaret, 2);
    // The bit that unchecking row 24 takes out of the record.
    EXPECT_EQ(settings.scrollBars & 0x200000, 0);
    // The display change reaches the main window and its child; nothing else was queued.
    std::vector<Received> display = Messages(WM_TX_DISPLAYCHANGED);
    // One message for each window, the main window's before its child's.
    ASSERT_EQ(display.size(), 2u);
    EXPECT_EQ(display[0].window, main.m_hWnd);
    EXPECT_EQ(display[1].window, child.m_hWnd);
    EXPECT_EQ(display[0].flags, 0x4u);
    // The changes on the editor page alone are not announced as a change of document settings.
    EXPECT_TRUE(Messages(WM_TX_DOCSETTINGSCHANGED).empty());

    // OK changes only the record and the variables; the store is read after this explicit save.
    settings.SaveSettings();
    ReleaseSettingRows();
    // The fallback 0 differs from the expected 100, so a missing entry fails the check.
    EXPECT_EQ(store.GetInt("Settings", "WheelScroll").value_or(0), 100u);
    EXPECT_EQ(store.GetInt("Settings", "ScrlBars").value_or(1) & 0x200000u, 0u);
    EXPECT_NE(store.GetInt("Settings", "MiscEdit").value_or(0) & (1u << 11), 0u);
    // Only the low byte is compared; it holds the index 2 chosen in the caret combo.
    EXPECT_EQ(store.GetInt("Settings", "CaretShape").value_or(0) & 0xFFu, 2u);
}

TEST_F(OptionsSheetTest, LayoutPageWrapFontAndKinsoku) {
    MessageAnswers answers({mb::kIdOk});
    // One character over the limit and exactly at it: 1001 must be refused, 1000 accepted.
    const std::string tooLong(1001, '!');
    const std::string longest(1000, '!');
    EXPECT_TRUE(Run(1, {[&](HWND s) {
                            SendMessageA(GetDlgItem(Page(s), IDC_OPT_WRAP_COLUMN_MODE), BM_CLICK, 0, 0);
                            SetItemText(Page(s), IDC_OPT_WRAP_COLUMN, "120");
                            SetItemText(Page(s), IDC_OPT_FONT_SIZE, "9.5");
                            SetItemText(Page(s), IDC_OPT_GYOTO, tooLong.c_str());
                        },
                        [](HWND s) { ClickButton(s, IDOK); },
                        [&](HWND s) { SetItemText(Page(s), IDC_OPT_GYOTO, longest.c_str()); },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"1000 文字以内で入力してください."});
    EXPECT_EQ(g_optWrapMode, 1);
    EXPECT_EQ(g_optWrapColumn, 120);
    EXPECT_EQ(settings.gyoto, longest);
    // Sizes are kept in tenths of a point, so "9.5" becomes 95 without a fraction.
    EXPECT_EQ(settings.editorFont.pointTenths, 95);
    std::vector<Received> doc = Messages(WM_TX_DOCSETTINGSCHANGED);
    // Several changes on the page are merged into one message, and it goes to the main window
    // only, unlike the display change.
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0].window, main.m_hWnd);
    // The flags are combined: 0 | 1 | 2 = 3. The next test gets 1 from a change of the characters
    // alone.
    EXPECT_EQ(doc[0].flags, 0u | 1u | 2u);

    settings.SaveSettings();
    ReleaseSettingRows();
    EXPECT_EQ(store.GetInt("Settings", "LayoutWidth").value_or(0), 120u);
    // All 1000 characters come back from the store, so saving does not cut the text short.
    EXPECT_EQ(store.GetString("Settings", "Gyoto").value_or(""), longest);
}

// The text is typed with two spaces before it and one after; the record must hold it without them.
TEST_F(OptionsSheetTest, OnlyKinsokuCharactersQueueFlagOneAlone) {
    EXPECT_TRUE(Run(1, {[](HWND s) { SetItemText(Page(s), IDC_OPT_GYOMATSU, "  （「 "); },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_EQ(settings.gyomatsu, "（「");
    std::vector<Received> doc = Messages(WM_TX_DOCSETTINGSCHANGED);
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0].flags, 1u);
}

TEST_F(OptionsSheetTest, ExtensionPageNewRowComboAndDuplicate) {
    MessageAnswers answers({mb::kIdOk});
    // Presses the sheet's New button, which starts a label edit in the list, and types the
    // extension there. LVM_GETEDITCONTROL gives null when no label is being edited; the ASSERT
    // then leaves only this lambda.
    auto typeNewExtension = [](HWND s, const char* text) {
        ClickButton(s, TxPropertySheet::kNewButtonId);
        HWND list = GetDlgItem(Page(s), IDC_OPT_EXT_LIST);
        HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        SetWindowTextA(edit, text);
        // Messages sent directly bypass TranslateMessage, so the WM_CHAR that a real Enter key
        // would bring has to be sent by hand.
        SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageA(edit, WM_CHAR, '\r', 0);
    };
    std::vector<std::string> rowTexts;
    HWND combo = nullptr;
    bool comboShown = false;
    // ".TXT " is reduced to "txt", which already has a map and brings up the message. ".Web " is
    // new and is stored as "web": no dot, no space, lower case.
    EXPECT_TRUE(Run(2, {[&](HWND s) { typeNewExtension(s, ".TXT "); },
                        [&](HWND s) { typeNewExtension(s, ".Web "); },
                        [&](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_EXT_LIST);
                            const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
                            for (int i = 0; i < count; ++i) {
                                char text[64] = {};
                                LVITEMA item = {};
                                item.pszText = text;
                                item.cchTextMax = sizeof text;
                                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                                rowTexts.push_back(text);
                            }
                            // The tab cell of the "web" row opens the combo.
                            RECT cell = {};
                            // LVM_GETSUBITEMRECT takes its input through the rectangle: top holds
                            // the number of the subitem, here 2 for the third column, and left the
                            // part of the cell wanted. Both are overwritten by the answer.
                            cell.top = 2;
                            cell.left = LVIR_BOUNDS;
                            // The last row is the one that reads "新規", at count - 1, so the row
                            // just added sits at count - 2.
                            SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(count - 2), reinterpret_cast<LPARAM>(&cell));
                            ClickAt(list, cell.left + 5, (cell.top + cell.bottom) / 2);
                            combo = GetDlgItem(list, 999);
                            // Tests the combo's own style bit. A missing combo gives style 0 and
                            // so counts as not shown.
                            comboShown = (GetWindowLongPtrA(combo, GWL_STYLE) & WS_VISIBLE) != 0;
                            // Looks up the entry by its text, since the index in the combo is not
                            // the tab width. -1 searches from the start of the list.
                            const LRESULT twelve = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                reinterpret_cast<LPARAM>("12"));
                            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(twelve), 0);
                            // Posted, so it passes through the message loop as a typed key would.
                            PostMessageA(combo, WM_KEYDOWN, VK_RETURN, 0);
                        },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_TRUE(comboShown);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"拡張子 txt のマップは既に設定されています."});
    // Guards the access to the last two rows below.
    ASSERT_GE(rowTexts.size(), 3u);
    EXPECT_EQ(rowTexts.back(), "新規");
    EXPECT_EQ(rowTexts[rowTexts.size() - 2], "web");
    const TxExtensionEntry* web = ExtensionMap().Find("web");
    ASSERT_NE(web, nullptr);
    // The test never picked a language: a new extension starts with "TEXT", while the tab width 12
    // comes from the combo.
    EXPECT_EQ(web->language, "TEXT");
    EXPECT_EQ(web->tabWidth, 12);
    // Refusing the duplicate must leave the existing "txt" map in place.
    ASSERT_NE(ExtensionMap().Find("txt"), nullptr);
    std::vector<Received> doc = Messages(WM_TX_DOCSETTINGSCHANGED);
    ASSERT_EQ(doc.size(), 1u);
    // A changed extension map is announced with no flag set.
    EXPECT_EQ(doc[0].flags, 0u);
}

// Ctrl+Tab as the sheet's loop hands it to the sheet, with Ctrl held meanwhile.
void ControlTab(HWND sheet) {
    // Held until the function returns. The message is sent, not posted, so it has been handled
    // while the key still counts as down.
    KeyHeld control(VK_CONTROL);
    MSG message = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    SendMessageA(sheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&message));
}

// A row of the list as the screen shows it.
ClientPixels RowPixels(HWND list, int index) {
    // Carries out pending painting first; otherwise the pixels could still show the state before
    // the last focus change.
    UpdateWindow(list);
    RECT row = {};
    row.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    ClientPixels all = ReadClientPixels(list);
    ClientPixels first;
    if (all.pixels.empty() || row.bottom <= row.top) return first;
    first.width = all.width;
    first.height = row.bottom - row.top;
    for (int y = row.top; y < row.bottom; ++y) {
        for (int x = 0; x < all.width; ++x) first.pixels.push_back(all.At(x, y));
    }
    return first;
}

// One way for the extension list to get the focus, and the row that must have it afterwards.
struct ExtensionListFocus {
    const char* way;
    int openingPage;
    int selectedRow;                        // -1: none
    // A plain function pointer, so the lambdas in the table cannot capture anything and work from
    // the sheet handle alone.
    void (*focusList)(HWND sheet);          // gives the list the focus
    int focusedRow;                         // the row that then has the focus
};

// With nothing selected the first row must get the focus. In the last case row 2 is selected, and
// it must be preferred to row 0.
const ExtensionListFocus kExtensionListFocus[] = {
    {"Ctrl+Tab twice from the first page", 0, -1, [](HWND s) { ControlTab(s); ControlTab(s); }, 0},
    {"the page opened first", 2, -1, [](HWND) {}, 0},
    {"Shift+Tab from the defaults button", 2, -1,
     [](HWND s) {
         // Starts from the defaults button, so that Shift+Tab steps back to the list.
         SetFocus(GetDlgItem(Page(s), IDC_OPT_EXT_DEFAULTS));
         KeyHeld shift(VK_SHIFT);
         MSG message = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
         SendMessageA(s, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&message));
     },
     0},
    {"the focus given with the third row selected", 2, 2,
     [](HWND s) {
         // The focus goes to the button first; setting it on a list that already has it would
         // change nothing and send no WM_SETFOCUS.
         SetFocus(GetDlgItem(Page(s), IDC_OPT_EXT_DEFAULTS));
         SetFocus(GetDlgItem(Page(s), IDC_OPT_EXT_LIST));
     },
     2},
};

// Takes two pictures of the same row, one with the list focused and one after the focus has moved
// to Cancel. Checking the focused state alone would not show that the focus is really drawn.
TEST_F(OptionsSheetTest, TheExtensionListShowsItsFocusedRowWhenItGetsTheFocus) {
    for (const ExtensionListFocus& c : kExtensionListFocus) {
        SCOPED_TRACE(c.way);
        HWND list = nullptr;
        HWND focus = nullptr;
        // LVM_GETNEXTITEM returns -1 when no row is focused, so -2 marks a step that never ran.
        int focusedRow = -2;
        ClientPixels focused;
        ClientPixels unfocused;
        Run(c.openingPage, {[&](HWND s) {
                                if (c.selectedRow < 0) return;
                                // A row selected and none focused.
                                HWND l = GetDlgItem(Page(s), IDC_OPT_EXT_LIST);
                                // Takes the focus off the list before its rows are changed, so
                                // that giving it back in the next step is a real change.
                                SetFocus(GetDlgItem(Page(s), IDC_OPT_EXT_DEFAULTS));
                                LVITEMA item = {};
                                // Both bits are in the mask and state is still 0, so sending this
                                // to item -1 clears focus and selection on every row.
                                item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
                                SendMessageA(l, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
                                // Now only the selection is set. The row stays without the focus,
                                // and the list has to move it there itself.
                                item.stateMask = LVIS_SELECTED;
                                item.state = LVIS_SELECTED;
                                SendMessageA(l, LVM_SETITEMSTATE, static_cast<WPARAM>(c.selectedRow), reinterpret_cast<LPARAM>(&item));
                            },
                            [&](HWND s) { c.focusList(s); },
                            [&](HWND s) {
                                list = GetDlgItem(Page(s), IDC_OPT_EXT_LIST);
                                focus = GetFocus();
                                focusedRow = static_cast<int>(
                                    SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
                                focused = RowPixels(list, c.focusedRow);
                                // Another control takes the focus while the sheet stays open, so
                                // the row can be read again in the same place.
                                SetFocus(GetDlgItem(s, IDCANCEL));
                                unfocused = RowPixels(list, c.focusedRow);
                            },
                            [](HWND s) { ClickButton(s, IDCANCEL); }});
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(focus, list);
        EXPECT_EQ(focusedRow, c.focusedRow);
        ASSERT_FALSE(focused.pixels.empty());
        // The row is drawn otherwise once the list has lost the focus: it showed the focus.
        EXPECT_NE(focused.pixels, unfocused.pixels);
    }
}

// Follows one toggle through a save, a reset to the defaults, a load and a second save, all in one
// step, and then through OK. Two equal files show that loading restores what saving wrote.
TEST_F(OptionsSheetTest, ColorPageBoldToggleSaveChangeLoad) {
    colorFile = std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\velin-options-test.col";
    // Removes a file left by an earlier run, so that the bytes read below come from this save.
    std::remove(colorFile.c_str());
    const std::uint32_t keywordBefore = settings.items[14].color;
    std::string saved, savedAgain;
    EXPECT_TRUE(Run(3, {[&](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_COLOR_LIST);
                            SendMessageA(list, LB_SETTOPINDEX, 14, 0);
                            RECT row;
                            SendMessageA(list, LB_GETITEMRECT, 14, reinterpret_cast<LPARAM>(&row));
                            // The check column is as wide as the row is high, plus 2. With a row
                            // of 16 pixels the click lands 18 + 8 + 6 = 32 pixels from the left
                            // edge, on the bold toggle.
                            const int checkWidth = (row.bottom - row.top) + 2;
                            ClickAt(list, row.left + checkWidth + 8 + 6, (row.top + row.bottom) / 2);
                            ClickButton(Page(s), IDC_OPT_COLOR_SAVE);
                            saved = FileBytes(colorFile);
                            // Back to the built-in colours, then the file brings the toggle back.
                            ClickButton(Page(s), IDC_OPT_COLOR_DEFAULTS);
                            ClickButton(Page(s), IDC_OPT_COLOR_LOAD);
                            // Deleted before the second save; otherwise a save that wrote nothing
                            // would leave the first file and the comparison would still succeed.
                            std::remove(colorFile.c_str());
                            ClickButton(Page(s), IDC_OPT_COLOR_SAVE);
                            savedAgain = FileBytes(colorFile);
                        },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(savedAgain, saved);
    EXPECT_NE(saved.find("FgKeyword = \"#0000ff\", checked\t"), std::string::npos) << saved.substr(0, 2000);
    // Only the bold bit goes; the colour and the other bits stay as they were.
    EXPECT_EQ(settings.items[14].color, keywordBefore & ~kColorBold);
    // OK also brings the colour to the global table, where item 14 of the record has index 8.
    EXPECT_EQ(g_classColors[8], keywordBefore & ~kColorBold);
    std::vector<Received> colors = Messages(WM_TX_COLORSCHANGED);
    // The main window and its child are each told once.
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].flags, 0u);
}

// Row 40 edits userNames[8]. The outer spaces are removed, those inside stay, and double quotes
// are stored as single ones.
TEST_F(OptionsSheetTest, ColorPageNameEditorStoresSingleQuotes) {
    bool editorShown = false;
    EXPECT_TRUE(Run(3, {[&](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_COLOR_LIST);
                            SendMessageA(list, LB_SETTOPINDEX, 40, 0);
                            RECT row;
                            SendMessageA(list, LB_GETITEMRECT, 40, reinterpret_cast<LPARAM>(&row));
                            // The first click selects the row, the second one past the name opens the editor.
                            ClickAt(list, row.right - 10, (row.top + row.bottom) / 2);
                            ClickAt(list, row.right - 10, (row.top + row.bottom) / 2);
                            HWND editor = GetDlgItem(list, 998);
                            editorShown = (GetWindowLongPtrA(editor, GWL_STYLE) & WS_VISIBLE) != 0;
                            SetWindowTextA(editor, "  my \"own\" name ");
                            // Posted, so Enter reaches the editor through the message loop.
                            PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
                        },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(settings.userNames[8], "my 'own' name");
    // A new name alone is not a change of colours, so no window is told to update them.
    EXPECT_TRUE(Messages(WM_TX_COLORSCHANGED).empty());
}

// The list painted into a memory bitmap: the colour under a client point.
COLORREF PaintedPixel(HWND list, int x, int y) {
    RECT client;
    GetClientRect(list, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen, not dc: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF pixel = GetPixel(dc, x, y);
    // The bitmap must be out of the DC before it is deleted, since GDI does not delete one that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

TEST_F(OptionsSheetTest, ColorPageSwatchesAndClicks) {
    // Set before the sheet opens, so the swatch must show the record's colour and not the built-in
    // one.
    settings.items[1].color = 0x00336699;
    COLORREF swatch = 0, swatchAfterDefaults = 0;
    int selected = -1;
    EXPECT_FALSE(Run(3, {[&](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_COLOR_LIST);
                            RECT row;
                            SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
                            // Lands 30 pixels past the check column. With a row of 16 pixels that
                            // is 16 + 2 + 30 = 48 from the left edge.
                            const int swatchX = row.left + (row.bottom - row.top) + 2 + 30;
                            const int middle = (row.top + row.bottom) / 2;
                            swatch = PaintedPixel(list, swatchX, middle);
                            ClickAt(list, swatchX, middle);
                            selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
                            ClickButton(Page(s), IDC_OPT_COLOR_DEFAULTS);
                            // Same point as before, now painted after the reset, which shows in
                            // the sheet at once while the record stays untouched.
                            swatchAfterDefaults = PaintedPixel(list, swatchX, middle);
                        },
                        [](HWND s) { ClickButton(s, IDCANCEL); }}));
    EXPECT_EQ(swatch, static_cast<COLORREF>(0x00336699));
    EXPECT_EQ(selected, 1);
    // The item's value carries flag bits such as bold besides the colour; they are masked off,
    // since a pixel has only the RGB part.
    EXPECT_EQ(swatchAfterDefaults, static_cast<COLORREF>(BuiltinColorItems()[1].color & kColorRgbMask));
    // Cancel keeps the record's colours.
    EXPECT_EQ(settings.items[1].color, 0x00336699u);
}

TEST_F(OptionsSheetTest, ColorDialogChangesTheSelectedItemAndKeepsItsBold) {
    // Switched off beforehand, so the test can see that choosing a colour switches the item on.
    settings.items[14].enabled = 0;
    const std::uint32_t bold = settings.items[14].color & kColorBold;
    std::string dialogCaption;
    EXPECT_TRUE(Run(3, {[](HWND s) {
                            HWND list = GetDlgItem(Page(s), IDC_OPT_COLOR_LIST);
                            SendMessageA(list, LB_SETCURSEL, 14, 0);
                            // A list box does not notify its parent when the selection is set by a
                            // message, so the page has to be told by hand.
                            SendMessageA(Page(s), WM_COMMAND, MAKEWPARAM(IDC_OPT_COLOR_LIST, LBN_SELCHANGE),
                                         reinterpret_cast<LPARAM>(list));
                            // Must be posted. The click opens a modal dialog, and a sent one would
                            // not return until that dialog closed, so the next step could never
                            // operate it.
                            PostMessageA(GetDlgItem(Page(s), IDC_OPT_COLOR_CHANGE), BM_CLICK, 0, 0);
                        },
                        [&](HWND colorDialog) {
                            // The system colour dialog: red, green and blue edits, then OK.
                            char caption[64] = {};
                            GetWindowTextA(colorDialog, caption, sizeof caption);
                            dialogCaption = caption;
                            SetItemText(colorDialog, 706, "16");
                            SetItemText(colorDialog, 707, "32");
                            SetItemText(colorDialog, 708, "48");
                            ClickButton(colorDialog, IDOK);
                        },
                        [](HWND s) { ClickButton(s, IDOK); }}));
    // Shows that the second step was handed another window than the sheet itself.
    EXPECT_NE(dialogCaption, "オプション設定");
    // A COLORREF keeps red in the lowest byte: 16, 32 and 48 are 0x10, 0x20 and 0x30, which gives
    // 0x00302010. The bold bit is carried over from the old value.
    EXPECT_EQ(settings.items[14].color, (0x00302010u | bold));
    EXPECT_EQ(settings.items[14].enabled, 1);
    EXPECT_EQ(Messages(WM_TX_COLORSCHANGED).size(), 2u);
}

// The file begins with a well-formed line and is damaged only after it. Loading is all or nothing:
// the good line must not be applied either.
TEST_F(OptionsSheetTest, DamagedColorFileLeavesTheColors) {
    MessageAnswers answers({mb::kIdOk});
    colorFile = std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\velin-options-damaged.col";
    {
        std::ofstream out(colorFile, std::ios::binary);
        out << "FgText = \"#ff0000\"\n";
        // Written with put, because streaming a string literal would stop at the zero byte.
        out.put('\0');
        out << "garbage\n";
    }
    EXPECT_TRUE(Run(3, {[](HWND s) { ClickButton(Page(s), IDC_OPT_COLOR_LOAD); },
                         [](HWND s) { ClickButton(s, IDOK); }}));
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_NE(answers.Texts()[0].find("色設定ファイルとして読み込めません"), std::string::npos);
    EXPECT_EQ(settings.items[0].color, BuiltinColorItems()[0].color);
    EXPECT_TRUE(Messages(WM_TX_COLORSCHANGED).empty());
}

// Cancel also remembers the page. The second run passes -1, which asks for the page last shown
// instead of a fixed one.
TEST_F(OptionsSheetTest, TheLastPageOpensFirstNextTime) {
    Run(2, {[](HWND s) { ClickButton(s, IDCANCEL); }});
    int started = -1;
    Run(-1, {[&](HWND s) {
                 // Read from the tab control, so it is the page really selected. TCM_GETCURSEL
                 // counts from 0, like the page argument.
                 started = static_cast<int>(SendMessageA(
                     reinterpret_cast<HWND>(SendMessageA(s, PSM_GETTABCONTROL, 0, 0)), TCM_GETCURSEL, 0, 0));
                 ClickButton(s, IDCANCEL);
             }});
    EXPECT_EQ(started, 2);
}

}  // namespace

namespace {

// Builds the font value that FitEditorFont takes. All fields not set here are zero, and a face
// name too long for its buffer is cut off but still terminated.
EditorFontValue PointFont(const char* face, int tenths, BYTE charSet, BYTE pitch) {
    EditorFontValue value{};
    value.pointTenths = tenths;
    value.font.height = -13;
    value.font.weight = FW_NORMAL;
    value.font.charSet = charSet;
    value.font.pitchAndFamily = pitch;
    std::snprintf(value.font.faceName, sizeof value.font.faceName, "%s", face);
    return value;
}

TEST(FitEditorFont, FixedShiftJisAndProportionalFaces) {
    HDC screen = GetDC(nullptr);
    const int resolution = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    struct Case {
        const char* face;
        BYTE charSet;
        BYTE pitch;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN},  // fixed: fitted, widths equal at once here
        {"Arial", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},          // proportional: taken as it is
    };
    for (const Case& c : cases) {
        const EditorFontValue value = PointFont(c.face, 95, c.charSet, c.pitch);
        // A new font for each case, so the handle checked below can only come from this call.
        CFont font;
        EditorFontValue destination{};
        ASSERT_TRUE(FitEditorFont(value, font, destination, true)) << c.face;
        EXPECT_NE(font.GetSafeHandle(), nullptr);
        // 720 is 72 points per inch times ten, as the size is in tenths. At 96 dpi, 95 * 96 / 720
        // = 12.67 rounds to 13, so the height is -13; the minus sign asks for character height
        // instead of cell height.
        EXPECT_EQ(destination.font.height, -MulDiv(95, resolution, 720)) << c.face;
        EXPECT_EQ(destination.pointTenths, 95);
        EXPECT_STREQ(destination.font.faceName, c.face);
        // The font made draws "TX" as wide as "錨" for the fixed face.
        if (c.charSet == SHIFTJIS_CHARSET) {
            HDC dc = GetDC(nullptr);
            HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(font));
            SIZE pair{}, wide{};
            GetTextExtentPoint32A(dc, "TX", 2, &pair);
            // The length counts bytes: the two letters take one each, while the one kanji takes
            // two in Shift-JIS. Equal widths mean that a full-width character fills exactly two
            // columns.
            GetTextExtentPoint32A(dc, "錨", 2, &wide);
            // The old font goes back before the DC is released and before the CFont at the end of
            // the loop body is destroyed.
            SelectObject(dc, old);
            ReleaseDC(nullptr, dc);
            EXPECT_EQ(pair.cx, wide.cx);
        }
    }
}

}  // namespace
