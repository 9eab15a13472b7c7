// The editor view's answers to the document's hints and wait cursor, and to display-setting
// broadcasts.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/commands/CommandUpdate.h"
#include "framework/WaitCursor.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "view/CommandRepaint.h"
#include "view/DisplayToggles.h"
#include "view/ViewExtent.h"
#include "view/ViewGeometry.h"
#include "view/win32/TxPreviewView.h"

// Brings scroll position, caret, selection and painted area back into step after the document or
// the display settings change. Hints either invalidate a strip, lay the view out afresh, or, for a
// command, carry the changed rows so that existing pixels can be scrolled and only the rest
// repainted. A relayout comes in two halves: the hint before it saves the top row as a file
// position, and the step after it turns that back into a row. File positions lead in stream mode
// and display positions in a rectangle; the other form is worked out from them. Updates arriving
// through the framework carry no change data, so the hints must cope with null.
void TxEditorView::OnUpdate(CView*, LPARAM hint, CObject*) {
    OnDocUpdate(nullptr, static_cast<DocHint>(hint), nullptr);
}

void TxEditorView::OnWaitCursor(bool show) {
    if (show) ::BeginWaitCursor();
    else ::EndWaitCursor();
}

void TxEditorView::OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate* update) {
    // Without a font or a document there is nothing to measure or lay out, so the hint is dropped.
    if (!font || !GetEditorDoc()) return;
    switch (hint) {
    case HINT_ALL:
    case HINT_AFTERLAYOUT:
        RelayoutStep();
        break;
    case HINT_BOOKMARK: {
        if (!update) {
            CRect margin(0, rulerHeight, marginWidth, clientHeight);
            InvalidateRect(m_hWnd, &margin, FALSE);
        } else if (IsRowVisible(update->firstRow.row)) {
            InvalidateRows(update->firstRow.row, update->firstRow.row, 0, marginWidth);
        }
        // In stream mode this holds whenever nothing is selected, at any column; a rectangle needs
        // both corners at column 0. The caret row's first two columns are then repainted as well.
        bool atLineStart = selectionMode == SELECTION_STREAM
                               ? !HasSelection()
                               : selOriginDisplay.column == 0 && caretDisplay.column == 0;
        if (caretVisible && atLineStart && IsRowVisible(caretDisplay.row)) {
            InvalidateRows(caretDisplay.row, caretDisplay.row, marginWidth, ColumnToX(2));
            if (g_optLineCursor == 1 || g_optLineCursor == 2) InvalidateCaretRow();
        }
        break;
    }
    case HINT_COMMAND:
    case HINT_REDO:
    case HINT_UNDO:
        if (update) CommandStep(*update);
        break;
    case HINT_RESCAN:
        if (update) {
            // Clips the changed rows to the window: with topRow 100 and 40 visible rows, rows 90
            // to 105 become 100 to 105. A change wholly outside gives first > last and paints
            // nothing.
            int first = std::max(update->firstRow.row, topRow);
            int last = std::min(update->endRowAfter.row, topRow + visibleRows - 1);
            if (first <= last) InvalidateRows(first, last, marginWidth, TextRight());
        }
        break;
    case HINT_FILESTATUS:
        RefreshCaret(false);
        break;
    case HINT_EDITPROHIBITED:
        if (g_colorReadOnlyBack != g_lineMarkColors[0]) Invalidate(false);
        break;
    case HINT_DISPLAYSETTINGS:
        OnDisplayChanged(display_change::kLineNumbers, nullptr);
        break;
    case HINT_MARKSCLEARED:
        if (g_changedLineMode != 0) {
            int first = update ? std::max(update->firstRow.row, topRow) : topRow;
            int last = update ? std::min(update->endRowAfter.row, topRow + visibleRows - 1) : topRow + visibleRows - 1;
            // Bit 1 of the mode takes in the margin and bit 2 the text: mode 1 repaints 0 to
            // marginWidth, mode 2 marginWidth to TextRight, mode 3 both.
            int left = (g_changedLineMode & 1) ? 0 : marginWidth;
            int right = (g_changedLineMode & 2) ? TextRight() : marginWidth;
            if (first <= last) InvalidateRows(first, last, left, right);
        }
        break;
    case HINT_BEFORELAYOUT:
        // A negative line means nothing is saved. If the hint arrives again before the relayout,
        // the first saved position is kept.
        if (savedTopPos.line < 0) DisplayToFile(TxDisplayPos{topRow, 0}, &savedTopPos);
        break;
    case HINT_LANGUAGECHANGED:
        SetEditorFont(GetEditorFont());
        break;
    case HINT_SEARCHHIGHLIGHT: {
        CRect text(marginWidth, rulerHeight, TextRight(), clientHeight);
        InvalidateRect(m_hWnd, &text, FALSE);
        break;
    }
    case HINT_NEWDOCUMENT:
        TxPreviewView::CloseOver(GetParentFrame());
        [[fallthrough]];
    default:
        // Hints without a case of their own also land here and lose the scroll position, caret and
        // selection.
        ResetToStart();
        RelayoutStep();
        break;
    }
}

