// The control wrappers in a dialog: check-list box toggles and notifies, the report list view
// sorts, hit-tests and edits labels, the up-down control drives its buddy, icon buttons take an
// image list under common controls 6 (the program's manifest) and BM_SETIMAGE otherwise, and
// show it greyed while disabled.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/CheckListBox.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/DibPixels.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "framework/SpinButtonCtrl.h"
#include "support/win32/DialogScript.h"
#include "support/win32/DialogTemplate.h"
#include "support/win32/GuiTestSupport.h"

namespace {

// Exercises the control wrappers on real windows. Most tests open a ControlsDialog built from a
// template in memory: data exchange ties its members to the controls, and RunThenCancel runs the
// test's steps inside the modal loop and then cancels. The dialog keeps the notifications it gets,
// and the steps copy control states into locals, because the windows are gone once DoModal
// returns. The icon tests create bare buttons instead, some under the program's manifest, and
// compare styles, image lists or the pixels shown.
enum : WORD { kChecks = 100, kList, kBuddy, kSpin, kIconButton };

const DialogTemplate& ControlsTemplate() {
    // Built on first use and kept until the program ends, so each dialog can use the same template
    // memory.
    static const DialogTemplate dialog = [] {
        DialogTemplate t("部品", 260, 200);
        // The order matters for the up-down control: UDS_AUTOBUDDY makes the window created just
        // before it its buddy, so the edit field must come directly ahead of it.
        t.Add(DialogTemplate::kListBox, "", kChecks,
              WS_TABSTOP | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 5, 5, 100, 60)
            .Add(WC_LISTVIEWA, "", kList, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
                 110, 5, 140, 80)
            .Add(DialogTemplate::kEdit, "", kBuddy, WS_TABSTOP | WS_BORDER | ES_NUMBER, 5, 100, 40, 12)
            .Add(UPDOWN_CLASSA, "", kSpin, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 45, 100,
                 10, 12)
            .Add(DialogTemplate::kButton, "", kIconButton, WS_TABSTOP | BS_PUSHBUTTON, 5, 120, 30, 30)
            .Add(DialogTemplate::kButton, "Cancel", IDCANCEL, WS_TABSTOP, 200, 180, 50, 14);
        return t;
    }();
    return dialog;
}

class CountingCheckList : public CCheckListBox {
public:
    int draws = 0;
    // Counts the owner-draw requests that the parent passes back to the list box and leaves the
    // drawing to the base class.
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_DRAWITEM) ++draws;
        return CCheckListBox::OnChildNotify(message, wParam, lParam, result);
    }
};

class ControlsDialog : public CDialog {
public:
    ControlsDialog() { InitModalIndirect(ControlsTemplate().Get()); }

    CountingCheckList checks;
    CListCtrl list;
    CSpinButtonCtrl spin;
    std::vector<int> checkChanges;
    std::string editedLabel;

    // Ties the members to their windows, so they can be used only once the dialog has been
    // initialised. The edit field and the icon button have no member; the spin test reaches the
    // edit field by its id.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kChecks, checks);
        DDX_Control(dx, kList, list);
        DDX_Control(dx, kSpin, spin);
    }

protected:
    // The notification doesn't carry the item's index, so the current selection is stored in its
    // place. That is the changed item only as long as a toggle happens on the selected one.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kChecks && HIWORD(wParam) == CLBN_CHKCHANGE) {
            checkChanges.push_back(checks.GetCurSel());
            return true;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    LRESULT OnNotify(WPARAM id, NMHDR* header) override {
        if (header->idFrom == kList && header->code == LVN_ENDLABELEDITA) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
            // The text is null when the user cancels the edit; there is no new label to keep then.
            if (!info->item.pszText) return FALSE;
            editedLabel = info->item.pszText;
            // TRUE makes the list view accept the new text; with FALSE the item would keep its old
            // label.
            return TRUE;
        }
        return CDialog::OnNotify(id, header);
    }
};

