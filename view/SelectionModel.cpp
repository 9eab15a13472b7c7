// Stream and rectangle selections and the parts a change repaints.
#include "view/SelectionModel.h"

#include <algorithm>

// Computes selection shapes and the smallest useful repaint when one selection replaces another,
// all from positions passed in. Stream changes come out as ordered ranges, rectangle changes as
// column spans per row. OrderedRange and RectangleOf accept their two ends in either order, so a
// caret before the origin needs no special case.
TxDisplayRange OrderedRange(const TxDisplayPos& a, const TxDisplayPos& b) {
    return DisplayLess(b, a) ? TxDisplayRange{b, a} : TxDisplayRange{a, b};
}

std::vector<TxDisplayRange> StreamSelectionChange(const TxDisplayRange& before, bool hadBefore,
                                                  const TxDisplayRange& after, bool hasAfter) {
    std::vector<TxDisplayRange> out;
    if (!hadBefore && !hasAfter) return out;
    if (!hadBefore) return {after};
    if (!hasAfter) return {before};
    // Ranges that are apart or merely touch share no text, so both are repainted whole.
    if (!DisplayLess(after.start, before.end) || !DisplayLess(before.start, after.end)) return {before, after};
    // Overlapping ranges differ only between their old and new ends. Growing columns 2..5 of a row
    // to 2..9 yields the single range 5..9.
    if (before.start != after.start) out.push_back(OrderedRange(before.start, after.start));
    if (before.end != after.end) out.push_back(OrderedRange(before.end, after.end));
    return out;
}

TxSelectionRect RectangleOf(const TxDisplayPos& origin, const TxDisplayPos& caret) {
    TxSelectionRect r;
    r.top = std::min(origin.row, caret.row);
    r.bottom = std::max(origin.row, caret.row);
    r.left = std::min(origin.column, caret.column);
    r.right = std::max(origin.column, caret.column);
    return r;
}

namespace {
bool RowIn(const TxSelectionRect& r, int row) { return !r.IsEmpty() && row >= r.top && row <= r.bottom; }

void AddSpan(std::vector<TxRepaintSpan>& out, int row, int left, int right) {
    if (left < right) out.push_back({row, left, right});
}
}  // namespace

std::vector<TxRepaintSpan> RectangleChange(const TxSelectionRect& a, const TxSelectionRect& b, int firstRow,
                                       int lastRow) {
    std::vector<TxRepaintSpan> out;
    // These start crossed over, so the row loop does not run when both rectangles are empty.
    int top = lastRow + 1;
    int bottom = firstRow - 1;
    for (const TxSelectionRect* r : {&a, &b}) {
        if (r->IsEmpty()) continue;
        top = std::min(top, r->top);
        bottom = std::max(bottom, r->bottom);
    }
    top = std::max(top, firstRow);
    bottom = std::min(bottom, lastRow);
    for (int row = top; row <= bottom; ++row) {
        bool inA = RowIn(a, row);
        bool inB = RowIn(b, row);
        if (inA && inB) {
            if (a.left == b.left && a.right == b.right) continue;
            // Disjoint spans need their own case: for [0,2) and [5,7) the formula below would give
            // [0,5) and [2,7) and repaint the gap as well.
            if (a.right <= b.left || b.right <= a.left) {
                AddSpan(out, row, a.left, a.right);
                AddSpan(out, row, b.left, b.right);
                continue;
            }
            // The symmetric difference of [a.left, a.right) and [b.left, b.right).
            AddSpan(out, row, std::min(a.left, b.left), std::max(a.left, b.left));
            // For [2,8) and [4,10) the two calls give [2,4) and [8,10). An edge that did not move
            // makes an empty span, which AddSpan drops.
            AddSpan(out, row, std::min(a.right, b.right), std::max(a.right, b.right));
        } else if (inA) {
            AddSpan(out, row, a.left, a.right);
        } else if (inB) {
            AddSpan(out, row, b.left, b.right);
        }
    }
    return out;
}

void SelectedLineSpan(const TxFilePos& start, const TxFilePos& end, int* first, int* last) {
    *first = start.line;
    *last = end.line;
    if (end.line > start.line && end.offset == 0) --*last;
}
