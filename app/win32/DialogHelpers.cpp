// The dialogs' shared helpers.
#include "app/win32/DialogHelpers.h"

#include "app/win32/ShellHelpers.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"

namespace {

// Gives the dialogs free functions that work on the window handles passed in. The one thing kept
// between calls is the visual-style answer, asked at the first icon button and then fixed for the
// run. Image lists made for buttons belong to the caller, who hands them back for destruction
// together. The combo functions fill a list and match a value to its entries.
bool VisualStylesInUse() {
    static const bool active = IsVisualStyleActive();
    return active;
}

}  // namespace

HIMAGELIST AttachButtonIcon(HWND button, HICON icon) {
    return CButton::SetButtonIcon(button, icon, VisualStylesInUse());
}

void DestroyImageLists(std::vector<HIMAGELIST>& lists) {
    for (HIMAGELIST list : lists) {
        if (list) ImageList_Destroy(list);
    }
    // Emptying the list makes a second call harmless, as no handle can be destroyed twice.
    lists.clear();
}

void EnableDlgItems(HWND dialog, const UINT* ids, bool enable) {
    for (; *ids; ++ids) {
        // Ids without a control in this dialog are skipped.
        if (HWND control = ::GetDlgItem(dialog, static_cast<int>(*ids))) ::EnableWindow(control, enable);
    }
}

void FillComboFromList(CComboBox& combo, const std::vector<std::string>& strings, int index) {
    for (const std::string& text : strings) combo.AddString(text.c_str());
    if (index >= 0 && index < static_cast<int>(strings.size())) combo.SetCurSel(index);
}

void DDX_CBStringExactText(CDataExchange* dx, int id, std::string& value) {
    DDX_CBStringExact(dx, id, value);
    // Saving ends here, as does an empty value; the exchange above has done their work.
    if (dx->m_bSaveAndValidate || value.empty()) return;
    HWND combo = dx->m_pDlgWnd->GetDlgItem(id);
    int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // Only equal lengths are worth fetching; an error result of -1 fails this test too.
        if (length != static_cast<LRESULT>(value.size())) continue;
        // One byte more for the terminating zero that CB_GETLBTEXT writes.
        std::string entry(static_cast<std::size_t>(length) + 1, '\0');
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&entry[0]));
        entry.resize(static_cast<std::size_t>(length));
        if (entry == value) {
            ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    if (HWND edit = ::FindWindowExA(combo, nullptr, "EDIT", nullptr)) ::SetWindowTextA(edit, value.c_str());
}
