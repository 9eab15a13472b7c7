// The text writers: escapes, runs, marks and substitutes for each code.
#include "document/kanji/TextWriter.h"

#include "document/kanji/KanjiUnicode.h"
#include "KanjiTestUtil.h"

#include <gtest/gtest.h>

namespace {

using kanji_test::Hex;
using kanji_test::Line;
using kanji_test::WriteAll;

// Writes lines through the writer of each kanji code and compares the resulting bytes. The table
// covers one line per row, with the escapes, runs, marks and substitutes it should produce and how
// many characters had to be substituted. The later tests cover what one line can't show: line
// breaks between lines, an empty document, long runs, output much larger than a line, and a target
// that refuses every write.
struct WriterCase {
    const char* name;
    KanjiCode code;
    TextWriterOptions options;
    std::string text;  // one line without terminator
    std::string expected;
    std::size_t substituted;
};

// This and the next three functions each set one flag on default options, so their rows differ
// from the plain ones by that flag alone.
TextWriterOptions Roman() {
    TextWriterOptions o;
    o.jisAsciiAsRoman = true;
    return o;
}
// Kana are then written with the high bit off behind their own escape: B1 becomes 31, the
// character '1'.
TextWriterOptions Kana7() {
    TextWriterOptions o;
    o.jisKana7Bit = true;
    return o;
}
// Both characters then go into a base64 run: 005C and 007E are 32 bits, which take six characters,
// "AFwAfg".
TextWriterOptions BackslashTilde() {
    TextWriterOptions o;
    o.utf7EncodeBackslashTilde = true;
    return o;
}
// NUL becomes the two bytes C0 80, so the output holds no zero byte.
TextWriterOptions NulC080() {
    TextWriterOptions o;
    o.utf8NulAsC080 = true;
    return o;
}

// A JIS line that ends in kanji still gets its closing escape, while a pure ASCII line gets none
// even with the Roman option. In UTF-7 a plus sign inside a run is encoded with it: three units,
// 48 bits, make the eight characters "ZeUAK2Xl". JIS and EUC substitute '?', the Unicode forms
// U+30FB. Some literals are split because a hex escape would swallow a following letter such as
// 'a', and texts holding NUL need an explicit length.
const WriterCase kCases[] = {
    {"SjisAsItIs", kKanjiCodeSjis, {}, "\x80\xFF日", "\x80\xFF\x93\xFA", 0},
    {"JisKanjiReturnsToAscii", kKanjiCodeJis, {}, "a日b", "a\x1B$BF|\x1B(Bb", 0},
    {"JisRomanLineOfAsciiHasNoEscape", kKanjiCodeJis, Roman(), "abc", "abc", 0},
    {"JisRomanLineEndingInKanji", kKanjiCodeJis, Roman(), "a日", "a\x1B$BF|\x1B(J", 0},
    {"JisEightBitKana", kKanjiCodeJis, {}, "日ｱ", "\x1B$BF|\x1B(B\xB1", 0},
    {"JisSevenBitKana", kKanjiCodeJis, Kana7(), "ｱa", "\x1B(I1\x1B(Ba", 0},
    {"JisUserDefinedIsSubstituted", kKanjiCodeJis, {}, "日\xF0\x9F", "\x1B$BF|\x1B(B?", 1},
    {"JisIbmKanjiViaNecTwin", kKanjiCodeJis, {}, "\xFA\x40", "\x1B$B|q\x1B(B", 0},
    {"JisLoneLeadIsSubstituted", kKanjiCodeJis, {}, "a\x88", "a?", 1},
    {"EucKanjiAndKana", kKanjiCodeEuc, {}, "日ｱ", "\xC6\xFC\x8E\xB1", 0},
    {"EucUserDefinedIsSubstituted", kKanjiCodeEuc, {}, "\xF0\x9F" "a", "?a", 1},
    {"Utf7PlusIsPlusMinus", kKanjiCodeUtf7, {}, "a+b", "a+-b", 0},
    {"Utf7LineEndsItsRun", kKanjiCodeUtf7, {}, "日", "+ZeU-", 0},
    {"Utf7PlusInsideRun", kKanjiCodeUtf7, {}, "日+日", "+ZeUAK2Xl-", 0},
    {"Utf7BackslashTildeDirect", kKanjiCodeUtf7, {}, "\\~", "\\~", 0},
    {"Utf7BackslashTildeEncoded", kKanjiCodeUtf7, BackslashTilde(), "\\~", "+AFwAfg-", 0},
    {"Utf8Plain", kKanjiCodeUtf8N, {}, std::string("a\0日", 4), std::string("a\0\xE6\x97\xA5", 5), 0},
    {"Utf8NulAsC080", kKanjiCodeUtf8N, NulC080(), std::string("a\0b", 3), "a\xC0\x80" "b", 0},
    {"Utf8Mark", kKanjiCodeUtf8, {}, "a", "\xEF\xBB\xBF" "a", 0},
    {"Utf8UnassignedIsSubstituted", kKanjiCodeUtf8N, {}, "\x85\x40", "\xE3\x83\xBB", 1},
    {"UnicodeLeMark", kKanjiCodeUnicodeLe, {}, "a日", std::string("\xFF\xFE" "a\0\xE5\x65", 6), 0},
    {"UnicodeBeMark", kKanjiCodeUnicodeBe, {}, "a日", std::string("\xFE\xFF\0a\x65\xE5", 6), 0},
    {"UnicodeUnassignedIsSubstituted", kKanjiCodeUnicodeLe, {}, "\x85\x40", "\xFF\xFE\xFB\x30", 1},
};

class WriterCases : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WriterCases, WriteTheBytes) {
    const WriterCase& c = GetParam();
    std::size_t substituted = 0;
    // Comparing hex keeps control and non-ASCII bytes readable when a case fails.
    EXPECT_EQ(Hex(WriteAll({{c.text, kLineEndNone, 0}}, c.code, c.options, &substituted)), Hex(c.expected));
    EXPECT_EQ(substituted, c.substituted);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextWriter, TerminatorsInEachCode) {
    // The last line is empty and has no break, as in a document that ends with a line break.
    const std::vector<Line> lines = {{"a", kLineEndCr, 0}, {"b", kLineEndLf, 0}, {"c", kLineEndCrLf, 0}, {"", kLineEndNone, 0}};
    EXPECT_EQ(Hex(WriteAll(lines, kKanjiCodeJis)), Hex("a\rb\nc\r\n"));
    // Mark, three letters and four break characters are eight units, hence 16 bytes; CR LF takes
    // two units.
    EXPECT_EQ(Hex(WriteAll(lines, kKanjiCodeUnicodeLe)), Hex(std::string("\xFF\xFE" "a\0\r\0b\0\n\0c\0\r\0\n\0", 16)));
    EXPECT_EQ(Hex(WriteAll(lines, kKanjiCodeUnicodeBe)), Hex(std::string("\xFE\xFF\0a\0\r\0b\0\n\0c\0\r\0\n", 16)));
}

