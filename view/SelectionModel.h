// The selection as positions: stream ranges and rectangles, and which parts of the text a
// change from one selection to another alters.
#pragma once

#include <vector>

#include "document/TextPosition.h"

enum SelectionMode { SELECTION_STREAM = 0, SELECTION_RECTANGLE = 1, SELECTION_FIGURE = 2 };

inline bool DisplayLess(const TxDisplayPos& a, const TxDisplayPos& b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

// A stream range in display positions, start not after end.
struct TxDisplayRange {
    TxDisplayPos start;
    TxDisplayPos end;
};

TxDisplayRange OrderedRange(const TxDisplayPos& a, const TxDisplayPos& b);

// The ranges to repaint when a stream selection a..b becomes c..d (either may be empty).
std::vector<TxDisplayRange> StreamSelectionChange(const TxDisplayRange& before, bool hadBefore,
                                                  const TxDisplayRange& after, bool hasAfter);

// A rectangle selection: rows top..bottom inclusive, columns left..right (right exclusive).
struct TxSelectionRect {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool IsEmpty() const { return left == right; }
};

TxSelectionRect RectangleOf(const TxDisplayPos& origin, const TxDisplayPos& caret);

// A column span on one row to repaint.
struct TxRepaintSpan {
    int row;
    int left;
    int right;
};

// The column spans on rows firstRow..lastRow that differ between rectangle a and rectangle b
// (an empty rectangle is no selection).
std::vector<TxRepaintSpan> RectangleChange(const TxSelectionRect& a, const TxSelectionRect& b, int firstRow,
                                       int lastRow);

// File lines a selection covers: one that ends at byte 0 of a later line leaves that line out.
void SelectedLineSpan(const TxFilePos& start, const TxFilePos& end, int* first, int* last);
