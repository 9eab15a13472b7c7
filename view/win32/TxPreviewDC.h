// The print preview's drawing context: a printer page drawn scaled into a rectangle of a screen
// (or memory) DC. Text goes out at the advances the printer's DC measures, so every line breaks
// and ends on screen where it will on paper.
#pragma once

#include <windows.h>

#include "framework/DC.h"
#include "view/print/PrintSurface.h"

class TxPreviewDC : public CDC {
public:
    // Draws on output (not owned); attribute is the DC that measures (the printer's, or one that
    // stands in for it).
    TxPreviewDC(HDC output, HDC attribute);
    ~TxPreviewDC() override { Detach(); }

    HDC Attribute() const { return m_attribute; }

    // Maps the printable area of a sheet with these metrics onto page (output pixels) and clips
    // drawing to the page.
    void MapPage(const PrintDeviceMetrics& sheet, const RECT& page);

    // Text with its reference point at x, y in page units, in the font selected in both DCs.
    bool ExtTextOut(int x, int y, UINT options, const RECT* clip, const char* text, int length);

private:
    HDC m_attribute;
};