// Codes with a mark write it even without text. The other five must write nothing at all, not even
// an escape or an empty run.
TEST(TextWriter, EmptyDocumentWritesOnlyTheMark) {
    const std::vector<Line> empty = {{"", kLineEndNone, 0}};
    EXPECT_EQ(Hex(WriteAll(empty, kKanjiCodeUtf8)), "EFBBBF");
    EXPECT_EQ(Hex(WriteAll(empty, kKanjiCodeUnicodeLe)), "FFFE");
    EXPECT_EQ(Hex(WriteAll(empty, kKanjiCodeUnicodeBe)), "FEFF");
    for (KanjiCode code : {kKanjiCodeSjis, kKanjiCodeEuc, kKanjiCodeJis, kKanjiCodeUtf8N, kKanjiCodeUtf7}) {
        EXPECT_EQ(WriteAll(empty, code), "") << code;
    }
}

// A run closed and reopened along the way would leave an extra "-+" in the middle.
TEST(TextWriter, LongUtf7RunIsOneContinuousRun) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "日";
    const std::u16string units(400, u'\u65E5');
    // Rounds 6400 bits up to whole base64 characters, 1067; the resize then keeps the count the
    // encoder returns.
    std::string chars((16 * 400 + 5) / 6, '\0');
    chars.resize(kanji::Utf7EncodeRun(&chars[0], units.data(), units.size()));
    EXPECT_EQ(WriteAll({{text, kLineEndNone, 0}}, kKanjiCodeUtf7), "+" + chars + "-");
}

class FailingTarget : public TxByteTarget {
public:
    bool Write(const char*, std::size_t) override { return false; }
};

// The first line is only four bytes long, so a writer that collects output must still pass it on
// and report the failure before WriteLines returns.
TEST(TextWriter, FailedWriteIsReported) {
    for (KanjiCode code : {kKanjiCodeSjis, kKanjiCodeEuc, kKanjiCodeJis, kKanjiCodeUtf8, kKanjiCodeUnicodeLe, kKanjiCodeUtf7}) {
        FailingTarget target;
        auto writer = CreateTextWriter(code, target, {});
        const std::vector<Line> lines = {{"abc", kLineEndLf, 0}, {"", kLineEndNone, 0}};
        kanji_test::VectorSource source(lines);
        EXPECT_FALSE(writer->WriteLines(source)) << code;
        EXPECT_FALSE(writer->Write("x", 1)) << code;
    }
}

TEST(TextWriter, LargeOutputPassesThroughBlocks) {
    std::vector<Line> lines;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        // The letter changes from line to line, so a lost, repeated or swapped block shows up as a
        // difference.
        lines.push_back({std::string(100, static_cast<char>('a' + i % 26)), kLineEndCrLf, 0});
        expected += lines.back().text + "\r\n";
    }
    // With 3000 lines of 102 bytes before it, this single 70000-byte piece brings the output to
    // 376000 bytes.
    lines.push_back({std::string(70000, 'z'), kLineEndNone, 0});
    expected += lines.back().text;
    EXPECT_EQ(WriteAll(lines, kKanjiCodeSjis), expected);
}

}  // namespace
