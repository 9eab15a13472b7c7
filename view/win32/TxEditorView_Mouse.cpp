// The view's mouse front: hit regions and pointer shapes, clicks and their counts, drags with
// autoscroll on a timer, the layout-width line, the middle button, the wheel and the context menu.
#include "view/win32/TxEditorView.h"

#include <algorithm>
#include <cstdio>

#include "settings/OptionVariables.h"
#include "document/BracketPairs.h"
#include "document/EditorDoc.h"
#include "framework/FrameWnd.h"
#include "framework/Resources.h"
#include "resources/ContextMenuResources.h"
#include "framework/UiSeams.h"
#include "framework/TxMessages.h"
#include "view/CandidateMenu.h"
#include "view/MouseRegion.h"
#include "view/win32/ViewResources.h"

namespace {
constexpr UINT_PTR kTrackTimer = 100;
constexpr UINT kDocumentProperties = 35004;
constexpr UINT kCycleLayout = 35374;
constexpr UINT kToggleOuterArea = 35132;

// Program-wide: the pointer hidden while typing, and the time of the last double or triple click.
struct PointerState {
    bool hidden = false;
    // In screen coordinates, as GetCursorPos returns them, so that it still compares correctly if
    // the window itself moves.
    POINT hiddenAt{};
};
PointerState g_pointer;
// Zero means that no multiple click is under way. Each left press that gets past the popup check
// clears it, and only a word, line or margin selection by multiple click sets it again.
DWORD g_lastMultiClickTime = 0;
// Set while the message is being sent on, so that a view which receives it handles it instead of
// forwarding it again.
bool g_forwardingWheel = false;

bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The partner of the quote at pos within its line. The document matches a quote at a point
// backward only, as a closing one; with no same quote before it, it opens, and its partner is the
// first same quote after it.
bool QuotePartner(TxEditorDoc* doc, TxFilePos* pos) {
    // The backward match works on a copy, so pos still stands on the quote when the forward search
    // has to start from it.
    TxFilePos before = *pos;
    if (doc->MatchQuote(before, false)) {
        *pos = before;
        return true;
    }
    const TxTextLine* line = doc->GetLine(pos->line);
    const unsigned quote = line->GetCharAt(pos->offset);
    // Starts behind the quote at pos and stays within the line. In a "bc" d, the quote at offset 2
    // finds its partner at offset 5.
    for (int offset = line->NextCharOffset(pos->offset); offset < line->length;
         offset = line->NextCharOffset(offset)) {
        if (line->GetCharAt(offset) == quote) {
            pos->offset = offset;
            return true;
        }
    }
    return false;
}
}  // namespace

unsigned TxEditorView::HitTestRegion(POINT client) const {
    // Tells the hit test whether the end of the text width is in view: leftColumn 10 with 70
    // visible columns reaches column 80, which is enough for maxColumns 80 but not for 81.
    const int last = leftColumn + visibleColumns;
    return ::HitTestRegion(Geometry(), client.x, client.y, last >= maxColumns);
}

void TxEditorView::HideMousePointer() {
    if (g_pointer.hidden) return;
    POINT cursor;
    if (!::GetCursorPos(&cursor)) return;
    POINT client = cursor;
    ScreenToClient(&client);
    // The pointer is hidden over text only. Over the margin, the ruler or another window it stays
    // visible.
    if (HitTestRegion(client) != kHitText) return;
    ::SetCursor(nullptr);
    g_pointer.hidden = true;
    g_pointer.hiddenAt = cursor;
}

void TxEditorView::RestoreMousePointer(bool onlyWhenMoved) {
    if (!g_pointer.hidden) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Windows can send a mouse move without any movement, for instance when windows change beneath
    // the pointer. Such a message must not bring the pointer back during typing.
    if (onlyWhenMoved && cursor.x == g_pointer.hiddenAt.x && cursor.y == g_pointer.hiddenAt.y) return;
    g_pointer.hidden = false;
    POINT client = cursor;
    ScreenToClient(&client);
    CRect area = GetClientRect();
    if (::PtInRect(&area, client)) SetPointerShape(client);
}

