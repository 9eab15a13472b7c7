// The editor view's selection model: modes, caret placement, the repaint of exactly what a
// caret or selection change alters, hit tests and the selection queries.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/RectangleCommand.h"
#include "settings/OptionVariables.h"
#include "view/RowHitTest.h"

namespace {
// The margin number or the line cursor shows which row holds the caret.
bool CaretRowMarked() {
    // Mode 2 marks the caret row by itself; the other non-zero number modes do so only together
    // with g_optMarkCaretLine.
    return g_optLineCursor != 0 || g_optLineNumberMode == 2 || (g_optLineNumberMode != 0 && g_optMarkCaretLine);
}

bool CaretColumnMarked() {
    return (g_optShowRuler && g_optMarkCaretLine) || g_optColumnCursor != 0;
}

// A sticky value left over from earlier has no effect once the option is off, so readers test
// both.
bool SelectionLockActive(unsigned char sticky) { return sticky != 0 && g_optLockSelectionMode; }
}  // namespace

// Invalidation.

void TxEditorView::InvalidateRows(int firstRow, int lastRow, int left, int right) {
    // Rows are inclusive and clipped to the view, which is why the bottom edge is the top of
    // lastRow + 1. Callers may pass an empty range, such as the middle rows between two adjacent
    // rows, and nothing is repainted.
    firstRow = std::max(firstRow, topRow);
    lastRow = std::min(lastRow, topRow + visibleRows - 1);
    if (firstRow > lastRow || left >= right) return;
    RECT r = {left, RowToY(firstRow), right, RowToY(lastRow + 1)};
    InvalidateRect(m_hWnd, &r, FALSE);
}

// Takes its ends in either order and covers a stream range in up to three bands. From row 3 to row
// 5 it repaints row 3 from the start column to the right edge, row 4 in full, and row 5 from the
// margin to the end column.
void TxEditorView::InvalidateRange(const TxDisplayPos& from, const TxDisplayPos& to) {
    TxDisplayRange range = OrderedRange(from, to);
    const int right = TextRight();
    // One pixel to the left and one cell to the right are added so that a caret drawn at either
    // end is covered. Clamping keeps the margin out.
    const int firstX = std::clamp(ColumnToX(range.start.column) - 1, marginWidth, right);
    const int lastX = std::clamp(ColumnToX(range.end.column) + charWidth, marginWidth, right);
    if (range.start.row == range.end.row) {
        InvalidateRows(range.start.row, range.start.row, firstX, lastX);
        return;
    }
    InvalidateRows(range.start.row, range.start.row, firstX, right);
    InvalidateRows(range.start.row + 1, range.end.row - 1, marginWidth, right);
    InvalidateRows(range.end.row, range.end.row, marginWidth, lastX);
}

// Reads the current origin and caret, so it has to run before either of them is overwritten;
// afterwards the old highlight can no longer be located.
void TxEditorView::InvalidateSelection() {
    if (selectionMode == SELECTION_RECTANGLE) {
        InvalidateRectangle(RectangleOf(selOriginDisplay, caretDisplay));
    } else if (HasSelection()) {
        InvalidateRange(selOriginDisplay, caretDisplay);
    }
}

// Starts at x = 0 because the marked line number lies in the margin. A caret move calls this
// twice, before and after caretDisplay changes, to erase the old mark and draw the new one. The
// second test admits the row just below the last full one, which may be partly in view.
void TxEditorView::InvalidateCaretRow() {
    if (IsRowVisible(caretDisplay.row) || caretDisplay.row == topRow + fullRows) {
        InvalidateRows(caretDisplay.row, caretDisplay.row, 0, clientWidth);
    }
}

