// The program's colour dialog, edit commands, combo exchange with case, enabling helpers and
// page help, driven in real windows.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/SettingRow.h"
#include "app/win32/DialogHelpers.h"
#include "app/win32/DesktopRect.h"
#include "app/win32/ShellHelpers.h"
#include "app/win32/TxColorDialog.h"
#include "app/win32/TxDialog.h"
#include "app/win32/TxEdit.h"
#include "app/win32/TxPropertyPage.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "framework/CmdUI.h"
#include "framework/ComboBox.h"
#include "framework/DataExchange.h"
#include "framework/Resources.h"
#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// The stored text "-5000 30" is an unreachable position. The test follows it through opening,
// correction and storing again, with a store in memory in place of the user's settings.
TEST(TxColorDialogTest, TakesItsCaptionAndKeepsItsPositionInColorPos) {
    MemoryProfileStore store;
    ProfileStoreScope scope(store);
    store.SetString("Workspace", "ColorPos", "-5000 30");
    TxColorDialog dialog(RGB(1, 2, 3));
    dialog.caption = "文字色";
    std::string caption;
    RECT shown = {};
    // The step runs while DoModal is in its loop. Caption and rectangle are copied out here
    // because the window no longer exists once DoModal returns.
    DialogScript script({[&](HWND d) {
        caption = CWnd::WindowText(d);
        GetWindowRect(d, &shown);
        // Posted, not sent, so the step is finished before the dialog handles OK and closes.
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(caption, "文字色");
    RECT desktop;
    GetDesktopRect(desktop);
    // The x of -5000 comes back only until the dialog's centre lies on the desktop's left edge: a
    // dialog 300 pixels wide opens at left - 150. The y of 30 is within the desktop and stays.
    EXPECT_EQ(shown.left, desktop.left - (shown.right - shown.left) / 2);
    EXPECT_EQ(shown.top, desktop.top + 30);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
    // The flush must come before the store is read, since a changed position may still be held in
    // its setting row. What is compared is the corrected position, not the -5000 read at the
    // start.
    FlushSettingRows();
    EXPECT_EQ(store.GetString("Workspace", "ColorPos").value_or(""),
              std::to_string(shown.left) + " " + std::to_string(shown.top));
}

// Records the answer of an update handler. The flag starts as false, so a handler that never calls
// Enable counts as leaving its command disabled.
class RecordingUI : public CCmdUI {
public:
    bool enabled = false;
    void Enable(bool on) override { enabled = on; }
};

int g_beeps = 0;
BOOL CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

// Attaches a TxEdit to a real, never shown EDIT control and drives it through OnCmdMsg, the way
// commands are routed to it. The seams scope is a member, so it exists before SetUp replaces the
// beep and gives the old one back when the fixture is destroyed.
class TxEditCommands : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(edit.SubclassWindow(window));
        g_beeps = 0;
        Ui().messageBeep = CountBeep;
    }
    // Checks two separate things: the control must claim the command, which is the expectation on
    // OnCmdMsg, and the returned flag tells whether it was enabled. A command can be claimed and
    // still be disabled.
    bool Enabled(UINT id) {
        RecordingUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(edit.OnCmdMsg(id, CmdCall::Update, &ui)) << id;
        return ui.enabled;
    }
    void Run(UINT id) { EXPECT_TRUE(edit.OnCmdMsg(id, CmdCall::Run, nullptr)) << id; }

    UiSeamsScope seams;
    HWND window = nullptr;
    TxEdit edit;
};

TEST_F(TxEditCommands, EnablingFollowsTheControlsState) {
    // Setting the whole text resets the control's undo state, so undo is disabled although the
    // text has just changed.
    edit.SetWindowText("漢字かな");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(Enabled(ID_EDIT_CLEAR_ALL));
    EXPECT_TRUE(Enabled(35272));
    // Other ids of the framework's edit range are never enabled here.
    EXPECT_FALSE(Enabled(ID_EDIT_FIND));
    EXPECT_FALSE(Enabled(ID_EDIT_REPLACE));
    // Read-only takes away the commands that would change the text, while copying only reads it
    // and stays enabled.
    edit.SetReadOnly(true);
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    // Commands outside the range go on to the rest of the routing.
    RecordingUI ui;
    EXPECT_FALSE(edit.OnCmdMsg(ID_FILE_OPEN, CmdCall::Update, &ui));
}

TEST_F(TxEditCommands, TheCommandsActOnTheControl) {
    edit.SetWindowText("abc");
    Run(ID_EDIT_SELECT_ALL);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // The second argument makes the replacement undoable. The text goes from "abc" to "xyz", and
    // command 35272 below brings "abc" back without a beep.
    edit.ReplaceSel("xyz", true);
    EXPECT_EQ(edit.WindowText(), "xyz");
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    Run(35272);
    EXPECT_EQ(edit.WindowText(), "abc");
    EXPECT_EQ(g_beeps, 0);
    Run(ID_EDIT_CLEAR_ALL);
    EXPECT_EQ(edit.WindowText(), "");
    // Clearing the text can itself leave something to undo. Emptying the buffer makes sure that
    // the next command finds nothing.
    edit.SendMessage(EM_EMPTYUNDOBUFFER);
    // The editor's undo key with nothing to undo beeps.
    Run(35273);
    EXPECT_EQ(g_beeps, 1);
}

// The ids run 100, 101, 102. None may be 0, because 0 ends the id list given to EnableDlgItems.
enum : WORD { kCombo = 100, kFirst, kSecond };

class ComboDialog : public TxDialog {
public:
    ComboDialog() : TxDialog(0) {
        // Static, so the template is built once and the memory behind Get outlives each dialog
        // made from it.
        static const DialogTemplate dialog = [] {
            DialogTemplate t("組", 160, 100);
            t.Add(DialogTemplate::kComboBox, "", kCombo, WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 5, 5, 80, 60)
                .Add(DialogTemplate::kButton, "a", kFirst, WS_TABSTOP, 5, 70, 30, 14)
                .Add(DialogTemplate::kButton, "b", kSecond, WS_TABSTOP, 40, 70, 30, 14)
                .Add(DialogTemplate::kButton, "Cancel", IDCANCEL, WS_TABSTOP, 100, 70, 50, 14);
            return t;
        }();
        InitModalIndirect(dialog.Get());
    }
    std::string text;
    CComboBox combo;
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kCombo, combo);
        // Filled only when data goes to the controls, after the combo is attached and before the
        // text is exchanged: the exchange can select an entry only if the list already holds it.
        if (!dx->m_bSaveAndValidate) FillComboFromList(combo, {"Word", "word", "WORD"}, 5);
        DDX_CBStringExactText(dx, kCombo, text);
    }
};

