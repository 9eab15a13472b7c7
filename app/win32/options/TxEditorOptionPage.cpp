// The editor page: rows and combos read when the page is made, written on OK.
#include "app/win32/options/TxEditorOptionPage.h"

#include "settings/OptionVariables.h"
#include "settings/Settings.h"
#include <commctrl.h>

#include <initializer_list>

#include "framework/DataExchange.h"
#include "framework/EntryWidths.h"
#include "framework/TxMessages.h"
#include "resources/OptionsDialogIds.h"

namespace {

// The order of the texts matters: DDX_CBIndex exchanges the position in the combo as the option's
// value, so moving a text changes what a stored number means. The width is fitted last, when all
// the texts are in.
void FillCombo(HWND page, int id, std::initializer_list<const char*> texts) {
    HWND combo = ::GetDlgItem(page, id);
    for (const char* text : texts) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    FitDroppedWidth(combo);
}

}  // namespace

// The insert mode, wheel count and carets come from globals, the rest from the record, and OnOK
// writes each back where it came from.
TxEditorOptionPage::TxEditorOptionPage(TxSettings* record) : TxOptionPage(IDD_OPTIONS_EDITOR, record) {
    rows = ReadEditorRows(*record);
    insertMode = g_optInsertMode;
    wheelLines = g_optWheelLines;
    insertCaret = g_optInsertCaret;
    overwriteCaret = g_optOverwriteCaret;
    howStart = record->howStart;
}

bool TxEditorOptionPage::OnInitDialog() {
    list_.SubclassDlgItem(IDC_OPT_EDITOR_LIST, this);
    // List row i has to stay entry i of the table, because rows is exchanged by position.
    for (const EditorOptionRow& row : EditorOptionRowTable()) list_.AddString(row.label);
    list_.FitHorizontalExtent();
    FillCombo(m_hWnd, IDC_OPT_INSERT_MODE, {"INSキー切り替え", "常に挿入モード", "常に上書きモード"});
    for (int id : {IDC_OPT_INSERT_CARET, IDC_OPT_OVERWRITE_CARET}) {
        FillCombo(m_hWnd, id, {"アイビーム", "下線", "文字下半分", "文字全体"});
    }
    FillCombo(m_hWnd, IDC_OPT_OPEN_POLICY,
              {"同じウインドウで開く", "別のウインドウで開く", "変更箇所があれば別のウインドウで開く",
               "編集中であれば別のウインドウで開く"});
    ::SendMessageA(GetDlgItem(IDC_OPT_WHEEL_SPIN), UDM_SETRANGE32, kMinWheelLines, kMaxWheelLines);
    // Called last, when the list and combos hold the entries that a data exchange selects by
    // index.
    return TxOptionPage::OnInitDialog();
}

void TxEditorOptionPage::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = list_.GetCheck(static_cast<int>(i));
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i) list_.SetCheck(static_cast<int>(i), rows[i]);
    }
    DDX_CBIndex(dx, IDC_OPT_INSERT_MODE, insertMode);
    DDX_Text(dx, IDC_OPT_WHEEL_LINES, wheelLines);
    // Must directly follow the DDX call for the same field, as a failed check puts the user back
    // in the control exchanged last.
    DDV_MinMaxInt(dx, wheelLines, kMinWheelLines, kMaxWheelLines);
    DDX_CBIndex(dx, IDC_OPT_INSERT_CARET, insertCaret);
    DDX_CBIndex(dx, IDC_OPT_OVERWRITE_CARET, overwriteCaret);
    DDX_CBIndex(dx, IDC_OPT_OPEN_POLICY, howStart);
}

bool TxEditorOptionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_OPT_EDITOR_LIST && HIWORD(wParam) == CLBN_CHKCHANGE) {
        // The selected row is taken to be the one whose check just changed, and it is passed on as
        // the row the exclusion rule works from.
        const int row = list_.GetCurSel();
        if (row < 0) return true;
        // A local copy, so that rows itself changes only in DoDataExchange.
        EditorRowChecks checks = rows;
        for (std::size_t i = 0; i < checks.size(); ++i) checks[i] = list_.GetCheck(static_cast<int>(i));
        ApplyExclusiveRows(checks, static_cast<std::size_t>(row));
        for (std::size_t i = 0; i < checks.size(); ++i) {
            // Only the checks that the rule altered are set again.
            if (checks[i] != list_.GetCheck(static_cast<int>(i))) list_.SetCheck(static_cast<int>(i), checks[i]);
        }
        return true;
    }
    return TxOptionPage::OnCommand(wParam, lParam);
}

void TxEditorOptionPage::OnOK() {
    // Writes the rows and learns in the same step which of them differ from the settings, which
    // decides the notifications below.
    const EditorRowChanges changes = WriteEditorRows(rows, *settings);
    if (changes.drawingFixChanged) NotifyDrawingFixChanged();
    g_optInsertMode = insertMode;
    g_optWheelLines = wheelLines;
    g_optInsertCaret = insertCaret;
    g_optOverwriteCaret = overwriteCaret;
    // Queued after the globals are written, so whoever handles the messages finds the new values.
    if (changes.displayFlags) QueueChange(WM_TX_DISPLAYCHANGED, changes.displayFlags);
    if (changes.lockWhileOpen) QueueChange(WM_TX_CHECKEXTERNAL, 0);
    fullPathTitleChanged = changes.fullPathTitleChanged;
    // Compared with the record, so openPolicyChanged is set only for a real change.
    if (howStart != settings->howStart) {
        settings->howStart = howStart;
        openPolicyChanged = true;
    }
}