// Takes the column as an argument so that a caller can repaint the old and the new column without
// touching caretDisplay.
void TxEditorView::InvalidateCaretMarks(int column) {
    const int x = ColumnToX(column);
    if (g_optShowRuler && g_optMarkCaretLine && rulerHeight > 0) {
        const TxPixelRect mark = RulerCaretMark(x, charWidth, lineHeight - lineSpacing);
        RECT r = {mark.left, mark.top, mark.right, mark.bottom};
        InvalidateRect(m_hWnd, &r, FALSE);
    }
    if (g_optColumnCursor != 0) {
        // The strip runs from one pixel before the column to one pixel past two cells: with x =
        // 100 and charWidth = 8 it is 99 to 117. It never reaches into the margin or the ruler.
        RECT cursor = {std::max(x - 1, marginWidth), rulerHeight, x + 2 * charWidth + 1, clientHeight};
        InvalidateRect(m_hWnd, &cursor, FALSE);
    }
}

void TxEditorView::InvalidateRectangle(const TxSelectionRect& r) {
    if (r.IsEmpty()) return;
    // Compared with a default rectangle, all of r counts as changed.
    TxSelectionRect none;
    InvalidateRectangleChange(r, none);
}

// Repaints only the spans in which the two rectangles differ, limited to rows that are both in
// view and in the document. Dragging a corner of a large block therefore doesn't repaint the whole
// block.
void TxEditorView::InvalidateRectangleChange(const TxSelectionRect& before, const TxSelectionRect& after) {
    TxEditorDoc* doc = GetEditorDoc();
    const int firstRow = topRow;
    const int lastRow = std::min(topRow + visibleRows - 1, doc->RowCount() - 1);
    const int right = TextRight();
    for (const TxRepaintSpan& span : RectangleChange(before, after, firstRow, lastRow)) {
        int left = span.left;
        int end = span.right;
        int rowInLine = 0;
        // The same columns can cut through a tab or a two-byte character on one row and not on the
        // next, so each span is adjusted against the text of its own row. A row without a line
        // keeps the plain columns.
        if (TxTextLine* line = doc->GetLineByRow(span.row, &rowInLine)) {
            int length = 0;
            const char* text = doc->GetRowText(line, rowInLine, &length);
            SnapColumnSpan(text, length, doc->TabWidth(), &left, &end);
        }
        // Half a cell either side: a caret or a mark at the edge belongs to the span.
        int x0 = std::clamp(ColumnToX(left) - charWidth / 2, marginWidth, right);
        // A span scrolled out of sight has both ends clamped to the same edge, and InvalidateRows
        // drops it.
        int x1 = std::clamp(ColumnToX(end) + charWidth / 2, marginWidth, right);
        InvalidateRows(span.row, span.row, x0, x1);
    }
}

// Sideways scrolling jumps so that the caret gets room around it, while vertical scrolling moves
// just far enough. With 90 visible columns, a target at column 40 left of the view gives
// leftColumn 10, and a target at 100 right of it gives leftColumn 40.
void TxEditorView::ScrollToShow(const TxDisplayPos& d, bool wide) {
    int column = leftColumn;
    int row = topRow;
    if (d.column < leftColumn) {
        column = std::clamp(d.column - visibleColumns / 3, 0, d.column);
    } else {
        // The caret itself must fit, not just its column: shape 0 needs two pixels, the others a
        // full cell, and a wide character doubles that.
        int edge = caretShape == 0 ? 2 : charWidth;
        if (wide) edge *= 2;
        if (ColumnToX(d.column) + edge > clientWidth) column = std::clamp(d.column - 2 * visibleColumns / 3, 0, d.column);
    }
    // With 20 full rows, a target on row 25 gives top row 6, which puts it on the last full row.
    if (d.row < topRow) row = d.row;
    else if (d.row >= topRow + fullRows) row = d.row - fullRows + 1;
    if (row != topRow || column != leftColumn) ScrollTo(row, column);
}

// Selection mode and placement.

bool TxEditorView::HasSelection() const {
    // A rectangle of zero width is no selection, however many rows it spans.
    if (selectionMode == SELECTION_RECTANGLE) return selOriginDisplay.column != caretDisplay.column;
    return selOriginPos != caretPos;
}

