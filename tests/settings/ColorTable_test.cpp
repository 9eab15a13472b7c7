// ApplyColors: own colours, fallbacks, bold bits and the fixed entries.
#include "settings/ColorTable.h"

#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// A system colour that names its index, so a test sees which one was used.
std::uint32_t FakeSystemColor(int index) { return 0x00AB0000u + static_cast<std::uint32_t>(index); }

// Each test edits its own copy of the built-in items, passes it to ApplyColors and reads the
// global colour tables that call fills. The system colour source is process-wide too, so the
// fixture swaps in the fake one and the destructor puts the former one back for later tests.
class ApplyColorsTest : public ::testing::Test {
protected:
    ApplyColorsTest() : previous_(SetSystemColorSource(FakeSystemColor)), items(BuiltinColorItems()) {}
    ~ApplyColorsTest() override { SetSystemColorSource(previous_); }

    std::uint32_t Sys(int index) const { return FakeSystemColor(index); }

    SystemColorSource previous_;
    ColorItems items;
};

TEST_F(ApplyColorsTest, BuiltinItemsGiveTheirColoursOrTheTextColour) {
    ApplyColors(items);
    // Disabled syntax items resolve to the text colour, which with the built-in items is the
    // system window text colour.
    const std::uint32_t text = Sys(sys_color::kWindowText);
    EXPECT_EQ(g_classColors[0], text);
    EXPECT_EQ(g_classColors[1], 0x00008000u);   // comment, enabled
    EXPECT_EQ(g_classColors[2], text);          // string, disabled
    EXPECT_EQ(g_classColors[3], text);
    EXPECT_EQ(g_classColors[8], 0x01FF0000u);   // keyword, bold
    EXPECT_EQ(g_classColors[18], 0x00808000u);  // HTML delimiter feeds 18 and 29
    EXPECT_EQ(g_classColors[29], 0x00808000u);
    EXPECT_EQ(g_classColors[28], 0x010000FFu);
    for (int alwaysText : {5, 12, 13, 14, 15, 60, 61, 62, 63}) EXPECT_EQ(g_classColors[alwaysText], text) << alwaysText;
    for (int auxComment = 50; auxComment <= 54; ++auxComment) EXPECT_EQ(g_classColors[auxComment], 0x00008000u);
    for (int auxString = 55; auxString <= 59; ++auxString) EXPECT_EQ(g_classColors[auxString], text);

    EXPECT_EQ(g_lineMarkColors[0], Sys(sys_color::kWindow));
    EXPECT_EQ(g_lineMarkColors[1], Sys(sys_color::kButtonFace));
    EXPECT_EQ(g_lineMarkColors[2], Sys(sys_color::kButtonShadow));
    EXPECT_EQ(g_lineMarkColors[7], 0x0000FFu);
    // The selection is the inverse of normal text: its text takes the background colour and its
    // back takes the text colour.
    EXPECT_EQ(g_colorSelText, Sys(sys_color::kWindow));
    EXPECT_EQ(g_colorSelBack, text);
    EXPECT_EQ(g_colorReadOnlyBack, Sys(sys_color::kWindow));
    EXPECT_EQ(g_colorCaretImeOn, 0x000000FFu);
    EXPECT_EQ(g_colorOuterArea, Sys(sys_color::kButtonShadow));
    EXPECT_EQ(g_colorMarkerArea, 0xFFFFFFFFu);
    EXPECT_EQ(g_colorTabMark, Sys(sys_color::kGrayText));
    EXPECT_EQ(g_bookmarkColors[1], 0xFFFF00u);
    EXPECT_EQ(g_colorRulerShadow, Sys(sys_color::kDarkShadow3d));
    EXPECT_EQ(g_colorAccentBack, 0x0080FFu);
    // An enabled sub-language gets its own number as background index; 0 is kept for the text
    // background.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(g_subLangBackgroundIndex[i], i);
    EXPECT_EQ(g_subLangBackgrounds[1], 0x0080FFFFu);
}