// Appends the step that closes the dialog, so the callers' steps must leave it open. DoModal
// returns after all of them, so they may capture the caller's locals by reference.
void RunThenCancel(ControlsDialog& dialog, std::vector<DialogScript::Step> steps) {
    steps.push_back([](HWND d) { ClickButton(d, IDCANCEL); });
    DialogScript script(std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
}

TEST(CheckListBox, ClickOnTheBoxAndSpaceToggleAndNotify) {
    ControlsDialog dialog;
    std::vector<int> checks;
    RunThenCancel(dialog, {[&](HWND) {
        CCheckListBox& box = dialog.checks;
        for (const char* text : {"一", "二", "三"}) box.AddString(text);
        // Checks the third item beforehand, so that the space key below has something to clear.
        // The expected changes show that SetCheck itself sends no notification.
        box.SetCheck(2, 1);
        RECT item;
        box.GetItemRect(1, &item);
        // A click on the box of the second item toggles it; a click on its text only selects.
        box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, item.top + 2));
        box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, item.top + 2));
        // With x at 80 the click lands on the text and not on the box; the second item would lose
        // its check again if this click toggled too.
        box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, item.top + 2));
        box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, item.top + 2));
        box.SetCurSel(2);
        box.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        checks = {box.GetCheck(0), box.GetCheck(1), box.GetCheck(2)};
        // Printing into a memory device context makes the list draw its items without depending on
        // a screen paint, which gives at least one draw for each of the three.
        HDC dc = CreateCompatibleDC(nullptr);
        box.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        DeleteDC(dc);
    }});
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0}));
    // Item 1 comes from the click on its box and item 2 from the space key. The click on the text
    // adds no entry.
    EXPECT_EQ(dialog.checkChanges, (std::vector<int>{1, 2}));
    EXPECT_GE(dialog.checks.draws, 3);
}

// Space as the keyboard sends it: the key going down, its blank through the loop's translation,
// the key going up. Every item starts with a blank, which type-ahead would jump to.
TEST(CheckListBox, SpaceTogglesTheSelectedItemAndKeepsTheSelection) {
    const struct {
        const char* name;
        int presses;
        std::vector<int> checks;
    } cases[] = {
        {"once", 1, {1, 0, 0}},
        {"twice", 2, {0, 0, 0}},
    };
    for (const auto& row : cases) {
        ControlsDialog dialog;
        std::vector<int> checks;
        int selected = -1;
        RunThenCancel(dialog, {[&](HWND) {
                                   CCheckListBox& box = dialog.checks;
                                   for (const char* text : {" 一", " 二", " 三"}) box.AddString(text);
                                   box.SetCurSel(0);
                                   box.SetFocus();
                                   for (int i = 0; i < row.presses; ++i) {
                                       // Posted, not sent, so that the keys go through the modal
                                       // loop, where the key press is translated into a character.
                                       box.PostMessage(WM_KEYDOWN, VK_SPACE, 1);
                                       // The lParam has a repeat count of 1 and, in its two top
                                       // bits, the marks of a key that was down and is being
                                       // released.
                                       box.PostMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
                                   }
                               },
                               [&](HWND) {
                                   // The results are read in a step of their own, so that the
                                   // posted keys can be handled after the first step returns.
                                   CCheckListBox& box = dialog.checks;
                                   checks = {box.GetCheck(0), box.GetCheck(1), box.GetCheck(2)};
                                   selected = box.GetCurSel();
                               }});
        EXPECT_EQ(checks, row.checks) << row.name;
        EXPECT_EQ(selected, 0) << row.name;
        // Expects as many entries as presses, each of them 0: one notification a press, with the
        // first item still selected.
        EXPECT_EQ(dialog.checkChanges, std::vector<int>(row.presses, 0)) << row.name;
    }
}

// Answers 1 when a is smaller, which puts the larger value first. The data 1, 2 and 3 therefore
// end up in the order 3, 2, 1.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM) { return a < b ? 1 : a > b ? -1 : 0; }

