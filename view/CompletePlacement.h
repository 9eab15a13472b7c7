// Where the completion list stands: left of the caret by the typed prefix so that candidates
// line up with it, below the caret line or above it when there is more room there.
#pragma once

struct TxScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct TxPopupMetrics {
    TxScreenRect area;   // the work area or the caret's monitor
    int pointX = 0;      // the caret's screen point: caret column, just below the caret line
    int pointY = 0;
    int lineHeight = 1;
    int charWidth = 1;
    int border = 1;      // one window border
    int scrollBarWidth = 0;
    int prefixLength = 0;  // bytes typed before the caret
    int longest = 10;      // the longest candidate in bytes
    bool help = false;     // a help column is shown
    int count = 0;         // candidates
};

struct TxPopupPlacement {
    TxScreenRect window;
    int rows = 1;
    bool above = false;
    bool scrollBar = false;
};

// Rows are at least one, so that the window is never only its borders.
TxPopupPlacement PlaceCompletePopup(const TxPopupMetrics& m);

// Rows shown after narrowing to count candidates: at least 4, but never more than maxRows, the
// rows that were free when the list opened (which may be fewer than 4).
int FilteredListRows(int count, int maxRows);

// The window's height for rows rows.
inline int PopupHeight(int rows, int lineHeight, int border) { return 2 * border + lineHeight * rows; }
