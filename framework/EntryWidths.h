// Widths that let every row of a list box and every entry of a combo box's list be read whole.
#pragma once

#include <windows.h>

// The widest text of the list's rows (or the combo's entries) in the control's own font.
int WidestListText(HWND list);
int WidestComboText(HWND combo);
// Gives the list a horizontal extent from its widest row, drawn textLeft pixels from the row's
// left, so its scroll bar appears when a row is wider than the list.
void FitHorizontalExtent(HWND list, int textLeft);
// Drops the combo's list wide enough for its widest entry and the list's scroll bar; never
// narrower than the combo.
void FitDroppedWidth(HWND combo);
