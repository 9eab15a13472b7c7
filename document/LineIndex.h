// Checkpoints into the line list: every so many lines a record, with the line and row counts of
// the spans between them kept in Fenwick trees, so a line or row is found in logarithmic time and
// a short walk, and an edit updates one span.
#pragma once

#include "document/TextLine.h"

#include <vector>

class TxLineIndex {
public:
    // Lines per span when the index is built, and the length past which a span has the index
    // built again (the walk inside a span stays short).
    static constexpr int kSpanLines = 64;
    static constexpr int kMaxSpanLines = 512;

    bool IsBuilt() const { return built_; }
    void Invalidate() { built_ = false; }
    void Build(TxTextLine* head);
    // The same, line by line in list order as a walk that sets the rows meets them: BeginBuild,
    // AddLine for each line once its rows are known, EndBuild.
    void BeginBuild();
    void AddLine(TxTextLine* line) {
        if (inSpan_ == kSpanLines) StartSpan(line);
        ++inSpan_;
        ++spanLines_.back();
        spanRows_.back() += line->rows;
    }
    void EndBuild();

    // The line at index (and the first row of it); the index must be built and in range.
    TxTextLine* FindLine(int index, int* firstRow) const;
    // The line holding row (its index and first row); the index must be built and in range.
    TxTextLine* FindRow(int row, int* index, int* firstRow) const;

    // Edits, told with the line's index before the change; ignored while not built.
    void LineInsertedBefore(int index, TxTextLine* line);
    void LineAppended(int lastIndex);
    void LineRemoved(int index, TxTextLine* line);
    void RowsChanged(int index, int delta);

private:
    struct Found {
        int span;
        int lineBase;
        int rowBase;
    };
    Found SpanOfLine(int index) const;
    Found SpanOfRow(int row) const;
    void Add(std::vector<int>& tree, int span, int delta);
    void Grow(int span);
    void StartSpan(TxTextLine* line);

    bool built_ = false;
    int topStep_ = 0;
    std::vector<TxTextLine*> first_;  // first line of each span, nullptr once a span is empty
    std::vector<int> spanLines_;      // lines of each span, for the growth check
    std::vector<int> lineTree_;       // Fenwick trees, 1-based
    std::vector<int> rowTree_;
    std::vector<int> spanRows_;  // while building
    int inSpan_ = 0;
};
