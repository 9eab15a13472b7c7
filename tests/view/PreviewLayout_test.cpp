// Print preview placement: whole pages fit and centre, two sheets side by side, the zoom steps
// at real size and twice it with a clamped pan, and the page buttons' limits.
#include "view/print/PreviewLayout.h"
#include "view/print/PrintPageGeometry.h"

#include <gtest/gtest.h>

namespace {

PreviewRequest Request(int width, int height, int pages, int zoom, int scrollX = 0, int scrollY = 0) {
    return {width, height, 96, 96, VirtualA4Printer(), pages, zoom, scrollX, scrollY};
}

int Width(const PrintRect& r) { return r.right - r.left; }
int Height(const PrintRect& r) { return r.bottom - r.top; }

TEST(PreviewLayout, WholePagesFitTheWindowKeepTheSheetsShapeAndCentre) {
    const struct {
        const char* name;
        int width, height, pages;
    } cases[] = {
        {"one page, tall window", 600, 900, 1},
        {"one page, wide window", 1000, 600, 1},
        {"two pages, wide window", 1000, 600, 2},
        {"two pages, narrow window", 500, 900, 2},
    };
    const PrintDeviceMetrics a4 = VirtualA4Printer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLayout layout = LayOutPreview(Request(c.width, c.height, c.pages, 0));
        ASSERT_EQ(layout.pageCount, c.pages);
        for (int i = 0; i < c.pages; ++i) {
            const PrintRect& page = layout.pages[i];
            EXPECT_GE(page.left, kPreviewMargin);
            EXPECT_GE(page.top, kPreviewMargin);
            EXPECT_LE(page.right, c.width - kPreviewMargin);
            EXPECT_LE(page.bottom, c.height - kPreviewMargin);
            // The sheet's proportions within a pixel of rounding.
            EXPECT_NEAR(static_cast<double>(Height(page)) / Width(page),
                        static_cast<double>(a4.physicalHeight) / a4.physicalWidth, 0.01);
        }
        // One side touches its margins, and what is left over is split evenly.
        const PrintRect& first = layout.pages[0];
        const PrintRect& last = layout.pages[c.pages - 1];
        const bool fillsWidth = first.left == kPreviewMargin || last.right == c.width - kPreviewMargin;
        const bool fillsHeight = first.top == kPreviewMargin || first.bottom == c.height - kPreviewMargin;
        EXPECT_TRUE(fillsWidth || fillsHeight);
        EXPECT_LE(std::abs(first.left - (c.width - last.right)), 1);
        EXPECT_LE(std::abs(first.top - (c.height - first.bottom)), 1);
        if (c.pages == 2) EXPECT_EQ(layout.pages[1].left - layout.pages[0].right, kPreviewMargin);
        EXPECT_EQ(layout.maxScrollX, 0);
        EXPECT_EQ(layout.maxScrollY, 0);
    }
}

TEST(PreviewLayout, ZoomShowsOnePageAtRealSizeThenTwiceItAndPans) {
    // A4 is 8.27 x 11.69 inches: 794 x 1123 pixels at 96 dpi.
    const struct {
        int zoom;
        int width, height;
    } cases[] = {{1, 794, 1122}, {2, 1588, 2245}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        PreviewLayout layout = LayOutPreview(Request(700, 500, 2, c.zoom, 100, 5000));
        ASSERT_EQ(layout.pageCount, 1);
        EXPECT_NEAR(Width(layout.pages[0]), c.width, 1);
        EXPECT_NEAR(Height(layout.pages[0]), c.height, 1);
        EXPECT_EQ(layout.maxScrollX, layout.contentWidth - 700);
        EXPECT_EQ(layout.maxScrollY, layout.contentHeight - 500);
        EXPECT_EQ(layout.scrollX, 100);
        // A pan past the end stops at the bottom of the page.
        EXPECT_EQ(layout.scrollY, layout.maxScrollY);
        EXPECT_EQ(layout.pages[0].left, kPreviewMargin - 100);
        EXPECT_EQ(layout.pages[0].bottom + kPreviewMargin, 500);
    }
}

TEST(PreviewLayout, ZoomNeverShrinksBelowWholePagesOrPansIntoNothing) {
    // A window larger than the page at twice its size: every zoom shows the whole page.
    PreviewLayout fit = LayOutPreview(Request(4000, 3000, 1, 0));
    for (int zoom : {1, 2, 7}) {
        PreviewLayout zoomed = LayOutPreview(Request(4000, 3000, 1, zoom, -50, -50));
        EXPECT_GE(Width(zoomed.pages[0]), Width(fit.pages[0])) << zoom;
        EXPECT_EQ(zoomed.scrollX, 0) << zoom;
        EXPECT_EQ(zoomed.scrollY, 0) << zoom;
    }
    // A window too small for anything still gets a page of at least one pixel.
    PreviewLayout tiny = LayOutPreview(Request(0, 0, 2, 0));
    EXPECT_GE(Width(tiny.pages[0]), 1);
    EXPECT_GE(Height(tiny.pages[0]), 1);
}