// A disabled item gives up its colour but not bit 24: text 0x00123456 with the bold bit of
// 0x01ABCDEF gives 0x01123456.
TEST_F(ApplyColorsTest, DisabledSyntaxItemKeepsItsBoldBit) {
    items[0] = {items[0].displayName, items[0].key, 0x00123456, 1, 0};
    items[12].color = 0x01ABCDEF;
    items[12].enabled = 0;
    ApplyColors(items);
    EXPECT_EQ(g_classColors[6], 0x01123456u);
}

// Classes 50 and 51 fall back to the same bold comment, yet only 50 ends up bold. The fallback
// lends its colour alone, and the bold bit comes from the auxiliary item itself.
TEST_F(ApplyColorsTest, AuxiliaryItemsFallBackToTheResolvedCommentAndString) {
    items[10].enabled = 0;  // the comment falls back to the text colour, bold kept
    items[10].color = 0x01000000;
    items[11].enabled = 1;
    items[11].color = 0x00000080;
    items[52].color = 0x01000000;  // disabled, bold
    ApplyColors(items);
    const std::uint32_t text = Sys(sys_color::kWindowText);
    EXPECT_EQ(g_classColors[1], text | kColorBold);
    EXPECT_EQ(g_classColors[50], text | kColorBold);
    EXPECT_EQ(g_classColors[51], text);
    EXPECT_EQ(g_classColors[55], 0x00000080u);
}

// The fallback uses the colours items 0 and 1 resolve to, not the system ones, so custom text and
// background colours appear swapped in the selection.
TEST_F(ApplyColorsTest, SelectionFallsBackToTheResolvedBackgroundAndText) {
    items[1].enabled = 1;
    items[1].color = 0x00EEEEEE;
    items[0].enabled = 1;
    items[0].color = 0x00111111;
    ApplyColors(items);
    EXPECT_EQ(g_colorSelText, 0x00EEEEEEu);
    EXPECT_EQ(g_colorSelBack, 0x00111111u);
    EXPECT_EQ(g_lineMarkColors[0], 0x00EEEEEEu);
}

TEST_F(ApplyColorsTest, DisabledSubLanguageUsesTheTextBackground) {
    // Items 62 to 68 belong to sub-languages 1 to 7, so this switches off number 3. Its index
    // drops to 0 while its colour entry stays filled.
    items[62 + 2].enabled = 0;
    ApplyColors(items);
    EXPECT_EQ(g_subLangBackgroundIndex[3], 0);
    EXPECT_EQ(g_subLangBackgrounds[3], items[64].color);
    EXPECT_EQ(g_subLangBackgroundIndex[2], 2);
}

// Bit 24 is cleared for these items, so 0x01C0C0C0 arrives as 0x00C0C0C0 and can be used as a
// plain colour.
TEST_F(ApplyColorsTest, ItemsThatCannotBeBoldDropAStrayBoldBit) {
    items[2].enabled = 1;
    items[2].color = 0x01C0C0C0;
    items[69].enabled = 1;
    items[69].color = 0x0100FF00;
    ApplyColors(items);
    EXPECT_EQ(g_colorReadOnlyBack, 0x00C0C0C0u);
    EXPECT_EQ(g_bookmarkColors[3], 0x0000FF00u);
}

TEST_F(ApplyColorsTest, WithoutALoadedRecordTheBuiltinItemsAreUsed) {
    // With a loaded record, ApplyColors() would not fall back to the built-in items, so the test
    // stops here if one is left over.
    ASSERT_EQ(g_settings, nullptr);
    // Clears what an earlier test may have left, so the expected value can only come from the call
    // below.
    g_classColors[1] = 0;
    ApplyColors();
    EXPECT_EQ(g_classColors[1], 0x00008000u);
}

}  // namespace
