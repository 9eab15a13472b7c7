// Stepping by characters, words, blanks, and word and blank spans.
#include "document/EditorDoc.h"

#include "DocTestUtil.h"
#include "document/DocLanguage.h"
#include "settings/OptionVariables.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::Load;

// One word step and where it must stop. Offsets are bytes: kanji and full-width kana take two,
// half-width kana one. The japanese value goes into the option that controls Japanese words.
struct WordStepCase {
    const char* name;
    std::string text;
    TxFilePos from;
    bool forward;
    bool stopAtWordEnd;
    int japanese;
    TxFilePos to;
};

class WordStepTest : public ::testing::TestWithParam<WordStepCase> {};

TEST_P(WordStepTest, StopsWhereExpected) {
    const WordStepCase& c = GetParam();
    int saved = g_optDblClickJapaneseWords;
    g_optDblClickJapaneseWords = c.japanese;
    TxEditorDoc doc;
    Load(doc, c.text);
    TxFilePos pos = c.from;
    // The checks here are EXPECT and not ASSERT, so a wrong stop still reaches the line that
    // restores the option.
    EXPECT_TRUE(c.forward ? doc.NextWordPos(&pos, c.stopAtWordEnd) : doc.PrevWordPos(&pos, c.stopAtWordEnd));
    EXPECT_EQ(pos, c.to);
    g_optDblClickJapaneseWords = saved;
}

