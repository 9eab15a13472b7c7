// The focus changes' time stamp; see FocusStamp.h.
#include "base/win32/FocusStamp.h"

void StampFocusChangesNow() {
    // A posted message carries the time it was posted; the thread's own queue alone is asked.
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
    MSG message;
    ::PeekMessageA(&message, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_REMOVE);
}

void ReturnFocusNow(HWND window) {
    if (!window || !::IsWindow(window) || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) return;
    HWND topLevel = ::GetAncestor(window, GA_ROOT);
    if (!topLevel || !::IsWindowEnabled(topLevel)) return;
    StampFocusChangesNow();
    if (::GetActiveWindow() != topLevel) ::SetActiveWindow(topLevel);
    // A focus that does not change asks the window system for nothing.
    if (::GetFocus() == window) ::SetFocus(nullptr);
    ::SetFocus(window);
}
