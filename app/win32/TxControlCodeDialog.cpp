/*
 * Lets the user pick a control code from a list and returns its byte. A typed key, a double click
 * and the OK button all end in the same OK handler, which copies the list's selection to chosenRow
 * before the dialog closes; the run function then turns that row into a byte.
 */
#include "app/win32/TxControlCodeDialog.h"

#include "app/ControlCodeRows.h"
#include "resources/TransformResources.h"
#include "settings/SettingRow.h"

namespace {

TxSettingRow& PositionRow() {
    static TxSettingRow row("Workspace", "CtrlPos", "");
    return row;
}

}  // namespace

LRESULT TxControlCodeList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const int row = control_code::RowForTypedChar(static_cast<unsigned>(wParam));
        if (row >= 0) {
            // Selected before OK is posted, because the OK handler reads the selection. Posting
            // lets the list finish this message before the dialog closes.
            SetCurSel(row);
            ::PostMessageA(::GetParent(m_hWnd), WM_COMMAND, IDOK, 0);
            return 0;
        }
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

TxControlCodeDialog::TxControlCodeDialog(CWnd* parent) : TxDialog(IDD_CONTROL_CODE, parent) {
    positionRow = &PositionRow();
}

bool TxControlCodeDialog::OnInitDialog() {
    bool result = TxDialog::OnInitDialog();
    // Without subclassing, the typed characters would not reach the list's own WindowProc.
    list.SubclassDlgItem(IDC_CONTROL_CODE_LIST, this);
    // The list index is later used as the row number, so the entries must keep this order.
    for (int row = 0; row < control_code::kRowCount; ++row) list.AddString(control_code::RowText(row));
    list.SetCurSel(0);
    ::SetFocus(list.m_hWnd);
    (void)result;
    return false;  // the focus is on the list
}

void TxControlCodeDialog::OnOK() {
    chosenRow = list.GetCurSel();
    TxDialog::OnOK();
}

bool TxControlCodeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A double click takes the row at once.
    if (LOWORD(wParam) == IDC_CONTROL_CODE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return true;
    }
    return TxDialog::OnCommand(wParam, lParam);
}

int RunControlCodeDialog(CWnd* parent) {
    TxControlCodeDialog dialog(parent);
    if (dialog.DoModal() != IDOK || dialog.chosenRow < 0) return -1;
    // The cast keeps the result within 0 to 255, apart from the -1 for no choice.
    return static_cast<unsigned char>(control_code::RowByte(dialog.chosenRow));
}
