// Greyed icons: the icon drawn on white, embossed, and masked where nothing is drawn.
#include "framework/GreyedIcon.h"

#include <cstdint>
#include <vector>

#include "base/GreyedImage.h"
#include "framework/DibPixels.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Stands for the highlight while the mask is made, since the highlight is often white itself.
constexpr std::uint32_t kHighlightMark = 0x010203;

SIZE IconSize(HICON icon) {
    ICONINFO info = {};
    SIZE size = {0, 0};
    if (!GetIconInfo(icon, &info)) return size;
    BITMAP bitmap = {};
    if (GetObjectA(info.hbmMask, sizeof bitmap, &bitmap)) {
        size.cx = bitmap.bmWidth;
        size.cy = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

// The icon's pixels over a white background.
std::vector<std::uint32_t> PixelsOnWhite(HICON icon, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, kWhite);
    HDC screen = GetDC(nullptr);
    HBITMAP canvas = MakeBitmap(pixels, width, height);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!canvas || !dc) {
        if (canvas) DeleteObject(canvas);
        if (dc) DeleteDC(dc);
        return {};
    }
    HGDIOBJ old = SelectObject(dc, canvas);
    const bool drawn = DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) != FALSE;
    SelectObject(dc, old);
    DeleteDC(dc);
    if (drawn) pixels = ReadPixels(canvas, width, height);
    DeleteObject(canvas);
    return drawn ? pixels : std::vector<std::uint32_t>{};
}

// A monochrome mask, set where the image is transparent; rows are padded to 16 bits.
HBITMAP MakeMask(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const int stride = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<size_t>(y) * width + x] == kWhite) {
                bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    return CreateBitmap(width, height, 1, 1, bits.data());
}

}  // namespace

HICON MakeGreyedIcon(HICON icon) {
    const SIZE size = IconSize(icon);
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    const std::vector<std::uint32_t> pixels = PixelsOnWhite(icon, size.cx, size.cy);
    if (pixels.empty()) return nullptr;
    std::vector<std::uint32_t> greyed = GreyedImages(pixels, size.cx, size.cy, size.cx, kWhite,
                                                     DibColor(GetSysColor(COLOR_BTNSHADOW)), kHighlightMark);
    HBITMAP mask = MakeMask(greyed, size.cx, size.cy);
    // Masked pixels are black in the colour bitmap, so the icon draws nothing there.
    const std::uint32_t highlight = DibColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    for (std::uint32_t& p : greyed) {
        if (p == kWhite) p = 0;
        else if (p == kHighlightMark) p = highlight;
    }
    HBITMAP colour = MakeBitmap(greyed, size.cx, size.cy);
    HICON result = nullptr;
    if (mask && colour) {
        ICONINFO info = {};
        info.fIcon = TRUE;
        info.hbmMask = mask;
        info.hbmColor = colour;
        result = CreateIconIndirect(&info);
    }
    if (mask) DeleteObject(mask);
    if (colour) DeleteObject(colour);
    return result;
}
