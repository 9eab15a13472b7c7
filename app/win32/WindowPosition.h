// A dialog's remembered screen position: two blank-separated numbers (x, y) in a setting
// row, pulled back within the desktop when the dialog opens; and the work area that windows the
// program places itself are kept inside.
#pragma once

#include <windows.h>

class TxSettingRow;

// Moves the window to the stored position (size, Z-order and activation unchanged) so that
// at least half of it lies across the desktop's left and right edges and its top within the
// desktop; a row without two numbers (or no row) keeps the window inside the work area.
void RestoreWindowPosition(HWND window, TxSettingRow* row);
// Moves the window inside the work area of the monitor it is most on, when it is not already.
void KeepInWorkArea(HWND window);
// Stores the window's left and top into the row.
void StoreWindowPosition(HWND window, TxSettingRow* row);
