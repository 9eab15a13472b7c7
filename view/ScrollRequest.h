// Where a scroll-bar request takes the editor view: the new top row or left column for each
// scroll-bar code, with the Shift and Ctrl multipliers of the line steps, and the status texts
// that report what the window shows afterwards.
#pragma once

#include <climits>
#include <string>

// The platform's scroll-bar codes.
enum TxScrollCode {
    kScrollLineBack = 0,  // line up / line left
    kScrollLineOn = 1,
    kScrollPageBack = 2,
    kScrollPageOn = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
    kScrollFirst = 6,  // top / left
    kScrollLast = 7,
    kScrollEnd = 8,  // the bar was released
};

// A target that keeps the coordinate as it is.
constexpr int kScrollKeep = INT_MIN;

// Rows or columns one line step moves: 1, 4 with Shift, 2 with Ctrl, 6 with both.
int ScrollLineStep(bool shift, bool ctrl);

// The new left column of a horizontal request; thumbColumn is the thumb in columns. kScrollKeep
// when the request moves nothing (the bar's release, an unknown code).
int HorizontalScrollTarget(int code, int leftColumn, int visibleColumns, int maxColumns, int thumbColumn, bool shift,
                           bool ctrl);
// The new top row of a vertical request (rowCount is the document's display-row count; the view
// clamps the result).
int VerticalScrollTarget(int code, int topRow, int fullRows, int rowCount, int thumbRow, bool shift, bool ctrl);

// "スクロール列: %d ～ %d" and "スクロール行: %d ～ %d": the first and last column or row shown, 1-based.
std::string ScrolledColumnsText(int leftColumn, int visibleColumns);
std::string ScrolledRowsText(int topRow, int fullRows);