// Repaints the old shape, converts the positions, then repaints the new shape. HasSelection and
// the conversions depend on the mode, so selectionMode is switched between the two repaints and
// not earlier. An unknown mode returns false and changes nothing.
bool TxEditorView::SetSelectionMode(int mode, bool keepSelection) {
    if (mode == selectionMode) return true;
    if (mode != SELECTION_STREAM && mode != SELECTION_RECTANGLE) return false;
    const int oldColumn = caretDisplay.column;
    if (mode == SELECTION_STREAM) {
        InvalidateRectangle(RectangleOf(selOriginDisplay, caretDisplay));
        // A rectangle corner may stand past the end of a row or inside a tab. The third argument
        // writes back the column really reached, so the display position matches the file position
        // again, as stream mode expects.
        DisplayToFile(caretDisplay, &caretPos, &caretDisplay.column);
        if (keepSelection) {
            DisplayToFile(selOriginDisplay, &selOriginPos, &selOriginDisplay.column);
        } else {
            selOriginPos = caretPos;
            selOriginDisplay = caretDisplay;
        }
        selectionMode = mode;
        if (HasSelection()) InvalidateRange(selOriginDisplay, caretDisplay);
    } else {
        // The mode is still stream here, so HasSelection compares file positions.
        if (HasSelection()) InvalidateRange(selOriginDisplay, caretDisplay);
        FileToDisplay(caretPos, &caretDisplay);
        if (keepSelection) {
            FileToDisplay(selOriginPos, &selOriginDisplay);
        } else {
            selOriginPos = caretPos;
            selOriginDisplay = caretDisplay;
        }
        selectionMode = mode;
        InvalidateRectangle(RectangleOf(selOriginDisplay, caretDisplay));
    }
    // The conversion can shift the caret sideways, so the marks at both columns are repainted.
    if (caretDisplay.column != oldColumn && CaretColumnMarked()) {
        InvalidateCaretMarks(oldColumn);
        InvalidateCaretMarks(caretDisplay.column);
    }
    return true;
}

// The common path for caret moves in stream mode. With extend the origin stays and the selection
// grows or shrinks; without it, origin and caret fall together. It doesn't change the mode, so
// callers that may come from a rectangle call SetSelectionMode first.
void TxEditorView::MoveCaretTo(TxFilePos pos, bool extend, bool updateGoal) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return;
    TxDisplayPos d;
    // FileToDisplay also hands back the position it used, so that pos and d describe the same
    // place in everything below.
    FileToDisplay(pos, &d, &pos);
    const bool wide = IsWideAtPos(pos);
    const bool rowChanges = d.row != caretDisplay.row;
    // The old marks must be repainted while caretDisplay still holds the old place.
    if (rowChanges && CaretRowMarked()) InvalidateCaretRow();
    if (d.column != caretDisplay.column && CaretColumnMarked()) InvalidateCaretMarks(caretDisplay.column);
    // Scrolling comes before the selection repaint because InvalidateRows clips against topRow,
    // which ScrollTo may change.
    ScrollToShow(d, wide);
    // Extending back onto the origin leaves nothing selected, so it takes the same path as a plain
    // move.
    if (!extend || pos == selOriginPos) {
        if (HasSelection()) InvalidateSelection();
        selOriginPos = caretPos = pos;
        selOriginDisplay = caretDisplay = d;
    } else {
        // Only the stretch between the old and the new caret changes its highlight; the rest of
        // the selection up to the origin stays as painted.
        InvalidateRange(d, caretDisplay);
        caretPos = pos;
        caretDisplay = d;
    }
    if (CaretRowMarked()) InvalidateCaretRow();
    if (CaretColumnMarked()) InvalidateCaretMarks(d.column);
    UpdateCaret(d.row, d.column, wide, updateGoal);
}

// At or past the end of the line there is no character, so the answer is false. The end pointer
// stops the Shift-JIS check from reading a trail byte beyond the line.
bool TxEditorView::IsWideAtPos(const TxFilePos& pos) {
    TxEditorDoc* doc = GetEditorDoc();
    TxTextLine* line = doc ? doc->GetLine(pos.line) : nullptr;
    if (!line || pos.offset >= line->length) return false;
    return sjis::CharLength(line->Text() + pos.offset, line->Text() + line->length) == 2;
}

