// Bitmap pixels as 32-bit 0x00RRGGBB values, rows top down, read from and made into bitmaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

std::uint32_t DibColor(COLORREF color);
// The header of a 32-bit DIB of that size, rows top down.
BITMAPINFO TopDownDibInfo(int width, int height);
// The bitmap's pixels; empty when it cannot be read.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, int width, int height);
// A bitmap of the screen's format holding the pixels.
HBITMAP MakeBitmap(const std::vector<std::uint32_t>& pixels, int width, int height);
