// The arrow keys in a dialog move the focus among the controls of a group as the system's dialog
// keys do, but past the controls that take no input (labels, separators, group boxes, icons):
// the system would leave the focus on one of them, where no focus mark shows and no key works.
#pragma once

#include <windows.h>

// Moves the focus for an arrow key that the system would move onto a control that takes no
// input: to the next control of the group that takes input, or nowhere when there is none. True
// when it took the key; false leaves the key to IsDialogMessage.
bool MoveGroupFocusPastStatics(HWND dialog, const MSG& message);
