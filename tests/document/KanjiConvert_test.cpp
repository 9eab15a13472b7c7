// Conversion between Shift JIS and EUC-JP / ISO-2022-JP, against glibc's iconv.
#include "document/kanji/KanjiConvert.h"
#include "document/kanji/KanjiUnicode.h"

#include "document/kanji/TextWriterJis.h"
#include "settings/OptionVariables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the Japanese text converters against recorded iconv output, against each other in round
// trips, and against a table of short inputs. Thin wrappers size a buffer, run one converter and
// cut the buffer to the returned count, passing on a report of defaulted and invalid input.
// Fixtures are read in binary and matched line by line, so entry i of one file belongs to entry i
// of its partner. Two global options change how IBM and NEC codes are saved and loaded; tests that
// depend on them set them through OptionScope, which puts the old value back.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(VELIN_TEST_DATA_DIR) + "/kanji/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Empty lines stay in the result, since they hold the place of a pair iconv could not convert.
// Splitting at 0A cannot cut a pair, because no byte of a Shift JIS or EUC pair has that value. A
// file that cannot be opened gives no lines, which the size and count checks of the tests catch.
std::vector<std::string> FixtureLines(const char* name) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFixture(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // Going through unsigned char keeps 88 as "88"; a signed char would be widened to FFFFFF88 and
    // cut off by the four-byte buffer.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

std::string ToEuc(const std::string& sjis, cp932::ConversionReport* report = nullptr) {
    // The text can double in length, because a half-width kana grows from one byte to two: B1
    // becomes 8E B1.
    std::string out(2 * sjis.size(), '\0');
    cp932::ConversionReport r;
    out.resize(kanji::SjisToEuc(sjis.data(), sjis.size(), &out[0], r));
    if (report) *report = r;
    return out;
}

std::string FromEuc(const std::string& euc, cp932::ConversionReport* report = nullptr) {
    // The converter is given no buffer size, so this relies on the result never being longer than
    // the EUC text: pairs stay two bytes and kana shrink to one.
    std::string out(euc.size(), '\0');
    cp932::ConversionReport r;
    out.resize(kanji::EucToSjis(euc.data(), euc.size(), &out[0], r));
    if (report) *report = r;
    return out;
}

std::string FromJis(const std::string& jis, cp932::ConversionReport* report = nullptr) {
    // Here too the result has to fit the length of the input; designations disappear, and an
    // unknown escape is copied as it stands.
    std::string out(jis.size(), '\0');
    cp932::ConversionReport r;
    out.resize(kanji::JisToSjis(jis.data(), jis.size(), &out[0], r));
    if (report) *report = r;
    return out;
}

std::string ToJis(const std::string& sjis) {
    std::string out;
    TxStringByteTarget target(out);
    TxJisWriter writer(target, false, false);
    writer.Write(sjis.data(), sjis.size());
    // Must come before out is returned, so that whatever the writer still holds is in the string.
    writer.Flush();
    return out;
}

// Sets an option for the life of the scope.
class OptionScope {
public:
    // The old value is saved in the initializer list, before the body overwrites the option.
    OptionScope(int& option, int value) : option_(option), saved_(option) { option_ = value; }
    // Runs also when a failed ASSERT leaves the test early, so a changed option does not leak into
    // the next test.
    ~OptionScope() { option_ = saved_; }

private:
    // A reference to the global itself, which has to outlive the scope.
    int& option_;
    int saved_;
};

TEST(KanjiConvert, EveryJis0208PairRoundTripsThroughEucAndJis) {
    // With the option at 1, pairs in rows ED and EE would load as their IBM codes, ED40 as FA5C
    // for example, and would not come back as they were.
    OptionScope keepNecRows(g_optEucJisIbmOnLoad, 0);
    const std::vector<std::string> pairs = FixtureLines("jis0208-sjis.txt");
    // 188 is the number of trail bytes, 40-7E and 80-FC; 47 lead bytes times 188 makes 8836, the
    // 94 by 94 cells of the JIS grid.
    ASSERT_EQ(pairs.size(), 47u * 188u);
    for (const std::string& pair : pairs) {
        cp932::ConversionReport report;
        const std::string euc = ToEuc(pair, &report);
        // An ASSERT, because the lines below index both bytes.
        ASSERT_EQ(euc.size(), 2u) << Hex(pair);
        EXPECT_TRUE(report.Clean()) << Hex(pair);
        EXPECT_EQ(FromEuc(euc), pair) << Hex(pair) << " via " << Hex(euc);
        const std::string jis = ToJis(pair);
        // The JIS bytes are the EUC bytes without their top bit, between the switch to kanji and
        // the switch back to ASCII: B0 A1 gives 30 21, which reads "0!".
        const std::string expectedJis = "\x1B$B" + std::string{char(euc[0] & 0x7F), char(euc[1] & 0x7F)} + "\x1B(B";
        EXPECT_EQ(jis, expectedJis) << Hex(pair);
        EXPECT_EQ(FromJis(jis), pair) << Hex(pair) << " via " << Hex(jis);
    }
}

// iconv goes through Unicode, so it writes the NEC row-13 twins of row-2 symbols (8790-879C)
// as the row-2 codes; the arithmetic keeps row 13, which reads back to the same bytes.
bool IsNecRow13Twin(const std::string& sjis) {
    // The casts stop a byte such as 87 from being sign-extended and filling the upper bits. The
    // string must hold two bytes.
    const unsigned code = static_cast<unsigned char>(sjis[0]) << 8 | static_cast<unsigned char>(sjis[1]);
    return code >= 0x8790 && code <= 0x879C;
}

TEST(KanjiConvert, SjisToEucEqualsIconvWhereIconvConverts) {
    const std::vector<std::string> pairs = FixtureLines("jis0208-sjis.txt");
    const std::vector<std::string> expected = FixtureLines("jis0208-sjis-iconv-euc.txt");
    ASSERT_EQ(pairs.size(), expected.size());
    std::size_t compared = 0, differing = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // iconv has no JIS X 0208 form for the pair: it left it out, or (for an unassigned
        // code) skipped the lead byte and converted the trail alone.
        if (expected[i].size() != 2 || !kanji::IsEucByte(static_cast<unsigned char>(expected[i][0]))) continue;
        ++compared;
        if (IsNecRow13Twin(pairs[i])) {
            ++differing;
            continue;
        }
        EXPECT_EQ(Hex(ToEuc(pairs[i])), Hex(expected[i])) << Hex(pairs[i]);
    }
    // Guards against a loop that passes because it skipped nearly every pair.
    EXPECT_GT(compared, 6800u);
    // 8790 to 879C are 13 codes; the four without a twin were already skipped above, which leaves
    // 9.
    EXPECT_EQ(differing, 9u);  // 8793, 8794, 8798 and 8799 have no JIS X 0208 twin
}

