// Makes the focus changes that follow carry the present time. The window system stamps a focus
// change with the time of the last message the thread took, and the X server ignores a change
// stamped earlier than the last one it made: after a key pressed before a dialog's window took
// the X focus, the owner's change would be dropped and, once the dialog's window went, no window
// would have the keys.
#pragma once

#include <windows.h>

// Takes a message posted now, so that the thread's last message time is the present.
void StampFocusChangesNow();

// Gives the focus back to window after a box or dialog, with its top-level window activated, by
// changes stamped now, also when it has the focus already (the system gave it back with an older
// time as the box went). Nothing when window is gone, hidden or disabled, or its top-level window
// is still disabled.
void ReturnFocusNow(HWND window);
