// Reading and making bitmaps through 32-bit top-down DIBs.
#include "framework/DibPixels.h"

// Converts bitmaps to and from arrays of 32-bit pixels. Both directions share the header made
// here, whose negative height puts the top row first. ReadPixels clears the unused high byte, so
// its values can be compared with those of DibColor, and it returns an empty array unless every
// row was read.
BITMAPINFO TopDownDibInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::uint32_t DibColor(COLORREF color) {
    // COLORREF keeps red in the low byte, so the order is turned round: RGB(0x12, 0x34, 0x56) is
    // 0x563412 there and 0x123456 here.
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = TopDownDibInfo(width, height);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) pixels.clear();
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

HBITMAP MakeBitmap(const std::vector<std::uint32_t>& pixels, int width, int height) {
    BITMAPINFO info = TopDownDibInfo(width, height);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
