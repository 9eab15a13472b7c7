// The dialog box: creation from a template, the modal loop and the OK and Cancel defaults.
#include "framework/Dialog.h"

#include "base/ShowMessage.h"
#include "base/win32/FocusStamp.h"
#include "framework/DataExchange.h"
#include "framework/FocusKeeper.h"
#include "framework/GroupArrows.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "framework/WindowCreateHook.h"

// Creates a dialog from a resource or in-memory template and runs it either modeless or in its own
// message loop. A WindowCreateHook ties the new window to the object, so WindowProc does the work
// and DialogProc handles nothing. For a modal dialog EndDialog only records the result and sets a
// flag; RunModalLoop sees the flag and returns, and DoModal then enables the owner again and
// destroys the window. UpdateData runs the exchange and turns its exception into a false return,
// which keeps OK from closing the dialog.
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog() = default;

void CDialog::InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent) {
    m_template = dialogTemplate;
    m_templateId = 0;
    if (parent) m_pParentWnd = parent;
}

const DLGTEMPLATE* CDialog::FindTemplate() const {
    // A template in memory wins over the resource, even when Create was given an id.
    if (m_template) return m_template;
    if (!m_templateId) return nullptr;
    HINSTANCE module = GetResourceInstance();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(m_templateId), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

HWND CDialog::GetModalOwner() const {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main ? main->m_hWnd : nullptr;
    }
    // The parent may be a child window; its top-level window is taken because disabling that one
    // blocks input to all the windows inside it.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    return owner;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
    if (templateId) m_templateId = templateId;
    if (parent) m_pParentWnd = parent;
    const DLGTEMPLATE* dialogTemplate = FindTemplate();
    if (!dialogTemplate || m_hWnd) return false;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    WindowCreateHook hook(this);
    HWND window = CreateDialogIndirectParamA(GetResourceInstance(), dialogTemplate, owner, DialogProc, 0);
    return window != nullptr && window == m_hWnd;
}

INT_PTR CDialog::DoModal() {
    const DLGTEMPLATE* dialogTemplate = FindTemplate();
    if (!dialogTemplate || m_hWnd) return -1;
    HWND owner = GetModalOwner();
    // Only an owner that was enabled is enabled again at the end, so a dialog opened over an
    // already disabled window does not unlock it.
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled) ::EnableWindow(owner, FALSE);
    ModalScope modal;
    // The modal state is set before the window is made, because OnInitDialog runs during creation:
    // an EndDialog called there sets m_endModal, the loop body never runs and the result is still
    // returned.
    m_modal = true;
    m_endModal = false;
    m_modalResult = -1;
    HWND window;
    {
        WindowCreateHook hook(this);
        window = CreateDialogIndirectParamA(GetResourceInstance(), dialogTemplate, owner, DialogProc, 0);
    }
    if (window && window == m_hWnd) RunModalLoop();
    // Comes before the dialog is destroyed, because the system passes over a disabled window when
    // it looks for the next one to activate.
    if (ownerDisabled) ::EnableWindow(owner, TRUE);
    // The owner takes the activation back before the dialog goes, so no other program gets it,
    // and the X focus with it however soon the dialog was closed.
    StampFocusChangesNow();
    if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
    DestroyWindow();
    // Removes a window that was created but not tied to this object, which the call above cannot
    // reach.
    if (window && ::IsWindow(window)) ::DestroyWindow(window);
    m_modal = false;
    return m_modalResult;
}

void CDialog::RunModalLoop() {
    while (!m_endModal && m_hWnd) {
        MSG message;
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            // The program is ending: the quit goes back on the queue for the outer loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            m_modalResult = -1;
            return;
        }
        if (!PreTranslateModal(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        KeepFocusUsable();
    }
}

bool CDialog::PreTranslateModal(MSG* message) {
    for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* object = CWnd::FromHandle(window)) {
            if (object->PreTranslateMessage(message)) return true;
        }
        // GetParent climbs from the control to the dialog and would go on to the owner; stopping
        // here keeps the owner's windows from taking the dialog's messages.
        if (window == m_hWnd) return false;
    }
    return false;
}

bool CDialog::PreTranslateMessage(MSG* message) {
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return false;
    if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)) return false;
    // The group handling goes first, because IsDialogMessage would act on the arrow keys itself.
    return MoveGroupFocusPastStatics(m_hWnd, *message) || ::IsDialogMessageA(m_hWnd, message) != FALSE;
}

void CDialog::EndDialog(int result) {
    if (m_modal) {
        m_modalResult = result;
        m_endModal = true;
        // Wakes the loop when no message is waiting.
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ::EndDialog(m_hWnd, result);
    }
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() { EndWithExchange(IDOK); }

bool CDialog::EndWithExchange(int result) {
    if (!UpdateData(true)) return false;
    EndDialog(result);
    return true;
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog() ? TRUE : FALSE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        // Owner-drawn controls of the framework draw themselves.
        UINT id = static_cast<UINT>(wParam);
        // An id of 0 means that a menu sent the message, so there is no control to ask.
        HWND control = id ? GetDlgItem(static_cast<int>(id)) : nullptr;
        CWnd* object = CWnd::FromHandle(control);
        LRESULT result = 0;
        if (object && object->OnChildNotify(message, wParam, lParam, &result)) return TRUE;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

bool CDialog::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    switch (id) {
    case IDOK:
        if (call == CmdCall::Run) OnOK();
        // Run and the other calls report the command as handled; only Update gets false. IDCANCEL
        // follows the same rule.
        return call != CmdCall::Update;
    case IDCANCEL:
        if (call == CmdCall::Run) OnCancel();
        return call != CmdCall::Update;
    default: return CWnd::HandleCommand(id, call, ui);
    }
}
