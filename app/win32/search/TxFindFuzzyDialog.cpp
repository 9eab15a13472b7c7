// The fuzzy search settings dialog.
#include "app/win32/search/TxFindFuzzyDialog.h"

#include "app/win32/DropFiles.h"
#include "app/win32/TxFileDialog.h"
#include "base/PathUtil.h"
#include "framework/DataExchange.h"
#include "resources/SearchResources.h"
#include "settings/SettingRow.h"

namespace {

// Edits a copy of the fuzzy search settings and stores it only when OK passes the data exchange.
// The constructor fills edit from the current settings, DoDataExchange moves it to and from the
// controls, and OnOK hands it to ApplyFuzzySettings. Browse reads the controls into edit first,
// then writes the chosen path only to the edit box, so the path reaches edit at the next exchange.
TxSettingRow& FuzzyPositionRow() {
    static TxSettingRow row("Workspace", "FuzzyPos", nullptr);
    return row;
}

}  // namespace

TxFindFuzzyDialog::TxFindFuzzyDialog() : TxDialog(IDD_FIND_FUZZY, nullptr), edit(CurrentFuzzySettings()) {
    // The row is a function static, so the pointer outlives each dialog.
    positionRow = &FuzzyPositionRow();
}

void TxFindFuzzyDialog::DoDataExchange(CDataExchange* dx) {
    // The check box ids run on from IDC_FUZZY_FIRST_CHECK in the order of edit.checks, so index 2
    // uses the first id plus 2.
    for (std::size_t i = 0; i < kFuzzyCheckCount; ++i) {
        int checked = edit.checks[i] ? 1 : 0;
        DDX_Check(dx, IDC_FUZZY_FIRST_CHECK + static_cast<int>(i), checked);
        edit.checks[i] = checked != 0;
    }
    DDX_Control(dx, IDC_FUZZY_VARIANT_FILE, fileEdit_);
    DDX_Text(dx, IDC_FUZZY_VARIANT_FILE, edit.variantFilePath);
    DDV_MaxChars(dx, edit.variantFilePath, static_cast<int>(kVariantPathLimit));
}

bool TxFindFuzzyDialog::OnInitDialog() {
    const bool result = TxDialog::OnInitDialog();
    fileEdit_.SetDropFlags(dropflag::kFiles);
    return result;
}

void TxFindFuzzyDialog::OnOK() {
    // A failed exchange, such as a path over kVariantPathLimit, leaves the dialog open and applies
    // nothing.
    if (!UpdateData(true)) return;
    ApplyFuzzySettings(edit);
    EndDialog(IDOK);
}

void TxFindFuzzyDialog::OnBrowse() {
    if (!UpdateData(true)) return;
    std::string start = edit.variantFilePath;
    MakeFindPattern(start);
    TxFileDialog dialog(true, nullptr, start.c_str(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        "テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*||", this);
    dialog.m_ofn.lpstrTitle = "異字体定義ファイルの指定";
    if (dialog.DoModal() != IDOK) return;
    ::SetDlgItemTextA(m_hWnd, IDC_FUZZY_VARIANT_FILE, dialog.GetPathName().c_str());
}

bool TxFindFuzzyDialog::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxFindFuzzyDialog>;
    static const Entry kCommands[] = {
        Entry::Command(IDC_FUZZY_BROWSE, &TxFindFuzzyDialog::OnBrowse),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || TxDialog::HandleCommand(id, call, ui);
}

bool RunFuzzyDialog() {
    TxFindFuzzyDialog dialog;
    return dialog.DoModal() == IDOK;
}
