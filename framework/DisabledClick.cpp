#include "framework/DisabledClick.h"

#include "base/win32/FocusStamp.h"

namespace {

bool OwnedBy(HWND window, HWND owner) {
    for (HWND o = GetWindow(window, GW_OWNER); o; o = GetWindow(o, GW_OWNER)) {
        if (o == owner) return true;
    }
    return false;
}

bool IsButtonPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN;
}

}  // namespace

HWND EnabledOwnedWindow(HWND window) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != window && IsWindowVisible(w) && IsWindowEnabled(w) && OwnedBy(w, window)) return w;
    }
    return nullptr;
}

bool BringForwardOnDisabledClick(HWND window, UINT hitTest, UINT mouseMessage) {
    if (static_cast<short>(hitTest) != HTERROR || !IsButtonPress(mouseMessage)) return false;
    if (!window || (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) || IsWindowEnabled(window)) return false;
    HWND modal = EnabledOwnedWindow(window);
    if (!modal) return false;
    // The press is not yet taken off the queue while the system asks for the cursor: the focus
    // change would carry the time of an older message, which the X server may ignore.
    StampFocusChangesNow();
    // Activation alone leaves a window where it is in Z order.
    SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(modal);
    return true;
}
