// The editor view's cursor-movement and scroll commands, scrolling to the selection and the
// jumps to a line.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "settings/OptionVariables.h"
#include "view/CaretMotion.h"

// Moves the view's window over the text and the caret within it. RunMoveCommand is the entry for
// movement ids: it handles the three screen-row jumps itself, offers the id to RunScrollCommand
// next, and leaves the rest to planned motions that are computed from a snapshot of the view and
// then applied. Scroll commands change topRow or leftColumn first and then settle the caret, using
// its screen row from before the scroll. Rows and columns here are display positions counted from
// 0, and ScrollTo does the actual scrolling.
void TxEditorView::ScrollToRow(int row) {
    ScrollTo(row, leftColumn);
    RefreshCaret(false);
}

// Scrolls only as far as the selection needs, each axis on its own. The origin and the caret can
// be in either order, so their minima and maxima give the selection's bounds.
void TxEditorView::ScrollToSelection() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    const int top = std::min(selOriginDisplay.row, caretDisplay.row);
    const int bottom = std::max(selOriginDisplay.row, caretDisplay.row);
    const int left = std::min(selOriginDisplay.column, caretDisplay.column);
    const int right = std::max(selOriginDisplay.column, caretDisplay.column);
    const int lastRow = std::max(doc->RowCount() - 1, 0);
    int row = topRow;
    int column = leftColumn;
    const bool rowsVisible = top >= topRow && bottom < topRow + fullRows;
    // A selection that fills the whole window counts as visible; otherwise a selection longer than
    // the window would jump to its first row although the user sees nothing but selected text.
    const bool windowInside = top <= topRow && bottom >= topRow + fullRows - 1;
    if (!rowsVisible && !windowInside) {
        if (top >= topRow + fullRows || bottom < topRow) {
            // A selection wholly off screen lands a quarter window down, to show some context
            // above it. With 40 full rows and rows 100 to 105 selected, the top row becomes 90.
            row = std::clamp(top - fullRows / 4, 0, lastRow);
            // If that lead leaves no room for the end, it is dropped: rows 100 to 135 do not fit
            // in 90 to 129, so the window starts at 100.
            if (bottom >= row + fullRows) row = top;
        } else {
            row = top;
        }
    }
    if (left < leftColumn || right >= leftColumn + visibleColumns) {
        const int maxLeft = std::max(maxColumns - visibleColumns, 0);
        // This brings in an end beyond the right edge without losing the start. With 80 visible
        // columns and columns 90 to 100 selected, the left column becomes 100 - 80 = 20; a
        // selection wider than the window starts at its own left instead. One that sticks out on
        // both sides leaves the column alone.
        if (left > leftColumn) column = std::clamp(right - std::max(right - left, visibleColumns), 0, maxLeft);
        else if (right < leftColumn + visibleColumns) column = left;
    }
    if (row != topRow || column != leftColumn) {
        ScrollTo(row, column);
        RefreshCaret(false);
    }
}

// Unlike ScrollToRow, this does not refresh the caret after scrolling; that stays with the caller.
void TxEditorView::EnsureCaretVisible(bool horizontal, bool vertical) {
    int row = topRow;
    int column = leftColumn;
    if (horizontal) {
        const int c = caretDisplay.column;
        // Sideways jumps leave slack so that further typing or moving does not scroll at every
        // step. With 90 visible columns, a caret at 50 left of the window gives left column 20,
        // and one at 100 beyond the right edge gives 40.
        if (c < leftColumn) column = std::clamp(c - visibleColumns / 3, 0, c);
        else if (c >= leftColumn + visibleColumns) column = std::clamp(c - 2 * visibleColumns / 3, 0, c);
    }
    if (vertical) {
        // Vertically the window moves by the least amount: with 40 full rows, a caret on row 50
        // below the window gives top row 11, so it sits on the last full row.
        if (caretDisplay.row < topRow) row = caretDisplay.row;
        else if (caretDisplay.row >= topRow + fullRows) row = caretDisplay.row - fullRows + 1;
    }
    if (row != topRow || column != leftColumn) ScrollTo(row, column);
}

