// Text output routines, fills and dotted frames.
#include "view/win32/PaintPrimitives.h"

#include <cstdint>

namespace {

// Draws the view's text runs, solid boxes and dotted cursor frames straight onto a DC. The flag is
// program-wide: SelectTextOutRoutine sets it, and DrawTabbedText reads it on every call to choose
// between one output and a measure, fill and redraw sequence.
bool g_fillBackground = false;

// One tab stop is passed, which Windows repeats at that distance. The result packs the width in
// the low word and the height in the high word.
LONG Tabbed(HDC dc, int x, int y, const char* text, int length, int tabPixels, int tabOrigin) {
    return ::TabbedTextOutA(dc, x, y, text, length, 1, &tabPixels, tabOrigin);
}

}  // namespace

void SelectTextOutRoutine(bool fillBackground) { g_fillBackground = fillBackground; }

void DrawTabbedText(HDC dc, int x, int y, const char* text, int length, int tabPixels, int tabOrigin) {
    // In transparent mode there is no background to fill, so a single output is enough.
    if (!g_fillBackground || ::GetBkMode(dc) != OPAQUE) {
        Tabbed(dc, x, y, text, length, tabPixels, tabOrigin);
        return;
    }
    // The first output measures the run (tabs included); the box it covered is filled and the
    // text drawn again over it.
    LONG size = Tabbed(dc, x, y, text, length, tabPixels, tabOrigin);
    RECT box = {x, y, x + LOWORD(size), y + HIWORD(size)};
    ::ExtTextOutA(dc, x, y, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    // Drawn transparently so that the box just filled is not painted over; the mode is then set
    // back to OPAQUE, which the test above established.
    Tabbed(dc, x, y, text, length, tabPixels, tabOrigin);
    ::SetBkMode(dc, OPAQUE);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // An opaque ExtTextOut without text fills the rectangle in the background colour, so no brush
    // has to be created.
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, rect.left, rect.top, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void DrawDottedFrame(HDC dc, const RECT& rect, COLORREF xorColor, bool oddPhase) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // An 8 x 8 checkerboard: xorColor on the dots, 0 (no change) between them.
    struct {
        BITMAPINFOHEADER header;
        std::uint32_t pixels[64];
    } pattern = {};
    pattern.header.biSize = sizeof pattern.header;
    pattern.header.biWidth = 8;
    pattern.header.biHeight = 8;
    pattern.header.biPlanes = 1;
    pattern.header.biBitCount = 32;
    pattern.header.biCompression = BI_RGB;
    // COLORREF keeps red in the low byte, a 32-bit DIB pixel keeps blue there: RGB(0x12, 0x34,
    // 0x56) becomes 0x123456.
    const std::uint32_t dot = (GetRValue(xorColor) << 16) | (GetGValue(xorColor) << 8) | GetBValue(xorColor);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) pattern.pixels[y * 8 + x] = ((x + y) & 1) == (oddPhase ? 1 : 0) ? dot : 0;
    }
    HBRUSH brush = ::CreateDIBPatternBrushPt(&pattern, DIB_RGB_COLORS);
    if (!brush) return;
    HGDIOBJ old = ::SelectObject(dc, brush);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    ::PatBlt(dc, rect.left, rect.top, width, 1, PATINVERT);
    // XORing a pixel twice restores it, so a frame one pixel high gets a single line, and the
    // vertical sides leave out the corner rows.
    if (height > 1) ::PatBlt(dc, rect.left, rect.bottom - 1, width, 1, PATINVERT);
    if (height > 2) {
        ::PatBlt(dc, rect.left, rect.top + 1, 1, height - 2, PATINVERT);
        if (width > 1) ::PatBlt(dc, rect.right - 1, rect.top + 1, 1, height - 2, PATINVERT);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
}
