// The status line's font; see StatusLineFont.h.
#include "framework/StatusLineFont.h"

#include <cstdint>

#include "framework/DibPixels.h"
#include "framework/GdiObjects.h"

namespace {

constexpr int kTallerSteps = 3;

// Whether the font leaves any pixel of ink for the character.
bool DrawsInk(const LOGFONTA& logFont, char ch) {
    // The character is drawn a quarter of the way in, at 16, 16, which leaves room around it for
    // strokes that reach outside its cell.
    constexpr int kSide = 64;
    CFont font;
    // A font that cannot be made counts as drawing nothing, so the caller goes on to the next
    // height.
    if (!font.CreateFontIndirect(logFont)) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = TopDownDibInfo(kSide, kSide);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ink = false;
    if (bitmap && bits) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, font);
        PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutA(dc, kSide / 4, kSide / 4, &ch, 1);
        // GDI may batch its drawing, so it must be flushed before the pixels are read straight
        // from memory.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        // The top byte of a pixel holds no colour and is masked off. Any shade other than pure
        // white counts as ink.
        for (int i = 0; i < kSide * kSide && !ink; ++i) ink = (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
        // A bitmap or font cannot be deleted properly while selected, so the old objects go back
        // first.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

}  // namespace

LOGFONTA StatusLineFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const LOGFONTA system = metrics.lfStatusFont;
    for (int step = 0; step <= kTallerSteps; ++step) {
        LOGFONTA taller = system;
        // A negative height grows by becoming more negative: -11 is tried as -11, -12, -13 and
        // -14.
        taller.lfHeight += system.lfHeight < 0 ? -step : step;
        if (DrawsInk(taller, '_')) return taller;
    }
    return system;
}