// With Japanese words on, the kanji at bytes 0 to 3 and the hiragana after them to byte 7 are one
// word, so the step stops at 8; with them off it moves one character, to 2. A step from a line's
// end enters the next line and goes on past its first word, reaching {1, 2}, but stops at once on
// an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, WordStepTest, ::testing::Values(
    WordStepCase{"NextToNextWord", "foo bar", {0, 1}, true, false, 1, {0, 4}},
    WordStepCase{"NextToWordEnd", "foo bar", {0, 1}, true, true, 1, {0, 3}},
    WordStepCase{"NextJapaneseStemTail", "漢字かなカナ", {0, 0}, true, false, 1, {0, 8}},
    WordStepCase{"NextJapaneseOff", "漢字かなカナ", {0, 0}, true, false, 0, {0, 2}},
    WordStepCase{"NextPunctRun", "a+=b", {0, 1}, true, false, 1, {0, 3}},
    WordStepCase{"NextAtLineEndScansNextLine", "ab\ncd", {0, 2}, true, false, 1, {1, 2}},
    WordStepCase{"NextAtLineEndOntoEmptyLine", "ab\n\ncd", {0, 2}, true, false, 1, {1, 0}},
    WordStepCase{"NextHalfWidthKanaIsWord", "ｱｲｳ x", {0, 0}, true, false, 1, {0, 4}},
    WordStepCase{"PrevToWordStart", "foo bar", {0, 6}, false, false, 1, {0, 4}},
    WordStepCase{"PrevOverBlank", "foo bar", {0, 4}, false, false, 1, {0, 0}},
    WordStepCase{"PrevStopAtWordEnd", "foo bar", {0, 4}, false, true, 1, {0, 3}},
    WordStepCase{"PrevTailThenStem", "。漢字かな", {0, 10}, false, false, 1, {0, 2}},
    WordStepCase{"PrevAtLineStartCrosses", "ab\ncd", {1, 0}, false, false, 1, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The kanji is one step, and so is CR LF, in both directions. A step refused at the end of the
// text leaves the position where it was.
TEST(CharStepTest, EndsOfTextReturnFalse) {
    TxEditorDoc doc;
    Load(doc, "a漢\r\nb");
    TxFilePos pos{0, 0};
    EXPECT_FALSE(doc.PrevCharPos(&pos));
    EXPECT_TRUE(doc.NextCharPos(&pos));
    EXPECT_TRUE(doc.NextCharPos(&pos));
    EXPECT_EQ(pos, (TxFilePos{0, 3}));
    EXPECT_TRUE(doc.NextCharPos(&pos));
    EXPECT_EQ(pos, (TxFilePos{1, 0}));
    EXPECT_TRUE(doc.NextCharPos(&pos));
    EXPECT_FALSE(doc.NextCharPos(&pos));
    EXPECT_EQ(pos, (TxFilePos{1, 1}));
    pos = {1, 0};
    EXPECT_TRUE(doc.PrevCharPos(&pos));
    EXPECT_EQ(pos, (TxFilePos{0, 3}));
    EXPECT_TRUE(doc.PrevCharPos(&pos));
    EXPECT_EQ(pos, (TxFilePos{0, 1}));
}

TEST(BlankSpanTest, WalksBackByCharacters) {
    TxEditorDoc doc;
    // 0x81 0x81 is a full-width '=' whose trail looks like a lead; 0x40 after it is '@'.
    Load(doc, "x\x81\x81\x40\x81\x40 y");
    int start = -1, end = -1;
    // The span is counted in bytes: a full-width blank at 4 and 5 and a plain one at 6. A walk
    // back by bytes would take the 0x81 at 2 and the "@" at 3 for another full-width blank and
    // start too early.
    EXPECT_EQ(doc.GetBlankSpan({0, 6}, &start, &end), 3);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
}

// A language whose scanner takes letters, digits and '_', with extra word bytes.
class TestLanguage : public TxDocLanguage {
public:
    std::string extra;
    TxLayoutOverrides GetLayoutOverrides() const override { return {}; }
    bool IsExtraWordChar(unsigned char b) const override { return extra.find(static_cast<char>(b)) != std::string::npos; }
    bool HasScanner() const override { return true; }
    // The byte arrives unsigned, as std::isalnum needs; a negative char would be outside the range
    // it accepts.
    bool ScannerIsWordChar(unsigned char b) const override { return std::isalnum(b) || b == '_'; }
};

// The span is compared only when found is true, so the zeros in the other cases carry no meaning.
struct SpanCase {
    const char* name;
    std::string text;
    int at;
    std::string extra;
    int japanese;
    bool found;
    int start, end;
};

class WordSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(WordSpanTest, Span) {
    const SpanCase& c = GetParam();
    TxEditorDoc doc;
    TestLanguage language;
    language.extra = c.extra;
    doc.SetLanguage(&language);
    Load(doc, c.text);
    int start = -1, end = -1;
    EXPECT_EQ(doc.GetWordSpan({0, c.at}, &start, &end, c.japanese, true), c.found);
    if (c.found) {
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// The "$" joins the span only when hex digits alone follow it: "$1F" gives 2 to 5, but "$1G"
// starts at 3. A Japanese word is found whole from its kanji or from its hiragana, without the
// hiragana before it. The literal with the high byte is split because a hex escape would otherwise
// take the "c" as another digit.
INSTANTIATE_TEST_SUITE_P(Cases, WordSpanTest, ::testing::Values(
    SpanCase{"HexWithDollar", "x $1F y", 3, "", 1, true, 2, 5},
    SpanCase{"NotHexNoDollar", "x $1G y", 3, "", 1, true, 3, 5},
    SpanCase{"JapaneseStemAndTail", "は漢字かな。", 4, "", 1, true, 2, 10},
    SpanCase{"JapaneseTailBackToStem", "は漢字かな。", 6, "", 1, true, 2, 10},
    SpanCase{"JapaneseOff", "漢字", 0, "", 0, false, 0, 0},
    SpanCase{"FullWidthDigits", "ａ１２ｂ漢", 2, "", 1, true, 0, 8},
    // Extra word bytes that are lead bytes: the span takes whole characters.
    SpanCase{"HighExtraByteStepsByCharacters", "ab\x82\x61" "c d", 0, "\x82", 1, true, 0, 5},
    SpanCase{"PastEnd", "ab", 2, "", 1, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
