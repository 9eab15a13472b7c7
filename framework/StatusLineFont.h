// The status line's font: the system's status-line font, made a pixel or more taller (at most
// three) when at its own height it draws '_' as nothing. A substitute font's thin low line can
// fall between the pixel rows, and a status message that shows "str contains" for
// "str_contains" says something else.
#pragma once

#include <windows.h>

LOGFONTA StatusLineFont();