// Only sets fields; the caller must follow with RelayoutStep, which recomputes the extents and
// repaints.
void TxEditorView::ResetToStart() {
    topRow = 0;
    leftColumn = 0;
    selectionMode = SELECTION_STREAM;
    stickySelect = 0;
    caretPos = selOriginPos = TxFilePos{};
    caretDisplay = selOriginDisplay = TxDisplayPos{};
    goalColumn = 0;
    // Discards a saved top, or the relayout that follows would scroll back to it.
    savedTopPos = TxFilePos{-1, 0};
}

void TxEditorView::RelayoutStep() {
    TxEditorDoc* doc = GetEditorDoc();
    RecalcMetrics();
    widestColumns = WidestLineColumns(*doc);
    maxColumns = HorizontalExtent(*doc, widestColumns);
    // At least one row is assumed, so rows - 1 is a valid upper bound even when the document
    // reports none.
    const int rows = std::max(doc->RowCount(), 1);
    topRow = std::min(topRow, rows - 1);
    if (savedTopPos.line >= 0) {
        TxFilePos top = savedTopPos;
        const bool lineGone = top.line >= doc->LineCount();
        // If the saved line no longer exists, the end of the document stands in for it, and
        // RelaidTopRow is told so through lineGone.
        if (lineGone) doc->GetEndPosition(&top);
        TxDisplayPos d;
        FileToDisplay(top, &d);
        topRow = RelaidTopRow(d.row, lineGone, rows, fullRows);
        // The saved place serves one relayout only.
        savedTopPos = TxFilePos{-1, 0};
        // After a rewrap the corners' old rows no longer match the text. Each takes the row its
        // file position now falls on but keeps its own column: a corner at row 50, column 10 whose
        // text moved to row 62 becomes row 62, column 10.
        if (selectionMode == SELECTION_RECTANGLE) {
            const int columnLimit = (doc->WrapColumn() > 0 ? doc->WrapColumn() : maxColumns) + 2;
            for (auto [pos, disp] : {std::pair{&selOriginPos, &selOriginDisplay}, std::pair{&caretPos, &caretDisplay}}) {
                TxDisplayPos moved;
                FileToDisplay(*pos, &moved);
                disp->row = moved.row;
                disp->column = std::clamp(disp->column, 0, columnLimit);
            }
        }
    }
    // With 200 columns of extent and 80 visible, leftColumn may reach 120; if everything fits it
    // goes back to 0.
    leftColumn = std::clamp(leftColumn, 0, std::max(maxColumns - visibleColumns, 0));
    if (selectionMode == SELECTION_RECTANGLE) {
        for (auto [pos, disp] : {std::pair{&selOriginPos, &selOriginDisplay}, std::pair{&caretPos, &caretDisplay}}) {
            disp->row = std::clamp(disp->row, 0, rows - 1);
            disp->column = std::clamp(disp->column, 0, std::max(maxColumns - 1, 0));
            DisplayToFile(*disp, pos);
        }
    } else {
        for (auto [pos, disp] : {std::pair{&selOriginPos, &selOriginDisplay}, std::pair{&caretPos, &caretDisplay}}) {
            // In stream mode the row and column follow from the file position, which is also
            // passed as the third argument so it can be adjusted to match.
            FileToDisplay(*pos, disp, pos);
        }
    }
    Invalidate(false);
    UpdateScrollBars();
    RefreshCaret(false);
}

