// The extension-map page: the list's notifications, the sheet's new and delete buttons, OK.
#include "app/win32/options/TxExtmapOptionPage.h"

#include "framework/PropertySheet.h"
#include "framework/TxMessages.h"
#include "resources/OptionsDialogIds.h"

// Runs the extension-map page as a go-between. A table built from the language copies and loaded
// from the extension map is handed to the list, which edits it. Button commands and list
// notifications are passed on to the list, and OK copies a modified table back and queues a change
// message. The combo is closed with its choice applied before a label edit, on leaving the page
// and on OK, so that an open choice still reaches the table.
TxExtmapOptionPage::TxExtmapOptionPage(TxSettings* record) : TxOptionPage(IDD_OPTIONS_EXTENSIONS, record) {}

bool TxExtmapOptionPage::OnInitDialog() {
    std::vector<ExtensionLanguage> described;
    // languages is set by ShowOptionsSheet before the dialog runs; while it is null the table gets
    // no language descriptions.
    if (languages) {
        for (const auto& entry : *languages) described.push_back(DescribeLanguage(*entry.second));
    }
    auto table = std::make_unique<ExtensionTable>(std::move(described));
    table->Load(ExtensionMap());
    // The list needs its window before Initialize sets up the columns and takes ownership of the
    // table.
    list.SubclassDlgItem(IDC_OPT_EXT_LIST, this);
    list.Initialize(std::move(table));
    return TxOptionPage::OnInitDialog();
}

void TxExtmapOptionPage::EnableSheetButtons(bool enable) {
    if (!GetSheet()) return;
    // The two buttons belong to the sheet and not to this page, so they are looked up in the
    // sheet's window.
    for (UINT id : {TxPropertySheet::kNewButtonId, TxPropertySheet::kDeleteButtonId}) {
        if (HWND button = ::GetDlgItem(GetSheet()->m_hWnd, static_cast<int>(id))) ::EnableWindow(button, enable);
    }
}

bool TxExtmapOptionPage::OnSetActive() {
    EnableSheetButtons(true);
    return TxOptionPage::OnSetActive();
}

bool TxExtmapOptionPage::OnKillActive() {
    list.CloseCombo(true);
    EnableSheetButtons(false);
    return TxOptionPage::OnKillActive();
}

bool TxExtmapOptionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        // The new and delete clicks arrive here because the sheet forwards them to the active
        // page.
        case TxPropertySheet::kNewButtonId: list.StartNewRow(); return true;
        case TxPropertySheet::kDeleteButtonId: list.DeleteFocusedRow(); return true;
        case IDC_OPT_EXT_DEFAULTS: list.Defaults(); return true;
        default: break;
        }
    }
    return TxOptionPage::OnCommand(wParam, lParam);
}

LRESULT TxExtmapOptionPage::OnNotify(WPARAM id, NMHDR* header) {
    if (header->idFrom == IDC_OPT_EXT_LIST) {
        switch (header->code) {
        case LVN_BEGINLABELEDITA: list.CloseCombo(true); return FALSE;
        case LVN_ENDLABELEDITA: {
            const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
            list.EndLabelEdit(info->item.iItem, info->item.pszText);
            // The list shows the table's rows itself: the control keeps its own text.
            ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, FALSE);
            return FALSE;
        }
        case LVN_COLUMNCLICK: list.ClickHeader(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem); return 0;
        default: break;
        }
    }
    return TxOptionPage::OnNotify(id, header);
}

void TxExtmapOptionPage::OnOK() {
    list.CloseCombo(true);
    ExtensionTable* table = list.Table();
    // An unmodified table leaves the extension map alone and queues no message.
    if (!table || !table->modified) return;
    table->ApplyTo(ExtensionMap());
    QueueChange(WM_TX_DOCSETTINGSCHANGED, 0);
}
