// Comparison and search over Shift JIS strings; expected signs as msvcrt gives them for code page 932.
#include "base/SjisCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs two tables, one for comparison and one for character search. A comparison row feeds one
// pair of strings to four functions, with and without a byte limit and with and without case
// folding, then swaps the operands for two of them and expects the opposite sign. Results are
// matched exactly, so the functions must return -1, 0 or 1 and not just any negative or positive
// number.
struct CompareCase {
    const char* name;
    std::string a;
    std::string b;
    std::size_t byteCount;
    int compare;
    int compareNoCase;
    int compareBytes;
    int compareBytesNoCase;
};

class SjisCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(SjisCompareTest, GivesTheSignEachWay) {
    const CompareCase& c = GetParam();
    const char* a = c.a.c_str();
    const char* b = c.b.c_str();
    EXPECT_EQ(sjis::Compare(a, b), c.compare);
    EXPECT_EQ(sjis::CompareNoCase(a, b), c.compareNoCase);
    EXPECT_EQ(sjis::CompareBytes(a, b, c.byteCount), c.compareBytes);
    EXPECT_EQ(sjis::CompareBytesNoCase(a, b, c.byteCount), c.compareBytesNoCase);
    EXPECT_EQ(sjis::Compare(b, a), -c.compare);
    EXPECT_EQ(sjis::CompareBytesNoCase(b, a, c.byteCount), -c.compareBytesNoCase);
}

// Folding goes to lower case: '_' (0x5F) is above 'A' (0x41) but below 'a' (0x61), hence 1 and
// then -1. A character cut by the byte limit counts as the end of its string: in "ab" against "aア"
// with 2 bytes the second string ends after 'a', so the sign turns from -1 to 1.
INSTANTIATE_TEST_SUITE_P(Cases, SjisCompareTest, ::testing::Values(
    CompareCase{"Equal", "abc", "abc", 3, 0, 0, 0, 0},
    CompareCase{"LastByte", "abc", "abd", 3, -1, -1, -1, -1},
    CompareCase{"Prefix", "a", "ab", 2, -1, -1, -1, -1},
    CompareCase{"BothEmpty", "", "", 5, 0, 0, 0, 0},
    CompareCase{"ZeroBytes", "a", "b", 0, -1, -1, 0, 0},
    CompareCase{"AsciiCase", "abc", "ABD", 2, 1, -1, 1, 0},
    CompareCase{"FoldsToLowerCase", "_", "A", 1, 1, -1, 1, -1},
    CompareCase{"ZAgainstLowerA", "Z", "a", 1, -1, 1, -1, 1},
    CompareCase{"HalfWidthKanaBelowDoubleByte", "ｱ", "あ", 2, -1, -1, -1, -1},
    CompareCase{"SoundMarkBelowIdeographicSpace", "ﾞ", "　", 2, -1, -1, -1, -1},
    CompareCase{"TrailByteIsNotFolded", "ア", "ャ", 2, -1, -1, -1, -1},
    CompareCase{"FullWidthLatinFolds", "Ａ", "ａ", 2, -1, 0, -1, 0},
    CompareCase{"GreekFolds", "Α", "α", 2, -1, 0, -1, 0},
    CompareCase{"CyrillicFolds", "А", "а", 2, -1, 0, -1, 0},
    CompareCase{"MixedWidthsFold", "AＡ", "aａ", 3, -1, 0, -1, 0},
    CompareCase{"FullWidthIsNotAscii", "Ａ", "a", 2, 1, 1, 1, 1},
    CompareCase{"LoneLeadBeforeEnd", "\x81", "", 1, 1, 1, 1, 1},
    CompareCase{"LoneLeadBelowItsPair", "\x81", "\x81\x40", 2, -1, -1, -1, -1},
    CompareCase{"InvalidTrailStillPairs", "\x81\x20", "\x81\x21", 2, -1, -1, -1, -1},
    CompareCase{"CutCharacterIsTheEnd", "ab", "aア", 2, -1, -1, 1, 1},
    CompareCase{"BothCutAreEqual", "aア", "aイ", 2, -1, -1, 0, 0},
    CompareCase{"DifferentLeadsCutAreEqual", "aア", "aЛ", 2, -1, -1, 0, 0},
    CompareCase{"WholeCharacterCompared", "aア", "aイ", 3, -1, -1, -1, -1},
    CompareCase{"CutAgainstAscii", "z", "Ａ", 1, -1, -1, 1, 1},
    CompareCase{"ByteCountBeyondTheEnd", "表", "表", 100, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FindCase {
    const char* name;
    std::string text;
    // A whole character code: a single byte, or the lead byte times 256 plus the trail byte, as in
    // 0x8341.
    unsigned code;
    int offset;  // -1: not found
};

class SjisFindCharTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(SjisFindCharTest, FindsWholeCharactersOnly) {
    const FindCase& c = GetParam();
    const char* found = sjis::FindChar(c.text.c_str(), c.code);
    // Null becomes -1, which keeps a miss apart from a match at offset 0.
    EXPECT_EQ(found ? static_cast<int>(found - c.text.c_str()) : -1, c.offset);
}

// "アA" is the bytes 83 41 41, so 'A' must be found at 2 and not at the trail byte at 1. Code 0
// finds the terminator. 0x162 has the low byte of 'b', so a search that cut the code to one byte
// would wrongly match "abc".
INSTANTIATE_TEST_SUITE_P(Cases, SjisFindCharTest, ::testing::Values(
    FindCase{"AsciiAfterKatakana", "アA", 'A', 2},
    FindCase{"Katakana", "アA", 0x8341, 0},
    FindCase{"LeadByteAloneIsNoMatch", "アA", 0x83, -1},
    FindCase{"Terminator", "アA", 0, 3},
    FindCase{"BackslashAfterKanji", "表\\", '\\', 2},
    FindCase{"BackslashTrailOnly", "表", '\\', -1},
    FindCase{"LoneLeadBeforeEnd", "a\x81", 0x81, 1},
    FindCase{"NotPresent", "abc", 0x162, -1},
    FindCase{"EmptyText", "", 'a', -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
