// Reads pixels back through a 32-bit DIB section.
#include "support/win32/ScreenCopy.h"

#include "framework/DibPixels.h"

namespace {

// A 32-bit bitmap of 0x00RRGGBB pixels, rows top down.
HBITMAP TopDownBitmap(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info = TopDownDibInfo(width, height);
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Runs draw on a memory DC holding a fresh bitmap and returns the bitmap's pixels.
std::vector<DWORD> PixelsDrawnOn(HDC like, int width, int height, const std::function<void(HDC)>& draw) {
    std::vector<DWORD> pixels;
    if (width <= 0 || height <= 0) return pixels;
    HDC memory = CreateCompatibleDC(like);
    void* bits = nullptr;
    if (HBITMAP bitmap = TopDownBitmap(like ? like : memory, width, height, &bits)) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        draw(memory);
        GdiFlush();
        const auto* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + static_cast<size_t>(width) * height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return pixels;
}

}  // namespace

std::vector<DWORD> CopyPixels(HDC source, int left, int top, int width, int height) {
    return PixelsDrawnOn(source, width, height,
                         [&](HDC memory) { BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY); });
}

std::vector<DWORD> DrawPixels(int width, int height, const std::function<void(HDC)>& draw) {
    return PixelsDrawnOn(nullptr, width, height, draw);
}
