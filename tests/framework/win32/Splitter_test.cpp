// The dynamic splitter: pane geometry, splitting and joining by command and by dragging,
// shared scroll bars reaching every pane of their row or column, and the active pane.
#include "tests/framework/win32/SampleAppFixture.h"

namespace {

// Drives the splitter of a running sample frame, either through its split and delete methods or by
// sending it the mouse and scroll messages Windows would send, and then checks pane rectangles,
// counts, scroll positions and the active view. Positions are compared in the splitter's client
// coordinates, so the screen rectangle of a pane or bar is first mapped into its parent. The
// fixture builds a new application for each test, so a test starts with one pane and makes the
// splits it needs itself.
CRect RectInParent(HWND window) {
    CRect rect;
    GetWindowRect(window, &rect);
    // A RECT is laid out as two POINTs, so a count of 2 converts both corners in one call; the
    // null source window stands for screen coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LPARAM PointParam(CPoint point) {
    return MAKELPARAM(point.x, point.y);
}

class SplitterPanes : public SampleAppTest {};

TEST_F(SplitterPanes, OnePaneFillsAllButTheSharedBars) {
    CRect client = Splitter().GetClientRect();
    CRect pane = RectInParent(Pane(0, 0)->m_hWnd);
    EXPECT_EQ(pane, CRect(0, 0, client.right - GetSystemMetrics(SM_CXVSCROLL),
                          client.bottom - GetSystemMetrics(SM_CYHSCROLL)));
    // The split boxes sit at the ends of the two bars.
    EXPECT_EQ(Splitter().GetRowSplitBoxRect(), CRect(pane.right, 0, client.right, CSplitterWnd::kSplitBoxSize));
    EXPECT_EQ(Splitter().GetColumnSplitBoxRect(), CRect(0, pane.bottom, CSplitterWnd::kSplitBoxSize, client.bottom));
    HWND vertical = Splitter().GetSharedScrollBar(SB_VERT, 0);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(RectInParent(vertical), CRect(pane.right, CSplitterWnd::kSplitBoxSize, client.right, pane.bottom));
}

// The split values are the height of the top row and the width of the left column, in pixels.
struct SplitCase {
    const char* name;
    int rowSplit;     // 0: none
    int columnSplit;  // 0: none
};

const SplitCase kSplitCases[] = {
    {"Rows", 120, 0},
    {"Columns", 0, 250},
    {"Both", 100, 300},
    {"SmallTop", 1, 0},
};

class SplitGeometry : public SampleAppTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitGeometry, PanesTileTheAreaWithBarsBetweenThem) {
    const SplitCase& c = GetParam();
    // Zero has to be skipped, not passed on: SplitRow(0) returns false and the assertion would
    // fail.
    if (c.rowSplit) {
        ASSERT_TRUE(Splitter().SplitRow(c.rowSplit));
    }
    if (c.columnSplit) {
        ASSERT_TRUE(Splitter().SplitColumn(c.columnSplit));
    }
    CRect client = Splitter().GetClientRect();
    int areaRight = client.right - GetSystemMetrics(SM_CXVSCROLL);
    int areaBottom = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
    int bar = CSplitterWnd::kSplitterBarSize;
    int rows = c.rowSplit ? 2 : 1, columns = c.columnSplit ? 2 : 1;
    ASSERT_EQ(Splitter().GetRowCount(), rows);
    ASSERT_EQ(Splitter().GetColumnCount(), columns);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < columns; ++col) {
            // The second row or column starts one bar thickness after the split. For "Both" (100,
            // 300), pane 0,0 is (0, 0, 300, 100) and pane 1,1 starts at (300 + bar, 100 + bar) and
            // runs to the area's far corner.
            CRect expected(col == 0 ? 0 : c.columnSplit + bar, r == 0 ? 0 : c.rowSplit + bar,
                           columns == 2 && col == 0 ? c.columnSplit : areaRight,
                           rows == 2 && r == 0 ? c.rowSplit : areaBottom);
            EXPECT_EQ(RectInParent(Pane(r, col)->m_hWnd), expected) << r << "," << col;
        }
        // Each row's shared bar stands beside it.
        HWND vertical = Splitter().GetSharedScrollBar(SB_VERT, r);
        CRect pane = RectInParent(Pane(r, 0)->m_hWnd);
        CRect barRect = RectInParent(vertical);
        // The style bit is read because the fixture keeps the frame hidden: IsWindowVisible also
        // looks at the parents and would be false here.
        EXPECT_TRUE(GetWindowLongPtrA(vertical, GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(barRect.bottom, pane.bottom);
        EXPECT_EQ(barRect.left, areaRight);
    }
    // No split box once the maximum is reached.
    EXPECT_EQ(Splitter().GetRowSplitBoxRect().IsRectEmpty(), rows == 2);
    // Comparing with the condition checks both directions: the box must be empty after a split and
    // must not be empty before one.
    EXPECT_EQ(Splitter().GetColumnSplitBoxRect().IsRectEmpty(), columns == 2);
}

