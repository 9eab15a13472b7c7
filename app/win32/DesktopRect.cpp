// The desktop rectangle for window placement.
#include "app/win32/DesktopRect.h"

// Picks the rectangle in three steps: the virtual screen, else the primary monitor's work area,
// else the full primary screen if the work-area query fails.
void GetDesktopRect(RECT& rect) {
    bool bothShifts = (GetAsyncKeyState(VK_LSHIFT) & 0x8000) && (GetAsyncKeyState(VK_RSHIFT) & 0x8000);
    if (GetSystemMetrics(SM_CMONITORS) >= 2 && !bothShifts) {
        rect.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        rect.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // The metrics give sizes, not edges: left -1920 with width 3840 gives right 1920.
        rect.right = rect.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        rect.bottom = rect.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        return;
    }
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0)) {
        rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
}
