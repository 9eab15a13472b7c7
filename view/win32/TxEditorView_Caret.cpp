// The editor view's system caret, IME composition window, focus and timed line cursor.
#include "view/win32/TxEditorView.h"

#include <imm.h>

#include <algorithm>

#include "document/EditorDoc.h"
#include "framework/UiSeams.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "settings/Settings.h"
#include "view/CaretShape.h"
#include "view/win32/TxCompletePopup.h"
#include "view/win32/ViewResources.h"

namespace {
// OnTimer tells the view's timers apart by id, so this value has to differ from kRescanTimer and
// from 100, which are tested first.
constexpr UINT_PTR kLineCursorTimer = 101;
}  // namespace

// Works out whether the caret stands on a wide character and hands over the stored display
// position. A rectangular selection always gets the narrow shape, because its edge is a column and
// not a character. Without a font or a document there is nothing to measure, so the call does
// nothing.
void TxEditorView::RefreshCaret(bool updateGoal) {
    if (!font || !GetEditorDoc()) return;
    bool wide = selectionMode == SELECTION_STREAM && IsWideAtPos(caretPos);
    UpdateCaret(caretDisplay.row, caretDisplay.column, wide, updateGoal);
}

void TxEditorView::UpdateCaret(int row, int column, bool wide, bool updateGoal) {
    if (updateGoal) goalColumn = column;
    // The comparison needs the old caretOnWideChar, so it has to come before the assignment below.
    if (wide != caretOnWideChar && g_optColumnCursor == 2) InvalidateCaretMarks(column);
    caretOnWideChar = wide;
    RefreshCaretPanes();
    // The marks and panes above follow the caret even in an unfocused view. The system caret is
    // shared by the thread's windows, so only the focused view may touch it.
    if (::GetFocus() != m_hWnd) return;
    const int x = ColumnToX(column);
    const int y = RowToY(row);
    // Hide the caret before moving it. GetCaretPos and caretWidth still describe the old caret
    // here, which is what the trail rectangle needs.
    if (caretVisible) {
        Ui().hideCaret(m_hWnd);
        caretVisible = false;
        if (g_optRedrawCaretTrail) {
            POINT old;
            if (GetCaretPos(&old)) {
                RECT trail = {old.x, old.y, old.x + caretWidth, old.y + lineHeight};
                InvalidateRect(m_hWnd, &trail, FALSE);
            }
        }
    }
    // The right and bottom limits are exclusive. Outside the text the caret stays hidden, but the
    // IME window is still placed.
    const bool inText = x >= marginWidth && x < clientWidth && y >= rulerHeight && y < clientHeight;
    if (inText) {
        int shape = CaretShapeIndex(g_optInsertCaret, g_optOverwriteCaret, IsInsertMode(), wide);
        // Colours are looked up only when the shape changes, so a new colour or IME state shows
        // once caretShape has been reset to -1.
        if (shape != caretShape) {
            TxCaretSize size = CaretSizeOf(shape, charWidth, lineHeight - lineSpacing);
            TxEditorDoc* doc = GetEditorDoc();
            std::uint32_t colour = imeWasOpen ? g_colorCaretImeOn : g_colorCaretImeOff;
            std::uint32_t background = doc && doc->IsEditProhibited() ? g_colorReadOnlyBack : g_lineMarkColors[0];
            std::uint32_t fill = CaretBitmapFill(colour, background, size.width, size.height);
            HBITMAP bitmap = fill ? SolidCaretBitmap(fill, size.width, size.height) : nullptr;
            Ui().createCaret(m_hWnd, bitmap, size.width, size.height);
            caretShape = shape;
            caretWidth = size.width;
            caretOffsetY = size.offsetY;
        }
        // A newly created system caret is hidden, so it is positioned first and then shown.
        Ui().setCaretPos(x, y + caretOffsetY);
        Ui().showCaret(m_hWnd);
        caretVisible = true;
    }
    PlaceImeWindow(x, y, inText);
}

void TxEditorView::PlaceImeWindow(int x, int y, bool inTextArea) {
    HIMC imc = ImmGetContext(m_hWnd);
    if (!imc) return;
    // An IME opened just for a reconversion is closed at the next placement, once. That call
    // leaves the composition window alone.
    if (imeOpenedForReconvert) {
        imeOpenedForReconvert = false;
        ImmSetOpenStatus(imc, FALSE);
    } else {
        COMPOSITIONFORM form{};
        TxEditorDoc* doc = GetEditorDoc();
        // CFS_DEFAULT leaves the position to the system when the caret is off the text or editing
        // is prohibited. Otherwise composition starts at the caret and stays right of the margin.
        if (!inTextArea || (doc && doc->IsEditProhibited())) {
            form.dwStyle = CFS_DEFAULT;
        } else {
            form.dwStyle = CFS_RECT;
            form.ptCurrentPos = {x, y};
            form.rcArea = {marginWidth, 0, clientWidth, clientHeight};
        }
        ImmSetCompositionWindow(imc, &form);
    }
    ImmReleaseContext(m_hWnd, imc);
}

