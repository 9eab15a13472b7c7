// The rectangle windows are kept within: the virtual screen with two or more monitors, else
// the work area (also while both Shift keys are held).
#pragma once

#include <windows.h>

void GetDesktopRect(RECT& rect);