void TxEditorView::SetPointerShape(POINT client) {
    const unsigned region = HitTestRegion(client);
    const ViewCursors& cursors = SharedViewCursors();
    HCURSOR shape = cursors.arrow;
    // Regions are compared whole, not bit by bit. The same marks inside the ruler row also carry
    // kHitRulerRow and therefore keep the arrow.
    if (region == kHitLayoutMark || region == kHitRightEdge) shape = cursors.splitBar;
    else if (region == kHitMargin && cursors.program) shape = cursors.program;
    else if (region == kHitText && !ShownCandidateMenu() && !(g_optDragDropEdit && PointInSelection(client)))
        shape = cursors.ibeam;
    ::SetCursor(shape);
}

bool TxEditorView::OnSetCursor(HWND window, UINT hitTest, UINT message) {
    if (hitTest != HTCLIENT) return CView::OnSetCursor(window, hitTest, message);
    // Returning true without setting a shape keeps the null cursor. Passing the message on would
    // let the default handling show the pointer again.
    if (g_pointer.hidden) return true;
    POINT client;
    ::GetCursorPos(&client);
    ScreenToClient(&client);
    SetPointerShape(client);
    return true;
}

// Tracking.

void TxEditorView::BeginTracking(int state, POINT point, UINT milliseconds) {
    // States in use: 1 characters, 2 words, 3 display rows, 4 file lines, 5 rectangle, 6
    // middle-button autoscroll, 7 caret from the ruler, 8 layout width, 9 outer ruler part, 10
    // corner box, 12 right press. Zero means idle, and most press handlers refuse to start unless
    // it is zero.
    trackState = state;
    // The timer goes on working from this point while the mouse rests, and OnLButtonDown compares
    // it with the next press to recognize a triple click.
    lastMouseX = point.x;
    lastMouseY = point.y;
    ::SetCapture(m_hWnd);
    SetTimer(kTrackTimer, milliseconds);
}