INSTANTIATE_TEST_SUITE_P(Sample, SplitGeometry, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(SplitterPanes, NoSplitWithoutRoomOrBeyondTwo) {
    EXPECT_FALSE(Splitter().SplitRow(0));
    // Far below the bottom of the 480-pixel-high frame.
    EXPECT_FALSE(Splitter().SplitRow(10000));
    ASSERT_TRUE(Splitter().SplitRow(100));
    // Position 50 lies inside the upper row, so it is the limit of two rows that refuses it.
    EXPECT_FALSE(Splitter().SplitRow(50));
    EXPECT_EQ(Splitter().GetRowCount(), 2);
}

TEST_F(SplitterPanes, DraggingTheSplitBoxSplitsWhereTheMouseIsReleased) {
    CRect box = Splitter().GetRowSplitBoxRect();
    Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(box.CenterPoint()));
    Splitter().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(CPoint(box.left + 2, 90)));
    Splitter().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(CPoint(box.left + 2, 153)));
    // The split belongs at the release point, 153, not at 90 where the drag passed earlier.
    Splitter().SendMessage(WM_LBUTTONUP, 0, PointParam(CPoint(box.left + 2, 153)));
    ASSERT_EQ(Splitter().GetRowCount(), 2);
    int current = 0, minimum = 0;
    Splitter().GetRowInfo(0, current, minimum);
    // The bar is centred on the mouse, so the upper row ends half a bar thickness above the
    // release point.
    EXPECT_EQ(current, 153 - CSplitterWnd::kSplitterBarSize / 2);
    // A capture still held after the release would keep sending mouse input to the splitter.
    EXPECT_NE(GetCapture(), Splitter().m_hWnd);
}

TEST_F(SplitterPanes, DraggingTheBarMovesItAndDraggingItToTheEdgeJoinsThePanes) {
    ASSERT_TRUE(Splitter().SplitColumn(200));
    CPoint onBar = Splitter().GetColumnBarRect().CenterPoint();
    Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(onBar));
    // No move message comes in between, so the release position alone has to place the bar.
    Splitter().SendMessage(WM_LBUTTONUP, 0, PointParam(CPoint(313, onBar.y)));
    int current = 0, minimum = 0;
    Splitter().GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 313 - CSplitterWnd::kSplitterBarSize / 2);
    ASSERT_EQ(Splitter().GetColumnCount(), 2);

    // Kept before the join, because the surviving pane changes its index from 0,1 to 0,0.
    SampleView* right = Pane(0, 1);
    // The first drag moved the bar, so its rectangle must be read again.
    onBar = Splitter().GetColumnBarRect().CenterPoint();
    Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(onBar));
    Splitter().SendMessage(WM_LBUTTONUP, 0, PointParam(CPoint(0, onBar.y)));
    EXPECT_EQ(Splitter().GetColumnCount(), 1);
    // The right pane survived and took the left one's place.
    EXPECT_EQ(Pane(0, 0), right);
    EXPECT_EQ(Document()->GetViews().size(), 1u);
}

TEST_F(SplitterPanes, DeletingTheActiveRowActivatesTheRemainingPane) {
    ASSERT_TRUE(Splitter().SplitRow(100));
    SampleView* lower = Pane(1, 0);
    // The pane about to go is made active, so deleting its row has to hand both the active view
    // and the focus to the lower pane.
    Splitter().SetActivePane(0, 0);
    Splitter().DeleteRow(0);
    EXPECT_EQ(Splitter().GetRowCount(), 1);
    EXPECT_EQ(Pane(0, 0), lower);
    EXPECT_EQ(Frame()->GetActiveView(), lower);
    EXPECT_EQ(GetFocus(), lower->m_hWnd);
}

TEST_F(SplitterPanes, ASharedBarScrollsEveryPaneOfItsRowOnly) {
    SplitFour();
    HWND rowBar = Splitter().GetSharedScrollBar(SB_VERT, 0);
    // The bar's handle in lParam is what tells the splitter which row to scroll; two line-downs
    // give position 2.
    Splitter().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(rowBar));
    Splitter().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(rowBar));
    EXPECT_EQ(Pane(0, 0)->m_topRow, 2);
    EXPECT_EQ(Pane(0, 1)->m_topRow, 2);
    EXPECT_EQ(Pane(1, 0)->m_topRow, 0);
    EXPECT_EQ(Pane(1, 1)->m_topRow, 0);
    EXPECT_EQ(GetScrollPos(rowBar, SB_CTL), 2);
    EXPECT_EQ(GetScrollPos(Splitter().GetSharedScrollBar(SB_VERT, 1), SB_CTL), 0);
    // A pane's own scroll calls go to its shared bars.
    EXPECT_EQ(Pane(0, 1)->GetScrollPos(SB_VERT), 2);
}

TEST_F(SplitterPanes, ASharedBarScrollsEveryPaneOfItsColumnOnly) {
    SplitFour();
    HWND columnBar = Splitter().GetSharedScrollBar(SB_HORZ, 1);
    Splitter().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(columnBar));
    EXPECT_EQ(Pane(0, 1)->m_leftColumn, 1);
    EXPECT_EQ(Pane(1, 1)->m_leftColumn, 1);
    EXPECT_EQ(Pane(0, 0)->m_leftColumn, 0);
    EXPECT_EQ(Pane(1, 0)->m_leftColumn, 0);
}

TEST_F(SplitterPanes, ClickingAPaneMakesItActive) {
    SplitFour();
    // Starting from another pane makes sure the click is what changes the active view.
    Splitter().SetActivePane(0, 0);
    // Windows sends this message before the click itself, with the top-level window in wParam and
    // the hit-test code and mouse message in lParam.
    Pane(1, 1)->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->m_hWnd),
                            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(Frame()->GetActiveView(), Pane(1, 1));
    int row = -1, column = -1;
    EXPECT_EQ(Splitter().GetActivePane(&row, &column), Pane(1, 1));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

}  // namespace