TEST(ListCtrl, SortsHitTestsAndEditsLabels) {
    ControlsDialog dialog;
    std::vector<std::string> sorted;
    // Starts at -2 because -1 is a real answer, the one for a miss; a hit test that didn't run
    // can't pass for one that did.
    int hitItem = -2;
    UINT hitFlags = 0;
    int subItem = -2;
    int subHitItem = -2;
    int missed = 0;
    bool editing = false;
    std::string label;
    RunThenCancel(dialog, {[&](HWND) {
                     CListCtrl& list = dialog.list;
                     list.InsertColumn(0, "名前", LVCFMT_LEFT, 80);
                     list.InsertColumn(1, "拡張子", LVCFMT_LEFT, 80);
                     const char* names[] = {"いち", "に", "さん"};
                     for (int i = 0; i < 3; ++i) {
                         list.InsertItem(i, names[i]);
                         list.SetItemText(i, 1, "txt");
                         // SortItems hands these values to the comparison function, not the item's
                         // index or text, so they have to be set before sorting.
                         list.SetItemData(i, i + 1);
                     }
                     list.SortItems(ByDataDescending, 0);
                     for (int i = 0; i < list.GetItemCount(); ++i) sorted.push_back(list.GetItemText(i, 0));
                     RECT rect;
                     list.GetItemRect(1, &rect, LVIR_LABEL);
                     POINT inside = {rect.left + 2, (rect.top + rect.bottom) / 2};
                     hitItem = list.HitTest(inside, &hitFlags);
                     RECT whole;
                     list.GetItemRect(2, &whole, LVIR_BOUNDS);
                     // Both columns are 80 wide, so 100 pixels from the left edge lies in the
                     // second one, which is subitem 1.
                     subHitItem = list.SubItemHitTest({whole.left + 100, (whole.top + whole.bottom) / 2}, &subItem);
                     // A point far below the last row hits no item.
                     missed = list.HitTest({5, 1000});
                 },
                 [&](HWND) {
                     // Starts editing after the sort, so item 0 is the one that was inserted last.
                     HWND edit = dialog.list.EditLabel(0);
                     editing = edit != nullptr && edit == dialog.list.GetEditControl();
                     if (edit) {
                         SetWindowTextA(edit, "よん");
                         // Return ends the edit and brings the end-of-edit notification to the
                         // dialog's OnNotify, which stores the text and accepts it. The next step
                         // then finds it in the item.
                         SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
                     }
                 },
                 [&](HWND) { label = dialog.list.GetItemText(0, 0); }});
    EXPECT_EQ(sorted, (std::vector<std::string>{"さん", "に", "いち"}));
    EXPECT_EQ(hitItem, 1);
    EXPECT_TRUE(hitFlags & LVHT_ONITEM);
    EXPECT_EQ(subHitItem, 2);
    EXPECT_EQ(subItem, 1);
    EXPECT_EQ(missed, -1);
    EXPECT_TRUE(editing);
    EXPECT_EQ(dialog.editedLabel, "よん");
    EXPECT_EQ(label, "よん");
}

TEST(SpinButtonCtrl, SetsItsBuddysNumber) {
    ControlsDialog dialog;
    std::string buddy;
    int low = 0, high = 0, pos = 0;
    RunThenCancel(dialog, {[&](HWND d) {
        // The range has to come first: an up-down control moves a position outside its range to
        // the nearest limit, and 250 lies outside the default one.
        dialog.spin.SetRange32(1, 500);
        dialog.spin.SetPos32(250);
        dialog.spin.GetRange32(low, high);
        pos = dialog.spin.GetPos32();
        // UDS_SETBUDDYINT makes the control write its position into the edit field as text, so
        // reading the field shows that the two were paired.
        buddy = ItemText(d, kBuddy);
    }});
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 500);
    EXPECT_EQ(pos, 250);
    EXPECT_EQ(buddy, "250");
}

