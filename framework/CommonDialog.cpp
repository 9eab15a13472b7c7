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
        object = g_showing;
        HWND target = object->HookTarget(window);
        g_showing = nullptr;
        if (!object->SubclassWindow(target)) return 0;
        // The first message went to the hook before the subclass was there.
        if (message == WM_INITDIALOG) return object->OnInitDialog() ? TRUE : FALSE;
    } else {
        for (HWND candidate = window; candidate && !object; candidate = ::GetParent(candidate)) {
            object = dynamic_cast<CCommonDialog*>(CWnd::FromHandle(candidate));
        }
        if (!object) return 0;
    }
    UINT_PTR result = 0;
    return object->OnHookMessage(window, message, wParam, lParam, &result) ? result : 0;
}
