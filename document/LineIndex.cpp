// The checkpoint index of the line list.
#include "document/LineIndex.h"

void TxLineIndex::Build(TxTextLine* head) {
    BeginBuild();
    for (TxTextLine* line = head; line; line = line->next) AddLine(line);
    EndBuild();
}

void TxLineIndex::BeginBuild() {
    built_ = false;
    first_.clear();
    spanLines_.clear();
    spanRows_.clear();
    // A full span count makes the first AddLine open a span, so spanLines_.back() has an element
    // to refer to.
    inSpan_ = kSpanLines;
}

void TxLineIndex::StartSpan(TxTextLine* line) {
    first_.push_back(line);
    spanLines_.push_back(0);
    spanRows_.push_back(0);
    inSpan_ = 0;
}

void TxLineIndex::EndBuild() {
    const int spans = static_cast<int>(first_.size());
    lineTree_.assign(spans + 1, 0);
    rowTree_.assign(spans + 1, 0);
    // Each node is complete when its turn comes, because only lower nodes add to it, and it passes
    // its sum to the next node that covers it: 5 adds to 6, 6 adds to 8. One pass fills both
    // trees.
    for (int k = 1; k <= spans; ++k) {
        lineTree_[k] += spanLines_[k - 1];
        rowTree_[k] += spanRows_[k - 1];
        const int parent = k + (k & -k);
        if (parent <= spans) {
            lineTree_[parent] += lineTree_[k];
            rowTree_[parent] += rowTree_[k];
        }
    }
    spanRows_.clear();
    // The largest power of two within the span count, 8 for 10 spans; both searches start their
    // descent with it.
    topStep_ = 1;
    while (topStep_ * 2 <= spans) topStep_ *= 2;
    built_ = spans > 0;
}

// The span holding line index: the first span whose lines reach past it.
TxLineIndex::Found TxLineIndex::SpanOfLine(int index) const {
    const int spans = static_cast<int>(first_.size());
    int at = 0;
    Found found{0, 0, 0};
    for (int step = topStep_; step > 0; step /= 2) {
        // With three spans of 64 lines and index 130, step 2 is taken (128 <= 130) and step 1 is
        // not (128 + 64 > 130), giving span 2 with line base 128. Taking equal sums passes over
        // emptied spans, whose first line is nullptr.
        if (at + step <= spans && found.lineBase + lineTree_[at + step] <= index) {
            at += step;
            found.lineBase += lineTree_[at];
            found.rowBase += rowTree_[at];
        }
    }
    found.span = at;
    return found;
}

TxLineIndex::Found TxLineIndex::SpanOfRow(int row) const {
    const int spans = static_cast<int>(first_.size());
    int at = 0;
    Found found{0, 0, 0};
    for (int step = topStep_; step > 0; step /= 2) {
        // An equal sum is passed too, since the row is then the first one of a later span.
        if (at + step <= spans && found.rowBase + rowTree_[at + step] <= row) {
            at += step;
            found.lineBase += lineTree_[at];
            found.rowBase += rowTree_[at];
        }
    }
    found.span = at;
    return found;
}

TxTextLine* TxLineIndex::FindLine(int index, int* firstRow) const {
    const Found found = SpanOfLine(index);
    TxTextLine* line = first_[found.span];
    int row = found.rowBase;
    for (int at = found.lineBase; at < index; ++at) {
        row += line->rows;
        line = line->next;
    }
    *firstRow = row;
    return line;
}

TxTextLine* TxLineIndex::FindRow(int row, int* index, int* firstRow) const {
    const Found found = SpanOfRow(row);
    TxTextLine* line = first_[found.span];
    int at = found.lineBase;
    int start = found.rowBase;
    while (start + line->rows <= row) {
        start += line->rows;
        line = line->next;
        ++at;
    }
    *index = at;
    *firstRow = start;
    return line;
}

void TxLineIndex::Add(std::vector<int>& tree, int span, int delta) {
    const int size = static_cast<int>(tree.size());
    for (int k = span + 1; k < size; k += k & -k) tree[k] += delta;
}

void TxLineIndex::Grow(int span) {
    Add(lineTree_, span, 1);
    Add(rowTree_, span, 1);  // a new record has one row
    // A span past kMaxSpanLines drops the whole index; spans are not split here, so the next build
    // evens them out.
    if (++spanLines_[span] > kMaxSpanLines) built_ = false;
}

void TxLineIndex::LineInsertedBefore(int index, TxTextLine* line) {
    if (!built_) return;
    const Found found = SpanOfLine(index);
    // Before a span's first line the new line becomes that span's first.
    if (found.lineBase == index) first_[found.span] = line;
    Grow(found.span);
}

void TxLineIndex::LineAppended(int lastIndex) {
    if (!built_) return;
    Grow(SpanOfLine(lastIndex).span);
}

// Must run while the line is still linked, since its rows and next are read here.
void TxLineIndex::LineRemoved(int index, TxTextLine* line) {
    if (!built_) return;
    const Found found = SpanOfLine(index);
    const int span = found.span;
    Add(lineTree_, span, -1);
    Add(rowTree_, span, -line->rows);
    --spanLines_[span];
    if (first_[span] == line) first_[span] = spanLines_[span] > 0 ? line->next : nullptr;
}

void TxLineIndex::RowsChanged(int index, int delta) {
    if (!built_ || delta == 0) return;
    Add(rowTree_, SpanOfLine(index).span, delta);
}
