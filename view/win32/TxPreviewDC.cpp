// Scaled preview drawing with the printer's text advances.
#include "view/win32/TxPreviewDC.h"

#include <vector>

// Draws a page in the printer's own units onto an output DC while a second DC does the measuring.
// MapPage sets the clip and the scale; ExtTextOut then measures text on the second DC and hands
// those advances to the output DC, whose mapping shrinks them with the page.
TxPreviewDC::TxPreviewDC(HDC output, HDC attribute) : m_attribute(attribute) {
    Attach(output);
    SetPrinting(true);
}

void TxPreviewDC::MapPage(const PrintDeviceMetrics& sheet, const RECT& page) {
    SetMapMode(m_hDC, MM_TEXT);
    SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    SetViewportOrgEx(m_hDC, 0, 0, nullptr);
    // The rectangle is in output pixels, so it is clipped while the mapping is still one to one;
    // under the scaled mapping below, the same numbers would mean page units.
    IntersectClipRect(page);
    SetMapMode(m_hDC, MM_ANISOTROPIC);
    SetWindowExtEx(m_hDC, sheet.physicalWidth > 0 ? sheet.physicalWidth : 1, sheet.physicalHeight > 0 ? sheet.physicalHeight : 1,
                   nullptr);
    SetViewportExtEx(m_hDC, page.right - page.left, page.bottom - page.top, nullptr);
    // The page's drawing starts at the printable area, inside the unprintable border.
    SetWindowOrgEx(m_hDC, -sheet.offsetX, -sheet.offsetY, nullptr);
    // A sheet 5000 units wide on 500 pixels with offsetX 100 puts x = 0 ten pixels right of
    // page.left.
    SetViewportOrgEx(m_hDC, page.left, page.top, nullptr);
}

bool TxPreviewDC::ExtTextOut(int x, int y, UINT options, const RECT* clip, const char* text, int length) {
    if (length <= 0) return true;
    // Wide characters, so that each advance belongs to one whole character.
    const int count = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (count <= 0) return false;
    std::vector<wchar_t> wide(static_cast<size_t>(count));
    MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), count);

    std::vector<int> ends(static_cast<size_t>(count));
    SIZE size{};
    ::SelectObject(m_attribute, GetCurrentObject(m_hDC, OBJ_FONT));
    if (!GetTextExtentExPointW(m_attribute, wide.data(), count, 0, nullptr, ends.data(), &size)) return false;
    std::vector<int> advances(static_cast<size_t>(count));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        // The ends are running totals: 10, 25, 33 become advances of 10, 15, 8.
        advances[static_cast<size_t>(i)] = ends[static_cast<size_t>(i)] - previous;
        previous = ends[static_cast<size_t>(i)];
    }
    return ExtTextOutW(m_hDC, x, y, options, clip, wide.data(), static_cast<UINT>(count), advances.data()) != FALSE;
}
