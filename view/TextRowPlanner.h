// What one paint of the text area draws on each display row, decided without a window: the
// row's background, its runs (colours from the scanner with the stored line states, selection,
// marks, search hits) and whether the line cursor lies on it. Rows are planned top-down; the
// planner keeps the line states it passes up to date.
#pragma once

#include "document/TextPosition.h"
#include "view/LineStates.h"
#include "view/RowRuns.h"

#include <cstdint>
#include <utility>
#include <vector>

class TxEditorDoc;
class TxRegex;
struct TxTextLine;

// The selection a paint shows (none while the view does not draw as active).
struct TxPaintSelection {
    enum Kind { kNone, kStream, kRectangle };
    Kind kind = kNone;
    TxFilePos first, last;  // stream: the ordered ends
    int firstRow = 0;       // stream: their display rows; rectangle: its rows, both included
    int lastRow = -1;
    int left = 0;  // rectangle: columns [left, right)
    int right = 0;
};

struct TxPaintSetup {
    TxEditorDoc* doc = nullptr;
    std::uint32_t background = 0;  // the text background of this paint
    TxPaintSelection selection;
    int caretRow = -1;
    bool lineCursorShown = false;  // the view draws as active, or the inactive option is on
    int marks = 0;                 // show_marks bits; 0 without a glyph strip
    bool splitWide = false;
    int firstColumn = 0;  // visible columns of the clip
    int lastColumn = 0x7FFFFFFF;
    TxRegex* hitPattern = nullptr;  // the document's search-hit pattern, or null
};

struct TxRowPlan {
    TxTextLine* line = nullptr;
    int lineIndex = -1;
    int rowInLine = 0;
    bool caretRow = false;
    TxRowRuns runs;
};

class TxTextRowPlanner {
public:
    explicit TxTextRowPlanner(const TxPaintSetup& setup);

    // Plans display row; false when the document has no such row.
    bool PlanRow(int row, TxRowPlan& plan);

    // Lines whose stored end state this paint changed; -1 when none.
    int FirstChangedLine() const { return states_.FirstChanged(); }
    int LastChangedLine() const { return states_.LastChanged(); }

private:
    TxPaintSetup setup_;
    TextScanner* scanner_;
    bool subLangBack_;
    TxLineStates states_;
    int lineIndex_ = -1;  // the line of the previous row
    TxLineEnd lineEnd_{};
    std::vector<TxColorSpan> spans_;
    std::vector<std::pair<int, int>> hits_;

    void StartLine(TxTextLine* line, int index);
    void RowBackground(const TxTextLine* line, bool caretRow, TxRowInput& in) const;
    void RowSelection(int row, int rowBegin, TxRowInput& in) const;
};