struct ComboCase {
    const char* text;
    int selection;
};

TEST(ComboExchangeWithCase, SelectsTheEntryOfTheSameCaseOrPutsTheText) {
    // The three entries differ only in case. "word" must select entry 1, where a search ignoring
    // case would stop at entry 0, "Word". "wORD" equals no entry, so nothing is selected and the
    // text goes into the edit field; the list still has three entries.
    for (const ComboCase& c : {ComboCase{"word", 1}, ComboCase{"WORD", 2}, ComboCase{"wORD", -1}, ComboCase{"", -1}}) {
        ComboDialog dialog;
        dialog.text = c.text;
        // Neither an index nor the -1 for no selection, so a step that never ran cannot pass as a
        // result.
        int selection = -2;
        std::string shown;
        int count = 0;
        DialogScript script({[&](HWND d) {
            selection = dialog.combo.GetCurSel();
            count = dialog.combo.GetCount();
            shown = ItemText(d, kCombo);
            ClickButton(d, IDCANCEL);
        }});
        dialog.DoModal();
        EXPECT_EQ(selection, c.selection) << c.text;
        EXPECT_EQ(shown, c.text) << c.text;
        EXPECT_EQ(count, 3);
    }
}

TEST(EnableDlgItemsTest, EnablesEachListedControl) {
    ComboDialog dialog;
    std::vector<bool> states;
    DialogScript script({[&](HWND d) {
        // The 0 ends the list. The combo is not in it and must stay enabled.
        const UINT ids[] = {kFirst, kSecond, 0};
        EnableDlgItems(d, ids, false);
        states = {IsWindowEnabled(GetDlgItem(d, kFirst)) != FALSE, IsWindowEnabled(GetDlgItem(d, kSecond)) != FALSE,
                  IsWindowEnabled(GetDlgItem(d, kCombo)) != FALSE};
        ClickButton(d, IDCANCEL);
    }});
    dialog.DoModal();
    EXPECT_EQ(states, (std::vector<bool>{false, false, true}));
}

struct HelpCall {
    std::string file;
    ULONG_PTR data = 0;
};
HelpCall g_help;
BOOL RecordHelp(HWND, const char* file, UINT, ULONG_PTR data) {
    g_help = {file, data};
    return TRUE;
}

TEST(TxPropertyPageHelp, CommandHelpOpensThePagesTopic) {
    // The help caller and the resource module are global to the process, so both are kept here and
    // put back at the end for the tests that follow.
    HelpCaller previous = SetHelpCaller(RecordHelp);
    // The page's help file is its resource module's: here the test program itself.
    HINSTANCE resources = GetResourceInstance();
    SetResourceInstance(GetModuleHandleA(nullptr));
    static const DialogTemplate page = [] {
        DialogTemplate t("頁", 100, 50, DS_SETFONT | WS_POPUP);
        return t;
    }();
    class HelpPage : public TxPropertyPage {
    public:
        HelpPage() : TxPropertyPage(0) {
            InitModalIndirect(page.Get());
            m_nIDHelp = 0x1234;
        }
    } helpPage;
    ASSERT_TRUE(helpPage.Create(0));
    g_help = {};
    EXPECT_EQ(helpPage.SendMessage(WM_COMMANDHELP, 0, 0), TRUE);
    // With no context in the message the page's own id is used, offset by 0x20000: 0x1234 becomes
    // 0x21234. A context that is not zero, such as the 77 below, is passed on unchanged.
    EXPECT_EQ(g_help.data, 0x1234u + 0x20000u);
    EXPECT_EQ(helpPage.SendMessage(WM_COMMANDHELP, 0, 77), TRUE);
    EXPECT_EQ(g_help.data, 77u);
    helpPage.DestroyWindow();
    SetHelpCaller(previous);
    SetResourceInstance(resources);
}

}  // namespace
