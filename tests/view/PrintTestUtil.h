// A print surface that records what a page draws, with fonts of fixed cell widths, and a text
// source over a vector of lines.
#pragma once

#include "base/Sjis.h"
#include "view/print/PrintPageGeometry.h"
#include "view/print/PrintSurface.h"
#include "view/print/PrintTextSource.h"

#include <map>
#include <string>
#include <vector>

namespace printtest {

// A4 at 600 dpi with a 4 mm unprintable border.
inline PrintDeviceMetrics VirtualA4() { return VirtualA4Printer(); }

// The text is an owned copy, so a record stays valid after the caller's buffer is gone.
struct DrawnText {
    int slot;
    int x;
    int y;
    std::string text;
    std::uint32_t color;
};

// Shared by plain and rounded rectangles; FillRect stores radius 0.
struct FilledShape {
    PrintRect rect;
    int radius;
    std::uint32_t color;
};

// Drawing calls append to public vectors, one per kind of call, so order is kept within a kind but
// not between, say, a text and a rectangle.
class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(PrintDeviceMetrics device = VirtualA4()) : device_(device) {}

    // Single bytes are cell wide, double-byte characters two cells.
    void SetFont(int slot, int cell, int height, int ascent, int correction = 0, int drawCell = 0) {
        // Setting a slot again replaces its font. The inner braces fill PrintFontMetrics by
        // position, so they depend on its member order.
        fonts_[slot] = {cell, {height, ascent, correction, drawCell}};
    }

    PrintDeviceMetrics Device() const override { return device_; }
    PrintFontMetrics Font(int slot) const override { return FontOf(slot).metrics; }
    // Width is bytes per character times the cell, summed. With cell 10, one single-byte and one
    // double-byte character give 10 + 20 = 30.
    int TextWidth(int slot, const char* text, int length) override {
        int width = 0;
        for (const char* p = text; p < text + length;) {
            std::size_t n = sjis::CharLength(p, text + length);
            width += static_cast<int>(n) * FontOf(slot).cell;
            p += n;
        }
        return width;
    }
    void DrawString(int slot, int x, int y, const char* text, int length, std::uint32_t color) override {
        texts.push_back({slot, x, y, std::string(text, static_cast<std::size_t>(length)), color});
    }
    void FillRect(const PrintRect& rect, std::uint32_t color) override { rects.push_back({rect, 0, color}); }
    void FillRoundRect(const PrintRect& rect, int radius, std::uint32_t color) override {
        roundRects.push_back({rect, radius, color});
    }
    void FillPolygon(const PrintPoint* points, int count, std::uint32_t color) override {
        // Points are copied out of the caller's array; the colour is not recorded, so tests can
        // check a polygon's shape but not its colour.
        polygons.emplace_back(points, points + count);
        (void)color;
    }
    // Empties the recordings but keeps the device and fonts, so one surface can record several
    // pages in turn.
    void Clear() {
        texts.clear();
        rects.clear();
        roundRects.clear();
        polygons.clear();
    }
    // The texts drawn in a font, in drawing order.
    std::vector<std::string> TextsIn(int slot) const {
        std::vector<std::string> out;
        for (const DrawnText& t : texts)
            if (t.slot == slot) out.push_back(t.text);
        return out;
    }

    std::vector<DrawnText> texts;
    std::vector<FilledShape> rects;
    std::vector<FilledShape> roundRects;
    std::vector<std::vector<PrintPoint>> polygons;

private:
    struct FakeFont {
        int cell;
        PrintFontMetrics metrics;
    };
    const FakeFont& FontOf(int slot) const {
        // Slots never passed to SetFont get cell 10, height 40 and ascent 32. It is static because
        // a reference to it is returned.
        static const FakeFont standard{10, {40, 32, 0, 0}};
        auto it = fonts_.find(slot);
        return it == fonts_.end() ? standard : it->second;
    }
    PrintDeviceMetrics device_;
    std::map<int, FakeFont> fonts_;
};

class LinesSource : public PrintTextSource {
public:
    explicit LinesSource(std::vector<std::string> lines, int tabWidth = 8) : lines_(std::move(lines)), tab_(tabWidth) {}
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    // Hands out a pointer into lines_, valid while this source lives. The index is unchecked and
    // must lie in 0 to LineCount() - 1.
    void Line(int index, const char** text, int* length) const override {
        *text = lines_[static_cast<std::size_t>(index)].c_str();
        *length = static_cast<int>(lines_[static_cast<std::size_t>(index)].size());
    }
    // A line without an entry in the map reports 0.
    int Bookmark(int index) const override {
        auto it = bookmarks.find(index);
        return it == bookmarks.end() ? 0 : it->second;
    }
    std::uint32_t BookmarkColor(int kind) const override { return kind == 1 ? 0x800000 : 0x80FFFF; }
    int TabWidth() const override { return tab_; }

    // Keyed by the same zero-based index as Line, with the bookmark kind as value; tests fill it
    // directly.
    std::map<int, int> bookmarks;

private:
    std::vector<std::string> lines_;
    int tab_;
};

}  // namespace printtest