// Works in a fixed order: positions are corrected against the changed document, the repaint is
// planned with the old topRow, existing pixels are scrolled, and only then does topRow change and
// the remaining areas get invalidated. Moving the topRow assignment would mix old and new row
// coordinates.
void TxEditorView::CommandStep(const TxCommandUpdate& update) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    // The asking view keeps its place unless it takes the command's hint; the other panes follow the change.
    const bool asker = update.view == this;
    if (selectionMode == SELECTION_RECTANGLE) {
        if (!asker) {
            // Only the rows follow the change; the columns stay, and the file positions are then
            // derived again from the corners.
            update.AdjustDisplayRow(&selOriginDisplay.row);
            update.AdjustDisplayRow(&caretDisplay.row);
        }
        DisplayToFile(selOriginDisplay, &selOriginPos);
        DisplayToFile(caretDisplay, &caretPos);
    } else if (update.command && update.endBefore && update.endAfter) {
        const bool originFirst = selOriginPos < caretPos;
        const TxFilePos first = originFirst ? selOriginPos : caretPos;
        const TxFilePos last = originFirst ? caretPos : selOriginPos;
        // The asking view places itself from the hint; another pane loses only a selection whose
        // text the change touched.
        const bool lost = asker ? update.MovesInside(caretPos, caretDisplay, doc) ||
                                      update.MovesInside(selOriginPos, selOriginDisplay, doc)
                                : update.ChangesInside(first, last);
        if (HasSelection() && lost) {
            // The selected text was changed under it: that selection no longer exists.
            InvalidateSelection();
            selOriginPos = caretPos;
            selOriginDisplay = caretDisplay;
        }
        if (!asker) {
            if (HasSelection() && update.EndsAtOrBefore(first)) {
                // An edit before the selection moves it whole, with the text it covers.
                update.ShiftPosition(&caretPos, &caretDisplay, doc);
                update.ShiftPosition(&selOriginPos, &selOriginDisplay, doc);
            } else {
                update.AdjustPosition(&caretPos, &caretDisplay, doc);
                if (HasSelection()) {
                    update.AdjustPosition(&selOriginPos, &selOriginDisplay, doc);
                } else {
                    // Without a selection the origin is copied from the caret rather than adjusted
                    // by itself, so the two cannot drift apart and form a selection.
                    selOriginPos = caretPos;
                    selOriginDisplay = caretDisplay;
                }
            }
        }
    }
    // Rectangle corners are left out: their columns may lie beyond a line's text, and a trip
    // through the file position could pull them in.
    if (selectionMode != SELECTION_RECTANGLE) {
        // Where the change leaves a position is the character boundary at or before it.
        FileToDisplay(caretPos, &caretDisplay, &caretPos);
        FileToDisplay(selOriginPos, &selOriginDisplay, &selOriginPos);
    }

    TxCommandChange change;
    change.first = update.firstRow;
    change.endBefore = update.endRowBefore;
    change.endAfter = update.endRowAfter;
    change.endLineChanged = !(update.endBefore && update.endAfter) || update.endBefore->line != update.endAfter->line;
    TxViewRows rows;
    rows.topRow = topRow;
    rows.visibleRows = visibleRows;
    rows.fullRows = fullRows;
    rows.lastRow = std::max(doc->RowCount() - 1, 0);
    rows.lineNumbers = g_optLineNumberMode != 0;
    const TxCommandRepaint plan = PlanCommandRepaint(change, rows);

    if (plan.caretRow) InvalidateCaretRow();
    if (plan.scroll) {
        // With line numbers shown, the margin stays out of the scroll and is repainted by the
        // plan's margin step; otherwise it moves along with the text.
        const int left = rows.lineNumbers ? marginWidth : 0;
        RECT band = {left, std::max(RowToY(plan.scrollFromRow), rulerHeight), clientWidth, clientHeight};
        RECT clip = {left, rulerHeight, clientWidth, clientHeight};
        const int dy = plan.scrollRows * lineHeight;
        if (band.top < band.bottom) {
            ScrollWindowEx(m_hWnd, 0, dy, &band, &clip, nullptr, nullptr, SW_INVALIDATE);
            // A band shorter than the distance up leaves a gap that neither end covers.
            if (band.bottom + dy < band.top) {
                // For a band from 300 to 400 moved by -160, the pixels land at 140 to 240 and the
                // scroll itself invalidates 300 to 400, so 240 to 300 is left for this rectangle.
                RECT gap = {left, std::max(band.bottom + dy, static_cast<LONG>(rulerHeight)), clientWidth, band.top};
                InvalidateRect(m_hWnd, &gap, FALSE);
            }
        }
    }
    topRow = plan.newTopRow;
    if (plan.firstTextRow) InvalidateRows(topRow, topRow, marginWidth, TextRight());
    if (plan.repaintText) InvalidateRange(plan.repaintFrom, plan.repaintTo);
    const int numberRight = std::max(marginWidth - 4, 0);
    switch (plan.margin) {
    case TxMarginRepaint::kNone: break;
    case TxMarginRepaint::kRows: InvalidateRows(plan.marginFrom, plan.marginTo, 0, marginWidth); break;
    case TxMarginRepaint::kNumberCells: InvalidateRows(plan.marginFrom, plan.marginTo, 0, numberRight); break;
    case TxMarginRepaint::kRowsToEnd: InvalidateRows(plan.marginFrom, topRow + visibleRows, 0, marginWidth); break;
    case TxMarginRepaint::kAllNumbers: {
        RECT numbers = {0, rulerHeight, numberRight, clientHeight};
        InvalidateRect(m_hWnd, &numbers, FALSE);
        break;
    }
    }

    bool extentChanged = false;
    if (doc->WrapColumn() == 0) {
        // The changed lines may have become the widest.
        int widest = widestColumns;
        // With no wrapping each line is one row, so the update's row numbers can be used as line
        // indexes.
        int index = std::max(update.firstRow.row, 0);
        TxTextLine* line = doc->GetLine(index);
        for (; line && index <= update.endRowAfter.row; line = line->next, ++index) {
            // The width can only grow here. With 120 known, a changed line of 135 raises it, while
            // shortening the widest line leaves 120 until RelayoutStep measures again.
            widest = std::max(widest, doc->MeasureColumns(line->Text(), line->length));
        }
        if (widest != widestColumns) {
            widestColumns = widest;
            int extent = HorizontalExtent(*doc, widestColumns);
            extentChanged = extent != maxColumns;
            maxColumns = extent;
        }
    }
    if (plan.scrollBars || extentChanged) {
        // Scroll bar changes can go with a change in the digits the margin must hold. If its width
        // did change, the text starts at another x, so metrics are redone and the whole view
        // repainted.
        if (g_optLineNumberMode != 0 && UpdateMarginWidth() != 0) {
            RecalcMetrics();
            Invalidate(false);
        }
        UpdateScrollBars();
    }
}

