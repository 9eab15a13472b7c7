// The focus rule of the framework's modal loops, in process: a button that greys itself when
// clicked hands the focus to the next control that can take keys, and a sheet whose page
// is changed by Ctrl+Tab or a click on a tab takes the focus off the page it hides.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/PropertyPage.h"
#include "framework/PropertySheet.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"

namespace {

enum : WORD { kText = 100, kGreying, kNext, kLast, kFirstRadio, kSecondRadio };

// The rule holds in the active window only, and a hidden window is never active: these show.
constexpr DWORD kShownDialog = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

const DialogTemplate& RowTemplate() {
    static const DialogTemplate dialog = [] {
        DialogTemplate t("行", 220, 40, kShownDialog);
        t.Add(DialogTemplate::kEdit, "", kText, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 40, 12)
            .Add(DialogTemplate::kButton, "greying", kGreying, WS_TABSTOP | BS_PUSHBUTTON, 50, 5, 40, 14)
            .Add(DialogTemplate::kButton, "next", kNext, WS_TABSTOP | BS_PUSHBUTTON, 95, 5, 40, 14)
            .Add(DialogTemplate::kButton, "last", kLast, WS_TABSTOP | BS_PUSHBUTTON, 140, 5, 40, 14)
            .Add(DialogTemplate::kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 185, 5, 30, 14);
        return t;
    }();
    return dialog;
}

// A click on its button greys that button, as a button at the end of its range does. (A window
// hidden with the focus gives it to its dialog, which passes it on itself.)
class GreyingDialog : public CDialog {
public:
    explicit GreyingDialog(bool nextDisabled) : nextDisabled_(nextDisabled) {
        InitModalIndirect(RowTemplate().Get());
    }

    bool OnInitDialog() override {
        if (nextDisabled_) ::EnableWindow(GetDlgItem(kNext), FALSE);
        return CDialog::OnInitDialog();
    }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) != kGreying) return CDialog::OnCommand(wParam, lParam);
        ::EnableWindow(GetDlgItem(kGreying), FALSE);
        return true;
    }

private:
    bool nextDisabled_;
};

struct GreyingCase {
    const char* name;
    bool nextDisabled;
    int focusAfter;
};

class FocusAfterGreying : public ::testing::TestWithParam<GreyingCase> {};

TEST_P(FocusAfterGreying, GoesToTheNextControlThatTakesKeys) {
    const GreyingCase& c = GetParam();
    GreyingDialog dialog(c.nextDisabled);
    int focusAfter = 0;
    DialogScript script({
        [](HWND d) {
            ::SetFocus(::GetDlgItem(d, kGreying));
            // The keyboard's click: Space is let go on the focused button.
            ::SendMessageA(::GetDlgItem(d, kGreying), WM_KEYDOWN, VK_SPACE, 0);
            ::SendMessageA(::GetDlgItem(d, kGreying), WM_KEYUP, VK_SPACE, 0xC0000001);
        },
        [&](HWND) { focusAfter = ::GetDlgCtrlID(::GetFocus()); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(focusAfter, c.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FocusAfterGreying,
                         ::testing::Values(GreyingCase{"Greyed", false, kNext},
                                           GreyingCase{"GreyedBeforeADisabledOne", true, kLast}),
                         [](const ::testing::TestParamInfo<GreyingCase>& info) { return std::string(info.param.name); });

const DialogTemplate& RadioPageTemplate(const char* caption) {
    static std::vector<std::unique_ptr<DialogTemplate>> made;
    made.push_back(std::make_unique<DialogTemplate>(caption, 180, 80, DS_SETFONT | WS_CHILD | WS_CAPTION));
    made.back()
        ->Add(DialogTemplate::kButton, "one", kFirstRadio, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 10, 60, 12)
        .Add(DialogTemplate::kButton, "two", kSecondRadio, BS_AUTORADIOBUTTON, 10, 25, 60, 12)
        .Add(DialogTemplate::kEdit, "", kText, WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, 10, 45, 60, 12);
    return *made.back();
}

class RadioPage : public CPropertyPage {
public:
    explicit RadioPage(const char* caption) { InitModalIndirect(RadioPageTemplate(caption).Get()); }
};

HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Ctrl+Tab as the sheet's loop hands it to the sheet, with Ctrl held meanwhile.
void ControlTab(HWND sheet) {
    KeyHeld control(VK_CONTROL);
    MSG message = {::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    ::SendMessageA(sheet, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&message));
}

// A click on the second tab, through the window system's mouse messages.
void ClickSecondTab(HWND sheet) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT tab{};
    ::SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ::PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(tabs, WM_LBUTTONUP, 0, at);
}

struct PageChange {
    const char* name;
    void (*change)(HWND sheet);
};

class FocusAfterPageChange : public ::testing::TestWithParam<PageChange> {};

TEST_P(FocusAfterPageChange, LeavesThePageItHides) {
    RadioPage first("一");
    RadioPage second("二");
    CPropertySheet sheet("ページ");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    HWND hiddenRadio = nullptr;
    HWND focus = nullptr;
    HWND shownPage = nullptr;
    HWND secondPage = nullptr;
    HWND firstOfShown = nullptr;
    HWND tabs = nullptr;
    DialogScript script({
        [&](HWND) {
            hiddenRadio = first.GetDlgItem(kSecondRadio);
            ::SetFocus(hiddenRadio);
        },
        [&](HWND s) { GetParam().change(s); },
        [&](HWND s) {
            focus = ::GetFocus();
            shownPage = CurrentPage(s);
            secondPage = second.m_hWnd;
            firstOfShown = second.GetDlgItem(kFirstRadio);
            tabs = reinterpret_cast<HWND>(SendMessageA(s, PSM_GETTABCONTROL, 0, 0));
        },
        [](HWND s) { ClickButton(s, IDCANCEL); },
    });
    sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    ASSERT_NE(shownPage, nullptr);
    EXPECT_EQ(shownPage, secondPage) << "the page did not change";
    EXPECT_NE(focus, hiddenRadio) << "the focus stayed on the page hidden";
    // The page shown takes it at its first control, unless the tabs kept it.
    EXPECT_TRUE(focus == firstOfShown || focus == tabs);
}

INSTANTIATE_TEST_SUITE_P(Sheets, FocusAfterPageChange,
                         ::testing::Values(PageChange{"ControlTab", &ControlTab}, PageChange{"TabClick", &ClickSecondTab}),
                         [](const ::testing::TestParamInfo<PageChange>& info) { return std::string(info.param.name); });

}  // namespace
