// The program's dialog layer driven like a user: remembered positions pulled back within the
// desktop and stored again, the focus given back after the modal loop, the yes-to-all box and
// its answers, the sheet's extra buttons in the bottom row.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/win32/DesktopRect.h"
#include "app/win32/TxDialog.h"
#include "app/win32/TxPropertyPage.h"
#include "app/win32/TxPropertySheet.h"
#include "app/win32/TxYesAllDialog.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "framework/Resources.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "settings/SettingRow.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/SampleApp.h"

namespace {

constexpr WORD kEdit = 100;

// One template shared by the small dialogs of these tests. It is static, so the pointer a dialog
// takes from it stays valid for the whole run.
const DialogTemplate& SmallTemplate() {
    static const DialogTemplate dialog = [] {
        DialogTemplate t("位置", 120, 60);
        t.Add(DialogTemplate::kEdit, "", kEdit, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12)
            .Add(DialogTemplate::kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 40, 40, 14)
            .Add(DialogTemplate::kButton, "Cancel", IDCANCEL, WS_TABSTOP, 60, 40, 40, 14);
        return t;
    }();
    return dialog;
}

// A dialog with an edit field, OK and Cancel. Without a row it has no setting to take a position
// from or store one in, which suits the focus tests.
class SmallDialog : public TxDialog {
public:
    explicit SmallDialog(TxSettingRow* row = nullptr) : TxDialog(0) {
        InitModalIndirect(SmallTemplate().Get());
        positionRow = row;
    }
};

class DialogLayerTest : public ::testing::Test {
protected:
    MemoryProfileStore store;
    // Declared after the store it refers to, so it is destroyed first and never outlives it.
    ProfileStoreScope scope{store};
};

// The expected places are functions because the desktop and the dialog's size in pixels are known
// only once the dialog is shown.
struct PositionCase {
    const char* name;
    const char* stored;
    // Expected left and top, from the desktop D and the window size w x h.
    int (*left)(const RECT& d, int w);
    int (*top)(const RECT& d, int h);
};

class DialogPosition : public DialogLayerTest, public ::testing::WithParamInterface<PositionCase> {};

// Each case puts its text in the row, opens the dialog, notes where it appears and cancels. Cancel
// must store the position just as OK would, so the row is compared after the loop.
TEST_P(DialogPosition, IsPulledBackWithinTheDesktopAndStoredOnClose) {
    const PositionCase& c = GetParam();
    TxSettingRow row("Workspace", "TestDialogPos", "");
    row.SetString(c.stored);
    RECT desktop;
    GetDesktopRect(desktop);
    RECT shown = {};
    SmallDialog dialog(&row);
    DialogScript script({[&](HWND d) {
        GetWindowRect(d, &shown);
        ClickButton(d, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
    int w = shown.right - shown.left;
    int h = shown.bottom - shown.top;
    EXPECT_EQ(shown.left, c.left(desktop, w));
    EXPECT_EQ(shown.top, c.top(desktop, h));
    // The row holds the place where the window really was, even if the stored text was unusable:
    // in the case OneNumber "300" becomes "0 0".
    EXPECT_EQ(row.GetString(), std::to_string(shown.left) + " " + std::to_string(shown.top));
}

// On a desktop from 0 to 1024, a dialog 200 pixels wide stored at x = -5000 opens at -100, and one
// stored at 5000 opens at 924. Downwards it may also hang out by half its height, but upwards not
// at all: y = -40 becomes the desktop's top edge.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogPosition,
    ::testing::Values(
        // A 1024-pixel desktop: x = -5000 comes back with the dialog's centre on the left edge.
        PositionCase{"FarLeft", "-5000 100", [](const RECT& d, int w) { return static_cast<int>(d.left - w / 2); },
                     [](const RECT& d, int) { return static_cast<int>(d.top + 100); }},
        PositionCase{"FarRightAndBelow", "5000 5000", [](const RECT& d, int w) { return static_cast<int>(d.right - w / 2); },
                     [](const RECT& d, int h) { return static_cast<int>(d.bottom - h / 2); }},
        PositionCase{"AboveTheTop", "200 -40", [](const RECT&, int) { return 200; },
                     [](const RECT& d, int) { return static_cast<int>(d.top); }},
        PositionCase{"Inside", "30 40", [](const RECT&, int) { return 30; }, [](const RECT&, int) { return 40; }},
        // One number is no position: the dialog stays where the system put it.
        PositionCase{"OneNumber", "300", [](const RECT&, int) { return 0; }, [](const RECT&, int) { return 0; }}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// Needs a single screen 1024 pixels wide; on another display this test fails.
TEST_F(DialogLayerTest, TheDesktopIsTheSingleScreensWorkArea) {
    RECT desktop;
    GetDesktopRect(desktop);
    EXPECT_EQ(desktop.right - desktop.left, 1024);
}

// One shown window for the focus tests: the focus goes only to visible windows.
class FocusRestoreTest : public DialogLayerTest {
protected:
    // The caller window is made once for the whole suite, so each test has to bring it back to a
    // known state in SetUp.
    static void SetUpTestSuite() {
        s_window = CreateWindowExA(0, "STATIC", "caller", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        s_edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, s_window, nullptr, nullptr,
                                 nullptr);
    }
    // Destroying the parent destroys the edit control with it.
    static void TearDownTestSuite() { DestroyWindow(s_window); }
    void SetUp() override {
        // One of the tests disables the edit control, and a disabled window cannot take the focus,
        // so it is enabled again before SetFocus.
        EnableWindow(s_edit, TRUE);
        SetForegroundWindow(s_window);
        SetFocus(s_edit);
        ASSERT_EQ(GetFocus(), s_edit);
    }

    static HWND s_window;
    static HWND s_edit;
};

HWND FocusRestoreTest::s_window = nullptr;
HWND FocusRestoreTest::s_edit = nullptr;

TEST_F(FocusRestoreTest, TheCallerGetsTheFocusBack) {
    SmallDialog dialog;
    HWND focusInside = nullptr;
    DialogScript script({[&](HWND d) {
        SetFocus(GetDlgItem(d, kEdit));
        // Kept to show that the focus really left the caller. Otherwise the last check would hold
        // even if nothing had been given back.
        focusInside = GetFocus();
        ClickButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(focusInside, s_edit);
    EXPECT_EQ(GetFocus(), s_edit);
}

TEST_F(FocusRestoreTest, ACallerDisabledMeanwhileKeepsWithoutIt) {
    SmallDialog dialog;
    DialogScript script({[&](HWND d) {
        // Done while the dialog is open, so the caller was still enabled when the dialog took the
        // focus from it. On closing, the focus must not go to a window that can no longer take it.
        EnableWindow(s_edit, FALSE);
        ClickButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(GetFocus(), s_edit);
}

TEST_F(FocusRestoreTest, WithoutRestoreTheFocusIsLeftAlone) {
    SmallDialog dialog;
    // Must be set before DoModal. The caller stays enabled and visible, so only this setting keeps
    // the focus from returning.
    dialog.restoreFocus = 0;
    DialogScript script({[&](HWND d) { ClickButton(d, IDOK); }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(GetFocus(), s_edit);
}

TEST_F(FocusRestoreTest, AForgottenCallerKeepsWithoutIt) {
    SmallDialog dialog;
    DialogScript script({[&](HWND d) {
        // Forgets the caller in the middle of the loop, though restoring is still switched on.
        // Closing then has no window to give the focus to.
        dialog.ForgetFocusWindow();
        ClickButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(GetFocus(), s_edit);
}

// Template 404 of the program without WS_VISIBLE, so the box stays hidden.
std::vector<unsigned char> HiddenYesAllTemplate() {
    HINSTANCE module = GetResourceInstance();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDD_YES_ALL), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!found) return {};
    auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    // Resource memory must not be written to, so the style is changed in a copy. A template that
    // is not found gives an empty vector, which the caller has to check.
    std::vector<unsigned char> copy(bytes, bytes + SizeofResource(module, found));
    // A DIALOGEX header: version, signature, help id, extended style, then the style.
    DWORD style;
    // The style starts at byte 12: two bytes of version, two of signature, four of help id and
    // four of extended style come before it. It is copied out and back because the bytes need not
    // be aligned for a DWORD.
    std::memcpy(&style, copy.data() + 12, sizeof style);
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + 12, &style, sizeof style);
    return copy;
}

int g_beeps = 0;
BOOL CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

// One click on the box: the button pressed, the mask of buttons disabled beforehand and the result
// DoModal must give.
struct YesAllCase {
    const char* name;
    int button;
    UINT disabled;
    int result;
};

class YesAllAnswer : public DialogLayerTest, public ::testing::WithParamInterface<YesAllCase> {
protected:
    // The program's resources have to be in place before the test looks up the box's template.
    void SetUp() override { ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR)); }
};

TEST_P(YesAllAnswer, EndsWithTheIdOfTheButton) {
    const YesAllCase& c = GetParam();
    std::vector<unsigned char> hidden = HiddenYesAllTemplate();
    ASSERT_FALSE(hidden.empty());
    TxYesAllDialog box("置換", "すべて置換しますか?", 0, c.disabled);
    // Puts the hidden copy in place of the box's usual template. The vector must live until
    // DoModal returns, because the box gets a pointer into it.
    box.InitModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(hidden.data()));
    std::string caption;
    std::string text;
    bool hasIcon = false;
    // For an enabled button the first step already ends the box. Texts and icon are read before
    // the click, while the controls still exist.
    DialogScript script({[&](HWND d) {
                             caption = CWnd::WindowText(d);
                             text = ItemText(d, IDC_YES_ALL_TEXT);
                             hasIcon = SendDlgItemMessageA(d, IDC_YES_ALL_ICON, STM_GETICON, 0, 0) != 0;
                             ClickButton(d, c.button);
                         },
                         // A disabled button cannot be clicked: Escape cancels.
                         [](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(box.DoModal(), c.result);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(caption, "置換");
    EXPECT_EQ(text, "すべて置換しますか?");
    EXPECT_TRUE(hasIcon);
}

// In the last two cases mask 0x2 disables yes-to-all and 0x4 disables No. The click then has no
// effect, and the second step ends the box with IDCANCEL. The results 1508 and 1509 are written as
// numbers, so a changed resource id makes the test fail.
INSTANTIATE_TEST_SUITE_P(Table, YesAllAnswer,
                         ::testing::Values(YesAllCase{"Yes", IDYES, 0, IDYES},
                                           YesAllCase{"YesToAll", IDC_YES_TO_ALL, 0, 1508},
                                           YesAllCase{"No", IDNO, 0, IDNO},
                                           YesAllCase{"NoToAll", IDC_NO_TO_ALL, 0, 1509},
                                           YesAllCase{"Cancel", IDCANCEL, 0, IDCANCEL},
                                           YesAllCase{"YesToAllDisabled", IDC_YES_TO_ALL, 0x2, IDCANCEL},
                                           YesAllCase{"NoDisabled", IDNO, 0x4, IDCANCEL}),
                         [](const ::testing::TestParamInfo<YesAllCase>& info) { return std::string(info.param.name); });

TEST_F(DialogLayerTest, AskYesAllShowsTemplate404AndBeepsOnRequest) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    // This fixture has no seams scope of its own, so the test makes one before replacing the beep;
    // it puts the original back on leaving.
    UiSeamsScope seams;
    g_beeps = 0;
    Ui().messageBeep = CountBeep;
    TxSettingRow row("Workspace", "TestYesAllPos", "");
    std::vector<bool> enabled;
    DialogScript script({[&](HWND d) {
        for (int id : {IDYES, IDC_YES_TO_ALL, IDNO, IDC_NO_TO_ALL, IDCANCEL}) {
            enabled.push_back(IsWindowEnabled(GetDlgItem(d, id)) != FALSE);
        }
        ClickButton(d, IDC_NO_TO_ALL);
    }});
    // Bit 0x1 disables Yes and 0x10 disables Cancel, while 0x8000 asks for the beep. The three
    // buttons between them stay enabled, so the click on no-to-all is answered with 1509.
    EXPECT_EQ(AskYesAll("", "次のファイル", 0, &row, 0x8000 | 0x1 | 0x10), 1509);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(g_beeps, 1);
    int position[2];
    // The row started empty. Two numbers in it show that closing the box stored a position.
    EXPECT_EQ(row.ParseIntList(position, 2), 2);
}

// The options sheet's row: new and delete, a gap, OK and Cancel; no Help button takes room.
constexpr WORD kPageValue = 200;

// A page with a single edit field, enough to give the sheet a size. Both pages of the test share
// the one static template.
class LayoutPage : public TxPropertyPage {
public:
    LayoutPage() : TxPropertyPage(0) {
        static const DialogTemplate page = [] {
            DialogTemplate t("頁", 200, 100, DS_SETFONT | WS_CHILD | WS_CAPTION);
            t.Add(DialogTemplate::kEdit, "", kPageValue, WS_TABSTOP | WS_BORDER, 10, 10, 60, 12);
            return t;
        }();
        InitModalIndirect(page.Get());
    }
};

// Opens a sheet of two pages at an unreachable position, measures its buttons, turns to the second
// page and presses OK. Layout, remembered page and stored position are then checked together.
TEST_F(DialogLayerTest, TheSheetRowHasNewAndDeleteBeforeOkAndCancel) {
    LayoutPage first;
    LayoutPage second;
    TxPropertySheet sheet("オプション");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Set before DoModal, since the sheet lays out its bottom row when it is created.
    sheet.showNewDelete = 1;
    TxSettingRow row("Workspace", "TestSheetPos", "");
    row.SetString("-5000 10");
    sheet.positionRow = &row;
    RECT rects[4] = {};
    bool newEnabled = true;
    int clientWidth = 0;
    std::string newText;
    RECT sheetRect = {};
    DialogScript script({[&](HWND s) {
                             const int ids[4] = {TxPropertySheet::kNewButtonId, TxPropertySheet::kDeleteButtonId,
                                                 IDOK, IDCANCEL};
                             for (int i = 0; i < 4; ++i) {
                                 GetWindowRect(GetDlgItem(s, ids[i]), &rects[i]);
                                 // Turns the two corners of the rectangle from screen to client
                                 // coordinates, so the positions can be compared with margins
                                 // counted from the sheet's left edge.
                                 MapWindowPoints(nullptr, s, reinterpret_cast<POINT*>(&rects[i]), 2);
                             }
                             RECT client;
                             GetClientRect(s, &client);
                             clientWidth = client.right;
                             newEnabled = IsWindowEnabled(GetDlgItem(s, TxPropertySheet::kNewButtonId)) != FALSE;
                             newText = ItemText(s, TxPropertySheet::kNewButtonId);
                             GetWindowRect(s, &sheetRect);
                         },
                         [&](HWND) { sheet.SetActivePage(1); },
                         [](HWND s) { ClickButton(s, IDOK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    // The 65 equals two margins of 8, four gaps of 6 and the wide gap of 25, with the rest divided
    // among five columns. A client width of 465 gives buttons of 80 pixels at 8, 94, 205 and 291.
    int width = (clientWidth - 65) / 5;
    EXPECT_EQ(newText, "新規(&N)");
    // Read on the first page, where nothing has enabled the button: showing it does not make it
    // usable.
    EXPECT_FALSE(newEnabled);
    EXPECT_EQ(rects[0].left, 8);
    EXPECT_EQ(rects[1].left, 8 + width + 6);
    EXPECT_EQ(rects[2].left, 8 + 2 * (width + 6) + 25);
    EXPECT_EQ(rects[3].left, 8 + 3 * (width + 6) + 25);
    for (const RECT& r : rects) {
        EXPECT_EQ(r.right - r.left, width);
        // All four are compared with the top of OK, so the added buttons must stand in the same
        // row as the sheet's own.
        EXPECT_EQ(r.top, rects[2].top);
    }
    RECT desktop;
    GetDesktopRect(desktop);
    // The sheet follows the same rule as the dialogs: from x = -5000 it comes back until its
    // centre is on the left edge, while y = 10 is kept.
    EXPECT_EQ(sheetRect.left, desktop.left - (sheetRect.right - sheetRect.left) / 2);
    // The second step turned to page 1, and the sheet must still know that after its window is
    // gone.
    EXPECT_EQ(sheet.lastPage, 1);
    EXPECT_EQ(row.GetString(), std::to_string(sheetRect.left) + " " + std::to_string(sheetRect.top));
}

}  // namespace

namespace {

// The caller is a view of a shown frame; while the dialog runs another window takes the
// activation. Afterwards the frame is active again and its view has the focus.
TEST(FocusRestoreFrame, ActivatesTheCallersFrameAndFocusesItsView) {
    ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
    MemoryProfileStore store;
    ProfileStoreScope scope(store);
    SampleApp app;
    // The frame must really be shown, because the focus goes only to visible windows.
    app.m_nCmdShow = SW_SHOWNORMAL;
    ASSERT_TRUE(app.InitInstance());
    // Handles the messages left over from start-up, so the frame has settled before its view takes
    // the focus.
    RunPendingMessages(app);
    SampleFrame* frame = app.Frame();
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    // Shown windows take the activation when they are made: this one first.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 300, 300, 100, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    // The other window took the activation when it was made, so the frame is brought back before
    // the view gets the focus. The assertion below makes sure of the starting state.
    SetForegroundWindow(frame->m_hWnd);
    view->SetFocus();
    ASSERT_EQ(GetFocus(), view->m_hWnd);
    SmallDialog dialog;
    DialogScript script({[&](HWND d) {
        // Moves the activation away while the dialog is still open. Closing it then has to
        // activate the frame again as well as focus the view.
        SetActiveWindow(other);
        ClickButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    // Activation and focus are checked separately, since the frame could be active with the focus
    // on some other child.
    EXPECT_EQ(GetActiveWindow(), frame->m_hWnd);
    EXPECT_EQ(GetFocus(), view->m_hWnd);
    DestroyWindow(other);
    // Clears the modified flag so that no unsaved changes are left when the frame goes.
    if (SampleDoc* document = app.Document()) document->SetModifiedFlag(false);
    frame->DestroyWindow();
    // Handles what destroying the frame left in the queue while the application object still
    // exists.
    RunPendingMessages(app);
}

}  // namespace
