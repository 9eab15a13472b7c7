// Restoring and storing dialog positions.
#include "app/win32/WindowPosition.h"

#include "app/WindowFit.h"
#include "app/win32/DesktopRect.h"
#include "base/TextUtil.h"
#include "settings/SettingRow.h"

// Reads a window's place from two numbers in a setting row, or just pulls the window into the work
// area when the row is absent or gives fewer than two, and writes the left and top back. Both
// directions use the screen co-ordinates of GetWindowRect, so a stored pair can be restored as it
// is. The size is not stored, so the limits follow the window's present one.
void RestoreWindowPosition(HWND window, TxSettingRow* row) {
    if (!window) return;
    int position[2];
    // Where the system put a window with no stored place, it is kept inside the work area.
    if (!row || row->ParseIntList(position, 2) < 2) {
        KeepInWorkArea(window);
        return;
    }
    RECT desktop;
    GetDesktopRect(desktop);
    RECT rect;
    ::GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // On a desktop from 0 to 1920, a window 400 wide has its x held between -200 and 1720.
    int x = Clamp(position[0], desktop.left - width / 2, desktop.right - width / 2);
    int y = Clamp(position[1], desktop.top, desktop.bottom - height / 2);
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepInWorkArea(HWND window) {
    MONITORINFO monitor = {};
    // GetMonitorInfo fails unless cbSize is filled in first.
    monitor.cbSize = sizeof monitor;
    RECT rect;
    if (!window || !::GetWindowRect(window, &rect) ||
        !::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const TxRect area = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    const TxRect moved = KeepWithin({rect.left, rect.top, rect.right, rect.bottom}, area);
    if (moved.left == rect.left && moved.top == rect.top) return;
    ::SetWindowPos(window, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StoreWindowPosition(HWND window, TxSettingRow* row) {
    if (!row || !window) return;
    RECT rect;
    ::GetWindowRect(window, &rect);
    int position[2] = {rect.left, rect.top};
    row->FormatIntList(position, 2);
}
