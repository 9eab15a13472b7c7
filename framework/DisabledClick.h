// A click on a top-level window that its own modal window has disabled brings that modal window
// to the front and activates it, as the window system's users expect. The system sends the
// disabled window WM_SETCURSOR with HTERROR and the button message, and under Wine nothing more
// comes of it (its default handling activates nothing): a modal window hidden behind another
// program's window could then be reached only by moving that window away.
#pragma once

#include <windows.h>

// The visible, enabled top-level window that window owns, itself or through the windows it owns,
// the highest in Z order; null when there is none.
HWND EnabledOwnedWindow(HWND window);

// For WM_SETCURSOR sent to window: when it is a disabled top-level window, the hit test HTERROR
// and the message a button press, brings its enabled owned window to the front and makes it the
// foreground window. True when it did. (The disabled window itself stays where it is: Wine's X
// driver restacks only a window with none above it, and its owned window is above it.)
bool BringForwardOnDisabledClick(HWND window, UINT hitTest, UINT mouseMessage);
