// A print font: the GDI font and what printing measures of it.
#pragma once

#include <windows.h>

#include "framework/GdiObjects.h"
#include "settings/EditorFont.h"
#include "view/print/PrintSurface.h"

class TxPrintFont {
public:
    // Makes the record's font at pointTenths (0 means 10 points; halved with several columns) for
    // a device of pixelsPerInch, and measures it on dc. cellWidths asks for half-width cells when
    // the font is a fixed-pitch Shift JIS one.
    bool Create(HDC dc, const FontRecord& record, int pointTenths, int pixelsPerInch, bool half, bool cellWidths);

    HFONT Handle() const { return m_font; }
    const PrintFontMetrics& Metrics() const { return m_metrics; }

private:
    CFont m_font;
    PrintFontMetrics m_metrics{};
};

// The built-in fonts used when a record is not chosen or cannot be made.
FontRecord BuiltinPrintFont(bool header);