void TxEditorView::SetCaretFilePos(TxFilePos pos) {
    SetSelectionMode(SELECTION_STREAM, false);
    MoveCaretTo(pos, false, true);
}

void TxEditorView::MoveCaretToDisplay(int row, int column) {
    SetSelectionMode(SELECTION_STREAM, false);
    TxFilePos pos;
    // The column may fall inside a character or past the row's text. Going through a file position
    // makes MoveCaretTo work out the matching display position.
    DisplayToFile(TxDisplayPos{row, column}, &pos);
    MoveCaretTo(pos, false, true);
}

void TxEditorView::MoveCaretToPoint(POINT client, bool extend, bool updateGoal) {
    TxFilePos pos;
    if (PointToPosition(client, &pos)) MoveCaretTo(pos, extend, updateGoal);
}

// Lines count from 1 here and from 0 in TxFilePos; 0 and negative numbers go to the first line.
void TxEditorView::MoveCaretToLine(int line) {
    SetCaretFilePos(TxFilePos{std::max(line - 1, 0), 0});
}

void TxEditorView::MoveCaretToLineColumn(int column) {
    TxEditorDoc* doc = GetEditorDoc();
    TxTextLine* line = doc ? doc->GetLine(caretPos.line) : nullptr;
    if (!line) return;
    // The whole file line is passed, so the column counts from the line's start and not from the
    // start of a wrapped row.
    SetCaretFilePos(TxFilePos{caretPos.line, doc->LineColumnToOffset(line->Text(), line->Length(), column)});
}

// Moves the free corner of a rectangle. Unlike MoveCaretTo it keeps the exact column asked for,
// even where the row has no text, and caretPos merely follows as the matching file position. The
// origin is left alone. The limits are the last row and maxColumns - 1.
void TxEditorView::MoveCaretFree(int row, int column) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return;
    row = std::clamp(row, 0, std::max(doc->RowCount() - 1, 0));
    column = std::clamp(column, 0, std::max(maxColumns - 1, 0));
    int left = leftColumn;
    int top = topRow;
    if (column < leftColumn) left = std::clamp(column - visibleColumns / 3, 0, column);
    else if (ColumnToX(column) >= clientWidth) left = std::clamp(column - 2 * visibleColumns / 3, 0, column);
    if (row < topRow) top = row;
    else if (row >= topRow + fullRows) top = row - fullRows + 1;
    if (top != topRow || left != leftColumn) ScrollTo(top, left);
    if (row != caretDisplay.row && CaretRowMarked()) InvalidateCaretRow();
    if (column != caretDisplay.column && CaretColumnMarked()) InvalidateCaretMarks(caretDisplay.column);
    // The old rectangle must be taken before caretDisplay changes, since it is needed for the
    // comparison below.
    const TxSelectionRect before = RectangleOf(selOriginDisplay, caretDisplay);
    caretDisplay = TxDisplayPos{row, column};
    DisplayToFile(caretDisplay, &caretPos);
    InvalidateRectangleChange(before, RectangleOf(selOriginDisplay, caretDisplay));
    if (CaretRowMarked()) InvalidateCaretRow();
    if (CaretColumnMarked()) InvalidateCaretMarks(column);
    UpdateCaret(row, column, false, true);
}

void TxEditorView::MoveCaretFreeToPoint(int x, int y) {
    MoveCaretFree(YToRow(y), XToColumn(x));
}

