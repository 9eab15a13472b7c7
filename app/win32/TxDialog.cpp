// The program's dialog base.
#include "app/win32/TxDialog.h"

#include "app/win32/DialogHelpers.h"
#include "app/win32/FocusRestore.h"
#include "app/win32/WindowPosition.h"

// Wraps the modal loop with focus and position handling. The position is restored once the base
// has initialised the dialog and stored before the base handles its destruction, so derived
// classes must call these overrides and set positionRow beforehand.
TxDialog::TxDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

TxDialog::~TxDialog() { DestroyImageLists(imageLists); }

INT_PTR TxDialog::DoModal() {
    // Takes the focused window before the dialog opens; its destructor gives the focus back on
    // return.
    FocusRestore focus(restoreFocus != 0);
    focusRestore_ = &focus;
    const INT_PTR result = CDialog::DoModal();
    // The object dies with this call, so the pointer must not outlast it.
    focusRestore_ = nullptr;
    return result;
}

void TxDialog::ForgetFocusWindow() {
    if (focusRestore_) focusRestore_->Forget();
}

bool TxDialog::OnInitDialog() {
    bool result = CDialog::OnInitDialog();
    RestoreWindowPosition(m_hWnd, positionRow);
    return result;
}

void TxDialog::SetButtonIcon(UINT id, HICON icon) {
    HWND button = GetDlgItem(static_cast<int>(id));
    if (!button) return;
    if (HIMAGELIST list = AttachButtonIcon(button, icon)) imageLists.push_back(list);
}

void TxDialog::OnDestroy() {
    StoreWindowPosition(m_hWnd, positionRow);
    CDialog::OnDestroy();
}