TEST(PreviewLayout, PageButtonsStopAtTheFirstAndTheLastPage) {
    PreviewPages pages;
    EXPECT_FALSE(pages.CanGoPrevious());
    EXPECT_TRUE(pages.CanGoNext());  // the end is not known yet
    pages.Next();
    pages.Next();
    EXPECT_EQ(pages.current, 3);
    pages.EndsAt(3);
    EXPECT_FALSE(pages.CanGoNext());
    pages.Next();
    EXPECT_EQ(pages.current, 3);
    pages.Previous();
    EXPECT_EQ(pages.current, 2);

    // Two sheets: the second shows the page after the first while there is one.
    pages.shown = 2;
    EXPECT_TRUE(pages.ShowsSecond());
    EXPECT_FALSE(pages.CanGoNext());
    pages.Previous();
    EXPECT_TRUE(pages.CanGoNext());
    pages.current = 3;
    EXPECT_FALSE(pages.ShowsSecond());

    // An end found before the page shown moves back to it.
    PreviewPages beyond;
    beyond.current = 5;
    beyond.EndsAt(2);
    EXPECT_EQ(beyond.current, 2);
}

TEST(PreviewLayout, SheetUnderAPointOrNone) {
    const PreviewLayout two = LayOutPreview(Request(1000, 600, 2, 0));
    const PrintRect& first = two.pages[0];
    const PrintRect& second = two.pages[1];
    const struct {
        const char* name;
        int x, y, sheet;
    } cases[] = {
        {"first sheet's corner", first.left, first.top, 0},
        {"first sheet's middle", (first.left + first.right) / 2, (first.top + first.bottom) / 2, 0},
        {"past the first sheet's edge", first.right, first.top + 10, -1},
        {"second sheet", second.left + 1, second.bottom - 1, 1},
        {"below the sheets", second.left + 1, second.bottom, -1},
        {"the window's corner", 0, 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(PreviewSheetAt(two, c.x, c.y), c.sheet) << c.name;
}

// A click zooms one step in around the point clicked: the same place of the sheet stays under
// the pointer unless the pan stops at the page's edge; from the largest zoom it goes back.
TEST(PreviewLayout, AClickZoomsInAroundThePointClicked) {
    const struct {
        const char* name;
        int zoom, scrollX, scrollY;
        double fx, fy;     // where on the sheet the click falls
        bool keptUnder;    // the point stays under the pointer
    } cases[] = {
        {"whole page, middle", 0, 0, 0, 0.5, 0.5, true},
        {"whole page, lower right of the middle", 0, 0, 0, 0.6, 0.7, true},
        {"real size, middle", 1, 40, 300, 0.5, 0.5, true},
        {"whole page, top left corner", 0, 0, 0, 0.0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewRequest request = Request(700, 500, 1, c.zoom, c.scrollX, c.scrollY);
        const PreviewLayout before = LayOutPreview(request);
        const PrintRect sheet = before.pages[0];
        const int x = sheet.left + static_cast<int>(c.fx * Width(sheet));
        const int y = sheet.top + static_cast<int>(c.fy * Height(sheet));
        const PreviewZoomStep step = ZoomAtPoint(request, sheet, x, y);
        EXPECT_EQ(step.zoom, c.zoom + 1);
        request.zoom = step.zoom;
        request.scrollX = step.scrollX;
        request.scrollY = step.scrollY;
        const PreviewLayout after = LayOutPreview(request);
        EXPECT_EQ(after.scrollX, step.scrollX) << "a pan the layout keeps";
        EXPECT_EQ(after.scrollY, step.scrollY);
        const PrintRect page = after.pages[0];
        const double ax = static_cast<double>(x - page.left) / Width(page);
        const double ay = static_cast<double>(y - page.top) / Height(page);
        if (c.keptUnder) {
            EXPECT_NEAR(ax, static_cast<double>(x - sheet.left) / Width(sheet), 0.01);
            EXPECT_NEAR(ay, static_cast<double>(y - sheet.top) / Height(sheet), 0.01);
        } else {
            // At the corner the pan stops at 0: the page's corner is at the window's margin.
            EXPECT_EQ(step.scrollX, 0);
            EXPECT_EQ(step.scrollY, 0);
            EXPECT_EQ(page.left, kPreviewMargin);
        }
    }
    const PreviewRequest largest = Request(700, 500, 1, kPreviewMaxZoom, 200, 900);
    const PreviewLayout most = LayOutPreview(largest);
    const PreviewZoomStep back = ZoomAtPoint(largest, most.pages[0], 300, 200);
    EXPECT_EQ(back.zoom, 0);
    EXPECT_EQ(back.scrollX, 0);
    EXPECT_EQ(back.scrollY, 0);
}

}  // namespace
