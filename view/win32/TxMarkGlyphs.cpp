// Drawing and sharing the mark glyph strips; the bookmark brushes.
#include "view/win32/TxMarkGlyphs.h"

#include "settings/ColorTable.h"
#include "view/MarkGlyphShapes.h"

#include <unordered_map>

namespace {

// Draws strips of mark glyphs into monochrome bitmaps and shares them through one map keyed by
// cell size. Get finds or draws a strip and counts a reference, Release only lowers the count, and
// FreeAll alone deletes strips. The bookmark brushes are cached in the same lazy way but have
// their own release function.
std::unordered_map<unsigned, TxMarkGlyphs*>& Strips() {
    static std::unordered_map<unsigned, TxMarkGlyphs*> strips(10);
    return strips;
}

// Height in the high half, width in the low: a cell of 8 by 16 gives 0x100008.
unsigned KeyOf(int cellWidth, int cellHeight) {
    return static_cast<unsigned>(cellHeight) << 16 | (static_cast<unsigned>(cellWidth) & 0xFFFF);
}

// Indexed directly by kind 1 to 3, so entry 0 stays null.
HBRUSH g_bookmarkBrushes[4];

}  // namespace

TxMarkGlyphs::TxMarkGlyphs(int cellWidth, int cellHeight)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), slotWidth_(GlyphMetrics(cellWidth, cellHeight).slotWidth) {}

TxMarkGlyphs::~TxMarkGlyphs() {
    if (bitmap_) ::DeleteObject(bitmap_);
}

TxMarkGlyphs* TxMarkGlyphs::Get(int cellWidth, int cellHeight, HDC dc) {
    if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
    auto& strips = Strips();
    auto found = strips.find(KeyOf(cellWidth, cellHeight));
    if (found != strips.end()) {
        ++found->second->refCount_;
        return found->second;
    }
    // A strip that exists already is returned without a DC; only drawing needs one.
    if (!dc) return nullptr;
    TxMarkGlyphs* glyphs = new TxMarkGlyphs(cellWidth, cellHeight);
    if (!glyphs->Draw(dc)) {
        delete glyphs;
        return nullptr;
    }
    glyphs->refCount_ = 1;
    // Stored only after drawing succeeded, so a failed size is tried again on the next request.
    strips[KeyOf(cellWidth, cellHeight)] = glyphs;
    return glyphs;
}

void TxMarkGlyphs::Release(TxMarkGlyphs* glyphs) {
    if (glyphs && glyphs->refCount_ > 0) --glyphs->refCount_;
}

void TxMarkGlyphs::FreeAll() {
    // Deletes strips whatever their count, so no pointer from Get may be used afterwards.
    for (auto& entry : Strips()) delete entry.second;
    Strips().clear();
}

bool TxMarkGlyphs::Draw(HDC dc) {
    const int width = kGlyphSlots * slotWidth_;
    bitmap_ = ::CreateBitmap(width, cellHeight_, 1, 1, nullptr);
    if (!bitmap_) return false;
    HDC memory = ::CreateCompatibleDC(dc);
    // bitmap_ is set by now, and the destructor frees it when Get deletes the failed strip.
    if (!memory) return false;
    // The old objects are kept and selected back at the end, because GDI objects must not be
    // deleted while selected into a DC.
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap_);
    ::PatBlt(memory, 0, 0, width, cellHeight_, WHITENESS);
    const TxGlyphMetrics metrics = GlyphMetrics(cellWidth_, cellHeight_);
    HPEN pen = ::CreatePen(PS_SOLID, metrics.pen, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(memory, pen);
    HGDIOBJ oldBrush = ::SelectObject(memory, ::GetStockObject(BLACK_BRUSH));
    for (const TxGlyphShape& shape : GlyphShapes(cellWidth_, cellHeight_)) {
        const auto& p = shape.points;
        switch (shape.kind) {
        case TxGlyphShape::kLine:
            ::MoveToEx(memory, p[0].x, p[0].y, nullptr);
            for (std::size_t i = 1; i < p.size(); ++i) ::LineTo(memory, p[i].x, p[i].y);
            break;
        case TxGlyphShape::kPolygon: {
            // Room for eight points, the most a polygon shape may have.
            POINT points[8];
            int count = 0;
            for (const TxGlyphPoint& point : p) points[count++] = {point.x, point.y};
            ::Polygon(memory, points, count);
            break;
        }
        case TxGlyphShape::kDot:
            ::RoundRect(memory, p[0].x, p[0].y, p[1].x + 1, p[1].y + 1, metrics.dot * 2, metrics.dot * 2);
            break;
        case TxGlyphShape::kFrame: {
            // Rectangle fills with the current brush; the hollow one leaves the inside of the
            // frame as it was.
            HGDIOBJ hollow = ::SelectObject(memory, ::GetStockObject(HOLLOW_BRUSH));
            ::Rectangle(memory, p[0].x, p[0].y, p[1].x, p[1].y);
            ::SelectObject(memory, hollow);
            break;
        }
        }
    }
    ::SelectObject(memory, oldBrush);
    ::SelectObject(memory, oldPen);
    ::DeleteObject(pen);
    ::SelectObject(memory, oldBitmap);
    ::DeleteDC(memory);
    return true;
}

HBRUSH GetBookmarkBrush(int kind) {
    if (kind < 1 || kind > 3) return nullptr;
    // The brush keeps the colour it was made with, so a changed colour shows only after
    // FreeBookmarkBrushes.
    if (!g_bookmarkBrushes[kind]) g_bookmarkBrushes[kind] = ::CreateSolidBrush(g_bookmarkColors[kind] & 0xFFFFFF);
    return g_bookmarkBrushes[kind];
}

void FreeBookmarkBrushes() {
    for (HBRUSH& brush : g_bookmarkBrushes) {
        if (brush) ::DeleteObject(brush);
        // Null makes the next request create a new brush; handles given out earlier are no longer
        // valid.
        brush = nullptr;
    }
}
