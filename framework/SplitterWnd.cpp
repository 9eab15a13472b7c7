// The dynamic splitter.
#include "framework/SplitterWnd.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "resources/CommandIds.h"

namespace {

// Divides a window into one or two rows and columns of views, with shared scroll bars along the
// right and bottom edges. Panes and bars are found by child id, row and column being encoded as an
// offset (row 1, column 1 is offset 17), so ids and the row and column counts together describe
// the layout. A mouse drag runs from hit test through tracking to EndTracking, which splits, moves
// a bar or deletes a pane. Sizes are derived afresh from the client area and the ideal sizes, and
// RecalcLayout applies them to the child windows.
UINT PaneId(int row, int column) {
    return AFX_IDW_PANE_FIRST + row * 16 + column;
}

}  // namespace

bool CSplitterWnd::Create(CWnd* parent, int maxRows, int maxColumns, CSize minimumPane, CCreateContext* context,
                          DWORD style, UINT id) {
    if (!context || !context->m_pNewViewClass) return false;
    // The context is copied because later splits create views from it, long after the caller's
    // object may be gone.
    m_context = *context;
    // Limits are forced into 1 to kMaxPanes: 0 becomes 1 and 5 becomes 2.
    m_maxRows = maxRows < 1 ? 1 : (maxRows > kMaxPanes ? kMaxPanes : maxRows);
    m_maxColumns = maxColumns < 1 ? 1 : (maxColumns > kMaxPanes ? kMaxPanes : maxColumns);
    m_minimum = CSize(minimumPane.cx < 1 ? 1 : minimumPane.cx, minimumPane.cy < 1 ? 1 : minimumPane.cy);
    m_scrollStyle = style & (WS_HSCROLL | WS_VSCROLL);
    // The shared bars are child controls, not the window's own bars; no clipping of children,
    // so the tracker can be drawn across the panes.
    DWORD windowStyle = (style & ~(WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN)) | WS_CHILD;
    const char* windowClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(0, windowClass, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id)) return false;
    if (!CreateView(0, 0, CSize(0, 0))) return false;
    RecalcLayout();
    return true;
}

// All four bars are created hidden, whatever the scroll style, and RecalcLayout shows those in
// use. Their consecutive ids let a bar be found from its index and the index be recovered from a
// bar.
int CSplitterWnd::OnCreate(CREATESTRUCTA* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Two bars of each direction, shown as rows and columns need them.
    for (int i = 0; i < kMaxPanes; ++i) {
        CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_VSCROLL_FIRST + i)),
                        GetModuleHandleA(nullptr), nullptr);
        CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_HORZ, 0, 0, 0, 0, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_HSCROLL_FIRST + i)),
                        GetModuleHandleA(nullptr), nullptr);
    }
    return 0;
}

// The size argument is ignored: a pane starts empty and RecalcLayout places it. The row and column
// counts are left to the caller.
bool CSplitterWnd::CreateView(int row, int column, CSize) {
    CCreateContext context = m_context;
    // A new pane shows the document of the pane it was split from.
    if (CView* source = dynamic_cast<CView*>(GetPane(row == 0 ? 0 : row - 1, column == 0 ? 0 : column - 1))) {
        context.m_pCurrentDoc = source->GetDocument();
    }
    return CView::CreateFromContext(&context, this, PaneId(row, column), WS_VISIBLE, CRect(0, 0, 0, 0)) != nullptr;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    return FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(PaneId(row, column))));
}

// Only cells within the current row and column counts are searched, so a pane made during a split
// is not recognised until the count is raised. On false, row and column are left untouched.
bool CSplitterWnd::IsChildPane(const CWnd* window, int* row, int* column) const {
    if (!window || !window->m_hWnd || ::GetParent(window->m_hWnd) != m_hWnd) return false;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (GetPane(r, c) != window) continue;
            if (row) *row = r;
            if (column) *column = c;
            return true;
        }
    }
    return false;
}

CView* CSplitterWnd::GetActivePane(int* row, int* column) const {
    CFrameWnd* frame = GetParentFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return IsChildPane(view, row, column) ? view : nullptr;
}

