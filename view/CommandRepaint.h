// What a view repaints and scrolls after a command, an undo or a redo changed its document:
// the change is known by its first changed row and the rows of its end before and after.
#pragma once

#include "document/TextPosition.h"

struct TxCommandChange {
    TxDisplayPos first;      // first changed display position
    TxDisplayPos endBefore;  // last row of the end's line before the change (and its column)
    TxDisplayPos endAfter;   // the same after the change
    bool endLineChanged = true;  // the end's file line differs before and after
};

struct TxViewRows {
    int topRow = 0;
    int visibleRows = 1;
    int fullRows = 1;          // rows shown whole
    int lastRow = 0;           // the document's last row after the change
    bool lineNumbers = false;  // the margin shows line numbers
};

enum class TxMarginRepaint {
    kNone,
    kRows,           // the whole margin width, rows marginFrom .. marginTo
    kNumberCells,    // the number cells (width less the marker gap), rows marginFrom .. marginTo
    kRowsToEnd,      // the whole margin width from marginFrom to the bottom: its marks moved with the lines
    kAllNumbers,     // every number cell of the window
};

struct TxCommandRepaint {
    int newTopRow = 0;
    bool caretRow = false;      // the caret row (line cursor, margin mark) is repainted
    bool firstTextRow = false;  // the first text row is repainted
    // The text below the old end moves: rows from scrollFromRow on (in the old top row's
    // coordinates) by scrollRows rows.
    bool scroll = false;
    int scrollFromRow = 0;
    int scrollRows = 0;
    // Text repainted from repaintFrom to repaintTo (display positions, in the new layout).
    bool repaintText = false;
    TxDisplayPos repaintFrom;
    TxDisplayPos repaintTo;
    TxMarginRepaint margin = TxMarginRepaint::kNone;
    int marginFrom = 0;
    int marginTo = 0;
    bool scrollBars = false;  // the row count changed
};

TxCommandRepaint PlanCommandRepaint(const TxCommandChange& change, const TxViewRows& view);
