// The editor view's scroll bars and the scrolling of its window.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "app/settings/OptionVariables.h"
#include "document/EditorDoc.h"
#include "view/ScrollScale.h"

namespace {
void SetBar(TxEditorView& view, int bar, const TxScrollBarValues& values) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = values.max;
    info.nPage = static_cast<UINT>(std::max(values.page, 0));
    info.nPos = values.pos;
    if (HWND shared = view.GetScrollBarCtrl(bar)) {
        ::SetScrollInfo(shared, SB_CTL, &info, FALSE);
        ::InvalidateRect(shared, nullptr, TRUE);
    } else if (view.GetStyle() & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) {
        info.fMask |= SIF_DISABLENOSCROLL;
        ::SetScrollInfo(view.m_hWnd, bar, &info, TRUE);
    }
}
}  // namespace

void TxEditorView::UpdateScrollBars() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !m_hWnd) return;
    vScrollMax = doc->RowCount() + fullRows - 2;
    SetBar(*this, SB_VERT, ScaleScrollBar(vScrollMax, fullRows, topRow));
    // Unwrapped lines may be far wider than a bar's range: the horizontal bar scales too.
    SetBar(*this, SB_HORZ, ScaleScrollBar(maxColumns - 1, visibleColumns, leftColumn));
}

void TxEditorView::ScrollTo(int row, int column) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    row = std::clamp(row, 0, std::max(doc->RowCount() - 1, 0));
    column = std::clamp(column, 0, std::max(maxColumns - visibleColumns, 0));
    const int dy = (topRow - row) * lineHeight;
    const int dx = (leftColumn - column) * charWidth;
    if (dx == 0 && dy == 0) return;
    topRow = row;
    leftColumn = column;
    if (dx != 0 && dy != 0) {
        Invalidate(false);
    } else if (dy != 0) {
        RECT rows = {0, rulerHeight, clientWidth, clientHeight};
        if (std::abs(dy) >= clientHeight - rulerHeight) InvalidateRect(m_hWnd, &rows, FALSE);
        else ScrollWindowEx(m_hWnd, 0, dy, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
    } else {
        RECT columns = {marginWidth, 0, clientWidth, clientHeight};
        if (std::abs(dx) >= clientWidth - marginWidth) InvalidateRect(m_hWnd, &columns, FALSE);
        else ScrollWindowEx(m_hWnd, dx, 0, &columns, &columns, nullptr, nullptr, SW_INVALIDATE);
    }
    UpdateScrollBars();
    RefreshCaret(false);
}

void TxEditorView::OnVScroll(UINT code, UINT, HWND) {
    if (!font) return;
    int row = topRow;
    const int page = std::max(fullRows - 1, 1);
    switch (code) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= page; break;
    case SB_PAGEDOWN: row += page; break;
    case SB_TOP: row = 0; break;
    case SB_BOTTOM: row = vScrollMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        if (GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS)) row = ThumbToPosition(info.nTrackPos, vScrollMax);
        break;
    }
    default: return;
    }
    ScrollTo(row, leftColumn);
}

void TxEditorView::OnHScroll(UINT code, UINT, HWND) {
    if (!font) return;
    int column = leftColumn;
    const int page = std::max(visibleColumns - 1, 1);
    switch (code) {
    case SB_LINELEFT: --column; break;
    case SB_LINERIGHT: ++column; break;
    case SB_PAGELEFT: column -= page; break;
    case SB_PAGERIGHT: column += page; break;
    case SB_LEFT: column = 0; break;
    case SB_RIGHT: column = maxColumns; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        if (GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS)) column = ThumbToPosition(info.nTrackPos, maxColumns - 1);
        break;
    }
    default: return;
    }
    ScrollTo(topRow, column);
}

bool TxEditorView::OnMouseWheel(UINT flags, short delta, CPoint) {
    if (PopupTakesWheel(flags, delta)) return true;
    if (!font) return false;
    wheelRemainder += delta;
    const int notches = wheelRemainder / WHEEL_DELTA;
    wheelRemainder -= notches * WHEEL_DELTA;
    if (notches != 0) ScrollTo(topRow - notches * std::max(g_optWheelLines, 1), leftColumn);
    return true;
}
