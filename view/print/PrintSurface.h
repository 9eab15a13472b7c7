// What page layout needs from a print device: its metrics, text measuring with the print fonts,
// and the few drawing calls of a page. A printer DC, the preview DC, an EMF or a test's recorder
// stand behind it.
#pragma once

#include <cstdint>

// The print fonts, one per use.
enum PrintFontSlot : int {
    PrintFontTextWide = 0,  // double-byte characters and half-width kana
    PrintFontTextOther = 1,
    PrintFontKeywordWide = 2,
    PrintFontKeywordOther = 3,
    PrintFontStringWide = 4,
    PrintFontStringOther = 5,
    PrintFontCommentWide = 6,
    PrintFontCommentOther = 7,
    PrintFontHeader = 8,
    PrintFontHeaderText = 9,
    PrintFontLineNumber = 10,
};
constexpr int kPrintFontSlotCount = 11;

// Device units: pixels per inch, the unprintable offset, the whole sheet and its printable part.
struct PrintDeviceMetrics {
    int pixelsPerInchX;
    int pixelsPerInchY;
    int offsetX;
    int offsetY;
    int physicalWidth;
    int physicalHeight;
    int printableWidth;
    int printableHeight;
};

// A print font as measured after it was made.
struct PrintFontMetrics {
    int height;
    int ascent;
    int wideCorrection;  // added to the width of each double-byte character
    int cellWidth;       // half-width cell; 0 when characters are not placed on cells
};

struct PrintPoint {
    int x;
    int y;
};

struct PrintRect {
    int left;
    int top;
    int right;
    int bottom;
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual PrintDeviceMetrics Device() const = 0;
    virtual PrintFontMetrics Font(int slot) const = 0;
    // The width of the bytes drawn in the font, without any correction.
    virtual int TextWidth(int slot, const char* text, int length) = 0;

    // Text with its top at y.
    virtual void DrawString(int slot, int x, int y, const char* text, int length, std::uint32_t color) = 0;
    virtual void FillRect(const PrintRect& rect, std::uint32_t color) = 0;
    virtual void FillRoundRect(const PrintRect& rect, int radius, std::uint32_t color) = 0;
    virtual void FillPolygon(const PrintPoint* points, int count, std::uint32_t color) = 0;
};