// Shape -1 matches no real shape, so the next UpdateCaret with the focus creates the caret afresh.
void TxEditorView::DestroyViewCaret() {
    Ui().destroyCaret();
    caretVisible = false;
    caretShape = -1;
}

void TxEditorView::OnSetFocus(HWND oldWindow) {
    CView::OnSetFocus(oldWindow);
    if (HIMC imc = ImmGetContext(m_hWnd)) {
        if (font) {
            LOGFONTA logFont{};
            if (font->GetLogFont(&logFont)) ImmSetCompositionFontA(imc, &logFont);
        }
        ImmReleaseContext(m_hWnd, imc);
    }
    // Read before RefreshCaret, which picks the caret colour from it.
    imeWasOpen = Ui().getImeOpenStatus(m_hWnd);
    SetDrawActive(true);
    caretVisible = false;
    caretShape = -1;
    RefreshCaret(false);
}

void TxEditorView::OnKillFocus(HWND newWindow) {
    CView::OnKillFocus(newWindow);
    // A window manager whose focus follows the pointer takes the focus away as the pointer enters
    // the list: the list stays for the click it is there for.
    TxCompletePopup* popup = CompletePopup();
    // The list survives only if no window receives the focus and the pointer is over it.
    if (!popup || newWindow || !popup->UnderPointer()) DismissCompletePopup();
    DropPendingLeadByte();
    if (imeOpenedForReconvert) {
        imeOpenedForReconvert = false;
        Ui().setImeOpenStatus(m_hWnd, false);
    }
    DestroyViewCaret();
    if (trackState != 0) EndTracking();
    // While a timed line cursor is running, OnTimer does this once the time is up.
    if (hideLineCursorInactive && !lineCursorUntil.IsSet()) SetDrawActive(false);
}

// Stores the state even without a font, and repaints only the parts whose look depends on it:
// caret row, caret marks and selection.
void TxEditorView::SetDrawActive(bool on) {
    if (drawActive == on) return;
    drawActive = on;
    if (!font) return;
    InvalidateCaretRow();
    InvalidateCaretMarks(caretDisplay.column);
    InvalidateSelection();
}

bool TxEditorView::SetHideLineCursorInactive(bool hide) {
    bool old = hideLineCursorInactive;
    hideLineCursorInactive = hide;
    return old;
}

// Shows the line cursor for a limited time even in an unfocused view. Zero or less means 1000 ms,
// and other values are clamped: 100 becomes 250 and 60000 becomes 30000. A repeated call moves the
// deadline and keeps the running timer.
void TxEditorView::ShowLineCursorFor(int milliseconds) {
    if (!HasSelection()) return;
    if (milliseconds <= 0) milliseconds = 1000;
    if (!lineCursorUntil.IsSet()) SetTimer(kLineCursorTimer, 250);
    lineCursorUntil.Set(GetTickCount() + static_cast<DWORD>(std::clamp(milliseconds, 250, 30000)));
    SetDrawActive(true);
}

void TxEditorView::OnTimer(UINT_PTR id) {
    if (id == kRescanTimer) {
        ContinueRescan();
        return;
    }
    if (id == 100) {
        OnTrackTimer();
        return;
    }
    if (id != kLineCursorTimer) {
        CView::OnTimer(id);
        return;
    }
    // The timer ticks every 250 ms and most ticks end here. A 300 ms request therefore ends at
    // about the second tick, near 500 ms.
    if (!lineCursorUntil.Expired(GetTickCount())) return;
    KillTimer(kLineCursorTimer);
    lineCursorUntil.Clear();
    if (::GetFocus() != m_hWnd && hideLineCursorInactive) SetDrawActive(false);
}

// Gives the point under the caret, at the top of the next row, held inside the text area and
// converted to screen coordinates.
void TxEditorView::GetCaretScreenPoint(POINT* point) const {
    point->x = std::clamp(ColumnToX(caretDisplay.column), marginWidth, clientWidth);
    point->y = std::clamp(RowToY(caretDisplay.row + 1), rulerHeight, clientHeight);
    ClientToScreen(point);
}

void TxEditorView::GetPositionScreenPoint(const TxFilePos& pos, POINT* point) {
    TxDisplayPos d;
    FileToDisplay(pos, &d);
    point->x = std::clamp(ColumnToX(d.column + 1), marginWidth, clientWidth);
    // A quarter line above the row's top: with a lineHeight of 16, four pixels higher.
    point->y = std::clamp(RowToY(d.row) - lineHeight / 4, rulerHeight, clientHeight);
    ClientToScreen(point);
}

// An unreadable cursor position counts as outside, and PtInRect leaves out the right and bottom
// edges.
bool TxEditorView::CursorInRect(const RECT& rect) const {
    POINT cursor;
    if (!GetCursorPos(&cursor)) return false;
    ScreenToClient(&cursor);
    return PtInRect(&rect, cursor) != FALSE;
}