// Returns true only if something ends up selected. The caret may lie before the origin. Unlike
// MoveCaretTo, this does not call ScrollToShow, so a caller that wants the caret in view must see
// to it.
bool TxEditorView::SetSelection(TxFilePos origin, TxFilePos caret) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return false;
    SetSelectionMode(SELECTION_STREAM, false);
    TxDisplayPos originDisplay, caretD;
    FileToDisplay(origin, &originDisplay, &origin);
    FileToDisplay(caret, &caretD, &caret);
    if (origin == caret) {
        MoveCaretTo(caret, false, true);
        return false;
    }
    if (caretD.row != caretDisplay.row && CaretRowMarked()) InvalidateCaretRow();
    if (caretD.column != caretDisplay.column && CaretColumnMarked()) InvalidateCaretMarks(caretDisplay.column);
    // Read while the fields still hold the old selection; it tells StreamSelectionChange whether
    // the old range was highlighted at all.
    const bool had = HasSelection();
    for (const TxDisplayRange& r : StreamSelectionChange(OrderedRange(selOriginDisplay, caretDisplay), had,
                                                         OrderedRange(originDisplay, caretD), true)) {
        InvalidateRange(r.start, r.end);
    }
    selOriginPos = origin;
    selOriginDisplay = originDisplay;
    caretPos = caret;
    caretDisplay = caretD;
    if (CaretRowMarked()) InvalidateCaretRow();
    if (CaretColumnMarked()) InvalidateCaretMarks(caretD.column);
    RefreshCaret(true);
    return true;
}

// Selects whole rows, with the caret at the end given by toRow: at the bottom if toRow is not
// above fromRow, otherwise at the top. If just one end lies outside the document it is clamped; if
// both do, the selection is cancelled. With no rows both are outside, so the clamps never get an
// upper limit of -1.
void TxEditorView::SelectDisplayRows(int fromRow, int toRow) {
    TxEditorDoc* doc = GetEditorDoc();
    const int rows = doc->RowCount();
    auto outside = [rows](int row) { return row < 0 || row >= rows; };
    if (outside(fromRow) && outside(toRow)) {
        CancelSelection();
        return;
    }
    fromRow = std::clamp(fromRow, 0, rows - 1);
    toRow = std::clamp(toRow, 0, rows - 1);
    TxFilePos start, end;
    DisplayToFile(TxDisplayPos{std::min(fromRow, toRow), 0}, &start);
    const int last = std::max(fromRow, toRow);
    // Rows 3 to 5 run from row 3, column 0 to row 6, column 0, which takes in the end of row 5.
    // The last row has no successor, so the document's end serves instead.
    if (last >= rows - 1) doc->GetEndPosition(&end);
    else DisplayToFile(TxDisplayPos{last + 1, 0}, &end);
    if (fromRow <= toRow) SetSelection(start, end);
    else SetSelection(end, start);
}

void TxEditorView::SelectFileLineRange(int fromLine, int toLine) {
    TxEditorDoc* doc = GetEditorDoc();
    // A wrapped file line covers several display rows: one that starts at row 7 and has 3 rows
    // gives 7 to 9. A missing line counts as one row.
    auto rowsOf = [doc](int line, int* first, int* last) {
        TxTextLine* record = doc->GetLine(std::clamp(line, 0, std::max(doc->LineCount() - 1, 0)));
        *first = doc->LineToRow(std::clamp(line, 0, std::max(doc->LineCount() - 1, 0)));
        *last = *first + (record ? record->rows : 1) - 1;
    };
    int aFirst, aLast, bFirst, bLast;
    rowsOf(fromLine, &aFirst, &aLast);
    rowsOf(toLine, &bFirst, &bLast);
    // Each direction picks the outer rows of both lines, so both are fully covered and the caret
    // still ends on the toLine side.
    if (toLine >= fromLine) SelectDisplayRows(aFirst, bLast);
    else SelectDisplayRows(aLast, bFirst);
}

// Also releases the selection lock. From a rectangle, SetSelectionMode does the repainting and
// collapses the origin onto the caret.
void TxEditorView::CancelSelection() {
    stickySelect = 0;
    if (selectionMode == SELECTION_RECTANGLE) {
        SetSelectionMode(SELECTION_STREAM, false);
        RefreshCaret(false);
        return;
    }
    if (HasSelection()) InvalidateSelection();
    selOriginPos = caretPos;
    selOriginDisplay = caretDisplay;
    RefreshCaret(false);
}