// A cell without a view is ignored. Inside a frame the change goes through SetActiveView, because
// GetActivePane asks the frame which view is active.
void CSplitterWnd::SetActivePane(int row, int column) {
    CView* view = dynamic_cast<CView*>(GetPane(row, column));
    CFrameWnd* frame = GetParentFrame();
    if (!view) return;
    if (frame) {
        frame->SetActiveView(view);
    } else {
        view->SetFocus();
    }
}

void CSplitterWnd::ActivateNext(bool previous) {
    int row = 0, column = 0;
    if (!GetActivePane(&row, &column)) {
        SetActivePane(0, 0);
        return;
    }
    int count = m_rows * m_columns;
    int index = row * m_columns + column;
    // Panes are numbered row by row and the step wraps. In a 2 x 2 layout, next from (0,1) goes
    // from 1 to 2, which is (1,0); previous from (0,0) gives (0 + 3) % 4 = 3, which is (1,1).
    // Adding count - 1 keeps the operand from going negative.
    index = (index + (previous ? count - 1 : 1)) % count;
    SetActivePane(index / m_columns, index % m_columns);
}

// The room for shared bars is taken off according to the scroll style alone. A window smaller than
// its bars gives an empty area, never a negative one.
CRect CSplitterWnd::PaneArea() const {
    CRect area = GetClientRect();
    if (m_scrollStyle & WS_VSCROLL) area.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_scrollStyle & WS_HSCROLL) area.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (area.right < area.left) area.right = area.left;
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

// The ideal height is limited here but not overwritten, so a pane squeezed by a small window
// regains its height when the window grows. With an ideal of 120, a total of 200 gives 120 and 200
// - 120 - 6 = 74; a total of 100 gives 94 and 0.
int CSplitterWnd::RowHeight(int row) const {
    int total = PaneArea().Height();
    if (m_rows == 1) return total;
    int upper = m_rowIdeal;
    if (upper > total - kSplitterBarSize) upper = total - kSplitterBarSize;
    if (upper < 0) upper = 0;
    if (row == 0) return upper;
    int lower = total - upper - kSplitterBarSize;
    return lower < 0 ? 0 : lower;
}

// Works as RowHeight does, across the width: the left column gets its ideal as far as it fits, the
// right one what remains after the bar.
int CSplitterWnd::ColumnWidth(int column) const {
    int total = PaneArea().Width();
    if (m_columns == 1) return total;
    int left = m_columnIdeal;
    if (left > total - kSplitterBarSize) left = total - kSplitterBarSize;
    if (left < 0) left = 0;
    if (column == 0) return left;
    int right = total - left - kSplitterBarSize;
    return right < 0 ? 0 : right;
}

int CSplitterWnd::RowTop(int row) const {
    return row == 0 ? 0 : RowHeight(0) + kSplitterBarSize;
}

int CSplitterWnd::ColumnLeft(int column) const {
    return column == 0 ? 0 : ColumnWidth(0) + kSplitterBarSize;
}

CRect CSplitterWnd::GetPaneRect(int row, int column) const {
    return CRect(ColumnLeft(column), RowTop(row), ColumnLeft(column) + ColumnWidth(column),
                 RowTop(row) + RowHeight(row));
}

// The box sits at the top of the vertical scroll bar's strip, so it exists only while that strip
// does and another row is allowed. An empty rectangle means no box, which painting, hit testing
// and layout all rely on.
CRect CSplitterWnd::GetRowSplitBoxRect() const {
    if (m_rows >= m_maxRows || !(m_scrollStyle & WS_VSCROLL)) return CRect();
    CRect area = PaneArea();
    return CRect(area.right, 0, GetClientRect().right, kSplitBoxSize);
}

CRect CSplitterWnd::GetColumnSplitBoxRect() const {
    if (m_columns >= m_maxColumns || !(m_scrollStyle & WS_HSCROLL)) return CRect();
    CRect area = PaneArea();
    return CRect(0, area.bottom, kSplitBoxSize, GetClientRect().bottom);
}

// The bar runs through the scroll bar strip to the client edge. With two columns as well, it
// crosses the column bar, and HitTest reports the shared square as both.
CRect CSplitterWnd::GetRowBarRect() const {
    if (m_rows < 2) return CRect();
    return CRect(0, RowHeight(0), GetClientRect().right, RowHeight(0) + kSplitterBarSize);
}

