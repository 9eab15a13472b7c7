// A dynamic splitter of up to 2 x 2 panes: split boxes and bars the user drags, shared scroll
// bars (one per row on the right, one per column at the bottom) whose scrolling reaches every
// pane of that row or column, and the active pane.
#pragma once

#include "framework/CreateContext.h"
#include "framework/Wnd.h"

class CView;

class CSplitterWnd : public CWnd {
public:
    static constexpr int kMaxPanes = 2;
    // Thickness of the bar between two panes and length of a split box along its scroll bar.
    static constexpr int kSplitterBarSize = 6;
    static constexpr int kSplitBoxSize = 7;

    CSplitterWnd() = default;

    // A dynamic splitter as child id of parent, starting with one pane made from the
    // context's view factory. style: WS_HSCROLL and WS_VSCROLL for the shared bars.
    bool Create(CWnd* parent, int maxRows, int maxColumns, CSize minimumPane, CCreateContext* context,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, UINT id = 0xE900);

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    CWnd* GetPane(int row, int column) const;
    // The row and column of a pane of this splitter; false for another window.
    bool IsChildPane(const CWnd* window, int* row, int* column) const;
    // The frame's active view when it is a pane here (its row and column too), else null.
    CView* GetActivePane(int* row = nullptr, int* column = nullptr) const;
    void SetActivePane(int row, int column);
    bool CanActivateNext() const { return m_rows * m_columns > 1; }
    void ActivateNext(bool previous);

    // Splits at the given height of the upper pane (width of the left one); false when it
    // cannot split further or there is no room.
    virtual bool SplitRow(int heightBefore);
    virtual bool SplitColumn(int widthBefore);
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int column);
    void RecalcLayout();

    // Current and minimum size of a row's panes (column: widths).
    void GetRowInfo(int row, int& current, int& minimum) const;
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);

    // WS_HSCROLL and WS_VSCROLL: which shared bars there are.
    DWORD GetScrollStyle() const { return m_scrollStyle; }
    void SetScrollStyle(DWORD style);
    // The shared bar of a direction (SB_HORZ: column index, SB_VERT: row index), null when none.
    HWND GetSharedScrollBar(int bar, int index) const;
    HWND GetScrollBarOfPane(const CWnd* pane, int bar) const;

    // Geometry for painting, hit testing and tests, in client coordinates.
    CRect GetPaneRect(int row, int column) const;
    CRect GetRowSplitBoxRect() const;
    CRect GetColumnSplitBoxRect() const;
    CRect GetRowBarRect() const;
    CRect GetColumnBarRect() const;

protected:
    virtual bool CreateView(int row, int column, CSize size);
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override { return true; }
    bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;

private:
    enum Hit { kNone, kRowSplitBox, kColumnSplitBox, kRowBar, kColumnBar, kBothBars };
    Hit HitTest(CPoint point) const;
    CRect PaneArea() const;
    int RowTop(int row) const;
    int ColumnLeft(int column) const;
    int RowHeight(int row) const;
    int ColumnWidth(int column) const;
    void DrawTracker();
    void EndTracking(bool apply);
    void RenumberPane(int fromRow, int fromColumn, int toRow, int toColumn);
    void CopyScrollBar(int bar, int from, int to);

    CCreateContext m_context;
    int m_maxRows = 1;
    int m_maxColumns = 1;
    int m_rows = 1;
    int m_columns = 1;
    CSize m_minimum = CSize(1, 1);
    int m_rowIdeal = 0;     // height of the upper row while there are two
    int m_columnIdeal = 0;  // width of the left column while there are two
    DWORD m_scrollStyle = 0;

    Hit m_tracking = kNone;
    CPoint m_trackPoint;
    bool m_trackerShown = false;
};