bool TxEditorView::JumpToDisplayLine(int row, bool scroll) {
    TxEditorDoc* doc = GetEditorDoc();
    // Sticky selection ends even when the row is then refused as out of range.
    stickySelect = 0;
    if (!doc || row < 0 || row >= doc->RowCount()) return false;
    // The target is placed a quarter window down and the view returns to column 0, but only if the
    // row is not visible yet.
    if (scroll && !IsRowVisible(row)) ScrollTo(std::clamp(row - fullRows / 4, 0, doc->RowCount() - 1), 0);
    TxFilePos pos;
    DisplayToFile(TxDisplayPos{row, 0}, &pos);
    if (selectionMode == SELECTION_STREAM) MoveCaretTo(pos, false, true);
    else SetCaretFilePos(pos);
    return true;
}

bool TxEditorView::JumpToFileLine(int line, bool scroll) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    if (!doc || line < 0 || line >= doc->LineCount()) return false;
    // A file line can span several display rows, so it is translated before the jump. The range
    // check has to come first, as LineToRow is given the line unchecked.
    return JumpToDisplayLine(doc->LineToRow(line), scroll);
}

void TxEditorView::ScrollByThirdPage(bool towardsStart) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    // The distance is covered in single-row steps, each painted at once, which makes the scroll
    // look smooth. With 40 full rows that is 13 steps, and a tiny window still gets one.
    const int n = std::max(fullRows / 3, 1);
    for (int i = 0; i < n; ++i) {
        // The high bit tells that a key is down right now, so releasing both keys ends the scroll
        // midway.
        if (!(GetAsyncKeyState(VK_SPACE) & 0x8000) && !(GetAsyncKeyState(VK_BACK) & 0x8000)) return;
        if (towardsStart ? topRow <= 0 : topRow >= doc->RowCount() - 1) return;
        RunScrollCommand(towardsStart ? 35266 : 35265);
        ::UpdateWindow(m_hWnd);
    }
}

void TxEditorView::AfterScrollCommand(int screenRow) {
    const bool keepRow = g_optScrollKeepsCaretRow != 0;
    // A locked selection is tested before HasSelection, because there the caret has to travel with
    // the window and extend the selection, while an ordinary selection is left as it is.
    if (keepRow && SelectionLocked()) {
        ScrollKeepCaret(screenRow, true);
    } else if (selectionMode == SELECTION_RECTANGLE || HasSelection()) {
        RefreshCaret(false);
    } else if (!keepRow || screenRow < 0 || screenRow >= fullRows) {
        if (IsRowVisible(caretDisplay.row)) RefreshCaret(false);
        else KeepCaretInView(false);
    } else {
        ScrollKeepCaret(screenRow, true);
    }
}

void TxEditorView::ScrollColumnsBy(int delta, bool caretStays) {
    ScrollTo(topRow, leftColumn + delta);
    if (g_optLineCursor == 2) InvalidateCaretRow();  // the box's ends move with the text
    if (!caretStays && g_optKeepCaretInWindow && !HasSelection()) KeepCaretInView(true);
    ::UpdateWindow(m_hWnd);
    RefreshCaret(false);
}

bool TxEditorView::RunScrollCommand(UINT id) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    const int lastRow = std::max(doc->RowCount() - 1, 0);
    // Taken before the scroll, since it is the offset the caret should keep. It is negative or at
    // least fullRows when the caret was out of view.
    const int screenRow = caretDisplay.row - topRow;
    const int page = PageRows(fullRows, g_optHalfPageKeys != 0);
    int row = topRow;
    switch (id) {
    // Sideways scrolls return at once: ScrollColumnsBy looks after the caret itself, so
    // AfterScrollCommand must not run too.
    case 35263: case 35360: ScrollColumnsBy(-std::max(visibleColumns / 3, 1)); return true;
    case 35264: case 35361: ScrollColumnsBy(std::max(visibleColumns / 3, 1)); return true;
    case 35265: case 35362: if (topRow < lastRow) row = topRow + 1; break;
    case 35266: case 35363: if (topRow > 0) row = topRow - 1; break;
    // The limit is the last row, not the last full window, so the text can scroll until a single
    // row is left at the top.
    case 35365: row = std::min(topRow + page, lastRow); break;
    case 35364: row = std::max(topRow - page, 0); break;
    case 35267: row = std::min(topRow + 4, lastRow); break;
    case 35268: row = std::max(topRow - 4, 0); break;
    default: return false;
    }
    if (row != topRow) ScrollTo(row, leftColumn);
    AfterScrollCommand(screenRow);
    return true;
}