// Moves the caret into the view instead of scrolling the view to the caret. If the caret has to
// move, the selection is dropped. Rectangles are left alone.
void TxEditorView::KeepCaretInView(bool useCaretColumn) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || selectionMode != SELECTION_STREAM) return;
    TxDisplayPos target;
    target.row = std::clamp(caretDisplay.row, topRow, topRow + fullRows - 1);
    target.row = std::min(target.row, doc->RowCount() - 1);
    // The limit of visibleColumns - 2 leaves room for a two-cell character: with leftColumn 10 and
    // 80 visible columns the last target is 88. The inner max keeps the range valid in a very
    // narrow view.
    target.column = std::clamp(useCaretColumn ? caretDisplay.column : goalColumn, leftColumn,
                               std::max(leftColumn + visibleColumns - 2, leftColumn));
    TxFilePos pos;
    int reached = 0;
    DisplayToFile(target, &pos, &reached);
    // The character found may begin left of the view. With leftColumn 5 and a tab from column 4 to
    // 8, the caret would land on 4, so it steps on to 8. It stays put if the next character is on
    // another row or line.
    if (reached < leftColumn) {
        TxFilePos next = pos;
        if (doc->NextCharPos(&next) && next.line == pos.line) {
            TxDisplayPos nd;
            FileToDisplay(next, &nd);
            if (nd.row == target.row && nd.column >= leftColumn) {
                pos = next;
                reached = nd.column;
            }
        }
    }
    target.column = reached;
    // Leaving here keeps an existing selection when the caret is already in view.
    if (pos == caretPos && target == caretDisplay) return;
    InvalidateCaretRow();
    InvalidateCaretMarks(caretDisplay.column);
    if (HasSelection()) InvalidateSelection();
    selOriginPos = caretPos = pos;
    selOriginDisplay = caretDisplay = target;
    InvalidateCaretRow();
    InvalidateCaretMarks(target.column);
    UpdateCaret(target.row, target.column, IsWideAtPos(pos), useCaretColumn);
}

// Puts the caret on the same window row after a scroll: with topRow 100 and screenRow 5 it goes to
// row 105. An existing selection prevents this unless the lock is active, because a plain move
// would drop it. A screenRow outside the full rows only refreshes the caret.
void TxEditorView::ScrollKeepCaret(int screenRow, bool keepRow) {
    TxEditorDoc* doc = GetEditorDoc();
    const bool option = keepRow ? g_optScrollKeepsCaretRow != 0 : g_optKeepCaretInWindow != 0;
    const bool lock = SelectionLockActive(stickySelect);
    if (option && (!HasSelection() || lock) && screenRow >= 0 && screenRow < fullRows) {
        int row = std::clamp(topRow + screenRow, 0, std::max(doc->RowCount() - 1, 0));
        if (row != caretDisplay.row) {
            if (selectionMode == SELECTION_RECTANGLE) {
                MoveCaretFree(row, caretDisplay.column);
            } else {
                TxFilePos pos;
                // Using goalColumn, and not updating it below, lets the caret return to its column
                // after passing short rows.
                DisplayToFile(TxDisplayPos{row, goalColumn}, &pos);
                MoveCaretTo(pos, lock, false);
            }
            return;
        }
    }
    RefreshCaret(false);
}

// Returns true for each id it knows, even when trackState makes it do nothing.
bool TxEditorView::RunSelectionCommand(UINT id) {
    // Works as a toggle: repeating the same value unlocks, and another value replaces the current
    // one.
    auto setLock = [this](unsigned char value) {
        if (!g_optLockSelectionMode) return;
        stickySelect = stickySelect == value ? 0 : value;
    };
    switch (id) {
    case 35217:
        if (trackState) return true;
        SetSelectionMode(SELECTION_STREAM, true);
        setLock(1);
        RefreshCaret(false);
        return true;
    case 35218:
        if (trackState) return true;
        // Leaving the rectangle clears the lock directly, whatever the option says, while entering
        // it goes through the toggle.
        if (selectionMode == SELECTION_RECTANGLE) {
            SetSelectionMode(SELECTION_STREAM, true);
            stickySelect = 0;
        } else {
            SetSelectionMode(SELECTION_RECTANGLE, true);
            setLock(3);
        }
        RefreshCaret(false);
        return true;
    case 35219:
        if (trackState) return true;
        setLock(4);
        return true;
    case 35285:
        return RunSelectionCommand(g_optNumberDisplayRows ? 35377 : 35376);
    case 35376:
    case 35377: {
        if (trackState) return true;
        const unsigned char old = stickySelect;
        if (id == 35376) SelectFileLineRange(caretPos.line, caretPos.line);
        else SelectDisplayRows(caretDisplay.row, caretDisplay.row);
        // SetSelection has placed the caret without calling ScrollToShow; moving it to its own
        // place with extend set brings it into view and updates the goal column while the origin
        // stays.
        MoveCaretTo(caretPos, true, true);
        if (g_optLockSelectionMode && old != 2) stickySelect = 2;
        return true;
    }
    case 35463:
        if (trackState) return true;
        CancelSelection();
        return true;
    default:
        return false;
    }
}