TEST(KanjiConvert, EucToSjisEqualsIconvWhereIconvConverts) {
    OptionScope keepNecRows(g_optEucJisIbmOnLoad, 0);
    const std::vector<std::string> pairs = FixtureLines("jis0208-euc.txt");
    const std::vector<std::string> expected = FixtureLines("jis0208-euc-iconv-sjis.txt");
    ASSERT_EQ(pairs.size(), expected.size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // iconv had no Shift JIS form for this pair, so there is nothing to compare.
        if (expected[i].empty()) continue;
        ++compared;
        EXPECT_EQ(Hex(FromEuc(pairs[i])), Hex(expected[i])) << Hex(pairs[i]);
    }
    EXPECT_GT(compared, 6800u);
}

// Whatever the save option says, an IBM code must give the same EUC bytes as its NEC twin. The
// load option then decides whether those bytes come back as the NEC code or the IBM one.
TEST(KanjiConvert, IbmExtensionsGoThroughTheirNecTwinsWithEitherSaveOption) {
    for (int saveOption : {0, 1}) {
        OptionScope save(g_optEucJisIbmOnSave, saveOption);
        for (unsigned code = 0xFA40; code <= 0xFC4B; ++code) {
            // The loop counts through all 16-bit values, so it has to step over those that are no
            // trail byte, such as FA7F or FB00 to FB3F. 388 codes remain.
            if ((code & 0xFF) < 0x40 || (code & 0xFF) == 0x7F || (code & 0xFF) > 0xFC) continue;
            const std::string ibm{char(code >> 8), char(code & 0xFF)};
            const unsigned nec = kanji::IbmToNecSelected(code);
            cp932::ConversionReport report;
            const std::string euc = ToEuc(ibm, &report);
            ASSERT_TRUE(report.Clean()) << std::hex << code;
            const std::string necBytes{char(nec >> 8), char(nec & 0xFF)};
            EXPECT_EQ(euc, ToEuc(necBytes)) << std::hex << code;
            {
                // The inner block ends this scope before the next one sets the same option to 1.
                OptionScope load(g_optEucJisIbmOnLoad, 0);
                EXPECT_EQ(FromEuc(euc), necBytes) << std::hex << code;
            }
            OptionScope load(g_optEucJisIbmOnLoad, 1);
            // Codes with a twin outside rows ED and EE (row 87, 81CA) stay there on loading.
            const bool backToIbm = (nec >> 8) == 0xED || (nec >> 8) == 0xEE;
            // FA5C goes out as ED40 and returns as FA5C, while FA4A goes out as 8754 and stays
            // 8754.
            const unsigned loaded = backToIbm ? (code == 0xFA54 ? 0x81CA : code) : nec;
            EXPECT_EQ(FromEuc(euc), (std::string{char(loaded >> 8), char(loaded & 0xFF)})) << std::hex << code;
            // The way through JIS has to follow the same load option as the one through EUC.
            EXPECT_EQ(FromJis(ToJis(ibm)), FromEuc(euc)) << std::hex << code;
        }
    }
}

