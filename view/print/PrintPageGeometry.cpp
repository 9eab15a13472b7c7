// Margins, gaps, columns and the binding mark of a printed page.
#include "view/print/PrintPageGeometry.h"

#include <algorithm>

namespace {

// Shrinks a pair of margins that takes more than half of the extent.
void FitPair(int& first, int& second, int extent) {
    // Margins of 300 and 500 on an extent of 1000 are 300 over the half. The first gives up 300 *
    // 300 / 800 = 112 and the second the other 188, leaving 188 and 312, which add up to exactly
    // 500.
    int excess = first + second - extent / 2;
    if (excess > 0 && first + second > 0) {
        int firstShare = static_cast<int>(static_cast<long long>(excess) * first / (first + second));
        first -= firstShare;
        second -= excess - firstShare;
    }
    // A margin is negative here when the unprintable border is wider than the margin asked for; it
    // then starts at the printable edge.
    first = std::max(first, 0);
    second = std::max(second, 0);
}

}  // namespace

int InchThousandths(int pixelsPerInch, int thousandths) {
    // The product is taken in 64 bits so that it cannot overflow. 600 per inch and 75 thousandths
    // give 45.
    return static_cast<int>(static_cast<long long>(pixelsPerInch) * thousandths / 1000);
}

PrintMargins ComputePrintMargins(const PrintDeviceMetrics& d, const std::array<int, 4>& mm) {
    // An inch is 25.4 mm: tenths of a millimetre over 254.
    auto units = [](int perInch, int millimetres) {
        return static_cast<int>(static_cast<long long>(perInch) * millimetres * 10 / 254);
    };
    PrintMargins m{};
    // Margins are asked for from the sheet's edge but kept from the printable area's edge, so the
    // border is taken off. At 600 per inch, 20 mm are 472 units; less an offset of 94, that leaves
    // 378.
    m.left = units(d.pixelsPerInchX, mm[0]) - d.offsetX;
    // The border on the far side is the physical width less the offset and the printable width.
    m.right = d.offsetX + d.printableWidth - d.physicalWidth + units(d.pixelsPerInchX, mm[1]);
    m.top = units(d.pixelsPerInchY, mm[2]) - d.offsetY;
    m.bottom = d.offsetY + d.printableHeight - d.physicalHeight + units(d.pixelsPerInchY, mm[3]);
    FitPair(m.left, m.right, d.physicalWidth);
    FitPair(m.top, m.bottom, d.physicalHeight);
    return m;
}

PrintGaps ComputePrintGaps(const PrintDeviceMetrics& d) {
    return {InchThousandths(d.pixelsPerInchY, 400), InchThousandths(d.pixelsPerInchY, 75),
            InchThousandths(d.pixelsPerInchX, 40), InchThousandths(d.pixelsPerInchX, 10)};
}

PrintRect PrintColumnRect(const PrintDeviceMetrics& d, const PrintColumnFrame& f, int column) {
    // The division drops the remainder, so a few units at the right may stay unused. A column
    // count below 1 is taken as 1.
    int width = (d.printableWidth - f.margins.right - f.margins.left) / std::max(f.columns, 1);
    PrintRect r{f.margins.left + column * width, f.margins.top, f.margins.left + (column + 1) * width,
                d.printableHeight - f.margins.bottom};
    if (f.header) {
        r.top += f.gaps.headerHeight + f.gaps.headerGap;
        r.left += f.gaps.smallGap + f.gaps.lineNumberGap;
        if (f.lineNumberWidth > 0) r.left += f.lineNumberWidth + f.gaps.smallGap;
    }
    r.left += f.offsetX;
    r.right += f.offsetX;
    r.top += f.offsetY;
    r.bottom += f.offsetY;
    return r;
}

int PrintDuplexMode(int deviceDuplex, bool portrait) {
    if (deviceDuplex != 2 && deviceDuplex != 3) return 1;
    // Portrait swaps 2 and 3, as 5 - 2 is 3 and 5 - 3 is 2; landscape keeps them. Other device
    // values have already given 1.
    return portrait ? 5 - deviceDuplex : deviceDuplex;
}

PrintPoint EvenPageOffset(int duplexMode, const PrintMargins& m) {
    // Mirrors the margins: with 300 on the left and 100 on the right the shift is -200, so text
    // that began at 300 begins at 100.
    if (duplexMode == 3) return {m.right - m.left, 0};
    if (duplexMode == 2) return {0, m.bottom - m.top};
    return {0, 0};
}

BindingEdge ChooseBindingEdge(int duplexMode, int page, const PrintMargins& m) {
    bool odd = page % 2 != 0;
    if (duplexMode == 2) return odd ? BindingEdge::Top : BindingEdge::Bottom;
    if (duplexMode == 3) return odd ? BindingEdge::Left : BindingEdge::Right;
    // Without two-sided printing the mark goes to the side with the larger margin, and to the left
    // when both are equal.
    return m.left < m.top ? BindingEdge::Top : BindingEdge::Left;
}

std::array<PrintPoint, 3> BindingMarkTriangle(const PrintDeviceMetrics& d, BindingEdge edge) {
    bool vertical = edge == BindingEdge::Top || edge == BindingEdge::Bottom;
    int perInch = vertical ? d.pixelsPerInchY : d.pixelsPerInchX;
    int across = vertical ? d.pixelsPerInchX / 50 : d.pixelsPerInchY / 50;
    // The tip lies nearer the edge than the base: at 600 per inch they are 60 and 90 units in.
    int tip = perInch / 10;
    int base = perInch * 3 / 20;
    if (edge == BindingEdge::Bottom) {
        // For the far edges both distances are measured back from the end of the printable area.
        tip = d.printableHeight - tip;
        base = d.printableHeight - base;
    } else if (edge == BindingEdge::Right) {
        tip = d.printableWidth - tip;
        base = d.printableWidth - base;
    }
    if (vertical) {
        // The middle of the sheet, not of the printable area, moved into printable coordinates by
        // taking off the offset.
        int centre = d.physicalWidth / 2 - d.offsetX;
        return {{{centre, tip}, {centre - across, base}, {centre + across, base}}};
    }
    int centre = d.physicalHeight / 2 - d.offsetY;
    return {{{tip, centre}, {base, centre - across}, {base, centre + across}}};
}

// The printable size is the sheet less 94 on both sides: 4961 - 188 = 4773 and 7016 - 188 = 6828.
PrintDeviceMetrics VirtualA4Printer() { return {600, 600, 94, 94, 4961, 7016, 4773, 6828}; }
