// The go-to dialog.
#include "app/win32/search/TxEditorGotoDialog.h"

#include "framework/DataExchange.h"
#include "framework/WinApp.h"
#include "resources/SearchResources.h"
#include "settings/SettingRow.h"

namespace {

// The row is a function-local static, so it is built on the first call and outlives each dialog
// that stores its address in positionRow.
TxSettingRow& GotoPositionRow() {
    static TxSettingRow row("Workspace", "GotoPos", nullptr);
    return row;
}

}  // namespace

TxEditorGotoDialog::TxEditorGotoDialog(int fileLine, int displayLine, bool countsDisplayRows)
    : TxDialog(IDD_GOTO_LINE, AfxGetMainWnd()),
      lineKind(countsDisplayRows ? kDisplayLine : kFileLine),
      fileLine(fileLine),
      displayLine(displayLine) {
    positionRow = &GotoPositionRow();
}

// The radio group is exchanged as the index of its checked button, so the LineKind values must
// keep the order of the buttons: 0 file line, 1 display line.
void TxEditorGotoDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_GOTO_BY_FILE_LINE, lineKind);
    DDX_Text(dx, IDC_GOTO_FILE_LINE, fileLine);
    DDX_Text(dx, IDC_GOTO_DISPLAY_LINE, displayLine);
}

// Returning false tells Windows to leave the focus where EnableLineFields put it; true would move
// it to the default control.
bool TxEditorGotoDialog::OnInitDialog() {
    TxDialog::OnInitDialog();
    EnableLineFields();
    return false;
}

// Reads the button directly instead of exchanging all data, so a half-typed number in an edit is
// not parsed on a switch.
void TxEditorGotoDialog::OnLineKind() {
    lineKind = ::IsDlgButtonChecked(m_hWnd, IDC_GOTO_BY_DISPLAY_LINE) == BST_CHECKED ? kDisplayLine : kFileLine;
    EnableLineFields();
}

void TxEditorGotoDialog::EnableLineFields() {
    const bool display = lineKind == kDisplayLine;
    // The chosen edit is enabled before it gets the focus, because a disabled window cannot take
    // it.
    HWND chosen = GetDlgItem(display ? IDC_GOTO_DISPLAY_LINE : IDC_GOTO_FILE_LINE);
    ::EnableWindow(GetDlgItem(display ? IDC_GOTO_FILE_LINE : IDC_GOTO_DISPLAY_LINE), FALSE);
    ::EnableWindow(chosen, TRUE);
    ::SetFocus(chosen);
    ::SendMessageA(chosen, EM_SETSEL, 0, -1);
}

bool TxEditorGotoDialog::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxEditorGotoDialog>;
    static const Entry kCommands[] = {
        Entry::Command(IDC_GOTO_BY_FILE_LINE, &TxEditorGotoDialog::OnLineKind),
        Entry::Command(IDC_GOTO_BY_DISPLAY_LINE, &TxEditorGotoDialog::OnLineKind),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || TxDialog::HandleCommand(id, call, ui);
}
