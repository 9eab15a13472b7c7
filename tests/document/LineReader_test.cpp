// Every line reader against every writer over the line-end shapes, and each reader's own
// handling of bytes that are not valid in its code.
#include "document/kanji/LineReader.h"

#include "document/kanji/KanjiUnicode.h"
#include "document/kanji/LineReaderSjis.h"
#include "KanjiTestUtil.h"
#include "support/TrickleByteSource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kanji_test::Hex;
using kanji_test::Line;
using kanji_test::ReadAll;
using kanji_test::WriteAll;

// In the tables kCut marks a line shortened to the 65000-byte limit, kBad a line with malformed
// input, and kNoSjis a line where "?" stands for a character Shift JIS does not have.
constexpr unsigned kCut = read_flags::kLineCut;
constexpr unsigned kBad = read_flags::kInvalidBytes;
constexpr unsigned kNoSjis = read_flags::kUnconvertible;

// Mixes double-byte characters, half-width kana and ASCII. The plus sign is there because it opens
// an encoded run in UTF-7 and must be written in a special way to come back as itself.
const std::string kText = "漢字とｶﾅ and ASCII+~\\";

// The lines of bytes handed to the reader a step at a time, so that blocks end everywhere.
std::vector<Line> ReadTrickled(const std::string& bytes, KanjiCode code, std::size_t step) {
    // Step limits how many bytes each read returns, so a block can end inside a character, an
    // escape sequence or a CR LF pair.
    TrickleByteSource source(bytes.data(), bytes.size(), step);
    return ReadAll(source, code).lines;
}

// Two bytes in Shift JIS, the code in which the readers give lines back, so 32500 of them make
// exactly 65000 bytes.
const std::string kKanji = "日";

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// 655 lines of 98 bytes and CR LF, then tail with its end, then "c".
std::vector<Line> ShortLinesThenTail(const std::string& tail, LineEnd tailEnd) {
    // The 655 lines take 65500 bytes in Shift JIS and leave 36 of a 65536-byte block. A tail of 35
    // bytes puts its CR on the last byte and the LF in the next block; with a plain LF it fills
    // the block exactly; a tail of 90 bytes runs over the edge.
    std::vector<Line> lines(655, Line{Repeat("a", 98), kLineEndCrLf, 0});
    lines.push_back(Line{tail, tailEnd, 0});
    lines.push_back(Line{"c", kLineEndNone, 0});
    return lines;
}

// The two lists differ only where a line is longer than the limit; for the other shapes the reader
// must return just what was written.
struct ShapeCase {
    const char* name;
    std::vector<Line> written;   // lines as the writer gets them
    std::vector<Line> expected;  // lines as the reader gives them back
};