// Queries.

int TxEditorView::GetSelection(TxFilePos* start, TxFilePos* end) {
    // A rectangle over several rows is not one file range, so 0 is returned and start and end are
    // left unwritten.
    if (selectionMode == SELECTION_RECTANGLE) {
        if (selOriginDisplay.row != caretDisplay.row) return 0;
        DisplayToFile(selOriginDisplay, start);
        DisplayToFile(caretDisplay, end);
    } else {
        *start = selOriginPos;
        *end = caretPos;
    }
    OrderPositions(start, end);
    return start->line == end->line ? end->offset - start->offset : end->line - start->line;
}

int TxEditorView::GetSelectedLines(int* first, int* last) {
    TxFilePos start, end;
    int size = GetSelection(&start, &end);
    // GetSelection wrote no positions for a rectangle over several rows, so the file positions of
    // the corners are used.
    if (selectionMode == SELECTION_RECTANGLE && size == 0) {
        start = selOriginPos;
        end = caretPos;
        OrderPositions(&start, &end);
    }
    SelectedLineSpan(start, end, first, last);
    return *last - *first + 1;
}

// The result is in columns and rows, not pixels, and the bottom row is included. An empty
// rectangle is still written, though the return value is false.
bool TxEditorView::GetSelectionRect(RECT* rect) const {
    if (selectionMode != SELECTION_RECTANGLE) return false;
    TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
    *rect = RECT{r.left, r.top, r.right, r.bottom};
    return !r.IsEmpty();
}

int TxEditorView::GetCaretEndLine() {
    if (selectionMode == SELECTION_RECTANGLE) {
        TxFilePos pos;
        DisplayToFile(caretDisplay, &pos);
        return pos.line;
    }
    if (selOriginPos.line < caretPos.line && caretPos.offset == 0) return caretPos.line - 1;
    return caretPos.line;
}

// The text is cleared even when nothing is selected. In a rectangle each row is followed by a
// newline, the last one included: rows "ab" and "cd" with a two-byte newline give 8 bytes.
int TxEditorView::GetSelectedText(std::string& text) {
    TxEditorDoc* doc = GetEditorDoc();
    text.clear();
    if (!doc || !HasSelection()) return 0;
    if (selectionMode == SELECTION_STREAM) {
        TxFilePos start = selOriginPos, end = caretPos;
        OrderPositions(&start, &end);
        text = doc->GetRangeText(start, end);
        return static_cast<int>(text.size());
    }
    const TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
    for (int row = r.top; row <= r.bottom; ++row) {
        // The same characters the block commands take from the row.
        const TxRowSpan span = ResolveRowSpan(doc, row, r.left, r.right);
        // A row without a line still adds its newline, so the result has as many lines as the
        // block has rows.
        if (TxTextLine* line = doc->GetLine(span.line)) text.append(line->Text() + span.offset, span.count);
        text += doc->GetNewlineString();
    }
    return static_cast<int>(text.size());
}

