// The yes-to-all box.
#include "app/win32/TxYesAllDialog.h"

#include "base/TextUtil.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"

// A null caption or text becomes empty, and OnInitDialog then leaves the template's own wording in
// place.
TxYesAllDialog::TxYesAllDialog(const char* caption, const char* text, UINT iconId, UINT disabledButtons, CWnd* parent)
    : TxDialog(IDD_YES_ALL, parent),
      caption(caption ? caption : ""),
      text(text ? text : ""),
      iconId(iconId),
      disabledButtons(disabledButtons) {}

bool TxYesAllDialog::OnInitDialog() {
    bool result = TxDialog::OnInitDialog();
    if (!IsBlank(caption.c_str())) SetWindowText(caption.c_str());
    if (!IsBlank(text.c_str())) ::SetDlgItemTextA(m_hWnd, IDC_YES_ALL_TEXT, text.c_str());
    // The null instance means iconId must name one of the system's predefined icons; 0 gives the
    // question mark.
    HICON icon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(iconId ? iconId : reinterpret_cast<UINT_PTR>(IDI_QUESTION)));
    ::SendDlgItemMessageA(m_hWnd, IDC_YES_ALL_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    const int buttons[] = {IDYES, IDC_YES_TO_ALL, IDNO, IDC_NO_TO_ALL, IDCANCEL};
    for (int i = 0; i < 5; ++i) {
        // Bit i disables entry i of the array above: 0x0A, bits 1 and 3, disables yes-to-all and
        // no-to-all.
        if (disabledButtons & (1u << i)) ::EnableWindow(GetDlgItem(buttons[i]), FALSE);
    }
    // This bit lies outside the five button bits and asks for a beep as the box opens.
    if (disabledButtons & 0x8000) Ui().messageBeep(MB_OK);
    return result;
}

bool TxYesAllDialog::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    // Ids 1 to 8 cover the standard buttons from IDOK to IDCLOSE. Running one of these closes the
    // box with that id as its result, which AskYesAll returns; an update call reports false and
    // closes nothing.
    bool ends = (id >= 1 && id <= 8) || id == IDC_YES_TO_ALL || id == IDC_NO_TO_ALL;
    if (!ends) return TxDialog::HandleCommand(id, call, ui);
    if (call == CmdCall::Run) EndDialog(static_cast<int>(id));
    return call != CmdCall::Update;
}

int AskYesAll(const char* caption, const char* text, UINT iconId, TxSettingRow* positionRow, UINT disabledButtons) {
    TxYesAllDialog box(caption, text, iconId, disabledButtons);
    box.positionRow = positionRow;
    return static_cast<int>(box.DoModal());
}