// A cut shortens the text but not the line structure: in CutAtWholeChar 70000 bytes become 65000,
// the CR LF after the dropped part is still found, and the next line is read complete and without
// a flag.
const ShapeCase kShapes[] = {
    {"EmptyFile", {{"", kLineEndNone, 0}}, {{"", kLineEndNone, 0}}},
    {"Lf", {{kText, kLineEndLf, 0}, {kText, kLineEndNone, 0}}, {{kText, kLineEndLf, 0}, {kText, kLineEndNone, 0}}},
    {"Cr", {{kText, kLineEndCr, 0}, {kText, kLineEndNone, 0}}, {{kText, kLineEndCr, 0}, {kText, kLineEndNone, 0}}},
    {"CrLf", {{kText, kLineEndCrLf, 0}, {kText, kLineEndNone, 0}},
     {{kText, kLineEndCrLf, 0}, {kText, kLineEndNone, 0}}},
    {"CrCrLf", {{kText, kLineEndCr, 0}, {"", kLineEndCrLf, 0}, {kText, kLineEndNone, 0}},
     {{kText, kLineEndCr, 0}, {"", kLineEndCrLf, 0}, {kText, kLineEndNone, 0}}},
    {"TrailingTerminator", {{kText, kLineEndLf, 0}, {"", kLineEndNone, 0}},
     {{kText, kLineEndLf, 0}, {"", kLineEndNone, 0}}},
    {"CrAtEndOfFile", {{kText, kLineEndCr, 0}, {"", kLineEndNone, 0}}, {{kText, kLineEndCr, 0}, {"", kLineEndNone, 0}}},
    {"MixedEnds", {{"a", kLineEndCrLf, 0}, {"b", kLineEndLf, 0}, {"c", kLineEndCr, 0}, {"", kLineEndCr, 0}, {"d", kLineEndNone, 0}},
     {{"a", kLineEndCrLf, 0}, {"b", kLineEndLf, 0}, {"c", kLineEndCr, 0}, {"", kLineEndCr, 0}, {"d", kLineEndNone, 0}}},
    // Byte 65000 is a trail byte: 65000 bytes stay.
    {"CutAtWholeChar", {{Repeat(kKanji, 35000), kLineEndCrLf, 0}, {kText, kLineEndNone, 0}},
     {{Repeat(kKanji, 32500), kLineEndCrLf, kCut}, {kText, kLineEndNone, 0}}},
    // Byte 65000 is a lead byte: 64999 bytes stay.
    {"CutBeforeLeadByte", {{"a" + Repeat(kKanji, 35000), kLineEndLf, 0}, {kText, kLineEndNone, 0}},
     {{"a" + Repeat(kKanji, 32499), kLineEndLf, kCut}, {kText, kLineEndNone, 0}}},
    // A double-byte character across byte 65000 ends the line's text: the single-byte text
    // after it is not stored in its place.
    {"CutCharacterThenSingleBytes", {{Repeat("a", 64999) + kKanji + "XYZ", kLineEndCrLf, 0}, {kText, kLineEndNone, 0}},
     {{Repeat("a", 64999), kLineEndCrLf, kCut}, {kText, kLineEndNone, 0}}},
    // The CR of a long line ends one 64 KB block, its LF begins the next (in Shift JIS).
    {"CrLfAcrossBlocks", {{Repeat("a", 65535), kLineEndCrLf, 0}, {"b", kLineEndNone, 0}},
     {{Repeat("a", 65000), kLineEndCrLf, kCut}, {"b", kLineEndNone, 0}}},
    // After 655 lines of 100 bytes, in Shift JIS: a short line's CR is the block's last byte,
    // its LF the next block's first; a short line's LF ends the block; a short line spans two.
    {"ShortLineCrLfAcrossBlocks", ShortLinesThenTail(Repeat("b", 35), kLineEndCrLf),
     ShortLinesThenTail(Repeat("b", 35), kLineEndCrLf)},
    {"ShortLineLfEndsBlock", ShortLinesThenTail(Repeat("b", 35), kLineEndLf),
     ShortLinesThenTail(Repeat("b", 35), kLineEndLf)},
    {"ShortLineAcrossBlocks", ShortLinesThenTail(Repeat("b", 90), kLineEndCrLf),
     ShortLinesThenTail(Repeat("b", 90), kLineEndCrLf)},
};

const KanjiCode kCodes[] = {kKanjiCodeSjis, kKanjiCodeEuc, kKanjiCodeJis, kKanjiCodeUtf8, kKanjiCodeUtf8N,
                            kKanjiCodeUnicodeLe, kKanjiCodeUnicodeBe, kKanjiCodeUtf7};

// Gives each code a name made of letters and digits only, as test names require. A code added to
// kCodes needs a case here too, or its tests are called "Other".
const char* CodeName(KanjiCode code) {
    switch (code) {
    case kKanjiCodeSjis: return "Sjis";
    case kKanjiCodeEuc: return "Euc";
    case kKanjiCodeJis: return "Jis";
    case kKanjiCodeUtf8: return "Utf8";
    case kKanjiCodeUtf8N: return "Utf8N";
    case kKanjiCodeUnicodeLe: return "UnicodeLe";
    case kKanjiCodeUnicodeBe: return "UnicodeBe";
    case kKanjiCodeUtf7: return "Utf7";
    default: return "Other";
    }
}

class LineShapes : public ::testing::TestWithParam<std::tuple<KanjiCode, ShapeCase>> {};