bool TxEditorView::GetSelectionOrWord(std::string& text, TxFilePos* start, TxFilePos* end) {
    TxEditorDoc* doc = GetEditorDoc();
    if (GetSelection(start, end) != 0 && start->line == end->line) {
        text = doc->GetRangeText(*start, *end);
        return true;
    }
    // Reached with no selection, but also with one that spans lines, which is ignored in favour of
    // the word at the caret. Failing a word, the single character at the caret is taken; at the
    // end of the line there is none and the result is false.
    TxTextLine* line = doc->GetLine(caretPos.line);
    if (!line) return false;
    int wordStart = 0, wordEnd = 0;
    if (doc->GetWordSpan(caretPos, &wordStart, &wordEnd, 1, true) && wordEnd > wordStart) {
        *start = TxFilePos{caretPos.line, wordStart};
        *end = TxFilePos{caretPos.line, wordEnd};
    } else if (caretPos.offset < line->length) {
        *start = *end = caretPos;
        // Steps by a whole character, so a two-byte one isn't split.
        doc->NextCharPos(end);
    } else {
        return false;
    }
    text = doc->GetRangeText(*start, *end);
    return true;
}

bool TxEditorView::PointInSelection(POINT client) {
    if (client.y < rulerHeight || client.x < marginWidth) return false;
    const TxViewGeometry g = Geometry();
    // Unclamped values keep a point beyond the rows or columns from being taken for the nearest
    // valid cell.
    const TxDisplayPos p{g.YToRowUnclamped(client.y), g.XToColumnUnclamped(client.x)};
    if (selectionMode == SELECTION_STREAM) {
        if (!HasSelection()) return false;
        TxDisplayRange r = OrderedRange(selOriginDisplay, caretDisplay);
        // The range is half open: the cell at the start counts, the one at the end doesn't.
        return !DisplayLess(p, r.start) && DisplayLess(p, r.end);
    }
    const TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
    if (r.IsEmpty() || p.row < r.top || p.row > r.bottom) return false;
    // The columns are adjusted to this row's characters just as InvalidateRectangleChange does, so
    // the test agrees with the area repainted for the row.
    int left = r.left, right = r.right;
    TxEditorDoc* doc = GetEditorDoc();
    int rowInLine = 0;
    if (TxTextLine* line = doc->GetLineByRow(p.row, &rowInLine)) {
        int length = 0;
        const char* text = doc->GetRowText(line, rowInLine, &length);
        SnapColumnSpan(text, length, doc->TabWidth(), &left, &right);
    }
    return client.x >= ColumnToX(left) && client.x < ColumnToX(right);
}

// On failure out and pixel are left unwritten.
bool TxEditorView::PointToPosition(POINT client, TxFilePos* out, int* pixel) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return false;
    const int row = YToRow(client.y);
    int rowInLine = 0;
    TxTextLine* line = doc->GetLineByRow(row, &rowInLine);
    if (!line) return false;
    const int lineIndex = doc->RowToLine(row, nullptr);
    int length = 0;
    const char* text = doc->GetRowText(line, rowInLine, &length);
    // Distance in pixels from the start of the row's text, with the scrolled-off part added: x =
    // 100, margin 40, leftColumn 10 and charWidth 8 give 60 + 80 = 140.
    const int offset = client.x - marginWidth + leftColumn * charWidth;
    // The last argument tells whether the row ends its file line; the end of any other row is also
    // the start of the next.
    TxRowHit hit = HitTestRow(text, length, offset, charWidth, doc->TabWidth(), rowInLine == line->rows - 1);
    out->line = lineIndex;
    // The row text points into the line's own buffer, so the difference is the row's start offset
    // within the line.
    out->offset = static_cast<int>(text - line->Text()) + hit.offset;
    if (pixel) *pixel = hit.pixel;
    return true;
}

// A negative line means the caret's line. The offset is passed by pointer to the free function,
// which needs the leading :: because this member hides its name.
int TxEditorView::OffsetToColumn(int* offset, int line) {
    TxEditorDoc* doc = GetEditorDoc();
    TxTextLine* record = doc ? doc->GetLine(line < 0 ? caretPos.line : line) : nullptr;
    if (!record) return 0;
    return ::OffsetToColumn(record->Text(), record->length, offset, doc->TabWidth());
}