CRect CSplitterWnd::GetColumnBarRect() const {
    if (m_columns < 2) return CRect();
    return CRect(ColumnWidth(0), 0, ColumnWidth(0) + kSplitterBarSize, GetClientRect().bottom);
}

// Brings child windows into line with the counts, ideal sizes and scroll style. Code that changes
// any of these needs a call here before the change shows on screen.
void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd) return;
    CRect area = PaneArea();
    CRect client = GetClientRect();
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (CWnd* pane = GetPane(r, c)) pane->MoveWindow(GetPaneRect(r, c));
        }
    }
    for (int i = 0; i < kMaxPanes; ++i) {
        HWND vertical = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + i);
        HWND horizontal = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + i);
        bool showVertical = (m_scrollStyle & WS_VSCROLL) && i < m_rows;
        bool showHorizontal = (m_scrollStyle & WS_HSCROLL) && i < m_columns;
        if (showVertical) {
            int top = RowTop(i), height = RowHeight(i);
            // The first bar gives up its upper end to the split box: in a row 100 high it starts
            // at 7 and is 93 high.
            if (i == 0 && !GetRowSplitBoxRect().IsRectEmpty()) {
                top += kSplitBoxSize;
                height -= kSplitBoxSize;
            }
            ::MoveWindow(vertical, area.right, top, client.right - area.right, height > 0 ? height : 0, TRUE);
        }
        if (showHorizontal) {
            int left = ColumnLeft(i), width = ColumnWidth(i);
            if (i == 0 && !GetColumnSplitBoxRect().IsRectEmpty()) {
                left += kSplitBoxSize;
                width -= kSplitBoxSize;
            }
            ::MoveWindow(horizontal, left, area.bottom, width > 0 ? width : 0, client.bottom - area.bottom, TRUE);
        }
        ::ShowWindow(vertical, showVertical ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(horizontal, showHorizontal ? SW_SHOWNA : SW_HIDE);
    }
    // The bars, boxes and corner are painted by this window itself, so they have to be redrawn at
    // their new places.
    Invalidate();
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    CRect area = PaneArea();
    CRect client = GetClientRect();
    // The corner between the two kinds of bar, then the bars and boxes.
    if ((m_scrollStyle & WS_VSCROLL) && (m_scrollStyle & WS_HSCROLL)) {
        dc.FillRect(CRect(area.right, area.bottom, client.right, client.bottom), face);
    }
    for (CRect bar : {GetRowBarRect(), GetColumnBarRect()}) {
        if (bar.IsRectEmpty()) continue;
        dc.FillRect(bar, face);
        dc.DrawEdge(&bar, EDGE_RAISED, BF_RECT);
    }
    for (CRect box : {GetRowSplitBoxRect(), GetColumnSplitBoxRect()}) {
        if (box.IsRectEmpty()) continue;
        dc.FillRect(box, face);
        dc.DrawEdge(&box, EDGE_RAISED, BF_RECT);
    }
}

CSplitterWnd::Hit CSplitterWnd::HitTest(CPoint point) const {
    if (GetRowSplitBoxRect().PtInRect(point)) return kRowSplitBox;
    if (GetColumnSplitBoxRect().PtInRect(point)) return kColumnSplitBox;
    bool onRowBar = GetRowBarRect().PtInRect(point);
    bool onColumnBar = GetColumnBarRect().PtInRect(point);
    // The crossing has to be tested before the single bars, or the row bar would claim it and
    // dragging both at once would be impossible.
    if (onRowBar && onColumnBar) return kBothBars;
    if (onRowBar) return kRowBar;
    if (onColumnBar) return kColumnBar;
    return kNone;
}