TEST_P(LineShapes, WrittenLinesReadBack) {
    const KanjiCode code = std::get<0>(GetParam());
    const ShapeCase& c = std::get<1>(GetParam());
    std::size_t substituted = 0;
    const std::string file = WriteAll(c.written, code, {}, &substituted);
    // Every character of the shapes exists in every code, so nothing may be replaced in writing.
    // Without this check a loss in the writer would look like a fault of the reader.
    EXPECT_EQ(substituted, 0u);
    const kanji_test::ReadResult read = ReadAll(file, code);
    EXPECT_EQ(read.lines, c.expected);
    // With blocks of 1 and 3 bytes the reader has to carry unfinished characters and a pending CR
    // from one block to the next, and the lines must come out the same as from large blocks.
    for (std::size_t step : {1, 3}) EXPECT_EQ(ReadTrickled(file, code, step), c.expected) << "blocks of " << step;
    unsigned flags = 0;
    // The flags of the whole read must be those of all lines combined, so one cut line is enough
    // to set kCut for the file.
    for (const Line& line : c.expected) flags |= line.flags;
    EXPECT_EQ(read.readFlags, flags);
    // Writing what was read gives the same file again, unless a line was cut.
    if (flags == 0) {
        // Compares the files and not just the lines, so marks at the start, escape sequences and
        // the closing of runs must also be written the same way. A cut line has lost text and
        // could not give the same file.
        EXPECT_EQ(Hex(WriteAll(read.lines, code)), Hex(file));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCode, LineShapes, ::testing::Combine(::testing::ValuesIn(kCodes), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             return std::string(CodeName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
                         });

// Raw input in one code with the lines and flags expected from it. Bytes holding zeros are given
// with their length, since a string built from a plain literal would end at the first zero.
struct BytesCase {
    const char* name;
    KanjiCode code;
    std::string bytes;
    std::vector<Line> expected;
};

// The 112 units are 1792 bits, which at 6 bits a character need 299 characters, so the buffer of
// 300 is large enough and is then cut to the length written. The minus ends the run, and the x
// after it must follow the last character directly.
std::string Utf7LongRun() {
    const std::u16string units(112, u'\u65E5');
    std::string chars(300, '\0');
    chars.resize(kanji::Utf7EncodeRun(&chars[0], units.data(), units.size()));
    return "+" + chars + "-x";
}

// Three UTF-7 characters carry 18 bits: one 16-bit unit and 2 bits of padding. In "+ZeU" the
// padding is 00 and the run is accepted; in "+ZeV-" it is 01, so the character is kept but the
// line is flagged. "+Ze" has only 12 bits and gives no character. Seven characters, as in
// "+ZeVnLIq-", are two units and 10 bits of a third. Literals are split as in "\x80" "b" because b
// is a hex digit and would otherwise be taken into the escape.
const BytesCase kBytes[] = {
    {"SjisKeepsInvalidBytes", kKanjiCodeSjis, std::string("\x80\xFF\x88\n", 4),
     {{"\x80\xFF\x88", kLineEndLf, 0}, {"", kLineEndNone, 0}}},
    {"SjisNulLine", kKanjiCodeSjis, std::string("a\0b", 3), {{std::string("a\0b", 3), kLineEndNone, 0}}},
    {"EucJisX0212IsUnconvertible", kKanjiCodeEuc, "\xB0\xA1\x8F\xB0\xA1" "a\nb",
     {{"\x88\x9F?a", kLineEndLf, kNoSjis}, {"b", kLineEndNone, 0}}},
    {"EucCutPairKeepsLineBreak", kKanjiCodeEuc, "a\xB0\r\nb", {{"a", kLineEndCrLf, kBad}, {"b", kLineEndNone, 0}}},
    {"JisUnknownEscapeIsText", kKanjiCodeJis, "\x1B(Zab", {{"\x1B(Zab", kLineEndNone, 0}}},
    {"JisPartialEscapeBeforeLineBreak", kKanjiCodeJis, "\x1B$\nb", {{"\x1B$", kLineEndLf, 0}, {"b", kLineEndNone, 0}}},
    {"JisCutPairKeepsLineBreak", kKanjiCodeJis, "\x1B$B0\n\x1B(Babc",
     {{"", kLineEndLf, kBad}, {"abc", kLineEndNone, 0}}},
    {"JisCutPairKeepsEscape", kKanjiCodeJis, "\x1B$B0\x1B(Babc", {{"abc", kLineEndNone, kBad}}},
    {"JisShiftStateCarriesOver", kKanjiCodeJis, "\x1B$B0!\n0!\x1B(B", {{"\x88\x9F", kLineEndLf, 0}, {"\x88\x9F", kLineEndNone, 0}}},
    {"JisCrLfAfterPushedBackEscape", kKanjiCodeJis, "\x1B(\r\nb", {{"\x1B(", kLineEndCrLf, 0}, {"b", kLineEndNone, 0}}},
    {"Utf8BadLeadKeepsLineBreak", kKanjiCodeUtf8, "caf\xE9\nnext", {{"caf", kLineEndLf, kBad}, {"next", kLineEndNone, 0}}},
    {"Utf8FourByteIsUnconvertible", kKanjiCodeUtf8, "a\xF0\x9F\x98\x80" "b", {{"a?b", kLineEndNone, kNoSjis}}},
    {"Utf8StrayContinuation", kKanjiCodeUtf8, "a\x80" "b", {{"ab", kLineEndNone, kBad}}},
    {"Utf8CutAtEndOfFile", kKanjiCodeUtf8, "a\xE6\x97", {{"a", kLineEndNone, kBad}}},
    {"Utf8OverlongLineBreakIsNoBreak", kKanjiCodeUtf8, "a\xC0\x8A" "b\xE0\x80\x8A", {{"ab", kLineEndNone, kBad}}},
    {"Utf8NulAsC080", kKanjiCodeUtf8, "a\xC0\x80" "b", {{std::string("a\0b", 3), kLineEndNone, 0}}},
    {"Utf8MarkOnlyAtFileStart", kKanjiCodeUtf8, "\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b",
     {{"a", kLineEndLf, 0}, {"?b", kLineEndNone, kNoSjis}}},
    {"UnicodeMarkInTextSwitchesOrder", kKanjiCodeUnicodeLe, std::string("a\0\xFE\xFF\0b\0\n\0c", 10),
     {{"ab", kLineEndLf, 0}, {"c", kLineEndNone, 0}}},
    {"UnicodeOddByteAtEnd", kKanjiCodeUnicodeLe, std::string("a\0b", 3), {{"a", kLineEndNone, kBad}}},
    {"UnicodeSurrogatePairIsOneUnconvertibleCharacter", kKanjiCodeUnicodeBe, std::string("\xD8\x3D\xDE\x00\0a", 6),
     {{"?a", kLineEndNone, kNoSjis}}},
    {"Utf7PlusMinus", kKanjiCodeUtf7, "a+-b", {{"a+b", kLineEndNone, 0}}},
    {"Utf7LongRunHasNoGap", kKanjiCodeUtf7, Utf7LongRun(), {{Repeat(kKanji, 112) + "x", kLineEndNone, 0}}},
    {"Utf7RunEndsAtLineBreak", kKanjiCodeUtf7, "+ZeU\r\nb", {{kKanji, kLineEndCrLf, 0}, {"b", kLineEndNone, 0}}},
    {"Utf7EightBitByteDropped", kKanjiCodeUtf7, "a\xE9" "b", {{"ab", kLineEndNone, kBad}}},
    {"Utf7LonePlus", kKanjiCodeUtf7, "a+!b", {{"a!b", kLineEndNone, kBad}}},
    // Bits left over at the end of a run that make a cut-off unit (Python's codec refuses each).
    {"Utf7LeftoverCharacter", kKanjiCodeUtf7, "keep +Ze this", {{"keep  this", kLineEndNone, kBad}}},
    {"Utf7CutThirdUnit", kKanjiCodeUtf7, "+ZeVnLIq-x", {{"日本x", kLineEndNone, kBad}}},
    {"Utf7PaddingBitsSet", kKanjiCodeUtf7, "+ZeV-", {{kKanji, kLineEndNone, kBad}}},
    {"Utf7CleanPadding", kKanjiCodeUtf7, "+ZeVnLA-", {{"日本", kLineEndNone, 0}}},
    // JIS X 0208 code points of characters code page 932 holds under Windows code points are
    // read as those characters, as iconv, nkf and Python's cp932 codec read them.
    {"Utf8MinusOfUnixCatalogue", kKanjiCodeUtf8, "\xE3\x82\xA8\xE3\x83\xA9\xE2\x88\x92 : %s",
     {{"エラ－ : %s", kLineEndNone, 0}}},
    {"UnicodeJisFormsOfAllSix", kKanjiCodeUnicodeBe, std::string("\x22\x12\x30\x1C\x20\x16\x00\xA2\x00\xA3\x00\xAC", 12),
     {{"\x81\x7C\x81\x60\x81\x61\x81\x91\x81\x92\x81\xCA", kLineEndNone, 0}}},
    {"Utf7JisFormsOfAllSix", kKanjiCodeUtf7, "+IhIwHCAWAKIAowCs-",
     {{"\x81\x7C\x81\x60\x81\x61\x81\x91\x81\x92\x81\xCA", kLineEndNone, 0}}},
    {"Utf8JisFormBesideUnconvertible", kKanjiCodeUtf8, "\xE2\x88\x92\xF0\x9F\x98\x80",
     {{"\x81\x7C?", kLineEndNone, kNoSjis}}},
};

class ReaderBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ReaderBytes, GiveTheLinesAndFlags) {
    const BytesCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.bytes, c.code).lines, c.expected);
    // Steps of 1, 2 and 3 move the block ends through every position of a two- or three-byte
    // sequence, so cut pairs and partial escapes must be recognised across blocks and still give
    // the same flags.
    for (std::size_t step : {1, 2, 3}) EXPECT_EQ(ReadTrickled(c.bytes, c.code, step), c.expected) << "blocks of " << step;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderBytes, ::testing::ValuesIn(kBytes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, Utf8MarkIsSeenAndUnicodeOrderReported) {
    EXPECT_TRUE(ReadAll("\xEF\xBB\xBF" "a", kKanjiCodeUtf8).bomSeen);
    // The same three bytes after other text are not a mark of the file, so bomSeen stays false.
    EXPECT_FALSE(ReadAll("a\xEF\xBB\xBF", kKanjiCodeUtf8).bomSeen);
    // The order reported is the one in force at the end. Read as little-endian, FE FF is the mark
    // with its bytes swapped, so the reader changes to big-endian from there; the next check goes
    // the other way.
    EXPECT_TRUE(ReadAll(std::string("a\0\xFE\xFF\0b", 6), kKanjiCodeUnicodeLe).bigEndian);
    EXPECT_FALSE(ReadAll(std::string("\0a\xFF\xFE" "b\0", 6), kKanjiCodeUnicodeBe).bigEndian);
}

