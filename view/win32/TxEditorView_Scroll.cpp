// The editor view's scroll bars, the scrolling of its window and of the splitter panes that
// share its bars.
#include "view/win32/TxEditorView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "document/EditorDoc.h"
#include "framework/SplitterWnd.h"
#include "settings/OptionVariables.h"
#include "view/PaneSync.h"
#include "view/ScrollRequest.h"
#include "view/ScrollScale.h"

namespace {
bool KeyIsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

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

void TxEditorView::ScrollTo(int row, int column, bool syncPanes) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    row = std::clamp(row, 0, std::max(doc->RowCount() - 1, 0));
    column = std::clamp(column, 0, std::max(maxColumns - visibleColumns, 0));
    // A jump over many rows is more pixels than an int holds; only a short one is scrolled.
    const std::int64_t dy = std::int64_t{topRow - row} * lineHeight;
    const std::int64_t dx = std::int64_t{leftColumn - column} * charWidth;
    if (dx == 0 && dy == 0) return;
    topRow = row;
    leftColumn = column;
    if (dx != 0 && dy != 0) {
        Invalidate(false);
    } else if (dy != 0) {
        RECT rows = {0, rulerHeight, clientWidth, clientHeight};
        if (std::abs(dy) >= clientHeight - rulerHeight) InvalidateRect(m_hWnd, &rows, FALSE);
        else ScrollWindowEx(m_hWnd, 0, static_cast<int>(dy), &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
    } else {
        RECT columns = {marginWidth, 0, clientWidth, clientHeight};
        if (std::abs(dx) >= clientWidth - marginWidth) InvalidateRect(m_hWnd, &columns, FALSE);
        else ScrollWindowEx(m_hWnd, static_cast<int>(dx), 0, &columns, &columns, nullptr, nullptr, SW_INVALIDATE);
    }
    UpdateScrollBars();
    RefreshCaret(false);
    if (syncPanes) LevelSharingPanes(dy != 0, dx != 0);
}

void TxEditorView::LevelSharingPanes(bool rowsMoved, bool columnsMoved) {
    CSplitterWnd* splitter = GetParentSplitter();
    TxPaneCell cell;
    if (!splitter || !splitter->IsChildPane(this, &cell.row, &cell.column)) return;
    for (const TxPaneFollower& follower :
         PanesFollowingScroll(splitter->GetRowCount(), splitter->GetColumnCount(), cell, rowsMoved, columnsMoved)) {
        auto* pane = dynamic_cast<TxEditorView*>(splitter->GetPane(follower.pane.row, follower.pane.column));
        // A pane before its first update has no rows to keep level yet.
        if (!pane || !pane->font) continue;
        pane->ScrollTo(follower.takesTopRow ? topRow : pane->topRow,
                       follower.takesLeftColumn ? leftColumn : pane->leftColumn, false);
    }
}

// A request from the splitter's shared bar reaches every pane on it, each scrolling itself;
// one sent to the pane alone keeps the panes that share its bars level.
bool TxEditorView::ScrollBarSyncsPanes(int bar, HWND scrollBar) const {
    const HWND shared = GetScrollBarCtrl(bar);
    return !shared || scrollBar != shared;
}

// The splitter hands a shared bar's request to every pane on it, so each pane scrolls itself here.
void TxEditorView::OnVScroll(UINT code, UINT, HWND scrollBar) {
    DismissCompletePopup();
    TxEditorDoc* doc = GetEditorDoc();
    if (!font || !doc) return;
    if (code == SB_ENDSCROLL) {
        ClearStatusMessage();
        return;
    }
    const int screenRow = caretDisplay.row - topRow;
    int thumb = 0;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        SCROLLINFO info{};
        if (GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS)) thumb = ThumbToPosition(info.nTrackPos, vScrollMax);
    }
    const int row = VerticalScrollTarget(static_cast<int>(code), topRow, fullRows, doc->RowCount(), thumb,
                                         KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
    if (row == kScrollKeep) return;
    ScrollTo(row, leftColumn, ScrollBarSyncsPanes(SB_VERT, scrollBar));
    ScrollKeepCaret(screenRow, false);
    ::UpdateWindow(m_hWnd);
    ShowStatusMessage(ScrolledRowsText(topRow, fullRows).c_str());
}

void TxEditorView::OnHScroll(UINT code, UINT, HWND scrollBar) {
    DismissCompletePopup();
    if (!font || !GetEditorDoc()) return;
    if (code == SB_ENDSCROLL) {
        ClearStatusMessage();
        return;
    }
    int thumb = 0;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        SCROLLINFO info{};
        if (GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS)) thumb = ThumbToPosition(info.nTrackPos, maxColumns - 1);
    }
    const int column = HorizontalScrollTarget(static_cast<int>(code), leftColumn, visibleColumns, maxColumns, thumb,
                                              KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
    if (column == kScrollKeep) return;
    ScrollTo(topRow, column, ScrollBarSyncsPanes(SB_HORZ, scrollBar));
    if (g_optLineCursor == 2) InvalidateCaretRow();  // the box's ends move with the text
    if (g_optKeepCaretInWindow && !HasSelection()) KeepCaretInView(true);
    ::UpdateWindow(m_hWnd);
    RefreshCaret(false);
    ShowStatusMessage(ScrolledColumnsText(leftColumn, visibleColumns).c_str());
}
