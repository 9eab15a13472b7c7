// Keys and focus of the user-name editor.
#include "app/win32/options/TxColorItemEdit.h"

#include "app/win32/options/TxColorListBox.h"

// Turns the keys and the loss of focus that end an in-place edit into calls of the owner's
// CloseNameEditor, with true to apply and false to cancel. The keys are consumed before dispatch,
// so the edit control does not act on them.
bool TxColorItemEdit::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
        if (owner) owner->CloseNameEditor(message->wParam == VK_RETURN);
        return true;
    }
    if (message->message == WM_CHAR && message->wParam == '\n') {
        if (owner) owner->CloseNameEditor(true);
        return true;
    }
    return false;
}

LRESULT TxColorItemEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KILLFOCUS: {
        // The base class finishes with the focus change before the owner hides this window.
        LRESULT result = TxEdit::WindowProc(message, wParam, lParam);
        if (owner) owner->CloseNameEditor(true);
        return result;
    }
    default: return TxEdit::WindowProc(message, wParam, lParam);
    }
}