// Gives some bytes, then fails.
class FailingSource : public TxByteSource {
public:
    explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // The first call succeeds and Failed stays false; only the second sets it. Both a failure
        // and a normal end return 0 bytes, so a reader must ask Failed to tell them apart.
        if (given_) {
            failed_ = true;
            return 0;
        }
        given_ = true;
        // Bytes that do not fit the first buffer are not given later, so the source is for files
        // smaller than one read.
        std::memcpy(buffer, bytes_.data(), std::min(size, bytes_.size()));
        return std::min(size, bytes_.size());
    }
    bool Failed() const override { return failed_; }
    bool Rewind() override { return false; }

private:
    std::string bytes_;
    bool given_ = false;
    bool failed_ = false;
};

class ReadError : public ::testing::TestWithParam<KanjiCode> {};

TEST_P(ReadError, IsReportedOnTheLastLine) {
    const std::string file = WriteAll({{"ab", kLineEndLf, 0}, {"cd", kLineEndNone, 0}}, GetParam());
    FailingSource source(file);
    // The failure comes after all bytes were delivered. Both lines must still be there, and the
    // error belongs to the last one alone, since the first was complete before it.
    const kanji_test::ReadResult read = ReadAll(source, GetParam());
    // Stops the test here on a wrong count, because the lines are indexed next.
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0].flags, 0u);
    EXPECT_EQ(read.lines[1].flags, read_flags::kReadError);
    EXPECT_EQ(read.readFlags, read_flags::kReadError);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, ReadError, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(CodeName(info.param)); });

