// Print preview arithmetic: where the pages go in the window at each zoom, how far the window
// can pan, and which pages the page buttons may turn to.
#pragma once

#include "view/print/PrintSurface.h"

// Zoom 0 shows whole pages, 1 the page at its real size, 2 at twice that; never smaller than
// whole pages.
constexpr int kPreviewMaxZoom = 2;
// Blank space around and between the pages, in screen pixels.
constexpr int kPreviewMargin = 8;

struct PreviewRequest {
    int clientWidth;
    int clientHeight;
    int screenDpiX;
    int screenDpiY;
    PrintDeviceMetrics paper;  // the sheet, in the printer's units
    int pagesShown;            // 1 or 2; a zoomed preview shows one
    int zoom;
    int scrollX;  // wanted pan; the layout clamps it
    int scrollY;
};

struct PreviewLayout {
    int pageCount;        // sheets placed
    PrintRect pages[2];   // in window pixels
    int contentWidth;     // of everything placed, margins included
    int contentHeight;
    int scrollX;          // the pan in use
    int scrollY;
    int maxScrollX;
    int maxScrollY;
};

PreviewLayout LayOutPreview(const PreviewRequest& request);

// The placed sheet under a window point: its index, or -1 on the space around the sheets.
int PreviewSheetAt(const PreviewLayout& layout, int x, int y);

// The zoom and pan after a click at (x, y) on a sheet placed at sheet by request: one step in,
// with the point clicked kept under the pointer as far as the pan reaches; from the largest
// zoom, back to whole pages.
struct PreviewZoomStep {
    int zoom;
    int scrollX;
    int scrollY;
};
PreviewZoomStep ZoomAtPoint(const PreviewRequest& request, const PrintRect& sheet, int x, int y);

// Where the preview stands: its first page, how many it shows, and the last page once the text
// end was found (0 before).
struct PreviewPages {
    int current = 1;
    int shown = 1;
    int last = 0;

    bool CanGoNext() const { return last == 0 || current + shown - 1 < last; }
    bool CanGoPrevious() const { return current > 1; }
    // Whether the sheet after the first has a page to show.
    bool ShowsSecond() const { return shown == 2 && (last == 0 || current + 1 <= last); }
    void Next() {
        if (CanGoNext()) ++current;
    }
    void Previous() {
        if (CanGoPrevious()) --current;
    }
    // The text ends on this page: nothing beyond it is shown or turned to.
    void EndsAt(int page);
};