TEST(IconButton, WithoutImageListsTheButtonTakesTheIcon) {
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_POPUP | BS_PUSHBUTTON, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                                  nullptr);
    // An icon loaded without a module handle is a shared system icon, so the test must not destroy
    // it.
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32514));
    // Null says that no image list was made and that the caller has nothing to free; the icon is
    // attached through the BS_ICON style instead.
    EXPECT_EQ(CButton::SetButtonIcon(button, icon, false), nullptr);
    LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    EXPECT_EQ(style & (BS_ICON | BS_CENTER | BS_VCENTER), BS_ICON | BS_CENTER | BS_VCENTER);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)), icon);
    DestroyWindow(button);
}

// The program's manifest asks for common controls 6; this activates it from the file while in scope.
class ProgramManifest {
public:
    ProgramManifest() {
        // The manifest is read from the built program, so VelinPad.exe must exist in the build
        // directory before a test can use it.
        const std::string program = std::string(VELIN_BUILD_DIR) + "\\dist\\bin\\VelinPad.exe";
        ACTCTXA context = {};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = program.c_str();
        context.lpResourceName = MAKEINTRESOURCEA(1);
        activation_ = CreateActCtxA(&context);
        // A cookie of 0 stands for not active. Active reports it, and the destructor then skips
        // the deactivation.
        if (activation_ != INVALID_HANDLE_VALUE && !ActivateActCtx(activation_, &cookie_)) cookie_ = 0;
    }
    ~ProgramManifest() {
        // The context is deactivated before its handle is released, and each step runs only if its
        // counterpart in the constructor succeeded.
        if (cookie_) DeactivateActCtx(0, cookie_);
        if (activation_ != INVALID_HANDLE_VALUE) ReleaseActCtx(activation_);
    }
    ProgramManifest(const ProgramManifest&) = delete;
    ProgramManifest& operator=(const ProgramManifest&) = delete;
    bool Active() const { return cookie_ != 0; }

private:
    HANDLE activation_ = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie_ = 0;
};

TEST(IconButton, UnderTheProgramsManifestTheButtonTakesAnImageList) {
    // Must come before the button is created, since the active context decides which version of
    // the common controls supplies the window class.
    ProgramManifest manifest;
    ASSERT_TRUE(manifest.Active());
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_POPUP | BS_PUSHBUTTON, 0, 0, 40, 40, nullptr, nullptr, nullptr,
                                  nullptr);
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32514));
    HIMAGELIST list = CButton::SetButtonIcon(button, icon, true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 6) << "one image per button state, the disabled one greyed";
    BUTTON_IMAGELIST attached = {};
    SendMessageA(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&attached));
    EXPECT_EQ(attached.himl, list);
    EXPECT_EQ(attached.uAlign, static_cast<UINT>(BUTTON_IMAGELIST_ALIGN_CENTER));
    EXPECT_FALSE(GetWindowLongPtrA(button, GWL_STYLE) & BS_ICON);
    DestroyWindow(button);
    // The list returned by SetButtonIcon belongs to the caller. It is destroyed after the button,
    // which uses it until then.
    ImageList_Destroy(list);
}

// A 16 x 16 icon: a red square on a transparent ground.
HICON RedSquareIcon() {
    std::vector<DWORD> colour(16 * 16, 0);
    // The mask has one bit per pixel, so 2 bytes for each of the 16 rows. A set bit leaves the
    // ground visible, and with all bits set the icon starts out fully transparent.
    std::vector<BYTE> mask(2 * 16, 0xFF);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            // A 32-bit bitmap pixel has red in its third byte, so this is red here, although the
            // same number as a COLORREF would be blue.
            colour[y * 16 + x] = 0xFF0000;
            // Clears the pixel's bit to make it opaque; the leftmost pixel is the highest bit. For
            // x = 5 that is bit 0x04 of the row's first byte.
            mask[y * 2 + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
        }
    }
    HDC screen = GetDC(nullptr);
    BITMAPINFO info = TopDownDibInfo(16, 16);
    HBITMAP colourBitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, colour.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    HBITMAP maskBitmap = CreateBitmap(16, 16, 1, 1, mask.data());
    ICONINFO icon = {TRUE, 0, 0, maskBitmap, colourBitmap};
    HICON made = CreateIconIndirect(&icon);
    // CreateIconIndirect copies both bitmaps, so they are deleted here, while the caller must
    // destroy the icon.
    DeleteObject(colourBitmap);
    DeleteObject(maskBitmap);
    return made;
}

