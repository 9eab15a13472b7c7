// Scroll-bar requests of the editor view as arithmetic.
#include "view/ScrollRequest.h"

#include <algorithm>
#include <cstdio>

// Turns a scroll-bar code into the row or column the view should move to, without keeping any
// state. Both target functions take their line steps from ScrollLineStep and answer kScrollKeep
// for codes they don't handle. Steps and pages are plain sums that are not clamped here: a line
// back from 0 gives -1, so the caller has to bound the result.
int ScrollLineStep(bool shift, bool ctrl) {
    if (shift && ctrl) return 6;
    if (shift) return 4;
    if (ctrl) return 2;
    return 1;
}

int HorizontalScrollTarget(int code, int leftColumn, int visibleColumns, int maxColumns, int thumbColumn, bool shift,
                           bool ctrl) {
    // A horizontal page is a third of the window, so 80 visible columns move by 26. The lower
    // bound of 1 keeps a window under three columns moving.
    const int page = std::max(visibleColumns / 3, 1);
    switch (code) {
    case kScrollLineBack: return leftColumn - ScrollLineStep(shift, ctrl);
    case kScrollLineOn: return leftColumn + ScrollLineStep(shift, ctrl);
    case kScrollPageBack: return leftColumn - page;
    case kScrollPageOn: return leftColumn + page;
    case kScrollFirst: return 0;
    case kScrollLast: return std::max(maxColumns - visibleColumns, 0);
    case kScrollThumbPosition:
    case kScrollThumbTrack: return thumbColumn;
    default: return kScrollKeep;
    }
}

int VerticalScrollTarget(int code, int topRow, int fullRows, int rowCount, int thumbRow, bool shift, bool ctrl) {
    switch (code) {
    case kScrollLineBack: return topRow - ScrollLineStep(shift, ctrl);
    case kScrollLineOn: return topRow + ScrollLineStep(shift, ctrl);
    case kScrollPageBack: return topRow - fullRows;
    case kScrollPageOn: return topRow + fullRows;
    case kScrollFirst: return 0;
    // One past the last 0-based row, so this depends on the view's clamp.
    case kScrollLast: return rowCount;
    case kScrollThumbPosition:
    case kScrollThumbTrack: return thumbRow;
    default: return kScrollKeep;
    }
}

std::string ScrolledColumnsText(int leftColumn, int visibleColumns) {
    char text[64];
    // leftColumn is 0-based: 0 with 80 visible columns reports 1 and 80.
    std::snprintf(text, sizeof text, "スクロール列: %d ～ %d", leftColumn + 1, leftColumn + visibleColumns);
    return text;
}

std::string ScrolledRowsText(int topRow, int fullRows) {
    char text[64];
    std::snprintf(text, sizeof text, "スクロール行: %d ～ %d", topRow + 1, topRow + fullRows);
    return text;
}