bool TxEditorView::RunMoveCommand(UINT id) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return false;
    // These ids put the caret at the start of the window's first, last or middle row without
    // scrolling. The clamp matters when the text ends above the chosen row.
    if (id >= 35403 && id <= 35405) {
        const int lastRow = std::max(doc->RowCount() - 1, 0);
        int row = topRow;
        if (id == 35404) row = topRow + fullRows - 1;
        if (id == 35405) row = topRow + fullRows / 2;
        TxFilePos pos;
        DisplayToFile(TxDisplayPos{std::clamp(row, 0, lastRow), 0}, &pos);
        stickySelect = 0;
        SetCaretFilePos(pos);
        return true;
    }
    if (RunScrollCommand(id)) return true;
    const TxMoveCommand* move = FindMoveCommand(id);
    if (!move) return false;
    const bool extend = move->alwaysExtends || SelectionLocked();
    TxMotionOptions options;
    options.caretStaysInLine = g_optCaretStaysInLine != 0;
    options.homeToColumn1 = g_optHomeToColumn1 != 0;
    options.numberDisplayRows = g_optNumberDisplayRows != 0;
    const TxMotion motion = move->motion;
    // The selection's ends are put in text order here, while caret stays the moving end, so a
    // motion can tell both the range and its active side.
    auto current = [this] {
        TxMotionState state;
        state.caret = caretPos;
        state.caretDisplay = caretDisplay;
        state.selectionStart = selOriginPos;
        state.selectionEnd = caretPos;
        OrderPositions(&state.selectionStart, &state.selectionEnd);
        state.goalColumn = goalColumn;
        state.topRow = topRow;
        state.fullRows = fullRows;
        return state;
    };
    // An extended rectangle moves its corner by display cells, so the caret may stand where the
    // row has no text.
    if (selectionMode == SELECTION_RECTANGLE && extend) {
        const TxFreeMotionResult free = PlanFreeMotion(*doc, motion, current(), options);
        if (free.moves) MoveCaretFree(free.target.row, free.target.column);
        return true;
    }
    if (selectionMode == SELECTION_RECTANGLE) {
        const int lastRow = std::max(doc->RowCount() - 1, 0);
        const bool halfPage = motion == TxMotion::kHalfPageUp || motion == TxMotion::kHalfPageDown;
        if (motion == TxMotion::kTextStart || motion == TxMotion::kTextEnd) {
            TxFilePos end;
            doc->GetEndPosition(&end);
            SetCaretFilePos(motion == TxMotion::kTextStart ? TxFilePos{} : end);
            return true;
        } else if (motion == TxMotion::kPageUp || motion == TxMotion::kPageDown || halfPage) {
            const int rows = PageRows(fullRows, halfPage);
            MoveCaretToDisplay(std::clamp(caretDisplay.row + (MovesTowardsStart(motion) ? -rows : rows), 0, lastRow),
                               caretDisplay.column);
            return true;
        } else if (motion == TxMotion::kRowStart || motion == TxMotion::kRowEnd || motion == TxMotion::kLineStart ||
                   motion == TxMotion::kLineEnd || motion == TxMotion::kDisplayRowStart ||
                   motion == TxMotion::kDisplayRowEnd) {
            // Row and line ends drop the rectangle and go on to the ordinary motion below, which
            // is why this branch does not return.
            SetSelectionMode(SELECTION_STREAM, false);
        } else {
            const bool start = MovesTowardsStart(motion);
            // Other motions collapse the rectangle to the corner on their side: for rows 3 to 7
            // and columns 10 to 20, a backward move ends at row 3, column 10, and a forward one at
            // row 7, column 20.
            const int row = start ? std::min(selOriginDisplay.row, caretDisplay.row)
                                  : std::max(selOriginDisplay.row, caretDisplay.row);
            const int column = start ? std::min(selOriginDisplay.column, caretDisplay.column)
                                     : std::max(selOriginDisplay.column, caretDisplay.column);
            MoveCaretToDisplay(row, column);
            return true;
        }
    }
    const TxMotionResult result = PlanMotion(*doc, motion, current(), extend, options);
    // A negative scrollTop means that the motion asks for no scroll of its own.
    if (result.scrollTop >= 0) ScrollTo(result.scrollTop, leftColumn);
    if (result.moves) MoveCaretTo(result.target, extend, result.updateGoal);
    // A move to where the caret is already still makes its column the goal.
    else if (result.updateGoal) goalColumn = caretDisplay.column;
    return true;
}