// The codes sit where the mapping changes course: at the ends of runs, at row changes and around
// the unused trail byte 7F. FA9C lies 63 cells after FA5C; counting 63 on from ED40 would land on
// ED7F, so the twin is ED80.
TEST(KanjiConvert, IbmNecTableLandmarks) {
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA40), 0xEEEFu);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA4A), 0x8754u);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA54), 0x81CAu);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA5B), 0x879Au);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA5C), 0xED40u);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFA9C), 0xED80u);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFB40), 0xEDE1u);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFB5C), 0xEE40u);
    EXPECT_EQ(kanji::IbmToNecSelected(0xFC4B), 0xEEECu);
    // One past the last IBM code: a code outside the table comes back unchanged, as do EEED and
    // 8754 in the other direction.
    EXPECT_EQ(kanji::IbmToNecSelected(0xFC4C), 0xFC4Cu);
    // The one code here whose way back leads out of the IBM rows, to 81CA; its neighbour EEFA goes
    // to FA55 as usual.
    EXPECT_EQ(kanji::NecSelectedToIbm(0xEEF9), 0x81CAu);
    EXPECT_EQ(kanji::NecSelectedToIbm(0xEEFA), 0xFA55u);
    EXPECT_EQ(kanji::NecSelectedToIbm(0xEEED), 0xEEEDu);
    EXPECT_EQ(kanji::NecSelectedToIbm(0x8754), 0x8754u);
}

enum class Conversion { SjisToEuc, EucToSjis, JisToSjis, Utf8ToAnsi, Utf7ToAnsi };

struct ConversionCase {
    const char* name;
    Conversion conversion;
    std::string input;
    std::string expected;
    // Characters without a form in the target; in these cases each one leaves a "?" in the output.
    std::size_t defaulted;
    // Malformed input. Shift JIS to EUC writes "?" for it, while the other converters in the table
    // drop it, as with a cut pair before a line break, where the line break itself survives.
    std::size_t invalid;
};

class KanjiBufferConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(KanjiBufferConversion, GivesTheBytesAndCounts) {
    const ConversionCase& c = GetParam();
    // Twice the input is enough even where a single byte grows to two, as A7 does in the UTF-8
    // case. The EE filling exposes a converter that counts bytes it did not write.
    std::string out(2 * c.input.size() + 1, '\xEE');
    cp932::ConversionReport report;
    std::size_t n = 0;
    switch (c.conversion) {
    case Conversion::SjisToEuc: n = kanji::SjisToEuc(c.input.data(), c.input.size(), &out[0], report); break;
    case Conversion::EucToSjis: n = kanji::EucToSjis(c.input.data(), c.input.size(), &out[0], report); break;
    case Conversion::JisToSjis: n = kanji::JisToSjis(c.input.data(), c.input.size(), &out[0], report); break;
    case Conversion::Utf8ToAnsi: n = kanji::Utf8ToAnsi(c.input.data(), c.input.size(), &out[0], report); break;
    case Conversion::Utf7ToAnsi: n = kanji::Utf7ToAnsi(c.input.data(), c.input.size(), &out[0], report); break;
    }
    EXPECT_EQ(Hex(out.substr(0, n)), Hex(c.expected));
    EXPECT_EQ(report.defaulted, c.defaulted);
    EXPECT_EQ(report.invalid, c.invalid);
    // The converters that may work in place give the same result there.
    if (c.conversion == Conversion::EucToSjis || c.conversion == Conversion::JisToSjis) {
        // Source and destination are the same memory, so a converter that wrote ahead of its
        // reading position would destroy input it still needs.
        std::string inPlace = c.input;
        cp932::ConversionReport r;
        const std::size_t m = c.conversion == Conversion::EucToSjis
                                  ? kanji::EucToSjis(inPlace.data(), inPlace.size(), &inPlace[0], r)
                                  : kanji::JisToSjis(inPlace.data(), inPlace.size(), &inPlace[0], r);
        EXPECT_EQ(Hex(inPlace.substr(0, m)), Hex(c.expected));
    }
}