bool CSplitterWnd::OnSetCursor(HWND window, UINT hitTest, UINT message) {
    // A child window can pass this message up to its parent; checking the handle leaves the cursor
    // over panes and scroll bars to normal handling.
    if (window == m_hWnd && hitTest == HTCLIENT) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        Hit hit = m_tracking != kNone ? m_tracking : HitTest(point);
        LPCSTR shape = nullptr;
        switch (hit) {
        case kRowSplitBox:
        case kRowBar: shape = IDC_SIZENS; break;
        case kColumnSplitBox:
        case kColumnBar: shape = IDC_SIZEWE; break;
        case kBothBars: shape = IDC_SIZEALL; break;
        case kNone: break;
        }
        if (shape) {
            SetCursor(LoadCursor(nullptr, shape));
            // Returning true ends the handling, so the base class does not replace the shape just
            // set.
            return true;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT flags, CPoint point) {
    Hit hit = HitTest(point);
    if (hit == kNone) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    // DrawTracker reads both the kind of drag and the point, so they are set before the first
    // drawing.
    m_tracking = hit;
    m_trackPoint = point;
    SetCapture(m_hWnd);
    DrawTracker();
}

void CSplitterWnd::OnMouseMove(UINT flags, CPoint point) {
    if (m_tracking == kNone) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    // Drawing inverts pixels, so a second drawing at the old point restores them. The point may
    // change only between the two calls.
    DrawTracker();
    m_trackPoint = point;
    DrawTracker();
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (m_tracking == kNone) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    m_trackPoint = point;
    EndTracking(true);
}

// Capture lost to another window cancels the drag and leaves the layout as it was.
void CSplitterWnd::OnCaptureChanged(HWND newCapture) {
    if (m_tracking != kNone && newCapture != m_hWnd) EndTracking(false);
    CWnd::OnCaptureChanged(newCapture);
}

void CSplitterWnd::DrawTracker() {
    CClientDC dc(this);
    CRect client = GetClientRect();
    bool rows = m_tracking == kRowSplitBox || m_tracking == kRowBar || m_tracking == kBothBars;
    bool columns = m_tracking == kColumnSplitBox || m_tracking == kColumnBar || m_tracking == kBothBars;
    // The band is centred on the pointer: at y = 100 it covers 97 to 102, the same offset
    // EndTracking uses for the bar's final place.
    if (rows) dc.PatBlt(0, m_trackPoint.y - kSplitterBarSize / 2, client.right, kSplitterBarSize, DSTINVERT);
    if (columns) dc.PatBlt(m_trackPoint.x - kSplitterBarSize / 2, 0, kSplitterBarSize, client.bottom, DSTINVERT);
    m_trackerShown = !m_trackerShown;
}

// Ends the drag state first and then, if apply is set, turns the last point into a split, a move
// or a deletion. The hit is saved in a local because the member is reset before it is used.
void CSplitterWnd::EndTracking(bool apply) {
    Hit tracked = m_tracking;
    // DrawTracker chooses its bands from m_tracking, so it must run before that is reset.
    if (m_trackerShown) DrawTracker();
    m_trackerShown = false;
    // ReleaseCapture sends WM_CAPTURECHANGED at once; with m_tracking already cleared,
    // OnCaptureChanged does not enter this method again.
    m_tracking = kNone;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    if (!apply) return;

    CRect area = PaneArea();
    // Being the bar's top edge, y is also the height the upper pane would get.
    int y = m_trackPoint.y - kSplitterBarSize / 2;
    int x = m_trackPoint.x - kSplitterBarSize / 2;
    bool rows = tracked == kRowSplitBox || tracked == kRowBar || tracked == kBothBars;
    bool columns = tracked == kColumnSplitBox || tracked == kColumnBar || tracked == kBothBars;
    // A bar dragged so far that a pane is left smaller than the minimum removes that pane.
    if (rows) {
        if (m_rows == 1) {
            // With a minimum of 20 and an area 200 high, y from 20 to 174 splits, since 174 + 6 +
            // 20 = 200. Outside that range a single row stays whole, while with two rows y = 19
            // removes the upper and y = 175 the lower.
            if (y >= m_minimum.cy && y + kSplitterBarSize + m_minimum.cy <= area.Height()) SplitRow(y);
        } else if (y < m_minimum.cy) {
            DeleteRow(0);
        } else if (y + kSplitterBarSize + m_minimum.cy > area.Height()) {
            DeleteRow(1);
        } else {
            m_rowIdeal = y;
        }
    }
    if (columns) {
        if (m_columns == 1) {
            if (x >= m_minimum.cx && x + kSplitterBarSize + m_minimum.cx <= area.Width()) SplitColumn(x);
        } else if (x < m_minimum.cx) {
            DeleteColumn(0);
        } else if (x + kSplitterBarSize + m_minimum.cx > area.Width()) {
            DeleteColumn(1);
        } else {
            m_columnIdeal = x;
        }
    }
    // Moving a bar only stores an ideal size, so the layout is applied here.
    RecalcLayout();
}

// The limits are checked here as well as in EndTracking, since the method can be called directly.
// A failure leaves the number of rows unchanged.
bool CSplitterWnd::SplitRow(int heightBefore) {
    if (m_rows >= m_maxRows) return false;
    int total = PaneArea().Height();
    if (heightBefore < m_minimum.cy || heightBefore + kSplitterBarSize + m_minimum.cy > total) return false;
    m_rowIdeal = heightBefore;
    for (int c = 0; c < m_columns; ++c) {
        if (!CreateView(1, c, CSize(0, 0))) {
            // If a later column fails, the panes already made for the new row are destroyed, so no
            // half row stays behind.
            for (int made = 0; made < c; ++made) {
                if (CWnd* pane = GetPane(1, made)) pane->DestroyWindow();
            }
            return false;
        }
    }
    // The count goes up only once the whole row exists; from here on the geometry and pane
    // searches include it.
    m_rows = 2;
    // The new row's bar starts with the range, page and position of the upper one.
    CopyScrollBar(SB_VERT, 0, 1);
    RecalcLayout();
    // Views get their initial update after the layout, when their windows already have their real
    // size.
    for (int c = 0; c < m_columns; ++c) {
        if (CView* view = dynamic_cast<CView*>(GetPane(1, c))) view->OnInitialUpdate();
    }
    return true;
}

// Mirrors SplitRow: one new pane per existing row, all undone if one fails, and the count raised
// before layout and initial updates.
bool CSplitterWnd::SplitColumn(int widthBefore) {
    if (m_columns >= m_maxColumns) return false;
    int total = PaneArea().Width();
    if (widthBefore < m_minimum.cx || widthBefore + kSplitterBarSize + m_minimum.cx > total) return false;
    m_columnIdeal = widthBefore;
    for (int r = 0; r < m_rows; ++r) {
        if (!CreateView(r, 1, CSize(0, 0))) {
            for (int made = 0; made < r; ++made) {
                if (CWnd* pane = GetPane(made, 1)) pane->DestroyWindow();
            }
            return false;
        }
    }
    m_columns = 2;
    CopyScrollBar(SB_HORZ, 0, 1);
    RecalcLayout();
    for (int r = 0; r < m_rows; ++r) {
        if (CView* view = dynamic_cast<CView*>(GetPane(r, 1))) view->OnInitialUpdate();
    }
    return true;
}

void CSplitterWnd::DeleteRow(int row) {
    if (m_rows < 2 || row < 0 || row > 1) return;
    int activeRow = 0, activeColumn = 0;
    // Whether the active pane goes must be found out before the destruction, while it can still be
    // looked up.
    bool activeGoes = GetActivePane(&activeRow, &activeColumn) && activeRow == row;
    for (int c = 0; c < m_columns; ++c) {
        if (CWnd* pane = GetPane(row, c)) pane->DestroyWindow();
    }
    if (row == 0) {
        // The lower panes take over the ids of the destroyed upper ones, because a single row is
        // looked up as row 0. Destroying first keeps two children from sharing an id.
        for (int c = 0; c < m_columns; ++c) RenumberPane(1, c, 0, c);
        // The surviving panes will use bar 0 from now on, so it takes over the scroll state of bar
        // 1, which the layout then hides.
        CopyScrollBar(SB_VERT, 1, 0);
    }
    m_rows = 1;
    RecalcLayout();
    // After renumbering, row 0 is the surviving row whichever one was deleted, so activation moves
    // to the pane left in the same column.
    if (activeGoes) SetActivePane(0, activeColumn);
}

// Follows the same order as DeleteRow: note the active pane, destroy, renumber the right column as
// column 0 if the left one went, then lay out and activate.
void CSplitterWnd::DeleteColumn(int column) {
    if (m_columns < 2 || column < 0 || column > 1) return;
    int activeRow = 0, activeColumn = 0;
    bool activeGoes = GetActivePane(&activeRow, &activeColumn) && activeColumn == column;
    for (int r = 0; r < m_rows; ++r) {
        if (CWnd* pane = GetPane(r, column)) pane->DestroyWindow();
    }
    if (column == 0) {
        for (int r = 0; r < m_rows; ++r) RenumberPane(r, 1, r, 0);
        CopyScrollBar(SB_HORZ, 1, 0);
    }
    m_columns = 1;
    RecalcLayout();
    if (activeGoes) SetActivePane(activeRow, 0);
}

void CSplitterWnd::RenumberPane(int fromRow, int fromColumn, int toRow, int toColumn) {
    if (CWnd* pane = GetPane(fromRow, fromColumn)) {
        ::SetWindowLongPtrA(pane->m_hWnd, GWLP_ID, static_cast<LONG_PTR>(PaneId(toRow, toColumn)));
    }
}

// Does nothing when the scroll style has no bar of that direction, as the lookups then give null.
void CSplitterWnd::CopyScrollBar(int bar, int from, int to) {
    HWND source = GetSharedScrollBar(bar, from);
    HWND target = GetSharedScrollBar(bar, to);
    if (!source || !target) return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (::GetScrollInfo(source, SB_CTL, &info)) ::SetScrollInfo(target, SB_CTL, &info, TRUE);
}

// A row not present has a current height of 0, but the minimum is still reported, as one value
// serves both rows.
void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    current = row < m_rows ? RowHeight(row) : 0;
    minimum = m_minimum.cy;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
    current = column < m_columns ? ColumnWidth(column) : 0;
    minimum = m_minimum.cx;
}

