// Print fonts made for the printer's resolution and measured on its DC.
#include "view/win32/TxPrintFont.h"

#include <cstring>

// Builds a font from a stored record and measures it while it is briefly selected into the DC. If
// the font cannot be made, it returns false with the metrics untouched; BuiltinPrintFont gives a
// record to use instead.
bool TxPrintFont::Create(HDC dc, const FontRecord& record, int pointTenths, int pixelsPerInch, bool half,
                         bool cellWidths) {
    if (pointTenths <= 0) pointTenths = 100;
    if (half) pointTenths /= 2;
    LOGFONTA logFont;
    static_assert(sizeof logFont == sizeof record, "a font record is a LOGFONTA");
    std::memcpy(&logFont, &record, sizeof logFont);
    // 720 tenths of a point make an inch: 100 at 600 pixels per inch gives 83, negated so that it
    // sets the character height, not the cell height.
    logFont.lfHeight = -MulDiv(pointTenths, pixelsPerInch, 720);
    logFont.lfWidth = 0;
    if (!m_font.CreateFontIndirect(logFont)) return false;
    HGDIOBJ previous = SelectObject(dc, m_font.GetSafeHandle());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    m_metrics = {tm.tmHeight, tm.tmAscent, 0, 0};
    // TMPF_FIXED_PITCH set means a variable pitch.
    if (cellWidths && tm.tmCharSet == SHIFTJIS_CHARSET && !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH)) {
        SIZE pair{}, wide{};
        GetTextExtentPoint32A(dc, "AP", 2, &pair);
        GetTextExtentPoint32A(dc, "錨", 2, &wide);
        // Two half-width letters against one full-width character: 84 and 83 give a correction of
        // 1 and a cell of 42.
        m_metrics.wideCorrection = pair.cx - wide.cx;
        m_metrics.cellWidth = pair.cx / 2;
    }
    SelectObject(dc, previous);
    return true;
}

FontRecord BuiltinPrintFont(bool header) {
    FontRecord record{};
    record.weight = FW_NORMAL;
    record.charSet = SHIFTJIS_CHARSET;
    record.pitchAndFamily = header ? (VARIABLE_PITCH | FF_SWISS) : (FIXED_PITCH | FF_ROMAN);
    const char* face = header ? "ＭＳ Ｐゴシック" : "ＭＳ 明朝";
    // The zeroed record keeps its last byte as the terminator.
    std::strncpy(record.faceName, face, sizeof record.faceName - 1);
    return record;
}
