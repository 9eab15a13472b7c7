// The load loop: detection at its cadence, EUC converted in place, late UCS-2 read again once,
// line marks, read errors, running out of memory and the majority line end.
#include "document/DocumentLoad.h"

#include "document/EditorDoc.h"
#include "document/kanji/KanjiConvert.h"
#include "document/kanji/LineReaderInput.h"
#include "document/kanji/LineReaderSink.h"
#include "DocTestUtil.h"
#include "support/FailingByteSource.h"

#include <gtest/gtest.h>

#include <new>

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TxLoadResult LoadBytes(TxEditorDoc& doc, const std::string& bytes, KanjiCode code = kKanjiCodeAuto) {
    TxMemoryByteSource source(bytes.data(), bytes.size());
    return TxDocumentLoader::Load(doc, source, code);
}

// Shift JIS text to UCS-2 little endian without a mark.
std::string Ucs2Le(const std::string& sjisText) {
    std::u16string units;
    cp932::AppendToUcs2(sjisText.data(), sjisText.size(), units);
    std::string out;
    for (char16_t unit : units) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

TEST(DocumentLoader, LateEucIsConvertedInPlaceWithoutRereading) {
    const std::string ascii = Repeat("plain ascii line\n", 40);
    const std::string sjis = Repeat("日本語のテキストです。\n", 20);
    std::string euc;
    cp932::ConversionReport report;
    euc.resize(sjis.size() * 2);
    euc.resize(kanji::SjisToEuc(sjis.data(), sjis.size(), &euc[0], report));
    TxEditorDoc doc;
    TxLoadResult result = LoadBytes(doc, ascii + euc);
    EXPECT_EQ(kKanjiCodeEuc, result.code);
    EXPECT_EQ(1, result.passes);
    EXPECT_EQ(0u, result.readFlags);
    EXPECT_EQ(ascii + sjis, doctest_util::BytesOf(doc));
    EXPECT_EQ(61, doc.LineCount());
    EXPECT_EQ(doc.LineCount(), doc.RowCount());
}

TEST(DocumentLoader, LateUcs2IsReadAgainOnce) {
    // Each line has three characters whose UCS-2 bytes are bad in every byte code; the
    // detector needs 50 such bytes, so it decides after line 33.
    const std::string text = Repeat("ascii then データ\r\n", 50) + "last";
    TxEditorDoc doc;
    TxLoadResult result = LoadBytes(doc, Ucs2Le(text));
    EXPECT_EQ(kKanjiCodeUnicodeLe, result.code);
    EXPECT_EQ(2, result.passes);
    EXPECT_EQ(text, doctest_util::BytesOf(doc));
    // The counters come from the final pass only: every line ended with CR LF.
    EXPECT_EQ(kLineEndCrLf, result.lineEndMode);
}

TEST(DocumentLoader, ForcedCodeIsNeverDetected) {
    const std::string bytes = "\x93\xfa\x96\x7b\n";  // 日本 in Shift JIS, read as forced EUC
    TxEditorDoc doc;
    TxLoadResult result = LoadBytes(doc, bytes, kKanjiCodeEuc);
    EXPECT_EQ(kKanjiCodeEuc, result.code);
    EXPECT_EQ(1, result.passes);
}

TEST(DocumentLoader, LinesAreUnchangedAndUnconvertibleLinesMarked) {
    // U+1F600 has no Shift JIS form; the line that held it gets mark 1.
    const std::string utf8 = "\xEF\xBB\xBF" "ok\n\xF0\x9F\x98\x80 smile\nok";
    TxEditorDoc doc;
    TxLoadResult result = LoadBytes(doc, utf8);
    EXPECT_EQ(kKanjiCodeUtf8, result.code);
    EXPECT_TRUE(result.readFlags & read_flags::kUnconvertible);
    EXPECT_EQ(0, doc.GetLine(0)->LineMark());
    EXPECT_EQ(1, doc.GetLine(1)->LineMark());
    for (TxTextLine* line = doc.Head(); line; line = line->next) EXPECT_FALSE(line->IsChanged());
}

TEST(DocumentLoader, WindowsFormsAreCountedNotReplaced) {
    // U+2212 twice and U+301C once, detected as UTF-8.
    const std::string utf8 = "a\xE2\x88\x92\n\xE3\x80\x9C\xE2\x88\x92\n";
    TxEditorDoc doc;
    TxLoadResult result = LoadBytes(doc, utf8);
    EXPECT_EQ(kKanjiCodeUtf8N, result.code);
    EXPECT_EQ(0u, result.readFlags);
    EXPECT_EQ(3u, result.windowsForms);
    EXPECT_EQ("\x81\x60\x81\x7C", std::string(doc.GetLine(1)->Text(), doc.GetLine(1)->length));
}

TEST(DocumentLoader, ReadErrorIsReported) {
    TxEditorDoc doc;
    FailingByteSource source("first line\nsecond", FailingByteSource::Then::kFail);
    TxLoadResult result = TxDocumentLoader::Load(doc, source, kKanjiCodeSjis);
    EXPECT_TRUE(result.readFlags & read_flags::kReadError);
}

TEST(DocumentLoader, TextThatDoesNotFitLeavesNothingOfIt) {
    TxEditorDoc doc;
    doctest_util::Load(doc, "earlier\ntext");
    FailingByteSource source(Repeat("行の途中まで読んだ\r\n", 2000) + "last", FailingByteSource::Then::kExhaustMemory);
    TxLoadResult result = TxDocumentLoader::Load(doc, source, kKanjiCodeAuto);
    EXPECT_EQ(read_flags::kOutOfMemory, result.readFlags);
    EXPECT_EQ(1, doc.LineCount());
    EXPECT_EQ("", doctest_util::BytesOf(doc));
    // The list works on: a load that fits takes its place.
    EXPECT_EQ(0u, LoadBytes(doc, "a\nb").readFlags);
    EXPECT_EQ("a\nb", doctest_util::BytesOf(doc));
}

struct MajorityCase {
    const char* name;
    int crLf, cr, lf;
    LineEnd expected;
};

const MajorityCase kMajorityCases[] = {
    {"NoLines", 0, 0, 0, kLineEndCrLf},
    {"CrLfOnly", 3, 0, 0, kLineEndCrLf},
    {"TieCrLfCrKeepsCrLf", 3, 3, 0, kLineEndCrLf},
    {"MoreCr", 2, 3, 0, kLineEndCr},
    {"LfBeatsCr", 3, 3, 4, kLineEndLf},
    {"TieCrLfKeepsCr", 1, 3, 3, kLineEndCr},
    {"LfOnly", 0, 0, 1, kLineEndLf},
};

class MajorityLineEnd : public ::testing::TestWithParam<MajorityCase> {};

TEST_P(MajorityLineEnd, FromCountsAndFromBytes) {
    const MajorityCase& c = GetParam();
    const int counts[4] = {0, c.cr, c.lf, c.crLf};
    EXPECT_EQ(c.expected, TxDocumentLoader::MajorityLineEnd(counts));
    std::string bytes = Repeat("a\r\n", c.crLf) + Repeat("b\r", c.cr) + Repeat("c\n", c.lf);
    TxEditorDoc doc;
    EXPECT_EQ(c.expected, LoadBytes(doc, bytes, kKanjiCodeSjis).lineEndMode);
}

INSTANTIATE_TEST_SUITE_P(Table, MajorityLineEnd, ::testing::ValuesIn(kMajorityCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Loaded text lies in the list's shared blocks; editing a line gives it storage of its own and
// leaves its neighbours, and a reload starts the blocks afresh.
TEST(DocumentLoader, LoadedLinesShareBlocksUntilEdited) {
    TxEditorDoc doc;
    LoadBytes(doc, "first line\r\nab\r\nthird line\r\n");
    ASSERT_EQ(4, doc.LineCount());
    EXPECT_TRUE(doc.GetLine(0)->IsBlockText());
    EXPECT_TRUE(doc.GetLine(1)->IsInline());
    EXPECT_TRUE(doc.GetLine(2)->IsBlockText());
    TxTextLine* first = doc.GetLine(0);
    first->InsertBytes(first->length, 4, " one");
    EXPECT_FALSE(first->IsBlockText());
    EXPECT_EQ("first line one\r\nab\r\nthird line\r\n", doctest_util::BytesOf(doc));
    LoadBytes(doc, "again, other text\n");
    EXPECT_EQ("again, other text\n", doctest_util::BytesOf(doc));
}

}  // namespace
