// A dialog's remembered screen position: two blank-separated numbers (x, y) in a setting
// row, pulled back within the desktop when the dialog opens.
#pragma once

#include <windows.h>

class TxSettingRow;

// Moves the window to the stored position (size, Z-order and activation unchanged) so that
// at least half of it lies across the desktop's left and right edges and its top within the
// desktop; a row without two numbers (or no row) leaves the window where it is.
void RestoreWindowPosition(HWND window, TxSettingRow* row);
// Stores the window's left and top into the row.
void StoreWindowPosition(HWND window, TxSettingRow* row);
