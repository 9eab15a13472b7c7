// The base of the system's common dialogs (file, colour, font): the hook that ties the
// system's dialog window to the object on its first message, the modal counter and the focus
// given back.
#pragma once

#include "base/ShowMessage.h"
#include "base/win32/FocusStamp.h"
#include "framework/Dialog.h"

class CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }

protected:
    // Shows the system's dialog through show (which runs its own modal loop) and gives the focus
    // back to the window that had it; IDOK when it returned non-zero, else IDCANCEL.
    template <class Show>
    INT_PTR RunSystemDialog(Show show) {
        ModalScope modal;
        m_initialised = false;
        HWND focus = ::GetFocus();
        SetShowing(this);
        bool chosen = show();
        SetShowing(nullptr);
        ReturnFocusNow(focus);
        return chosen ? IDOK : IDCANCEL;
    }
    // The hook of every common dialog.
    static UINT_PTR CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window the object is tied to, for the hooked one (the file dialog hooks a child of
    // its dialog).
    virtual HWND HookTarget(HWND hooked) const { return hooked; }
    // A message of the hooked window after the object was tied; true when it took it.
    virtual bool OnHookMessage(HWND hooked, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
        return false;
    }
    // WM_INITDIALOG belongs to the system's dialog; OnInitDialog runs when it reaches the hook.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG) return Default();
        return CDialog::WindowProc(message, wParam, lParam);
    }
    // The system's own buttons stay the system's: OK and Cancel are not the dialog's exchange.
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override { return CWnd::HandleCommand(id, call, ui); }

private:
    static void SetShowing(CCommonDialog* dialog);
    bool m_initialised = false;
};
