// The greyed look of an icon for a disabled button, drawn as the tool bar draws its disabled
// buttons: the icon's drawing embossed in the system's shadow and highlight colours.
#pragma once

#include <windows.h>

// A new icon of the same size, or null when the icon cannot be read; the caller destroys it.
HICON MakeGreyedIcon(HICON icon);
