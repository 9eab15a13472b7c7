// The property page: its record for the sheet and the sheet's notifications.
#include "framework/PropertyPage.h"

#include "framework/Resources.h"

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::BuildPageRecord(PROPSHEETPAGEA& record) {
    record = {};
    record.dwSize = sizeof record;
    record.dwFlags = PSP_DLGINDIRECT;
    record.hInstance = GetResourceInstance();
    record.pResource = FindTemplate();
    record.pfnDlgProc = PageDialogProc;
    record.lParam = reinterpret_cast<LPARAM>(this);
    if (!m_strCaption.empty()) {
        record.dwFlags |= PSP_USETITLE;
        record.pszTitle = m_strCaption.c_str();
    }
}

INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // The sheet creates the page; it is tied to its object at WM_INITDIALOG, whose lParam is
    // the page record.
    if (message != WM_INITDIALOG || CWnd::FromHandle(window)) return FALSE;
    auto* record = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    auto* page = record ? reinterpret_cast<CPropertyPage*>(record->lParam) : nullptr;
    if (!page || !page->SubclassWindow(window)) return FALSE;
    return page->OnInitDialog() ? TRUE : FALSE;
}

bool CPropertyPage::OnSetActive() {
    if (m_firstSetActive) {
        m_firstSetActive = false;
    } else {
        UpdateData(false);
    }
    return true;
}

bool CPropertyPage::OnKillActive() { return UpdateData(true); }

bool CPropertyPage::OnApply() {
    OnOK();
    return true;
}

void CPropertyPage::OnReset() { OnCancel(); }

LRESULT CPropertyPage::OnNotify(WPARAM id, NMHDR* header) {
    LRESULT result;
    switch (header->code) {
    case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); result = 0; break;
    default: return CDialog::OnNotify(id, header);
    }
    // The sheet reads the answer from the dialog's result as well as from the call.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    return result;
}

bool CPropertyPage::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    // The sheet's own buttons are not the page's OK and Cancel.
    if (id == IDOK || id == IDCANCEL) return CWnd::HandleCommand(id, call, ui);
    return CDialog::HandleCommand(id, call, ui);
}
