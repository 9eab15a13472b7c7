// Geometry of the mark glyphs.
#include "view/MarkGlyphShapes.h"

#include <algorithm>

namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

TxGlyphShape Line(std::vector<TxGlyphPoint> points) { return {TxGlyphShape::kLine, std::move(points)}; }

// An arrow shaft from (x1, y1) to the tip (x2, y2), horizontal or vertical, with a two-stroke head.
void Arrow(std::vector<TxGlyphShape>& out, int x1, int y1, int x2, int y2, int head) {
    out.push_back(Line({{x1, y1}, {x2, y2}}));
    int dx = x2 > x1 ? -head : (x2 < x1 ? head : 0);
    int dy = y2 > y1 ? -head : (y2 < y1 ? head : 0);
    if (dy == 0) {
        out.push_back(Line({{x2 + dx, y2 - head}, {x2, y2}}));
        out.push_back(Line({{x2 + dx, y2 + head}, {x2, y2}}));
    } else {
        out.push_back(Line({{x2 - head, y2 + dy}, {x2, y2}}));
        out.push_back(Line({{x2 + head, y2 + dy}, {x2, y2}}));
    }
}

}  // namespace

TxGlyphMetrics GlyphMetrics(int w, int h) {
    TxGlyphMetrics m;
    m.slotWidth = (w + 15) / 16 * 16;
    m.pen = Clamp(w / 8, 1, 5);
    m.head = std::max(std::min(w * 40 / 100, 25), std::min(w, 3));
    m.eofHalf = Clamp(w, 1, std::max(h / 2, 1));
    m.dot = Clamp(w / 8, 1, 32);
    m.inset = Clamp(w / 4, 1, 16);
    return m;
}

std::vector<TxGlyphShape> GlyphShapes(int w, int h) {
    const TxGlyphMetrics m = GlyphMetrics(w, h);
    const int s = m.slotWidth;
    auto px = [w](int slot, int s, int percent) { return slot * s + w * percent / 100; };
    auto py = [h](int percent) { return h * percent / 100; };
    std::vector<TxGlyphShape> out;
    Arrow(out, px(0, s, 10), py(50), px(0, s, 90), py(50), m.head);
    Arrow(out, px(1, s, 90), py(50), px(1, s, 10), py(50), m.head);
    Arrow(out, px(2, s, 50), py(30), px(2, s, 50), py(80), m.head);
    out.push_back(Line({{px(3, s, 80), py(20)}, {px(3, s, 80), py(65)}}));
    Arrow(out, px(3, s, 80), py(65), px(3, s, 10), py(65), m.head);
    // End of file: a solid triangle pointing left, kept inside its slot.
    int tip = px(4, s, 10);
    int base = std::min(tip + 2 * m.eofHalf, 5 * s - 1);
    out.push_back({TxGlyphShape::kPolygon, {{tip, h / 2}, {base, h / 2 - m.eofHalf}, {base, h / 2 + m.eofHalf}}});
    // Tab: a triangle pointing right in the first cell, then a dot in each of the next seven.
    int half = Clamp(w * 40 / 100, 1, std::max(h / 2, 1));
    out.push_back({TxGlyphShape::kPolygon,
                   {{px(5, s, 25), h / 2 - half}, {px(5, s, 65), h / 2}, {px(5, s, 25), h / 2 + half}}});
    // The dot cells start at 10% of the slot's first cell.
    for (int cell = 1; cell < 8; ++cell) {
        int cx = px(5, s, 10) + cell * w + w / 2;
        out.push_back({TxGlyphShape::kDot, {{cx - m.dot, h / 2 - m.dot}, {cx + m.dot, h / 2 + m.dot}}});
    }
    // Full-width space: a frame two cells wide.
    out.push_back({TxGlyphShape::kFrame, {{13 * s + m.inset, m.inset}, {13 * s + 2 * w - m.inset, h - m.inset}}});
    // Half-width spaces: a bracket open at the top along the bottom of each of eight cells.
    int bracket = Clamp(w / 4, 2, 8);
    for (int cell = 0; cell < 8; ++cell) {
        int left = 15 * s + cell * w + m.inset;
        int right = 15 * s + (cell + 1) * w - m.inset - 1;
        int bottom = h - 2;
        out.push_back(Line({{left, bottom - bracket}, {left, bottom}, {right, bottom}, {right, bottom - bracket}}));
    }
    return out;
}