// Literals are split where a letter after a hex escape would be taken as another digit. In "+AGE-"
// the letters carry 0, 6 and 4, 18 bits in all; the first 16 are 0061, "a", and two zero bits are
// left over. The single letter in "+A-" has only 6 bits, too few for a unit, so it counts as
// invalid.
const ConversionCase kConversionCases[] = {
    {"SjisKanji", Conversion::SjisToEuc, "\x88\x9F\x81\x40", "\xB0\xA1\xA1\xA1", 0, 0},
    {"SjisHalfWidthKana", Conversion::SjisToEuc, "\xB1", "\x8E\xB1", 0, 0},
    {"SjisUserDefinedOnceGaveNul", Conversion::SjisToEuc, "a\xF0\x9F" "b", "a?b", 1, 0},
    {"SjisIbmKanjiViaNecTwin", Conversion::SjisToEuc, "\xFA\x40", "\xFC\xF1", 0, 0},
    {"SjisUnassignedPastIbm", Conversion::SjisToEuc, "\xFC\x4C", "?", 1, 0},
    {"SjisLoneLeadAtEnd", Conversion::SjisToEuc, "a\x88", "a?", 0, 1},
    {"SjisStrayByte", Conversion::SjisToEuc, "\x80" "a", "?a", 0, 1},
    {"EucKanji", Conversion::EucToSjis, "\xB0\xA1", "\x88\x9F", 0, 0},
    {"EucKana", Conversion::EucToSjis, "\x8E\xB1", "\xB1", 0, 0},
    {"EucJisX0212IsOneUnconvertibleChar", Conversion::EucToSjis, "\x8F\xB0\xA1" "a", "?a", 1, 0},
    {"EucCutPairBeforeLineBreak", Conversion::EucToSjis, "\xA1\n", "\n", 0, 1},
    {"EucStrayByteKeepsNextChar", Conversion::EucToSjis, "\x80\xB0\xA1", "\x88\x9F", 0, 1},
    {"JisKanji", Conversion::JisToSjis, "\x1B$B0!\x1B(B", "\x88\x9F", 0, 0},
    {"JisOldKanjiDesignation", Conversion::JisToSjis, "\x1B$@0!", "\x88\x9F", 0, 0},
    {"JisKanjiFirstByteAtEnd", Conversion::JisToSjis, "\x1B$B0", "", 0, 1},
    {"JisCutPairKeepsEscape", Conversion::JisToSjis, "\x1B$B0\x1B(Bab", "ab", 0, 1},
    {"JisCutPairKeepsLineBreak", Conversion::JisToSjis, "\x1B$B0\n", "\n", 0, 1},
    {"JisUnknownEscapeStaysText", Conversion::JisToSjis, "\x1B(Zab", "\x1B(Zab", 0, 0},
    {"JisUnknownEscapeAtEnd", Conversion::JisToSjis, "a\x1B$", "a\x1B$", 0, 0},
    {"JisSevenBitKana", Conversion::JisToSjis, "\x1B(I1\x1B(Ba", "\xB1" "a", 0, 0},
    {"JisEightBitKana", Conversion::JisToSjis, "\xB1", "\xB1", 0, 0},
    {"JisShiftOutKana", Conversion::JisToSjis, "\x0E" "1\x0F" "1", "\xB1" "1", 0, 0},
    {"JisG1Kanji", Conversion::JisToSjis, "\x1B$)B\xB0\xA1", "\x88\x9F", 0, 0},
    {"JisRomanDropsC1", Conversion::JisToSjis, "\x1B)B\x85" "a", "a", 0, 1},
    {"Utf8Kanji", Conversion::Utf8ToAnsi, "\xE6\x97\xA5", "\x93\xFA", 0, 0},
    {"Utf8StrayByteNeedsTwoBytes", Conversion::Utf8ToAnsi, "\xA7\xA7\xA7", "\x81\x98\x81\x98\x81\x98", 0, 0},
    {"Utf8FourByteIsOneUnconvertibleChar", Conversion::Utf8ToAnsi, "\xF0\x9F\x98\x80" "a", "?a", 1, 0},
    {"Utf8BrokenSequenceKeepsLineBreak", Conversion::Utf8ToAnsi, "\xE6\x97\n", "??\n", 2, 0},
    {"Utf7PlusMinus", Conversion::Utf7ToAnsi, "+-", "+", 0, 0},
    {"Utf7ThreeChars", Conversion::Utf7ToAnsi, "+AGE-", "a", 0, 0},
    {"Utf7OneCharDropped", Conversion::Utf7ToAnsi, "+A-", "", 0, 1},
    {"Utf7RunEndedBySpace", Conversion::Utf7ToAnsi, "+ZeVnLA x", "\x93\xFA\x96\x7B x", 0, 0},
    {"Utf7EightBitDropped", Conversion::Utf7ToAnsi, "a\xE9", "a", 0, 1},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KanjiBufferConversion, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// FFFE turns on byte swapping, so 2C67 is read as 672C and 6100 as 0061. FEFF turns it off again,
// and 0062 is read as it stands. The marks themselves leave no output and are not counted in the
// report.
TEST(KanjiConvert, UnicodeToAnsiFollowsMarksInTheText) {
    const char16_t units[] = {0x65E5, 0xFFFE, 0x2C67, 0x6100, 0xFEFF, 0x0062};
    std::string out(2 * 6, '\0');
    cp932::ConversionReport report;
    out.resize(kanji::UnicodeToAnsi(units, 6, &out[0], false, report));
    EXPECT_EQ(Hex(out), Hex("\x93\xFA\x96\x7B" "ab"));
    EXPECT_TRUE(report.Clean());
}

// FromUcs2 answers 0 for a unit that has no cp932 code.
TEST(KanjiConvert, ReplacementUnitHasNoSjisForm) { EXPECT_EQ(cp932::FromUcs2(kanji::kNoSjisUnit), 0u); }

TEST(KanjiConvert, Utf7RunsRoundTrip) {
    std::u16string units;
    // From u = 676 on the product passes 65535 and wraps, 65572 becoming 36. The values also fall
    // among the surrogates, which have to survive as plain 16-bit units.
    for (char16_t u = 1; u < 700; ++u) units.push_back(static_cast<char16_t>(u * 97));
    // Six bits to a character, rounded up: 699 units are 11184 bits, exactly 1864 characters. The
    // count leaves no room for "+" or "-", so the function writes the bare run.
    std::string chars((16 * units.size() + 5) / 6, '\0');
    ASSERT_EQ(kanji::Utf7EncodeRun(&chars[0], units.data(), units.size()), chars.size());
    std::u16string back(units.size() + 1, u'\0');
    back.resize(kanji::Utf7DecodeRun(&back[0], chars.data(), chars.size()));
    EXPECT_EQ(back, units);
}

}  // namespace
