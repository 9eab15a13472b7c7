// Conversion between UCS-2 and code page 932: named cases, glibc iconv's facts and the round trip.
#include "base/CodePage932.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the code page conversion at two levels: the buffer functions, which append to a string
// and report how many codes were invalid or defaulted, and the single lookups ToUcs2 and FromUcs2,
// where 0 means no mapping. Named cases cover the edges, a data file gives sampled pairs, and
// sweeps over the 16-bit range check that both directions fit together. The narrow literals must
// compile to code page 932 bytes, or the cases with Japanese text do not hold.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string units;
    std::size_t invalid;
};

class Cp932DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932DecodeTest, GivesUnitsAndCountsInvalidCodes) {
    const DecodeCase& c = GetParam();
    // The text already in the output must survive, since the function appends.
    std::u16string out = u">";
    cp932::ConversionReport report = cp932::AppendToUcs2(c.bytes.data(), c.bytes.size(), out);
    EXPECT_EQ(out, u">" + c.units);
    EXPECT_EQ(report.invalid, c.invalid);
    // Defaults are counted when encoding only, so a decode leaves this counter at 0.
    EXPECT_EQ(report.defaulted, 0u);
}

// An invalid code becomes ・. If the byte after a lead cannot be a trail byte, it is kept: 81 20 61
// gives ・, a space and "a". A byte in the trail range is used up with its lead, so 85 40 61 gives
// ・ and "a", with no "@" between. The user-defined area runs from F0 40 to F9 FC: 10 leads times
// 188 trails are 1880 codes, E000 to E757. Strings holding a NUL are built with a length, since a
// plain literal would end there.
INSTANTIATE_TEST_SUITE_P(Cases, Cp932DecodeTest, ::testing::Values(
    DecodeCase{"Empty", "", u"", 0},
    DecodeCase{"Ascii", "a\\~", u"a\\~", 0},
    DecodeCase{"KanjiWithBackslashTrail", "表示", u"表示", 0},
    DecodeCase{"HalfWidthKana", "ｱﾟ", u"ｱﾟ", 0},
    DecodeCase{"NulKept", std::string("a\0b", 3), std::u16string(u"a\0b", 3), 0},
    DecodeCase{"WindowsSingleBytes", "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", 0},
    DecodeCase{"UserDefinedArea", "\xF0\x40\xF9\xFC", u"\uE000\uE757", 0},
    DecodeCase{"NecDuplicate", "\x87\x90\x81\xE0", u"≒≒", 0},
    DecodeCase{"IbmAndNecSelectedDuplicates", "\xFA\x40\xEE\xEF", u"ⅰⅰ", 0},
    DecodeCase{"UnassignedDoubleByte", "\x85\x40" "a", u"・a", 1},
    DecodeCase{"LoneLeadAtEnd", "a\x81", u"a・", 1},
    DecodeCase{"LeadBeforeSpaceKeepsSpace", "\x81 a", u"・ a", 1},
    DecodeCase{"LeadBeforeNulKeepsNul", std::string("\x81\0", 2), std::u16string(u"・\0", 2), 1},
    DecodeCase{"LeadBefore7FKeeps7F", "\x88\x7F", u"・\u007F", 1},
    DecodeCase{"LeadBeforeFDKeepsFD", "\x88\xFD", u"・\uF8F1", 1},
    DecodeCase{"LeadByteValueAsTrail", "\x81\x81", u"＝", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct EncodeCase {
    const char* name;
    std::u16string units;
    std::string bytes;
    // Counts characters that became "?", so a surrogate pair counts once.
    std::size_t defaulted;
};

class Cp932EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp932EncodeTest, GivesBytesAndCountsDefaults) {
    const EncodeCase& c = GetParam();
    std::string out = ">";
    cp932::ConversionReport report = cp932::AppendFromUcs2(c.units.data(), c.units.size(), out);
    EXPECT_EQ(out, ">" + c.bytes);
    EXPECT_EQ(report.defaulted, c.defaulted);
    // Invalid codes are counted when decoding only.
    EXPECT_EQ(report.invalid, 0u);
}

// Nothing is replaced by a look-alike: é becomes "?" and not "e". A real "?" counts 0, so only the
// counter tells a lost character from a typed one. Where several codes decode to one unit,
// encoding picks one: ≒ goes to 81 E0 though 87 90 decodes to it too, and ⅰ goes to FA 40, not EE
// EF. The runs of 8, 7, 4 and 3 ASCII letters end on and between steps of four, and one has its
// NUL inside the first step.
INSTANTIATE_TEST_SUITE_P(Cases, Cp932EncodeTest, ::testing::Values(
    EncodeCase{"Empty", u"", "", 0},
    EncodeCase{"AsciiAndKanji", u"a表示", "a表示", 0},
    EncodeCase{"NulKept", std::u16string(u"a\0", 2), std::string("a\0", 2), 0},
    EncodeCase{"AccentIsNotBestFitted", u"é", "?", 1},
    EncodeCase{"YenIsNotBackslash", u"¥", "?", 1},
    EncodeCase{"OverlineIsNotTilde", u"‾", "?", 1},
    EncodeCase{"WaveDashHasNoForm", u"\u301C", "?", 1},
    EncodeCase{"FullWidthTildeHasForm", u"\uFF5E", "\x81\x60", 0},
    EncodeCase{"NecDuplicateGoesToJis", u"≒∵", "\x81\xE0\x81\xE6", 0},
    EncodeCase{"RomanNumeralGoesToNecRow13", u"Ⅰ", "\x87\x54", 0},
    EncodeCase{"SmallRomanGoesToIbm", u"ⅰ", "\xFA\x40", 0},
    EncodeCase{"NotSignGoesToJis", u"￢", "\x81\xCA", 0},
    EncodeCase{"SurrogatePairIsOneDefault", u"a😀b", "a?b", 1},
    EncodeCase{"LoneSurrogate", u"\xDC00", "?", 1},
    EncodeCase{"PairInReverseIsTwoLoneSurrogates", u"\xDC00\xD800", "??", 2},
    EncodeCase{"HighSurrogateAtTheEnd", u"a\xD800", "a?", 1},
    EncodeCase{"QuestionMarkItselfIsClean", u"?", "?", 0},
    EncodeCase{"WindowsSingleBytes", u"\u0080\uF8F0\uF8F3", "\x80\xA0\xFF", 0},
    // Four ASCII units go at a step: runs of every length against what stops them.
    EncodeCase{"AsciiRunsAroundOthers", u"abcdefgh表示ijk\u00E9lmnopqrｱstuv", "abcdefgh表示ijk?lmnopqrｱstuv", 1},
    EncodeCase{"AsciiRunBeforeASurrogatePair", u"abcd😀efgh", "abcd?efgh", 1},
    EncodeCase{"AsciiRunWithNul", std::u16string(u"abc\0defgh", 9), std::string("abc\0defgh", 9), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of tests/data/base/cp932/iconv-samples.txt.
struct IconvFact {
    // A double-byte code is held as lead times 256 plus trail: the bytes 81 40 are 0x8140.
    unsigned code;
    unsigned unit;
    // False when the code decodes to the unit but the unit encodes to another code.
    bool roundTrip;
};

std::vector<IconvFact> ReadIconvFacts() {
    std::vector<IconvFact> facts;
    // If the file does not open, the loop reads nothing and the result is empty; the caller's size
    // check catches that.
    std::ifstream file(VELIN_TEST_DATA_DIR "/base/cp932/iconv-samples.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        IconvFact fact{};
        std::string direction;
        // std::hex stays in force on the stream, so both numbers are read as hex.
        row >> std::hex >> fact.code >> fact.unit >> direction;
        fact.roundTrip = direction == "<>";
        facts.push_back(fact);
    }
    return facts;
}

TEST(Cp932IconvPeer, AgreesWithGlibcIconvOnSamples) {
    const std::vector<IconvFact> facts = ReadIconvFacts();
    // Without this a missing or shortened file would pass, as the loop would have little or
    // nothing to compare.
    ASSERT_GT(facts.size(), 500u);
    for (const IconvFact& fact : facts) {
        EXPECT_EQ(cp932::ToUcs2(fact.code), fact.unit) << std::hex << "code " << fact.code;
        // A one-way row demands a different code, which keeps the choice among duplicates the same
        // as iconv's.
        if (fact.roundTrip) EXPECT_EQ(cp932::FromUcs2(static_cast<char16_t>(fact.unit)), fact.code)
                                << std::hex << "unit " << fact.unit;
        else EXPECT_NE(cp932::FromUcs2(static_cast<char16_t>(fact.unit)), fact.code)
                 << std::hex << "duplicate " << fact.code;
    }
}

TEST(Cp932RoundTrip, EveryMappedUnitComesBack) {
    // Starts at 1 because 0 is the answer for a unit without a code.
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
        const unsigned code = cp932::FromUcs2(static_cast<char16_t>(unit));
        if (code == 0) continue;
        EXPECT_EQ(cp932::ToUcs2(code), unit) << std::hex << "unit " << unit;
        std::string bytes;
        std::u16string back;
        const std::u16string source(1, static_cast<char16_t>(unit));
        // The same unit also goes through the buffer functions, where neither direction may report
        // a loss.
        EXPECT_TRUE(cp932::AppendFromUcs2(source.data(), 1, bytes).Clean());
        EXPECT_TRUE(cp932::AppendToUcs2(bytes.data(), bytes.size(), back).Clean());
        EXPECT_EQ(back, source) << std::hex << "unit " << unit;
    }
}

TEST(Cp932RoundTrip, EveryAssignedCodeComesBackOrGoesToItsPreferredDuplicate) {
    std::size_t assigned = 0, duplicates = 0;
    for (unsigned code = 1; code < 0x10000; ++code) {
        const char16_t unit = cp932::ToUcs2(code);
        if (unit == 0) continue;
        ++assigned;
        const unsigned back = cp932::FromUcs2(unit);
        if (back == code) continue;
        ++duplicates;
        // Only a double-byte code may be a duplicate, and its unit goes to a code that decodes the same.
        EXPECT_GE(code, 0x100u) << std::hex << code;
        EXPECT_EQ(cp932::ToUcs2(back), unit) << std::hex << code;
    }
    // Of the 255 single bytes from 01 to FF, 60 are lead bytes (81 to 9F and E0 to FC), which
    // leaves 195.
    EXPECT_EQ(assigned, 195u + 9604u);  // single bytes but 00, and the double-byte codes
    // The other 9401 codes come back as themselves. A changed preference among duplicates can
    // leave this total as it is, so the encode cases and the iconv samples pin the choices.
    EXPECT_EQ(duplicates, 398u);
}

TEST(Cp932Codes, OutsideTheCodeSpaceHaveNoUnit) {
    EXPECT_EQ(cp932::ToUcs2(0x81), 0u);      // a lead byte alone
    EXPECT_EQ(cp932::ToUcs2(0x813F), 0u);    // trail below 40
    EXPECT_EQ(cp932::ToUcs2(0x817F), 0u);    // 7F is never a trail byte
    EXPECT_EQ(cp932::ToUcs2(0x81FD), 0u);    // trail above FC
    EXPECT_EQ(cp932::ToUcs2(0xA040), 0u);    // A0 is not a lead byte
    EXPECT_EQ(cp932::ToUcs2(0x10000), 0u);
    // A valid code beside the refused ones: 40 is the lowest trail byte, just above the 3F refused
    // before.
    EXPECT_EQ(cp932::ToUcs2(0x8140), 0x3000u);
}

}  // namespace
