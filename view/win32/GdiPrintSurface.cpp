// GDI drawing of printed pages.
#include "view/win32/GdiPrintSurface.h"

#include "view/print/PrintPageGeometry.h"

#include <algorithm>

// Measures and draws printed text with one font per slot. The constructor fills the slots in
// ascending order, trying the language's own font, then an earlier slot named by the choice, then
// a built-in font, then slot 0. Widths are taken on the measuring DC, while drawing goes to the
// current output, which is the measuring DC until SetOutput changes it. The layout therefore stays
// the same whether pages are previewed or printed.
GdiPrintSurface::GdiPrintSurface(HDC measureDc, const PrintDeviceMetrics& device, const PrintSettings& settings,
                                 const std::array<LangPrintFont, kLangPrintFontCount>& records)
    : m_measure(measureDc), m_output(measureDc), m_device(device),
      m_savedFont(GetCurrentObject(measureDc, OBJ_FONT)) {
    const bool half = settings.columns > 1;
    auto make = [&](const FontRecord& record, int pointTenths) -> const TxPrintFont* {
        auto font = std::make_unique<TxPrintFont>();
        if (!font->Create(measureDc, record, pointTenths, device.pixelsPerInchY, half, settings.cellWidths))
            return nullptr;
        // The vector owns the font through a unique_ptr, so the raw pointer kept in m_slots stays
        // valid when the vector grows.
        m_fonts.push_back(std::move(font));
        return m_fonts.back().get();
    };
    for (int slot = 0; slot < kPrintFontSlotCount; ++slot) {
        PrintFontChoice choice = ChoosePrintFont(slot, settings);
        const TxPrintFont* font = nullptr;
        if (choice.record >= 0) {
            const LangPrintFont& record = records[static_cast<std::size_t>(choice.record)];
            font = make(record.font, record.pointTenths);
        }
        // A choice may refer only to a lower slot, because higher ones are not filled yet.
        if (!font && choice.sameAs >= 0 && choice.sameAs < slot) font = m_slots[static_cast<std::size_t>(choice.sameAs)];
        if (!font) {
            bool header = slot == PrintFontHeader;
            // Sizes are in tenths of a point: 160 is 16 pt for the header, 110 is 11 pt for the
            // rest.
            font = make(BuiltinPrintFont(header), header ? 160 : 110);
        }
        m_slots[static_cast<std::size_t>(slot)] = font ? font : m_slots[0];
    }
}

GdiPrintSurface::~GdiPrintSurface() {
    // Runs before the members are destroyed, so the measuring DC no longer holds one of m_fonts
    // when they are deleted.
    SelectObject(m_measure, m_savedFont);
}

PrintDeviceMetrics GdiPrintSurface::MetricsOf(HDC dc) {
    return {GetDeviceCaps(dc, LOGPIXELSX),     GetDeviceCaps(dc, LOGPIXELSY),     GetDeviceCaps(dc, PHYSICALOFFSETX),
            GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, PHYSICALWIDTH),  GetDeviceCaps(dc, PHYSICALHEIGHT),
            GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, VERTRES)};
}

PrintDeviceMetrics GdiPrintSurface::SheetOf(HDC dc) {
    PrintDeviceMetrics device = MetricsOf(dc);
    if (device.physicalWidth <= 0 || device.physicalHeight <= 0 || device.pixelsPerInchX <= 0 ||
        device.pixelsPerInchY <= 0)
        return VirtualA4Printer();
    return device;
}

PrintFontMetrics GdiPrintSurface::Font(int slot) const { return FontOf(slot).Metrics(); }

int GdiPrintSurface::TextWidth(int slot, const char* text, int length) {
    if (length <= 0) return 0;
    SelectObject(m_measure, FontOf(slot).Handle());
    SIZE size{};
    GetTextExtentPoint32A(m_measure, text, length, &size);
    return size.cx;
}

void GdiPrintSurface::DrawString(int slot, int x, int y, const char* text, int length, std::uint32_t color) {
    SelectObject(m_output, FontOf(slot).Handle());
    SetTextColor(m_output, color);
    SetBkMode(m_output, TRANSPARENT);
    // TA_NOUPDATECP makes GDI place the text at x, y and leave the DC's current position alone.
    SetTextAlign(m_output, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    if (m_preview)
        m_preview->ExtTextOut(x, y, 0, nullptr, text, length);
    else
        ExtTextOutA(m_output, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

void GdiPrintSurface::FillRect(const PrintRect& rect, std::uint32_t color) {
    CBrush brush(color);
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::FillRect(m_output, &r, brush);
}

void GdiPrintSurface::FillRoundRect(const PrintRect& rect, int radius, std::uint32_t color) {
    CBrush brush(color);
    HGDIOBJ oldBrush = SelectObject(m_output, brush.GetSafeHandle());
    HGDIOBJ oldPen = SelectObject(m_output, GetStockObject(NULL_PEN));
    // RoundRect takes the full width and height of the corner ellipse, hence twice the radius: 5
    // becomes 10.
    RoundRect(m_output, rect.left, rect.top, rect.right, rect.bottom, 2 * radius, 2 * radius);
    SelectObject(m_output, oldPen);
    SelectObject(m_output, oldBrush);
}

void GdiPrintSurface::FillPolygon(const PrintPoint* points, int count, std::uint32_t color) {
    std::vector<POINT> gdi(static_cast<std::size_t>(count));
    std::transform(points, points + count, gdi.begin(), [](const PrintPoint& p) { return POINT{p.x, p.y}; });
    CBrush brush(color);
    HGDIOBJ oldBrush = SelectObject(m_output, brush.GetSafeHandle());
    // The null pen leaves out the outline, so only the brush colour is drawn.
    HGDIOBJ oldPen = SelectObject(m_output, GetStockObject(NULL_PEN));
    Polygon(m_output, gdi.data(), count);
    // The old objects go back first, since a brush still selected into a DC cannot be deleted when
    // its CBrush ends.
    SelectObject(m_output, oldPen);
    SelectObject(m_output, oldBrush);
}
