// Brings forward the box or dialog that holds a top-level window disabled, with the keys: what
// the window system's users expect of a click on the disabled window, and of a close asked of it
// while the box is up. The system sends the disabled window WM_SETCURSOR with HTERROR and the
// press, and under Wine nothing more comes of it (its default handling activates nothing): a
// dialog hidden behind another program's window could then be reached only by moving that
// window away.
#pragma once

#include <windows.h>

// The window that window's owned windows last activated, when it is shown and enabled; null when
// there is none.
HWND ModalWindowOf(HWND window);

// Brings window's modal window to the front and makes it the foreground window; false when it has
// none.
bool BringModalForward(HWND window);

// For WM_SETCURSOR sent to window: when it is a disabled top-level window, the hit test HTERROR
// and the message a button press, brings its modal window forward. True when it did. (The
// disabled window itself stays where it is: Wine's X driver restacks only a window with none
// above it, and its owned window is above it.)
bool BringForwardOnDisabledClick(HWND window, UINT hitTest, UINT mouseMessage);
