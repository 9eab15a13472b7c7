// Makes the focus changes that follow carry the present time. The window system stamps a focus
// change with the time of the last message the thread took, and the X server ignores a change
// stamped earlier than the last one it made: after a key pressed before a dialog's window took
// the X focus, the owner's change would be dropped and, once the dialog's window went, no window
// would have the keys.
#pragma once

#include <windows.h>

// Takes a message posted now, so that the thread's last message time is the present.
void StampFocusChangesNow();

// Gives window the focus by a change stamped now, also when it has the focus already (the
// system gave it back with an older time as its dialog closed).
void RefocusNow(HWND window);
