// Keys of the in-place combo box.
#include "app/win32/options/TxExtComboBox.h"

#include "app/win32/options/TxExtListCtrl.h"

bool TxExtComboBox::PreTranslateMessage(MSG* message) {
    if (message->message != WM_KEYDOWN && message->message != WM_CHAR) return false;
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
        if (owner) owner->CloseCombo(message->wParam == VK_RETURN);
        return true;
    }
    // A line feed (Ctrl+Enter) applies like Enter.
    if (message->message == WM_CHAR && message->wParam == '\n') {
        if (owner) owner->CloseCombo(true);
        return true;
    }
    return false;
}
