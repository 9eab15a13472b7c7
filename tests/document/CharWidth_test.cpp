// One-character width and kana conversion: classes, voicing marks and what the caller consumes.
#include "document/CharWidth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The parameterised test runs ConvertCharWidthAt once per table row on the first character of a
// short text and compares the bytes written and the source bytes taken. The separate test at the
// end calls ConvertCharWidth with character codes and watches what happens to the following
// character it is given. The rows rest on Shift-JIS lengths: half-width kana and marks are one
// byte, full-width characters two.
struct WidthCase {
    const char* name;
    int kind;
    std::string text;      // the character and what follows it
    std::string expected;  // empty: no conversion
    int consumed;          // source bytes replaced (the character's length when nothing converts)
};

class CharWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CharWidthTest, ConvertsAtPosition) {
    const WidthCase& c = GetParam();
    char out[char_width::kMaxOutput] = {};
    // Starts at a value no row expects, so a call that leaves the count unset fails the
    // comparison.
    int consumed = -1;
    int written = ConvertCharWidthAt(c.kind, c.text.data(), c.text.data() + c.text.size(), out, &consumed);
    // The length comes from the return value and not from a terminator; 0 written gives the empty
    // string that stands for no conversion.
    EXPECT_EQ(std::string(out, written), c.expected);
    EXPECT_EQ(consumed, c.consumed);
}

// A joined mark adds its own length to consumed: ｶ゛ is 1 + 2 = 3 bytes and ｶﾞ is 1 + 1 = 2. A mark
// that cannot join stays in the source, so ｶﾟ gives カ with 1 consumed.
INSTANTIATE_TEST_SUITE_P(
    Table, CharWidthTest,
    ::testing::Values(
        WidthCase{"LetterToFull", 0x3F00, "A", "Ａ", 1},
        WidthCase{"SpaceToFull", 0x800, " x", "　", 1},
        WidthCase{"DigitNotLetterClass", 0x100, "7", "", 1},
        WidthCase{"BackslashToYen", 0x1000, "\\", "￥", 1},
        WidthCase{"TildeToOverline", 0x1000, "~", "￣", 1},
        WidthCase{"QuoteToCurly", 0x1000, "\"", "”", 1},
        WidthCase{"HalfVoicedMark", 0x400, "ｶﾞ", "ガ", 2},
        WidthCase{"HalfSemiVoicedMark", 0x400, "ﾊﾟ", "パ", 2},
        WidthCase{"FullVoicedMarkTakesThreeBytes", 0x400, "ｶ゛", "ガ", 3},
        WidthCase{"FullSemiVoicedMarkTakesThreeBytes", 0x400, "ﾎ゜", "ポ", 3},
        WidthCase{"UVoicedIsVu", 0x3F00, "ｳﾞ", "ヴ", 2},
        WidthCase{"NoVoicedFormLeavesMark", 0x3F00, "ｱﾞ", "ア", 1},
        WidthCase{"SemiMarkOnKaLeavesMark", 0x400, "ｶﾟ", "カ", 1},
        WidthCase{"MarkAloneIsKanaSymbol", 0x2000, "ﾞ", "゛", 1},
        WidthCase{"LongVowelIsKanaSymbol", 0x2000, "ｰ", "ー", 1},
        WidthCase{"LongVowelNotKatakana", 0x400, "ｰ", "", 1},
        WidthCase{"KatakanaOffWhenOnlySymbols", 0x2000, "ｶﾞ", "", 1},
        WidthCase{"FullLetterToHalf", 0x3F, "Ａ", "A", 2},
        WidthCase{"VoicedToTwoHalf", 0x3F, "ガ", "ｶﾞ", 2},
        WidthCase{"VuToHalf", 0x4, "ヴ", "ｳﾞ", 2},
        WidthCase{"SmallWaHasNoHalf", 0x3F, "ヮ", "", 2},
        WidthCase{"KanjiStays", 0x3F, "漢", "", 2},
        WidthCase{"FullBackslashStays", 0x10, "＼", "", 2},
        WidthCase{"YenToBackslash", 0x10, "￥", "\\", 2},
        WidthCase{"HiraganaToKatakana", 0x8000, "ゐ", "ヰ", 2},
        WidthCase{"KatakanaToHiragana", 0x4000, "ヱ", "ゑ", 2},
        WidthCase{"VuHasNoHiragana", 0x4000, "ヴ", "", 2},
        WidthCase{"HiraganaNotToHalf", 0x3F, "か", "", 2},
        WidthCase{"SmallKanaToHalf", 0x4, "ァ", "ｧ", 2},
        WidthCase{"NToHiragana", 0x4000, "ン", "ん", 2}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(CharWidthCode, NextClearedUnlessConsumed) {
    char out[char_width::kMaxOutput];
    unsigned next = 0x41;
    EXPECT_EQ(ConvertCharWidth(0x400, 0xB6, &next, out), 2);
    EXPECT_EQ(next, 0u);
    // 0x814A is the full-width voiced mark in Shift-JIS. It joins the half-width ka 0xB6, and next
    // keeps its value to tell the caller to skip it too.
    next = 0x814A;
    EXPECT_EQ(ConvertCharWidth(0x400, 0xB6, &next, out), 2);
    EXPECT_EQ(next, 0x814Au);
    // Here next is a voicing mark, yet the hiragana 0x82A0 does not convert under 0x3F, so nothing
    // is written and next is still cleared.
    next = 0xDE;
    EXPECT_EQ(ConvertCharWidth(0x3F, 0x82A0, &next, out), 0);
    EXPECT_EQ(next, 0u);
}

}  // namespace
