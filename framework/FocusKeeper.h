// The rule of the keyboard focus in every window of the program: it is on a visible, enabled
// window of the active dialog or frame. The framework's message loops check it after every
// message; a focus that was lost, or left on a window that was hidden or disabled, goes to the
// active window's focus home (CWnd::GetFocusHome).
#pragma once

#include <windows.h>

// Whether window can take keys within top: it is top or inside it, it shows, and neither it nor
// a window between it and top is disabled.
bool CanHoldFocus(HWND window, HWND top);

// The tab stop of top (in the dialog's order, through the children of control parents) after the
// one that holds `after`, going round, that can hold the focus; the first such one when `after`
// is none of them; null when none can.
HWND NextFocusableTabStop(HWND top, HWND after);

// Checks the rule on this thread's active window and moves a focus that breaks it.
void KeepFocusUsable();