// Only the upper row has an ideal height, the lower one taking the rest; the minimum applies to
// both whichever row is named. The change shows after RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    if (row == 0) m_rowIdeal = ideal;
    m_minimum.cy = minimum < 1 ? 1 : minimum;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
    if (column == 0) m_columnIdeal = ideal;
    m_minimum.cx = minimum < 1 ? 1 : minimum;
}

// Only the flags change here; bars and panes keep their state until RecalcLayout runs.
void CSplitterWnd::SetScrollStyle(DWORD style) {
    m_scrollStyle = style & (WS_HSCROLL | WS_VSCROLL);
}

// The index is checked against kMaxPanes, not the current count, so a bar that is hidden at the
// moment can be returned too.
HWND CSplitterWnd::GetSharedScrollBar(int bar, int index) const {
    if (index < 0 || index >= kMaxPanes) return nullptr;
    if (bar == SB_VERT && (m_scrollStyle & WS_VSCROLL)) return ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + index);
    if (bar == SB_HORZ && (m_scrollStyle & WS_HSCROLL)) return ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + index);
    return nullptr;
}

HWND CSplitterWnd::GetScrollBarOfPane(const CWnd* pane, int bar) const {
    int row = 0, column = 0;
    if (!IsChildPane(pane, &row, &column)) return nullptr;
    // Panes of a row share a vertical bar and panes of a column a horizontal one: pane (1,0) has
    // vertical bar 1 and horizontal bar 0.
    return GetSharedScrollBar(bar, bar == SB_VERT ? row : column);
}

void CSplitterWnd::OnHScroll(UINT code, UINT pos, HWND scrollBar) {
    // A bar's column is its id's offset from the first horizontal bar.
    int column = scrollBar ? ::GetDlgCtrlID(scrollBar) - AFX_IDW_HSCROLL_FIRST : -1;
    if (column < 0 || column >= m_columns) return;
    for (int r = 0; r < m_rows; ++r) {
        if (CWnd* pane = GetPane(r, column)) {
            // The position is packed into 16 bits, as in the system's own message; the bar's
            // handle goes along, so a pane can ask it for the full value.
            pane->SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(scrollBar));
        }
    }
}

// The bar with offset 1 from the first vertical id scrolls row 1, that is (1,0) and, if present,
// (1,1). A message without a bar handle, or from a bar outside the current rows, is dropped.
void CSplitterWnd::OnVScroll(UINT code, UINT pos, HWND scrollBar) {
    int row = scrollBar ? ::GetDlgCtrlID(scrollBar) - AFX_IDW_VSCROLL_FIRST : -1;
    if (row < 0 || row >= m_rows) return;
    for (int c = 0; c < m_columns; ++c) {
        if (CWnd* pane = GetPane(row, c)) {
            pane->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(scrollBar));
        }
    }
}
