// The mark glyph strip's geometry, and the view's built-in class colours.
#include "settings/ColorTable.h"
#include "view/BuiltinColors.h"
#include "view/MarkGlyphShapes.h"

#include <gtest/gtest.h>

// Slots are multiples of 16, so width 16 fits one step and 17 needs 32. The head is 40% of the
// width within its limits: 16 gives 6, while 80 would give 32 and is held at 25. The triangle's
// measure is the smaller of the width and half the height, so 17x20 gives 10 and 2x40 gives 2.
TEST(MarkGlyphShapes, MetricsClampEachMeasureToItsRange) {
    const struct {
        int w, h;
        TxGlyphMetrics expected;  // slot, pen, head, eofHalf, dot, inset
    } cases[] = {
        {7, 14, {16, 1, 3, 7, 1, 1}},       // the head's lower limit min(w, 3) wins over 40%
        {1, 1, {16, 1, 1, 1, 1, 1}},        // a one-pixel cell keeps every measure at 1
        {16, 32, {16, 2, 6, 16, 2, 4}},
        {17, 20, {32, 2, 6, 10, 2, 4}},     // slot grows by 16; the triangle is held to h / 2
        {80, 100, {80, 5, 25, 50, 10, 16}}, // pen, head and inset at their upper limits
        {2, 40, {16, 1, 2, 2, 1, 1}},       // head min(w, 3) = 2
    };
    for (const auto& c : cases) {
        TxGlyphMetrics m = GlyphMetrics(c.w, c.h);
        EXPECT_EQ(c.expected.slotWidth, m.slotWidth) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.pen, m.pen) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.head, m.head) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.eofHalf, m.eofHalf) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.dot, m.dot) << c.w << "x" << c.h;
        EXPECT_EQ(c.expected.inset, m.inset) << c.w << "x" << c.h;
    }
}

// Which slot each shape starts in, by its first point.
int SlotOf(const TxGlyphShape& shape, int slotWidth) { return shape.points[0].x / slotWidth; }

// The strip is a row of equal slots, and a point outside it would not be drawn. The x limit is
// strict, but y may equal the height.
TEST(MarkGlyphShapes, EveryGlyphStaysInTheStripAndEveryUsedSlotHasOne) {
    for (auto [w, h] : {std::pair{7, 14}, {8, 16}, {16, 32}, {10, 20}}) {
        const int s = GlyphMetrics(w, h).slotWidth;
        bool used[kGlyphSlots] = {};
        for (const TxGlyphShape& shape : GlyphShapes(w, h)) {
            // Stops the test on an empty shape, because the slot is worked out from the first
            // point.
            ASSERT_FALSE(shape.points.empty());
            for (const TxGlyphPoint& p : shape.points) {
                EXPECT_GE(p.x, 0) << w << "x" << h;
                EXPECT_LT(p.x, kGlyphSlots * s) << w << "x" << h;
                EXPECT_GE(p.y, 0) << w << "x" << h;
                EXPECT_LE(p.y, h) << w << "x" << h;
            }
            used[SlotOf(shape, s)] = true;
        }
        for (int slot : {0, glyph_slot::kCr, glyph_slot::kLf, glyph_slot::kCrLf, glyph_slot::kEndOfFile, glyph_slot::kTab,
                         glyph_slot::kWideSpace, glyph_slot::kSpace})
            EXPECT_TRUE(used[slot]) << "slot " << slot << " at " << w << "x" << h;
    }
}

// The tab glyph starts at slot 5 and its triangle takes the first cell. For 8x16 the slots are 16
// wide, so the centres run from 80 + 0 + 8 + 4 = 92 to 80 + 0 + 56 + 4 = 140. The dots must be
// listed from left to right, as they are compared by position.
TEST(MarkGlyphShapes, TabDotsSitAtTheCentresOfTheSevenCellsAfterTheTriangle) {
    const int w = 8, h = 16, s = GlyphMetrics(w, h).slotWidth;
    std::vector<int> centres;
    for (const TxGlyphShape& shape : GlyphShapes(w, h)) {
        if (shape.kind == TxGlyphShape::kDot) centres.push_back((shape.points[0].x + shape.points[1].x) / 2);
    }
    // The loop below indexes seven centres, so a different number has to end the test here.
    ASSERT_EQ(7u, centres.size());
    for (int cell = 1; cell <= 7; ++cell)
        EXPECT_EQ(5 * s + w / 10 + cell * w + w / 2, centres[static_cast<std::size_t>(cell - 1)]) << cell;
}

TEST(MarkGlyphShapes, EndOfFileTriangleIsClippedToItsSlot) {
    // A wide, low cell: the triangle's base would pass the slot's right edge.
    const int w = 15, h = 40, s = GlyphMetrics(w, h).slotWidth;
    // Slot 4 covers x 64 to 79. The first point lies at 64 + 1 = 65, halfway down at 20, so a
    // reach of a whole cell, 15, would land on 80, the next slot's first pixel.
    for (const TxGlyphShape& shape : GlyphShapes(w, h)) {
        if (shape.kind != TxGlyphShape::kPolygon || SlotOf(shape, s) != glyph_slot::kEndOfFile) continue;
        for (const TxGlyphPoint& p : shape.points) EXPECT_LT(p.x, 5 * s);
        EXPECT_EQ(4 * s + w / 10, shape.points[0].x);
        EXPECT_EQ(h / 2, shape.points[0].y);
    }
}

// Gives the window text a colour of its own and every other index a second one, so a result shows
// which kind of system colour it came from.
std::uint32_t RedSystemColors(int index) { return index == sys_color::kWindowText ? 0x112233u : 0x445566u; }

TEST(BuiltinColors, ClassTableFollowsTheBuiltInDefaults) {
    SystemColorSource saved = SetSystemColorSource(RedSystemColors);
    LoadBuiltinViewColors();
    const std::uint32_t text = 0x112233;
    const struct {
        int tokenClass;
        std::uint32_t colour;
    } cases[] = {{0, text},      {1, 0x008000},  {2, text},      {7, text},      {8, 0x800000},  {11, 0x800000},
                 {12, 0x000080}, {13, 0x0000C0}, {14, 0x000080}, {15, 0x0000C0}, {16, 0x800000}, {17, 0x000080},
                 {18, 0x808000}, {19, 0xFF0000}, {20, 0xFF0080}, {21, 0xFF0000}, {23, 0xFF0000}, {24, text},
                 {25, text},     {26, 0xFF0080}, {27, 0x808080}, {28, 0x0000FF}, {29, 0x808000}, {30, text},
                 {49, text},     {50, 0x008000}, {54, 0x008000}, {55, text},     {63, text}};
    for (const auto& c : cases) EXPECT_EQ(c.colour, g_classColors[c.tokenClass]) << "class " << c.tokenClass;
    EXPECT_EQ(0x445566u, g_lineMarkColors[0]);
    EXPECT_EQ(0x445566u, g_colorReadOnlyBack);
    // The source is global, so the earlier one is put back for the tests that run later.
    SetSystemColorSource(saved);
}
