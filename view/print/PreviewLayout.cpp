// Print preview page placement and zoom.
#include "view/print/PreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Places one or two sheets in the preview window and works out clicks on them. LayOutPreview
// scales the sheet, then PlaceAxis centres or pans each axis on its own. PreviewSheetAt tests a
// point against the placed pages, and ZoomAtPoint runs the layout twice to turn a click into a new
// zoom and pan.
int PlaceAxis(int client, int content, int wanted, int* pan, int* maxPan) {
    // A page smaller than the window is centred; a larger one pans.
    if (content <= client) {
        *pan = 0;
        *maxPan = 0;
        return (client - content) / 2;
    }
    *maxPan = content - client;
    *pan = std::clamp(wanted, 0, *maxPan);
    return -*pan;
}

}  // namespace

PreviewLayout LayOutPreview(const PreviewRequest& r) {
    PreviewLayout out{};
    const int zoom = std::clamp(r.zoom, 0, kPreviewMaxZoom);
    const int count = zoom == 0 && r.pagesShown == 2 ? 2 : 1;
    out.pageCount = count;

    // The sheet at its real size on this screen.
    const double realWidth =
        r.paper.pixelsPerInchX > 0 ? static_cast<double>(r.paper.physicalWidth) * r.screenDpiX / r.paper.pixelsPerInchX : 1.0;
    // Printer pixels become screen pixels by way of inches: 6600 at 600 per inch are 11 inches, or
    // 1056 pixels at 96. A resolution of 0 falls back to 1.0 instead of dividing by it.
    const double realHeight =
        r.paper.pixelsPerInchY > 0 ? static_cast<double>(r.paper.physicalHeight) * r.screenDpiY / r.paper.pixelsPerInchY : 1.0;
    // Two pages need three margins, 24 pixels in all. The floor of 1 keeps the scale positive in a
    // tiny window.
    const double spaceX = std::max(1, r.clientWidth - (count + 1) * kPreviewMargin);
    const double spaceY = std::max(1, r.clientHeight - 2 * kPreviewMargin);
    // The tighter axis decides, so the whole sheet fits both ways.
    const double fit = std::min(spaceX / (count * std::max(realWidth, 1.0)), spaceY / std::max(realHeight, 1.0));
    // With a fit of 1.4, zoom 1 stays at 1.4 and zoom 2 gives 2.0.
    const double scale = zoom == 0 ? fit : std::max(fit, static_cast<double>(zoom));

    const int pageWidth = std::max(1, static_cast<int>(std::lround(realWidth * scale)));
    const int pageHeight = std::max(1, static_cast<int>(std::lround(realHeight * scale)));
    out.contentWidth = count * pageWidth + (count + 1) * kPreviewMargin;
    out.contentHeight = pageHeight + 2 * kPreviewMargin;

    const int left = PlaceAxis(r.clientWidth, out.contentWidth, r.scrollX, &out.scrollX, &out.maxScrollX);
    const int top = PlaceAxis(r.clientHeight, out.contentHeight, r.scrollY, &out.scrollY, &out.maxScrollY);
    for (int i = 0; i < count; ++i) {
        const int x = left + kPreviewMargin + i * (pageWidth + kPreviewMargin);
        out.pages[i] = {x, top + kPreviewMargin, x + pageWidth, top + kPreviewMargin + pageHeight};
    }
    return out;
}

int PreviewSheetAt(const PreviewLayout& layout, int x, int y) {
    for (int i = 0; i < layout.pageCount; ++i) {
        const PrintRect& page = layout.pages[i];
        // The right and bottom edges are outside the page.
        if (x >= page.left && x < page.right && y >= page.top && y < page.bottom) return i;
    }
    return -1;
}

PreviewZoomStep ZoomAtPoint(const PreviewRequest& request, const PrintRect& sheet, int x, int y) {
    if (request.zoom >= kPreviewMaxZoom) return {0, 0, 0};
    PreviewRequest zoomed = request;
    zoomed.zoom = std::max(request.zoom, 0) + 1;
    // With no pan, the first layout gives the page position that the pan below is measured from.
    zoomed.scrollX = 0;
    zoomed.scrollY = 0;
    const PrintRect page = LayOutPreview(zoomed).pages[0];
    // The same place of the sheet on the larger page, unpanned; the pan brings it under the point.
    auto scaled = [](int v, int from, int to, int newFrom, int newTo) {
        const double size = std::max(1, to - from);
        return newFrom + static_cast<int>(std::lround((v - from) * (newTo - newFrom) / size));
    };
    // If the clicked place lies at 520 on the larger page and the pointer at 300, the wanted pan
    // is 220. The second layout clamps it.
    zoomed.scrollX = scaled(x, sheet.left, sheet.right, page.left, page.right) - x;
    zoomed.scrollY = scaled(y, sheet.top, sheet.bottom, page.top, page.bottom) - y;
    const PreviewLayout placed = LayOutPreview(zoomed);
    return {zoomed.zoom, placed.scrollX, placed.scrollY};
}

void PreviewPages::EndsAt(int page) {
    last = page;
    // page must be at least 1, since std::clamp needs an upper bound no smaller than the lower.
    current = std::clamp(current, 1, last);
}