TEST(LineReader, SjisReaderFeedsOneLfPerLineEnd) {
    const std::string file = "ab\r\nc\rd";
    TxMemoryByteSource source(file.data(), file.size());
    TxBlockInput input(source);
    TxKanjiDetector detector;
    TxSjisLineReader reader(input, &detector);
    kanji_test::CollectingSink sink;
    // The body is empty because ReadLine does the work. Only the last line has no terminator, so
    // kLineEndNone ends the loop.
    while (reader.ReadLine(sink) != kLineEndNone) {
    }
    // The file has 8 bytes, but CR LF counts as one LF, the lone CR as one LF, and the last line
    // gets an LF although the file has none after it.
    EXPECT_EQ(detector.byteCount, 7);  // a b LF c LF d LF
    // The newest byte is in the low 8 bits and the one before it above, so the low 16 bits show
    // the d and the LF fed after it.
    EXPECT_EQ(detector.lastBytes & 0xFFFF, static_cast<unsigned>('d' << 8 | '\n'));
}

TEST(LineReader, EucReaderContinuesWhereTheSjisReaderStopped) {
    const std::string file = "ascii\r\n\xB0\xA1\n";
    TxMemoryByteSource source(file.data(), file.size());
    TxBlockInput input(source);
    kanji_test::CollectingSink sink;
    // Both readers work on the same input object, which holds the position. The first one may
    // therefore take no more than its own line with both bytes of the CR LF, or the second would
    // begin in the wrong place.
    auto sjisReader = CreateLineReader(kKanjiCodeAuto, input, nullptr);
    EXPECT_EQ(sjisReader->ReadLine(sink), kLineEndCrLf);
    auto eucReader = CreateLineReader(kKanjiCodeEuc, input, nullptr);
    EXPECT_EQ(eucReader->ReadLine(sink), kLineEndLf);
    EXPECT_EQ(eucReader->ReadLine(sink), kLineEndNone);
    // The closing LF leaves an empty third line. The EUC pair B0 A1 in the second must come out as
    // 88 9F, which shows that it was converted and not passed through.
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[1].text, "\x88\x9F");
}

}  // namespace