void TxEditorView::EndTracking() {
    if (trackState == 8) {
        DrawLayoutLine(-1);
        ClearStatusMessage();
    }
    // This only queues a repaint. By the time it runs, trackState is 0 and the box is drawn
    // raised.
    if (trackState == 9 || trackState == 10) Invalidate(false);
    KillTimer(kTrackTimer);
    // Must come before ReleaseCapture, which makes Windows call OnCaptureChanged at once. With the
    // state still set, that handler would enter EndTracking a second time.
    trackState = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// Losing the mouse to another window (a focus change, a modal box) ends a drag.
void TxEditorView::OnCaptureChanged(HWND newCapture) {
    // State 12 is set by OnRButtonDown without taking the capture, so a capture change does not
    // end it.
    if (trackState && trackState != 12 && newCapture != m_hWnd) EndTracking();
}

void TxEditorView::DrawLayoutLine(int column) {
    HDC dc = ::GetDC(m_hWnd);
    auto invert = [&](int c) {
        const int x = ColumnToX(c);
        ::PatBlt(dc, x, 0, 1, clientHeight, DSTINVERT);
    };
    // The line is drawn by inverting pixels, so inverting the same column again removes it.
    // layoutLineColumn remembers what is on screen, -1 for nothing. Scrolling between the two
    // calls would shift the column and leave a stray line, so erase before any scroll.
    if (layoutLineColumn >= 0) invert(layoutLineColumn);
    layoutLineColumn = column;
    if (column >= 0) invert(column);
    ::ReleaseDC(m_hWnd, dc);
}

void TxEditorView::ShowLayoutWidth(int column) {
    char text[64];
    // The line stands five columns beyond the width it means. A drag that starts at maxColumns + 1
    // with maxColumns 84 draws at column 85 and shows 80, the same maxColumns - 4 that the ruler
    // uses.
    std::snprintf(text, sizeof text, "レイアウト幅: %d", column - 5);
    ShowStatusMessage(text);
}

void TxEditorView::StartLayoutDrag(int column) {
    trackState = 8;
    OnJumpResult(false);
    DrawLayoutLine(column);
    ShowLayoutWidth(column);
}

void TxEditorView::SelectOriginFileLine() {
    // Copied before the selection changes, so that trackOriginLine becomes the display row of the
    // clicked position. Drags in state 4 turn that row back into a file line with RowToLine.
    TxFilePos origin = selOriginPos;
    SelectFileLineRange(origin.line, origin.line);
    TxDisplayPos d;
    FileToDisplay(origin, &d);
    trackOriginLine = d.row;
}

void TxEditorView::LeaveDoubleClickToPopup(DWORD time, POINT screen) {
    popupClickTail.Arm(time, screen.x, screen.y, ::GetDoubleClickTime(), ::GetSystemMetrics(SM_CXDOUBLECLK),
                       ::GetSystemMetrics(SM_CYDOUBLECLK));
}

bool TxEditorView::PopupTakesPress(POINT client) {
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    // Uses the time the press was queued rather than the current time, so a slow message loop does
    // not stretch the interval.
    return popupClickTail.TakesPress(static_cast<std::uint32_t>(::GetMessageTime()), screen.x, screen.y);
}

void TxEditorView::OnLButtonDown(UINT flags, CPoint point) {
    if (PopupTakesPress(point)) return;
    const DWORD now = ::GetTickCount();
    // Taken and cleared in one go: any press that does not set it again below breaks the chain of
    // clicks.
    const DWORD lastMulti = g_lastMultiClickTime;
    g_lastMultiClickTime = 0;
    DismissCompletePopup();
    RestoreMousePointer(false);
    if (trackState || !GetEditorDoc() || !font) return;
    const bool samePoint = point.x == lastMouseX && point.y == lastMouseY;
    // The tick difference is unsigned and survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it
    // is 32 ms.
    const bool thirdClick = g_optTripleClickFileLine && lastMulti != 0 && samePoint &&
                            now - lastMulti <= ::GetDoubleClickTime();
    if (g_optDragDropEdit && PointInSelection(point)) {
        // After a double click the pointer rests on the word just selected, so a third click lands
        // in the selection. It must select the line here instead of starting a drag of the text.
        if (!thirdClick) {
            DragSelection(point);
            return;
        }
        SelectOriginFileLine();
        g_lastMultiClickTime = now;
        BeginTracking(4, point, 75);
        return;
    }
    const bool extend = (flags & MK_SHIFT) || SelectionLocked();
    const unsigned region = HitTestRegion(point);
    int state = 1;
    if (region == (kHitRulerRow | kHitLayoutMark) || region == kHitLayoutMark) {
        StartLayoutDrag(maxColumns + 1);
        state = 8;
    } else if (region == kHitRightEdge || region == (kHitRulerRow | kHitRightEdge)) {
        StartLayoutDrag(Geometry().XToColumnUnclamped(point.x));
        state = 8;
    } else if (region == (kHitRulerRow | kHitRuler)) {
        state = 7;
        CaretAlongRow(point.x, extend);
    } else if (region == (kHitRulerRow | kHitRulerOuter)) {
        state = 9;
    } else if (region == (kHitRulerRow | kHitCorner)) {
        state = 10;
    } else if (region == kHitMargin) {
        state = 3;
        SetSelectionMode(SELECTION_STREAM, true);
        const int row = YToRow(point.y);
        trackOriginLine = row;
        if (extend) {
            trackOriginLine = selOriginDisplay.row;
            // When the caret lies before an origin at column 0, the origin is the start of the row
            // after the selection. With rows 3 to 5 selected upward, the origin is row 6, column
            // 0, and the anchor row has to be 5.
            if (DisplayLess(caretDisplay, selOriginDisplay) && selOriginDisplay.column == 0) --trackOriginLine;
        }
        SelectDisplayRows(trackOriginLine, row);
    } else if (region & kHitOutside) {
        return;
    } else if (thirdClick && region == kHitText) {
        state = 4;
        SelectOriginFileLine();
        g_lastMultiClickTime = now;
    } else if (KeyDown(VK_MENU) || (extend && selectionMode == SELECTION_RECTANGLE)) {
        state = 5;
        // A new rectangle first places an ordinary caret at the press, which gives it its origin.
        // An extended one keeps the origin it has.
        if (!extend) {
            SetSelectionMode(SELECTION_STREAM, false);
            MoveCaretToPoint(point, false, true);
        }
        SetSelectionMode(SELECTION_RECTANGLE, true);
        MoveCaretFreeToPoint(point.x, point.y);
    } else if (flags & MK_CONTROL) {
        state = 2;
        SetSelectionMode(SELECTION_STREAM, true);
        TxFilePos pos;
        if (PointToPosition(point, &pos)) {
            if (extend) {
                // An origin set since the last word selection is a word of no length.
                if (!(selOriginPos == trackOriginWordAt)) trackOriginSpan = 0;
                WordDragTo(point);
            } else {
                // Unlike a double click, Ctrl on a bracket or quote selects up to its partner.
                TxFilePos start, end;
                trackOriginSpan = GetWordSpanAt(pos, &start, &end, false);
                SetSelection(start, end);
                trackOriginWordAt = selOriginPos;
            }
        }
    } else {
        SetSelectionMode(SELECTION_STREAM, true);
        MoveCaretToPoint(point, extend, true);
    }
    // Presses on the ruler and on the layout line leave the keyboard focus where it is.
    if (state != 8 && state != 9 && state != 10 && (region & kHitRulerRow) == 0) ::SetFocus(m_hWnd);
    BeginTracking(state, point, 75);
    // Has to follow BeginTracking, as the ruler is painted pressed only when trackState already
    // holds 9 or 10.
    if (state == 9 || state == 10) Invalidate(false);
}

void TxEditorView::CaretAlongRow(int x, bool extend) {
    if (selectionMode == SELECTION_RECTANGLE) {
        MoveCaretFree(caretDisplay.row, XToColumn(x));
    } else {
        MoveCaretToPoint(POINT{x, RowToY(caretDisplay.row)}, extend, true);
    }
}

void TxEditorView::OnMouseMove(UINT flags, CPoint point) {
    RestoreMousePointer(true);
    if (!trackState) return;
    // Once the pointer enters the text, a row or line drag becomes a character drag for good.
    // Moving back over the margin does not restore it.
    if (g_optMarkerSelectByChar && (trackState == 3 || trackState == 4) && point.x >= marginWidth) trackState = 1;
    if (point.x == lastMouseX && point.y == lastMouseY) return;
    lastMouseX = point.x;
    lastMouseY = point.y;
    TrackTo(point);
}

void TxEditorView::TrackTo(POINT point) {
    const unsigned region = HitTestRegion(point);
    const bool outside = (region & kHitOutside) != 0;
    // Text drags beyond the text area are left to OnTrackTimer, which scrolls at a steady pace
    // instead of once per mouse move.
    if (trackState >= 1 && trackState <= 5 && (outside || (region & kHitRulerRow))) return;
    TxEditorDoc* doc = GetEditorDoc();
    switch (trackState) {
    case 1: MoveCaretToPoint(point, true, true); break;
    case 2: WordDragTo(point); break;
    case 3: SelectDisplayRows(trackOriginLine, YToRow(point.y)); break;
    case 4: SelectFileLineRange(doc->RowToLine(trackOriginLine, nullptr), doc->RowToLine(YToRow(point.y), nullptr)); break;
    case 5: MoveCaretFreeToPoint(point.x, point.y); break;
    case 7:
        if (!outside) CaretAlongRow(point.x, true);
        break;
    case 8:
        // Outside this range the timer takes over, scrolling sideways and redrawing the line
        // itself.
        if (point.x >= marginWidth && point.x < clientWidth) {
            const int column = LayoutDragColumn(Geometry().XToColumnUnclamped(point.x), leftColumn, g_maxWrapColumn);
            DrawLayoutLine(column);
            ShowLayoutWidth(column);
        }
        break;
    case 9:
    case 10: Invalidate(false); break;
    default: break;
    }
}

// Sets start and end to what a click at pos selects and returns its length: in foo bar, offset 5
// gives 4 to 7 and returns 3. A bracket or quote with a partner returns 0 and may put end before
// start. Callers keep the result in trackOriginSpan as the anchor for WordDragTo.
int TxEditorView::GetWordSpanAt(TxFilePos pos, TxFilePos* start, TxFilePos* end, bool wordsOnly) {
    TxEditorDoc* doc = GetEditorDoc();
    *start = *end = pos;
    const TxTextLine* line = doc->GetLine(pos.line);
    if (!wordsOnly) {
        // Only the character at the point counts: the document's matching would also take a
        // bracket or quote just before it.
        const unsigned here = line ? line->GetCharAt(pos.offset) : 0;
        TxFilePos partner = pos;
        if ((bracket_pairs::IndexOf(here) >= 0 && doc->FindMatchingBracket(partner, false, true, nullptr, -1)) ||
            ((here == '\'' || here == '"') && QuotePartner(doc, &partner))) {
            *end = partner;
            return 0;
        }
    }
    int s = pos.offset, e = pos.offset;
    // A blank run counts when it holds the character at the point (or ends the line the point is
    // past), not when it only reaches the point from before it.
    const bool pastEnd = !line || pos.offset >= line->length;
    if (doc->GetWordSpan(pos, &s, &e, 1, true) ||
        (doc->GetBlankSpan(pos, &s, &e) > 0 && (e > pos.offset || pastEnd))) {
        start->offset = s;
        end->offset = e;
    } else {
        doc->NextCharPos(end);
    }
    // Offsets on different lines cannot be subtracted, so a step over the line end counts as
    // length 1.
    return end->line == start->line ? end->offset - start->offset : 1;
}

void TxEditorView::WordDragTo(POINT point) {
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos pos;
    if (!PointToPosition(POINT{point.x - charWidth / 2, point.y}, &pos)) return;
    int s = pos.offset, e = pos.offset;
    TxFilePos spanStart = pos, spanEnd = pos;
    if (doc->GetWordSpan(pos, &s, &e, KeyDown(VK_CONTROL) ? 0 : 1, true) || doc->GetBlankSpan(pos, &s, &e) > 0) {
        spanStart.offset = s;
        spanEnd.offset = e;
    } else {
        doc->NextCharPos(&spanEnd);
    }
    // Rebuilds the word where the drag began. The sign of trackOriginSpan tells which end the
    // origin is on: zero or positive means its start, negative means its end.
    TxFilePos wordStart = selOriginPos, wordEnd = selOriginPos;
    if (trackOriginSpan >= 0) wordEnd.offset += trackOriginSpan;
    else wordStart.offset += trackOriginSpan;
    TxFilePos origin, caret;
    // The origin switches ends so that the first word stays selected both ways. In foo bar baz,
    // begun on bar (4 to 7), dragging to foo gives origin 7, caret 0 and span -3, from which the
    // next call gets 4 to 7 back. Dragging to baz gives origin 4 and caret 11.
    if (!(pos < wordStart)) {
        origin = wordStart;
        caret = spanEnd < wordEnd ? wordEnd : spanEnd;
        trackOriginSpan = wordEnd.offset - wordStart.offset;
    } else {
        origin = wordEnd;
        caret = spanStart;
        trackOriginSpan = wordStart.offset - wordEnd.offset;
    }
    SetSelection(origin, caret);
    MoveCaretTo(caret, true, true);
    // Lets a later Ctrl+Shift press see whether the origin is still the one trackOriginSpan
    // belongs to.
    trackOriginWordAt = selOriginPos;
}

void TxEditorView::OnLButtonUp(UINT flags, CPoint point) {
    if (popupClickTail.TakesRelease()) return;
    const int state = trackState;
    // A rectangle without width, such as a plain Alt click, turns back into an ordinary caret.
    if (state == 5 && selOriginDisplay.column == caretDisplay.column) {
        SetSelectionMode(SELECTION_STREAM, false);
        MoveCaretToPoint(point, false, true);
    }
    if (state == 8) {
        const int width = LayoutWidthForColumn(Geometry().XToColumnUnclamped(point.x), g_maxWrapColumn);
        EndTracking();
        TxEditorDoc* doc = GetEditorDoc();
        // The document is laid out again only when the width really changed. The view's width is
        // four columns more than the wrap column, hence the + 4.
        if (doc && width != doc->WrapColumn()) doc->OnViewWidthChanged(width + 4, true);
        return;
    }
    CRect area;
    if (state == 9 || state == 10) {
        // Found before tracking ends. The command runs only if the button is released over the
        // same box that was pressed, so sliding off cancels it.
        const bool inside = (HitTestRegion(point) & (state == 9 ? kHitRulerOuter : kHitCorner)) != 0;
        EndTracking();
        if (inside && state == 9) RunCommand(kToggleOuterArea);
        if (inside && state == 10) PostMessage(WM_COMMAND, kCycleLayout, 0);
        return;
    }
    if (state) EndTracking();
    // A left click during middle-button autoscroll only stops the scrolling.
    if (state == 6) return;
    if (selectionMode == SELECTION_STREAM && YToRow(point.y) == caretDisplay.row) {
        TxEditorDoc* doc = GetEditorDoc();
        TxDisplayPos rowEnd;
        doc->LastRowOfLine(caretPos, &rowEnd);
        int width = caretDisplay.column;
        TxFilePos endPos;
        DisplayToFile(TxDisplayPos{caretDisplay.row, maxColumns}, &endPos, &width);
        const int delta = EdgeClickScroll(caretDisplay.column, leftColumn, visibleColumns, width);
        if (delta != 0) ScrollColumnsBy(delta);
    }
}

void TxEditorView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (PopupTakesPress(point)) return;
    stickySelect = 0;
    RestoreMousePointer(false);
    if (trackState || !GetEditorDoc() || !font) return;
    if (KeyDown(VK_MENU)) {
        if (CWnd* top = GetTopLevelFrame()) top->PostMessage(WM_COMMAND, kDocumentProperties, 0);
        return;
    }
    const DWORD now = ::GetTickCount();
    const unsigned region = HitTestRegion(point);
    int state = 0;
    // Windows reports every second quick press as a double click, so the fourth press arrives
    // here. The time is nonzero only because the third press set it, and the fourth is then
    // treated as a single press.
    if (region == kHitText && g_lastMultiClickTime != 0 && g_optTripleClickFileLine && PointInSelection(point)) {
        g_lastMultiClickTime = 0;
        if (g_optDragDropEdit) {
            DragSelection(point);
        } else {
            MoveCaretToPoint(point, false, true);
            BeginTracking(1, point, 75);
        }
        return;
    }
    if (region == (kHitRulerRow | kHitRulerOuter) || region == (kHitRulerRow | kHitCorner)) {
        // The second of two quick presses comes as a double click, not as a button down. Pressing
        // the box here too makes it react to each one, and OnLButtonUp finishes the press.
        trackState = region & kHitCorner ? 10 : 9;
        ::SetCapture(m_hWnd);
        Invalidate(false);
        return;
    }
    if (region == (kHitRulerRow | kHitLayoutMark) || region == kHitLayoutMark) {
        // A width set apart from the window's goes back to the window's.
        TxEditorDoc* doc = GetEditorDoc();
        if (doc->WrapColumn() > 0 && doc->WrapColumn() != TxEditorDoc::WindowWrapColumn(visibleColumns)) {
            doc->OnViewWidthChanged(visibleColumns, true);
        }
        return;
    }
    if (region == (kHitRulerRow | kHitRuler)) {
        if (!SetGuideColumn(2, XToColumn(point.x), true)) BeepIfAllowed();
        return;
    }
    if (region == kHitMargin) {
        SelectOriginFileLine();
        state = 4;
    } else if (region == kHitText) {
        TxFilePos pos, start, end;
        if (!PointToPosition(point, &pos)) return;
        trackOriginSpan = GetWordSpanAt(pos, &start, &end, true);
        SetSelection(start, end);
        trackOriginWordAt = selOriginPos;
        state = 2;
        // When this returns true, the double click is used up: no drag starts and no triple click
        // can follow.
        if (OnWordDoubleClick(point)) return;
    } else {
        return;
    }
    // If the button is up by both the queue's state and the current one, its release may already
    // be gone, and a drag begun now would have nothing to end it.
    if (!KeyDown(VK_LBUTTON) && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    g_lastMultiClickTime = now;
    BeginTracking(state, point, 75);
}

void TxEditorView::OnRButtonDown(UINT flags, CPoint point) {
    DismissCompletePopup();
    RestoreMousePointer(false);
    // A press inside the selection leaves it alone, so the context menu can act on it.
    if (trackState || point.y < rulerHeight || PointInSelection(point)) return;
    trackState = 12;
    CancelSelection();
    MoveCaretToPoint(point, false, true);
    trackState = 0;
}

void TxEditorView::OnMButtonDown(UINT flags, CPoint point) {
    RestoreMousePointer(false);
    if (trackState) return;
    // In state 6 this field holds the autoscroll speed, in signed rows per timer tick, which
    // OnMouseWheel changes. It starts at rest.
    wheelRemainder = 0;
    BeginTracking(6, point, 50);
}

void TxEditorView::OnMButtonUp(UINT flags, CPoint point) {
    if (trackState == 6) EndTracking();
}

// Keeps a drag going while the mouse rests outside the text. Inside it the text drags do nothing
// here, since TrackTo has already handled the move.
void TxEditorView::OnTrackTimer() {
    const POINT last{lastMouseX, lastMouseY};
    const unsigned region = HitTestRegion(last);
    const int tab = GetEditorDoc() ? GetEditorDoc()->TabWidth() * charWidth : 8 * charWidth;
    const bool above = (region & kHitAbove) || (region & kHitRulerRow);
    const bool below = (region & kHitBelow) != 0;
    switch (trackState) {
    case 1:
    case 2:
    case 5: {
        POINT target = last;
        // Aims five rows beyond the edge: rulerHeight 20 and lineHeight 16 give y = -60. Character
        // and word drags go to the far left above and the far right below, while a rectangle keeps
        // its own column.
        if (above) target = POINT{trackState == 5 ? last.x : 0, rulerHeight - 5 * lineHeight};
        else if (below) target = POINT{trackState == 5 ? last.x : 0x3FFFFFFF, rulerHeight + (fullRows + 5) * lineHeight};
        else if (region & kHitLeft) target.x = marginWidth - tab;
        else if (region & kHitRight) target.x = clientWidth + tab;
        else return;
        if (trackState == 1) MoveCaretToPoint(target, true, true);
        else if (trackState == 2) WordDragTo(target);
        else MoveCaretFreeToPoint(target.x, target.y);
        break;
    }
    case 3:
    case 4: {
        int y = last.y;
        if (above) y = rulerHeight - 5 * lineHeight;
        else if (below) y = rulerHeight + (fullRows + 5) * lineHeight;
        else if (!(region & (kHitLeft | kHitRight))) return;
        // Taken unclamped so that a point beyond the window gives a row outside it, then limited
        // to the rows of the document below.
        const int row = Geometry().YToRowUnclamped(y);
        TxEditorDoc* doc = GetEditorDoc();
        const int lastRow = std::max(doc->RowCount() - 1, 0);
        if (trackState == 3) {
            SelectDisplayRows(trackOriginLine, std::clamp(row, 0, lastRow));
            EnsureCaretVisible(false, true);
        } else {
            SelectFileLineRange(doc->RowToLine(trackOriginLine, nullptr), doc->RowToLine(std::clamp(row, 0, lastRow), nullptr));
            if (above || below) RunScrollCommand(above ? 35268 : 35267);
        }
        break;
    }
    case 6: {
        TxEditorDoc* doc = GetEditorDoc();
        const int s = wheelRemainder;
        const int lastRow = std::max(doc->RowCount() - 1, 0);
        // At either end of the document the speed drops to 0, so scrolling starts again only after
        // another wheel notch.
        if (s != 0 && ((s < 0 && topRow > 0) || (s > 0 && topRow < lastRow))) {
            const int screenRow = caretDisplay.row - topRow;
            ScrollTo(topRow + s, leftColumn);
            ScrollKeepCaret(screenRow, false);
            ::UpdateWindow(m_hWnd);
        } else {
            wheelRemainder = 0;
        }
        break;
    }
    case 7:
        if (region & kHitLeft) CaretAlongRow(marginWidth - tab, true);
        else if (region & kHitRight) CaretAlongRow(clientWidth + tab, true);
        break;
    case 8:
        if (last.x < marginWidth || last.x >= clientWidth) {
            // The line is erased before scrolling, while its column still maps to the same pixels.
            // The window is then repainted at once, so that the new line inverts finished pixels
            // and can be removed cleanly later.
            DrawLayoutLine(-1);
            // Setting the layout width is no caret move: the caret stays where the user left it.
            ScrollColumnsBy(last.x < marginWidth ? -2 : 2, true);
            const int column = LayoutDragColumn(Geometry().XToColumnUnclamped(last.x), leftColumn, g_maxWrapColumn);
            ::UpdateWindow(m_hWnd);
            DrawLayoutLine(column);
            ShowLayoutWidth(column);
        }
        break;
    default:
        break;
    }
}

bool TxEditorView::OnMouseWheel(UINT flags, short delta, CPoint screenPoint) {
    if (PopupTakesWheel(flags, delta)) return true;
    if (!font) return false;
    // Passes the wheel to the window under the pointer, but only when no drag or capture is active
    // and that window is visible, enabled and in this process. The view's own scroll bars are left
    // out, so the view scrolls itself.
    if (!trackState && g_wheelEnabled && !::GetCapture() && !g_forwardingWheel) {
        HWND under = ::WindowFromPoint(screenPoint);
        DWORD process = 0;
        if (under) ::GetWindowThreadProcessId(under, &process);
        if (under && under != m_hWnd && process == ::GetCurrentProcessId() && ::IsWindowVisible(under) &&
            ::IsWindowEnabled(under) && !IsWheelOwnScrollBar(under)) {
            g_forwardingWheel = true;
            ::SendMessageA(under, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)),
                           MAKELPARAM(screenPoint.x, screenPoint.y));
            g_forwardingWheel = false;
            return true;
        }
    }
    RestoreMousePointer(false);
    // Only the sign of delta counts: each message is one step, and a negative delta moves toward
    // the end of the document.
    const int direction = delta < 0 ? 1 : -1;
    if (trackState == 6) {
        wheelRemainder = AutoscrollSpeedAfterNotch(wheelRemainder, direction, fullRows);
        return true;
    }
    if ((flags & MK_SHIFT) || KeyDown(VK_ESCAPE)) return true;
    const int rows = WheelRows((flags & MK_CONTROL) != 0, g_optWheelLines, fullRows);
    // Read before scrolling, because it depends on topRow. ScrollKeepCaret gets it after each
    // scroll.
    const int screenRow = caretDisplay.row - topRow;
    if (!g_optWheelSmooth) {
        ScrollTo(topRow + rows * direction, leftColumn);
        ScrollKeepCaret(screenRow, false);
    } else {
        for (int i = 0; i < rows; ++i) {
            ScrollTo(topRow + direction, leftColumn);
            ScrollKeepCaret(screenRow, false);
            ::UpdateWindow(m_hWnd);
        }
    }
    // Scrolling puts other text under a resting pointer. TrackTo is called directly, because
    // OnMouseMove drops a point that has not changed.
    if (trackState) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        TrackTo(cursor);
    }
    return true;
}

