// The common dialogs' hook and modal bracket.
#include "framework/CommonDialog.h"

namespace {

// The dialog being shown; its first hook message ties it to the system's window.
CCommonDialog* g_showing = nullptr;

}  // namespace

void CCommonDialog::SetShowing(CCommonDialog* dialog) { g_showing = dialog; }

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CCommonDialog* object = nullptr;
    if (g_showing) {
        // The hook's first message, whichever it is, ties the window to the dialog shown.
        object = g_showing;
        g_showing = nullptr;
        if (!object->SubclassWindow(object->HookTarget(window))) return 0;
    } else {
        for (HWND candidate = window; candidate && !object; candidate = ::GetParent(candidate)) {
            object = dynamic_cast<CCommonDialog*>(CWnd::FromHandle(candidate));
        }
        if (!object) return 0;
    }
    // The system's dialog has done its own initialisation when it passes WM_INITDIALOG on.
    if (message == WM_INITDIALOG && !object->m_initialised) {
        object->m_initialised = true;
        return object->OnInitDialog() ? TRUE : FALSE;
    }
    UINT_PTR result = 0;
    return object->OnHookMessage(window, message, wParam, lParam, &result) ? result : 0;
}
