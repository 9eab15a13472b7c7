// The arrow keys in the framework's dialogs and sheets, in process: an arrow taken off the modal
// loop's queue moves the focus among the controls of a group and never onto one that takes no
// input (a label, a separator, a group box), as the window system's own dialog keys would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/Dialog.h"
#include "framework/PropertyPage.h"
#include "framework/PropertySheet.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"

namespace {

enum : WORD {
    kFirstCheck = 100, kSecondCheck, kLabel, kEdit, kBrowse, kSeparator,
    kFrame, kFirstRadio, kRadioLabel, kSecondRadio, kIcon, kLastLabel,
};

constexpr DWORD kShown = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// Three groups: two checks, a label, an edit, a button and a separator; a group box with two
// radio buttons and a label between them; a lone icon; and OK with a label after it.
void AddControls(DialogTemplate& t) {
    constexpr WORD kB = DialogTemplate::kButton, kS = DialogTemplate::kStatic;
    t.Add(kB, "a", kFirstCheck, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 5, 5, 60, 10)
        .Add(kB, "b", kSecondCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 17, 60, 10)
        .Add(kS, "&Label:", kLabel, SS_LEFT, 5, 30, 60, 8)
        .Add(DialogTemplate::kEdit, "", kEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 5, 40, 60, 12)
        .Add(kB, "...", kBrowse, WS_TABSTOP | BS_PUSHBUTTON, 70, 40, 20, 12)
        .Add(kS, "", kSeparator, SS_ETCHEDHORZ, 5, 56, 150, 1)
        .Add(kB, "frame", kFrame, WS_GROUP | BS_GROUPBOX, 5, 60, 100, 45)
        .Add(kB, "one", kFirstRadio, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 70, 60, 10)
        .Add(kS, "note", kRadioLabel, SS_LEFT, 10, 81, 60, 8)
        .Add(kB, "two", kSecondRadio, BS_AUTORADIOBUTTON, 10, 91, 60, 10)
        .Add(kS, "", kIcon, WS_GROUP | SS_BLACKFRAME, 120, 70, 16, 16)
        .Add(kB, "OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 120, 110, 40, 14)
        .Add(kS, "end", kLastLabel, SS_LEFT, 5, 112, 60, 8);
}

const DialogTemplate& DialogOfGroups() {
    static const DialogTemplate dialog = [] {
        DialogTemplate t("組", 170, 130, kShown);
        AddControls(t);
        return t;
    }();
    return dialog;
}

const DialogTemplate& PageOfGroups() {
    static const DialogTemplate page = [] {
        DialogTemplate t("頁", 170, 130, DS_SETFONT | WS_CHILD | WS_CAPTION);
        AddControls(t);
        return t;
    }();
    return page;
}

class GroupsDialog : public CDialog {
public:
    GroupsDialog() { InitModalIndirect(DialogOfGroups().Get()); }
};

class GroupsPage : public CPropertyPage {
public:
    GroupsPage() { InitModalIndirect(PageOfGroups().Get()); }
};

struct ArrowCase {
    const char* name;
    WORD from;
    WORD key;
    WORD focusAfter;
};

const ArrowCase kArrows[] = {
    {"DownPastALabelToTheEdit", kSecondCheck, VK_DOWN, kEdit},
    {"RightPastALabelToTheEdit", kSecondCheck, VK_RIGHT, kEdit},
    {"UpFromAButtonToTheEdit", kBrowse, VK_UP, kEdit},
    {"DownPastTheSeparatorRoundToTheGroupsStart", kBrowse, VK_DOWN, kFirstCheck},
    {"UpPastTheSeparatorRoundToTheGroupsEnd", kFirstCheck, VK_UP, kBrowse},
    {"DownPastALabelToTheNextRadio", kFirstRadio, VK_DOWN, kSecondRadio},
    {"UpPastALabelToThePreviousRadio", kSecondRadio, VK_UP, kFirstRadio},
    {"DownWithOnlyALabelBesideStays", IDOK, VK_DOWN, IDOK},
    {"LeftWithOnlyALabelBesideStays", IDOK, VK_LEFT, IDOK},
    {"DownInTheEditStaysForTheEdit", kEdit, VK_DOWN, kEdit},
};

struct Moved {
    int focus = 0;
    bool secondRadioChecked = false;
};

// The arrow as the keyboard gives it: queued for the focused control, taken by the modal loop.
DialogScript::Step PressArrow(WORD from, WORD key, HWND (*inner)(HWND)) {
    return [from, key, inner](HWND top) {
        HWND control = ::GetDlgItem(inner(top), from);
        ::SetFocus(control);
        ::PostMessageA(control, WM_KEYDOWN, key, 0x01000001);
        ::PostMessageA(control, WM_KEYUP, key, 0xC1000001);
    };
}

DialogScript::Step Record(Moved* moved, HWND (*inner)(HWND)) {
    return [moved, inner](HWND top) {
        moved->focus = ::GetDlgCtrlID(::GetFocus());
        moved->secondRadioChecked = ::IsDlgButtonChecked(inner(top), kSecondRadio) == BST_CHECKED;
    };
}

HWND Itself(HWND dialog) { return dialog; }

HWND ShownPage(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

class GroupArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(GroupArrows, MoveInTheGroupAndNeverOntoAControlThatTakesNoInput) {
    const ArrowCase& c = GetParam();
    Moved moved;
    GroupsDialog dialog;
    DialogScript script({PressArrow(c.from, c.key, &Itself), Record(&moved, &Itself),
                         [](HWND d) { ClickButton(d, IDCANCEL); }});
    dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(moved.focus, c.focusAfter);
    // An automatic radio button is chosen as the arrow gives it the focus.
    EXPECT_EQ(moved.secondRadioChecked, c.focusAfter == kSecondRadio);
}

TEST_P(GroupArrows, MoveInTheGroupOfASheetsPageAlike) {
    const ArrowCase& c = GetParam();
    Moved moved;
    GroupsPage page;
    CPropertySheet sheet("ページ");
    sheet.AddPage(&page);
    DialogScript script({PressArrow(c.from, c.key, &ShownPage), Record(&moved, &ShownPage),
                         [](HWND s) { ClickButton(s, IDCANCEL); }});
    sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(moved.focus, c.focusAfter);
    EXPECT_EQ(moved.secondRadioChecked, c.focusAfter == kSecondRadio);
}

INSTANTIATE_TEST_SUITE_P(Arrows, GroupArrows, ::testing::ValuesIn(kArrows),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

}  // namespace
