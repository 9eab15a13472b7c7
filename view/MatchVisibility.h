// Where to scroll so that a search dialog does not hide the selected match: the choice of side
// and the new top row, from rectangles in the view's client pixels.
#pragma once

#include "view/ViewGeometry.h"

struct TxMatchVisibility {
    TxPixelRect dialog;     // the dialog's window
    TxPixelRect selection;  // the selection, already widened by the caller
    int clientWidth = 0;
    int clientHeight = 0;
    int marginWidth = 0;
    int rulerHeight = 0;
    int lineHeight = 1;
    int topRow = 0;
    int originRow = 0;  // display rows of the selection's ends
    int caretRow = 0;
    int lastRow = 0;
};

// The top row that moves the selection out from under the dialog, or -1 to leave the view.
int MatchVisibleTopRow(const TxMatchVisibility& v);

// The selection's rectangle as the rule sees it: between the two x positions on one row (or the
// whole text width from left to right), from the top row's y to one line below the bottom row's,
// widened on the right by half a character (2 to 8 pixels).
TxPixelRect MatchSelectionRect(int x1, int y1, int x2, int y2, bool oneRow, int textLeft, int textRight,
                               int charWidth, int lineHeight);
