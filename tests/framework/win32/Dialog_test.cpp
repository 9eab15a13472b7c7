// Modal and modeless dialogs driven like a user: the exchange in both directions, refused
// values that keep the dialog open on their control, the owner disabled and the modal count
// raised while the loop runs, PreTranslateMessage before the dialog's own keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ShowMessage.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// The ids run on from 100, so the radio buttons are 104, 105 and 106 in a row. kRadio1 stands for
// the whole group when the exchange is told about it.
enum : WORD { kNumber = 100, kRatio, kName, kCheck, kRadio1, kRadio2, kRadio3, kList, kCombo };

// Built once and kept for the whole run, so the pointer handed to InitModalIndirect stays valid
// however long a dialog lives.
const DialogTemplate& ExchangeTemplate() {
    static const DialogTemplate dialog = [] {
        DialogTemplate t("交換", 200, 160);
        // The order of the Add calls is the tab order. WS_GROUP on kRadio1 opens the radio group
        // and WS_GROUP on kList ends it; without the second, the group would run on into the combo
        // boxes.
        t.Add(DialogTemplate::kEdit, "", kNumber, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 60, 12)
            .Add(DialogTemplate::kEdit, "", kRatio, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 20, 60, 12)
            .Add(DialogTemplate::kEdit, "", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 35, 60, 12)
            .Add(DialogTemplate::kButton, "check", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 50, 60, 12)
            .Add(DialogTemplate::kButton, "one", kRadio1, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 65, 40, 12)
            .Add(DialogTemplate::kButton, "two", kRadio2, BS_AUTORADIOBUTTON, 50, 65, 40, 12)
            .Add(DialogTemplate::kButton, "three", kRadio3, BS_AUTORADIOBUTTON, 95, 65, 40, 12)
            .Add(DialogTemplate::kComboBox, "", kList, WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 5, 80, 60, 60)
            .Add(DialogTemplate::kComboBox, "", kCombo, WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 70, 80, 60, 60)
            .Add(DialogTemplate::kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 80, 140, 50, 14)
            .Add(DialogTemplate::kButton, "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 140, 140, 50, 14);
        return t;
    }();
    return dialog;
}

class ExchangeDialog : public CDialog {
public:
    explicit ExchangeDialog(CWnd* parent = nullptr) { InitModalIndirect(ExchangeTemplate().Get(), parent); }

    // The starting values all pass the checks in DoDataExchange, so an untouched dialog can be
    // accepted. Both indices count from zero: radio 1 is kRadio2, and listIndex 2 is the third
    // entry, "Gamma".
    int number = 5;
    float ratio = 1.5f;
    std::string name = "名前";
    int check = 1;
    int radio = 1;
    int listIndex = 2;
    std::string comboText = "beta";
    int initCalls = 0;
    std::vector<UINT> intercepted;

    bool OnInitDialog() override {
        ++initCalls;
        // The entries go in before the base call, which fills the controls from the members: an
        // index or a text can only be selected in a list that already holds it. Neither combo box
        // has CBS_SORT, so the entries keep this order.
        for (const char* entry : {"alpha", "beta", "Gamma"}) {
            SendDlgItemMessageA(m_hWnd, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
            SendDlgItemMessageA(m_hWnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* dx) override {
        // One function serves both directions, chosen by dx. Each DDV follows the DDX of its own
        // control because it is given no control id; a check moved elsewhere could put the focus
        // on the wrong field after a refusal.
        DDX_Text(dx, kNumber, number);
        DDV_MinMaxInt(dx, number, 1, 10);
        DDX_Text(dx, kRatio, ratio);
        DDV_MinMaxFloat(dx, ratio, 0.5f, 2.0f);
        DDX_Text(dx, kName, name);
        // The limit counts bytes, not characters: a kanji takes two, so "漢字abcd" is 4 + 4 = 8 and
        // just fits.
        DDV_MaxChars(dx, name, 8);
        DDX_Check(dx, kCheck, check);
        DDX_Radio(dx, kRadio1, radio);
        DDX_CBIndex(dx, kList, listIndex);
        // Unlike kList, this one is exchanged as text, so a value that is not among the entries
        // can still be carried both ways.
        DDX_CBStringExact(dx, kCombo, comboText);
    }

    // F3 is the dialog's own key, as in the find dialog.
    bool PreTranslateMessage(MSG* message) override {
        // Returning true ends the handling of the key here. Every other message must go on to the
        // base, or Tab, Enter and Escape would stop working in the dialog.
        if (message->message == WM_KEYDOWN && message->wParam == VK_F3) {
            intercepted.push_back(VK_F3);
            return true;
        }
        return CDialog::PreTranslateMessage(message);
    }
};

int Checked(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)); }
// Gives -1 (CB_ERR) when no entry is selected.
int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

TEST(DialogExchange, FillsTheControlsAndReadsThemBackOnOk) {
    MessageAnswers answers({mb::kIdOk});
    ExchangeDialog dialog;
    std::vector<std::string> seen;
    // The steps run while DoModal is pumping messages. The first notes what the exchange put into
    // the controls before changing them, and the second accepts the changes.
    DialogScript script({[&](HWND d) {
                             seen = {ItemText(d, kNumber), ItemText(d, kRatio), ItemText(d, kName),
                                     std::to_string(Checked(d, kCheck)), std::to_string(Checked(d, kRadio2)),
                                     std::to_string(Selection(d, kList)), ItemText(d, kCombo)};
                             // The blanks around the digit must be tolerated: the number is read
                             // back as 7.
                             SetItemText(d, kNumber, " 7 ");
                             SetItemText(d, kRatio, "0.75");
                             SetItemText(d, kName, "漢字abcd");
                             SendDlgItemMessageA(d, kCheck, BM_SETCHECK, BST_UNCHECKED, 0);
                             // BM_SETCHECK does not clear the other buttons of a group as a click
                             // would, so the old choice is taken off by hand; otherwise two
                             // buttons would be checked when the group is read.
                             SendDlgItemMessageA(d, kRadio2, BM_SETCHECK, BST_UNCHECKED, 0);
                             SendDlgItemMessageA(d, kRadio3, BM_SETCHECK, BST_CHECKED, 0);
                             SendDlgItemMessageA(d, kList, CB_SETCURSEL, 0, 0);
                             SetItemText(d, kCombo, "delta");
                         },
                         [](HWND d) { ClickButton(d, IDOK); }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "1.5", "名前", "1", "1", "2", "beta"}));
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.number, 7);
    EXPECT_FLOAT_EQ(dialog.ratio, 0.75f);
    EXPECT_EQ(dialog.name, "漢字abcd");
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(dialog.listIndex, 0);
    EXPECT_EQ(dialog.comboText, "delta");
    // Accepting valid values must not bring up a message box; the prepared answer stays unused.
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogExchange, ExactComboFillIgnoresCaseAndUnknownTextGoesToTheEditField) {
    // "GAMMA" matches entry 2 and is shown in the list's own spelling. "omega" matches nothing, so
    // the selection is -1 and the text stands in the edit field as given.
    for (const auto& [text, selection] : std::vector<std::pair<std::string, int>>{{"GAMMA", 2}, {"omega", -1}}) {
        ExchangeDialog dialog;
        dialog.comboText = text;
        // CB_GETCURSEL does not return -2, so a script that never ran cannot pass for "no
        // selection".
        int selected = -2;
        std::string shown;
        DialogScript script({[&](HWND d) {
            selected = Selection(d, kCombo);
            shown = ItemText(d, kCombo);
            ClickButton(d, IDCANCEL);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << text;
        EXPECT_EQ(selected, selection) << text;
        EXPECT_EQ(shown, selection < 0 ? text : "Gamma") << text;
    }
}

// One row of the table: the text put into one control and the exact message its refusal must show.
// The name becomes the end of the test's name.
struct RefusedValue {
    const char* name;
    WORD control;
    const char* text;
    const char* message;
};

class DialogRefusedValue : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(DialogRefusedValue, KeepsTheDialogOpenWithItsControlFocused) {
    const RefusedValue& c = GetParam();
    MessageAnswers answers({mb::kIdOk});
    ExchangeDialog dialog;
    bool openAfterOk = false;
    HWND focusAfterOk = nullptr;
    HWND control = nullptr;
    // Three separate steps: the refusal's message box is shown and answered during the click on
    // OK, and only the step after it can tell whether the dialog survived and where the focus
    // went.
    DialogScript script({[&](HWND d) { SetItemText(d, c.control, c.text); },
                         [&](HWND d) { ClickButton(d, IDOK); },
                         [&](HWND d) {
                             openAfterOk = IsWindow(d) != FALSE;
                             focusAfterOk = GetFocus();
                             control = GetDlgItem(d, c.control);
                             ClickButton(d, IDCANCEL);
                         }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(focusAfterOk, control);
    // Comparing the whole list also proves that one refusal shows one message, with no later check
    // adding its own.
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{c.message});
}

// Text that is no int is told apart from an int out of range: "99999999999" is beyond 2147483647
// and gets the first message, "11" parses and gets the second. The over-long names get in because
// an edit control's limit holds for typing, not for text set by a program.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogRefusedValue,
    ::testing::Values(RefusedValue{"NotANumber", kNumber, "abc", "整数を入力してください."},
                      RefusedValue{"TrailingText", kNumber, "7x", "整数を入力してください."},
                      RefusedValue{"Empty", kNumber, "", "整数を入力してください."},
                      RefusedValue{"BeyondInt", kNumber, "99999999999", "整数を入力してください."},
                      RefusedValue{"AboveRange", kNumber, "11", "1 から 10 までの整数を入力してください."},
                      RefusedValue{"BelowRange", kNumber, "-3", "1 から 10 までの整数を入力してください."},
                      RefusedValue{"NotAFloat", kRatio, "x1", "数値を入力してください."},
                      RefusedValue{"FloatAboveRange", kRatio, "2.5", "0.5 から 2 までの数値を入力してください."},
                      RefusedValue{"NineBytes", kName, "123456789", "8 バイト以内で入力してください."},
                      RefusedValue{"FiveKanjiAreTenBytes", kName, "漢字漢字漢", "8 バイト以内で入力してください."}),
    [](const ::testing::TestParamInfo<RefusedValue>& info) { return std::string(info.param.name); });

TEST(DialogExchange, MaxCharsLimitsTheEditControl) {
    ExchangeDialog dialog;
    LRESULT limit = 0;
    DialogScript script({[&](HWND d) {
        // Nothing has been accepted yet, so the limit must come from the exchange that filled the
        // controls.
        limit = SendDlgItemMessageA(d, kName, EM_GETLIMITTEXT, 0, 0);
        ClickButton(d, IDCANCEL);
    }});
    dialog.DoModal();
    EXPECT_EQ(limit, 8);
}

TEST(DialogModal, DisablesTheOwnerAndRaisesTheModalCountWhileItRuns) {
    // A top-level popup, since a dialog's owner cannot be a child window.
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    CWnd ownerObject;
    ASSERT_TRUE(ownerObject.SubclassWindow(owner));
    // Compared with the depth found here rather than with zero, so the test does not depend on
    // what else has raised the count.
    int depthBefore = ModalDepth();
    // This and the next two start with values the expectations reject, so a script that did not
    // run fails the test.
    int depthInside = -1;
    bool ownerEnabledInside = true;
    HWND ownerOfDialog = nullptr;
    ExchangeDialog dialog(&ownerObject);
    DialogScript script({[&](HWND d) {
        depthInside = ModalDepth();
        ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
        ownerOfDialog = GetWindow(d, GW_OWNER);
        ClickButton(d, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(depthInside, depthBefore + 1);
    EXPECT_EQ(ModalDepth(), depthBefore);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(ownerOfDialog, owner);
    // The owner must be usable again once DoModal has returned, not just when its own window goes.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(DialogModal, TheDialogSeesItsKeysBeforeTheDialogManager) {
    ExchangeDialog dialog;
    // Posted, not sent: PreTranslateMessage sees only what the loop takes from the queue, and a
    // sent message goes straight to the edit control's window procedure.
    DialogScript script({[&](HWND d) { PostMessageA(GetDlgItem(d, kName), WM_KEYDOWN, VK_F3, 0); },
                         // Escape reaches IsDialogMessage, which cancels.
                         [&](HWND d) { PostMessageA(GetDlgItem(d, kName), WM_KEYDOWN, VK_ESCAPE, 0); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
    // Escape passed through the same override but is not recorded, because only F3 is kept there.
    EXPECT_EQ(dialog.intercepted, std::vector<UINT>{VK_F3});
}

// No template can be loaded for this id, so there is no window to run; -1 cannot be mistaken for a
// button's id.
TEST(DialogModal, WithoutATemplateDoModalGivesMinusOne) {
    CDialog dialog(4999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogModeless, IsCreatedFilledAndDestroyed) {
    ExchangeDialog dialog;
    // Create returns with the window already filled, so no script is needed and the checks below
    // run straight after it.
    ASSERT_TRUE(dialog.Create(0));
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(ItemText(dialog.m_hWnd, kNumber), "5");
    EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
    SetItemText(dialog.m_hWnd, kNumber, "8");
    // No OK button ends a modeless dialog here, so the test asks for the exchange itself; true
    // means from the controls into the members.
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.number, 8);
    EXPECT_TRUE(dialog.DestroyWindow());
    // The handle must be cleared on destruction, or the object would go on pointing at a window
    // that is gone.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
