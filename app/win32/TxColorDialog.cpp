// The colour dialog with a remembered position.
#include "app/win32/TxColorDialog.h"

#include "app/win32/WindowPosition.h"
#include "settings/SettingRow.h"

namespace {

// Keeps one setting row for the position, built on first use, which the dialog reads when it opens
// and writes when it is destroyed.
TxSettingRow& ColorPositionRow() {
    static TxSettingRow row("Workspace", "ColorPos", "");
    return row;
}

}  // namespace

TxColorDialog::TxColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CColorDialog(initial, flags, parent) {}

bool TxColorDialog::OnInitDialog() {
    bool result = CColorDialog::OnInitDialog();
    RestoreWindowPosition(m_hWnd, &ColorPositionRow());
    if (!caption.empty()) SetWindowText(caption.c_str());
    return result;
}

void TxColorDialog::OnDestroy() {
    // Stored before the base class handles the destruction, while the window still has its
    // rectangle.
    StoreWindowPosition(m_hWnd, &ColorPositionRow());
    CColorDialog::OnDestroy();
}