// Pixels of the button as the screen shows it whose channels differ by more than a grey's do.
int ColouredPixels(HWND button) {
    // RDW_UPDATENOW paints before the call returns, so the pixels read next show the button's
    // current state.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const ClientPixels shown = ReadClientPixels(button);
    int coloured = 0;
    for (COLORREF p : shown.pixels) {
        const int r = GetRValue(p), g = GetGValue(p), b = GetBValue(p);
        // The spread is 0 for a pure grey and 255 for pure red. The margin of 48 lets slightly
        // tinted greys pass as colourless.
        if (std::max({r, g, b}) - std::min({r, g, b}) > 48) ++coloured;
    }
    return coloured;
}

// With BS_ICON (no visual styles, as under Wine) the button swaps in the greyed icon itself;
// with an image list the disabled state has its own image.
TEST(IconButton, DisabledButtonsShowTheIconGreyed) {
    ProgramManifest manifest;
    ASSERT_TRUE(manifest.Active());
    HICON icon = RedSquareIcon();
    ASSERT_NE(icon, nullptr);
    for (const bool imageList : {false, true}) {
        // The icon can reach a button that is already disabled, so both orders are tried; in both
        // the first enabling must bring out the coloured icon.
        for (const bool disabledFirst : {false, true}) {
            const std::string name = std::string(imageList ? "image list" : "BS_ICON") +
                                     (disabledFirst ? ", disabled before the icon" : "");
            // Topmost and visible, because the pixels are taken as the screen shows them and a
            // window above would hide the button.
            HWND button = CreateWindowExA(WS_EX_TOPMOST, "BUTTON", "", WS_POPUP | WS_VISIBLE | BS_PUSHBUTTON, 10, 10,
                                          40, 40, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(button, nullptr);
            if (disabledFirst) EnableWindow(button, FALSE);
            HIMAGELIST list = CButton::SetButtonIcon(button, icon, imageList);
            EXPECT_EQ(list != nullptr, imageList) << name;
            EnableWindow(button, TRUE);
            const int enabled = ColouredPixels(button);
            EnableWindow(button, FALSE);
            const int disabled = ColouredPixels(button);
            EnableWindow(button, TRUE);
            const int enabledAgain = ColouredPixels(button);
            // The square is 8 by 8, which is 64 red pixels; 40 leaves room for scaling or blending
            // at its edges.
            EXPECT_GE(enabled, 40) << name << ": the red square shows while enabled";
            EXPECT_EQ(disabled, 0) << name << ": no colour while disabled";
            EXPECT_GE(enabledAgain, 40) << name << ": and again once enabled again";
            DestroyWindow(button);
            if (list) ImageList_Destroy(list);
        }
    }
    // All four buttons share this icon, so it is destroyed only after the last of them.
    DestroyIcon(icon);
}

TEST(ImageList, HoldsItsIconsUntilDestroyed) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
    EXPECT_EQ(images.Add(icon), 0);
    EXPECT_EQ(images.Add(icon), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    // Detach hands the list over and clears the member, so from here on the test has to destroy
    // it, and its success there shows that the handle was still valid.
    HIMAGELIST handle = images.Detach();
    EXPECT_EQ(images.m_hImageList, nullptr);
    EXPECT_TRUE(ImageList_Destroy(handle));
}

}  // namespace