// The mask may combine several flags; each block tests its own, so one call can trigger several of
// them.
void TxEditorView::OnDisplayChanged(unsigned mask, const void* languageProperty) {
    if (!font) return;
    TxEditorDoc* doc = GetEditorDoc();
    if (mask & display_change::kCaretRow) {
        if (IsRowVisible(caretDisplay.row)) InvalidateRows(caretDisplay.row, caretDisplay.row, marginWidth, clientWidth);
    }
    if (mask & (display_change::kMarks | display_change::kChangedLines | display_change::kRepaint)) Invalidate(false);
    if ((mask & display_change::kInactiveViews) && !drawActive) Invalidate(false);
    if (mask & display_change::kLanguageColors) {
        const void* own = doc ? static_cast<const void*>(doc->Language()) : nullptr;
        // A null property repaints whatever the language is; otherwise only a view whose document
        // uses that very language object repaints.
        if (!languageProperty || languageProperty == own) Invalidate(false);
    }
    if (mask & display_change::kColumnCursor) InvalidateCaretMarks(caretDisplay.column);
    bool moved = false;
    if (mask & (display_change::kLineNumbers | display_change::kLayoutMetrics | display_change::kRuler)) {
        const int oldMargin = marginWidth;
        const int oldRuler = rulerHeight;
        RecalcMetrics();
        if (marginWidth != oldMargin || rulerHeight != oldRuler) {
            moved = true;
            // Scrolling starts at the smaller of the old and new edges. When the margin grows from
            // 40 to 56, everything from x = 40 moves right by 16 and the uncovered strip is
            // invalidated.
            RECT text = {std::min(oldMargin, marginWidth), std::min(oldRuler, rulerHeight), clientWidth, clientHeight};
            ScrollWindowEx(m_hWnd, marginWidth - oldMargin, rulerHeight - oldRuler, &text, &text, nullptr, nullptr,
                           SW_INVALIDATE);
            UpdateScrollBars();
            RefreshCaret(false);
        }
        // Margin and ruler are repainted even if their sizes stayed the same, as their contents
        // may differ.
        if (marginWidth > 0) {
            RECT margin = {0, 0, marginWidth, clientHeight};
            InvalidateRect(m_hWnd, &margin, FALSE);
        }
        if (rulerHeight > 0) {
            RECT ruler = {0, 0, clientWidth, rulerHeight};
            InvalidateRect(m_hWnd, &ruler, FALSE);
        }
    }
    if (mask & display_change::kOuterArea) {
        // With a margin of 40, 80 columns, no horizontal scroll and 8-pixel characters, x is 40 +
        // 81 * 8 - 1 = 687, and everything to the right of it is repainted.
        int x = marginWidth + (maxColumns - leftColumn + 1) * charWidth - 1;
        if (x < clientWidth) {
            RECT outer = {std::max(x, 0), std::max(rulerHeight - 2, 0), clientWidth, clientHeight};
            InvalidateRect(m_hWnd, &outer, FALSE);
        }
    }
    if (moved || (mask & display_change::kOuterArea)) {
        POINT cursor;
        if (GetCursorPos(&cursor)) {
            ScreenToClient(&cursor);
            CRect client = GetClientRect();
            // The content may have moved under a resting mouse, which sends no message of its own,
            // so the window is asked to choose the cursor shape again.
            if (PtInRect(&client, cursor)) SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), HTCLIENT);
        }
    }
    // The document's other views receive this hint and call OnDisplayChanged with kLineNumbers
    // alone, so they do not broadcast in turn and the exchange ends.
    if ((mask & display_change::kLayoutMetrics) && doc) doc->UpdateAllViews(this, HINT_DISPLAYSETTINGS, nullptr);
}
