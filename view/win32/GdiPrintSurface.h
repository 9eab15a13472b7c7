// The print surface over a GDI DC: the print fonts of a language, measured on the DC that
// measures (the printer's) and drawn on the DC that shows (the printer's, a preview's or an EMF).
#pragma once

#include <windows.h>

#include "language/LangProperty.h"
#include "view/print/PrintSettings.h"
#include "view/print/PrintSurface.h"
#include "view/win32/TxPreviewDC.h"
#include "view/win32/TxPrintFont.h"

#include <array>
#include <memory>
#include <vector>

class GdiPrintSurface : public PrintSurface {
public:
    // Makes the fonts; device gives the printer's metrics (or a virtual printer's).
    GdiPrintSurface(HDC measureDc, const PrintDeviceMetrics& device, const PrintSettings& settings,
                    const std::array<LangPrintFont, kLangPrintFontCount>& records);
    ~GdiPrintSurface() override;

    // Where drawing goes from now on: a printer's (or an EMF's) DC, or a preview's, whose text
    // keeps the advances of the measuring DC.
    void SetOutput(HDC dc) {
        m_output = dc;
        m_preview = nullptr;
    }
    void SetOutput(TxPreviewDC& preview) {
        m_output = preview;
        m_preview = &preview;
    }

    // The metrics GetDeviceCaps gives for a printer DC.
    static PrintDeviceMetrics MetricsOf(HDC printerDc);
    // The sheet pages are laid out for on this DC: its own, or the virtual printer's when it
    // reports none (a screen or memory DC).
    static PrintDeviceMetrics SheetOf(HDC dc);

    PrintDeviceMetrics Device() const override { return m_device; }
    PrintFontMetrics Font(int slot) const override;
    int TextWidth(int slot, const char* text, int length) override;
    void DrawString(int slot, int x, int y, const char* text, int length, std::uint32_t color) override;
    void FillRect(const PrintRect& rect, std::uint32_t color) override;
    void FillRoundRect(const PrintRect& rect, int radius, std::uint32_t color) override;
    void FillPolygon(const PrintPoint* points, int count, std::uint32_t color) override;

private:
    const TxPrintFont& FontOf(int slot) const { return *m_slots[static_cast<std::size_t>(slot)]; }

    HDC m_measure;
    HDC m_output;
    TxPreviewDC* m_preview = nullptr;
    PrintDeviceMetrics m_device;
    std::vector<std::unique_ptr<TxPrintFont>> m_fonts;
    std::array<const TxPrintFont*, kPrintFontSlotCount> m_slots{};
    HGDIOBJ m_savedFont;
};
