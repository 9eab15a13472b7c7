// The main window's remembered placement: the "WinSize" rectangle pulled back onto the desktop
// at start-up, the rectangle stored at close, and the "BarState" bits.
#pragma once

struct TxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window's rectangle from the four stored numbers (left, top, right, bottom) within the
// desktop: its top-left corner leaves at least an eighth of the desktop's width and height to
// its right and below, and it is 128 x 32 to the desktop's size. False for fewer than four numbers.
bool PlaceStoredWindow(const int* stored, int count, const TxRect& desktop, TxRect* placed);

// The normal rectangle of the window placement in screen coordinates for "WinSize": moved by the
// work area's left and top with one monitor, or when its centre lies in the work area.
TxRect StoredWindowRect(const TxRect& normal, const TxRect& workArea, int monitorCount);

// "BarState": bit 0 the status bar shown, bit 1 the tool bar shown.
constexpr int kBarStateStatusBar = 1;
constexpr int kBarStateToolBar = 2;
int BarState(bool toolBarShown, bool statusBarShown);
