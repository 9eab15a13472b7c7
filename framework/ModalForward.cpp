// The modal window brought forward; see ModalForward.h.
#include "framework/ModalForward.h"

#include "base/win32/FocusStamp.h"

namespace {

bool IsButtonPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN;
}

}  // namespace

HWND ModalWindowOf(HWND window) {
    HWND popup = GetLastActivePopup(window);
    return popup && popup != window && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : nullptr;
}

bool BringModalForward(HWND window) {
    HWND modal = ModalWindowOf(window);
    if (!modal) return false;
    // A click's press is not yet taken off the queue while the system asks for the cursor: the
    // focus change would carry the time of an older message, which the X server may ignore.
    StampFocusChangesNow();
    // Activation alone leaves a window where it is in Z order.
    SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(modal);
    return true;
}

bool BringForwardOnDisabledClick(HWND window, UINT hitTest, UINT mouseMessage) {
    if (static_cast<short>(hitTest) != HTERROR || !IsButtonPress(mouseMessage)) return false;
    if (!window || (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) || IsWindowEnabled(window)) return false;
    return BringModalForward(window);
}