bool TxEditorView::IsWheelOwnScrollBar(HWND window) const {
    return window == GetScrollBarCtrl(SB_VERT) || window == GetScrollBarCtrl(SB_HORZ);
}

void TxEditorView::OnContextMenu(HWND window, CPoint screenPoint) {
    if (trackState) return;
    DismissCompletePopup();
    RestoreMousePointer(false);
    POINT at = screenPoint;
    POINT client = at;
    // Windows sends -1, -1 when the menu is opened from the keyboard. It then opens at the caret,
    // limited to the window's frame in case the caret is scrolled out of view.
    if (at.x == -1 && at.y == -1) {
        GetPositionScreenPoint(caretPos, &at);
        CRect frame = GetWindowRect();
        at.x = std::clamp(at.x, frame.left, frame.right);
        at.y = std::clamp(at.y, frame.top, frame.bottom);
        client = at;
    }
    ScreenToClient(&client);
    menuColumn = XToColumn(client.x);
    // When this returns true, no menu of the view's own is loaded. menuColumn is already set by
    // then.
    if (PreContextMenu(at)) return;
    const unsigned region = HitTestRegion(client);
    // The margin and the ruler have menus of their own.
    UINT id = IDR_TEXT_CONTEXT_MENU;
    if (region == kHitMargin) id = IDR_MARGIN_CONTEXT_MENU;
    else if (region & kHitRulerRow) id = IDR_RULER_CONTEXT_MENU;
    HMENU menu = ::LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(id));
    if (!menu) return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        CustomizeContextMenu(popup, region);
        CWnd* owner = GetTopLevelFrame();
        HWND ownerWindow = owner ? owner->m_hWnd : m_hWnd;
        // TPM_RETURNCMD makes the call return the chosen command, or 0 if the menu was dismissed.
        // Sending it waits for the command to finish before the menu is destroyed.
        if (UINT chosen = Ui().trackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, ownerWindow)) {
            ::SendMessageA(ownerWindow, WM_COMMAND, chosen, 0);
        }
    }
    ::DestroyMenu(menu);
}
