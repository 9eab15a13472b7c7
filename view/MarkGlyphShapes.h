// The shapes of the mark glyph strip: 23 slots of one cell size, each drawn from lines,
// polygons, dots and frames in black on white.
#pragma once

#include <vector>

struct TxGlyphPoint {
    int x, y;
};

struct TxGlyphShape {
    enum Kind { kLine, kPolygon, kDot, kFrame };
    Kind kind;
    std::vector<TxGlyphPoint> points;  // line: a polyline; polygon: its corners; dot, frame: two corners
};

struct TxGlyphMetrics {
    int slotWidth;  // (cellWidth + 15) rounded down to a multiple of 16
    int pen;        // clamp(w / 8, 1, 5)
    int head;       // arrowhead size: clamp(40% w, min(w, 3), 25), the upper limit first
    int eofHalf;    // clamp(w, 1, h / 2)
    int dot;        // clamp(w / 8, 1, 32)
    int inset;      // clamp(w / 4, 1, 16)
};

constexpr int kGlyphSlots = 23;

namespace glyph_slot {
constexpr int kCr = 1, kLf = 2, kCrLf = 3, kEndOfFile = 4, kTab = 5, kWideSpace = 13, kSpace = 15;
}

TxGlyphMetrics GlyphMetrics(int cellWidth, int cellHeight);

// Every shape of the strip, in strip coordinates.
std::vector<TxGlyphShape> GlyphShapes(int cellWidth, int cellHeight);
