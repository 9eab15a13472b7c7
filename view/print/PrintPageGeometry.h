// Page arithmetic of printing in device units: margins, the header's gaps, text columns and the
// binding mark.
#pragma once

#include "view/print/PrintSurface.h"

#include <array>

struct PrintMargins {
    int left;
    int right;
    int top;
    int bottom;
};

// Margins in millimetres measured on the printable area; when a pair takes more than half the
// sheet, both give up the excess in proportion.
PrintMargins ComputePrintMargins(const PrintDeviceMetrics& device, const std::array<int, 4>& millimetres);

// Thousandths of an inch in device units, cut towards zero. Integer arithmetic: a product such as
// 0.075 x 600 held with x87 excess precision would cut 44.999... to 44 in 32-bit code.
int InchThousandths(int pixelsPerInch, int thousandths);

struct PrintGaps {
    int headerHeight;      // 0.4 inch
    int headerGap;         // 0.075 inch
    int lineNumberGap;     // 0.04 inch
    int smallGap;          // 0.01 inch
};
PrintGaps ComputePrintGaps(const PrintDeviceMetrics& device);

struct PrintColumnFrame {
    PrintMargins margins;
    PrintGaps gaps;
    int columns;
    bool header;
    int lineNumberWidth;  // 0 without line numbers
    int offsetX;          // page offset of duplex even pages
    int offsetY;
};
// Column n's text rectangle.
PrintRect PrintColumnRect(const PrintDeviceMetrics& device, const PrintColumnFrame& frame, int column);

// Duplex 1 simplex, 2 bound on the long edge of a portrait page, 3 the other; from the device
// mode's duplex value, 2 and 3 exchanged in portrait.
int PrintDuplexMode(int deviceDuplex, bool portrait);
// Where even pages move so that they mirror odd ones.
PrintPoint EvenPageOffset(int duplexMode, const PrintMargins& margins);

enum class BindingEdge { Top, Bottom, Left, Right };
BindingEdge ChooseBindingEdge(int duplexMode, int page, const PrintMargins& margins);
// The triangle pointing at the edge, in device units of the printable area.
std::array<PrintPoint, 3> BindingMarkTriangle(const PrintDeviceMetrics& device, BindingEdge edge);

// The printer pages are laid out for when no printer reports its metrics: A4 at 600 dpi with a
// 4 mm unprintable border.
PrintDeviceMetrics VirtualA4Printer();
