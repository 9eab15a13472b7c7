// Byte primitives of a line record: limits, storage moves, character stepping, flags.
#include "document/TextLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks a line record at byte level: the length limit, where the bytes are stored, stepping over
// Shift JIS characters, and which flags an edit touches. Up to four bytes lie inside the record,
// longer text on the heap or in a block supplied from outside, so an edit can change where Text()
// points. The fixture clears its record before each test and releases it afterwards; the
// parameterized tests use a local record and have to do both themselves.
class TextLineTest : public ::testing::Test {
protected:
    TxTextLine line;
    void SetUp() override { line.Clear(); }
    void TearDown() override { line.ReleaseText(); }
    // Releasing first brings the length back to 0, so a second call replaces the text instead of
    // adding to it. The insert raises kChanged; dropping it here lets a test see only what its own
    // edits set.
    void Set(const std::string& bytes) {
        line.ReleaseText();
        line.InsertBytes(0, static_cast<int>(bytes.size()), bytes.data());
        line.flags &= ~line_flags::kChanged;
    }
    std::string Bytes() const { return std::string(line.Text(), line.length); }
};

TEST_F(TextLineTest, RecordKeepsFourInlineBytesOnEveryBuild) {
    EXPECT_EQ(sizeof(line.inlineText), 4u);
    // Three pointers and 8 more bytes: 32 where pointers have 8 bytes, 20 where they have 4. A new
    // field that breaks this makes every line of a document larger.
    EXPECT_EQ(sizeof(TxTextLine), 3 * sizeof(void*) + 8);
}

TEST_F(TextLineTest, InsertIntoEmptyLineStopsAtTheLimit) {
    std::string big(70000, 'x');
    // The insert takes what fits and returns that count, here 65000 of 70000 bytes, so callers
    // have to look at the result.
    EXPECT_EQ(line.InsertBytes(0, static_cast<int>(big.size()), big.data()), 65000);
    EXPECT_EQ(line.length, 65000);
    EXPECT_EQ(line.Terminator(), kLineEndNone);
    EXPECT_LE(line.InsertBytes(10, 1, "y"), 0);
    EXPECT_EQ(line.length, 65000);
    EXPECT_EQ(line.Text()[10], 'x');
    // Two bytes for one would make 65001. The replacement is refused as a whole, not cut to fit.
    EXPECT_FALSE(line.ReplaceBytes(0, 2, "ab", 1, nullptr));
    EXPECT_EQ(line.Text()[0], 'x');
}

TEST_F(TextLineTest, StorageMovesBetweenInlineAndHeap) {
    Set("abcd");
    EXPECT_TRUE(line.IsInline());
    // The fifth byte no longer fits inline and moves the text to a heap buffer of 8; deleting back
    // to four moves it inline again.
    line.InsertBytes(4, 1, "e");
    EXPECT_FALSE(line.IsInline());
    EXPECT_EQ(line.CapacityBytes(), 8);
    line.DeleteBytes(4, 1, nullptr);
    EXPECT_TRUE(line.IsInline());
    EXPECT_EQ(Bytes(), "abcd");
}

// cutTo is the length left of 1000 bytes, capacity the buffer size expected afterwards.
struct CompactCase {
    const char* name;
    int cutTo;
    int capacity;
};

class CompactTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactTest, ShrinkingKeepsOrMovesTheBuffer) {
    TxTextLine line;
    line.Clear();
    std::string text(1000, 'q');
    line.InsertBytes(0, 1000, text.data());
    ASSERT_EQ(line.CapacityBytes(), 1000);
    line.DeleteBytes(GetParam().cutTo, 1000 - GetParam().cutTo, nullptr);
    EXPECT_EQ(line.CapacityBytes(), GetParam().capacity);
    EXPECT_EQ(std::string(line.Text(), line.length), std::string(GetParam().cutTo, 'q'));
    line.ReleaseText();
}

// A moderate cut to 800 keeps the 1000-byte buffer, which saves a copy. At 700 and 100 the text
// moves to buffers of 704 and 112, and 3 bytes go inline, where the capacity reads 4.
INSTANTIATE_TEST_SUITE_P(Cases, CompactTest, ::testing::Values(
    CompactCase{"Cut800Keeps", 800, 1000},
    CompactCase{"Cut700Moves", 700, 704},
    CompactCase{"Cut100Moves", 100, 112},
    CompactCase{"Cut3GoesInline", 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// prev and next are the offsets reached from offset; charAt is the code found there, 0 at the line
// end.
struct StepCase {
    const char* name;
    std::string bytes;
    int offset;
    int prev;
    int next;
    unsigned charAt;
};

class LineStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(LineStepTest, StepsAndCharCodes) {
    const StepCase& c = GetParam();
    TxTextLine line;
    line.Clear();
    line.InsertBytes(0, static_cast<int>(c.bytes.size()), c.bytes.data());
    EXPECT_EQ(line.PrevCharOffset(c.offset), c.prev);
    EXPECT_EQ(line.NextCharOffset(c.offset), c.next);
    EXPECT_EQ(line.GetCharAt(c.offset), c.charAt);
    line.ReleaseText();
}

// Stepping back can't judge by the last two bytes alone. In 82 82 A0 the first two form a pair and
// A0 stands alone, so from 3 the step goes to 2, although 82 A0 looks like a pair too. At the line
// end the next offset stays put. A lead byte before NUL counts as a single character, and that
// string needs an explicit length to keep its NUL.
INSTANTIATE_TEST_SUITE_P(Cases, LineStepTest, ::testing::Values(
    StepCase{"OffsetOne", "ab", 1, 0, 2, 'b'},
    StepCase{"AfterKanjiThenLetter", "\x82\xA0\x41", 3, 2, 3, 0},
    StepCase{"LeadPairThenSingle", "\x82\x82\xA0", 3, 2, 3, 0},
    StepCase{"KanjiCode", "a\x88\x9F", 1, 0, 3, 0x889F},
    StepCase{"LoneLeadAtEnd", "a\x82", 1, 0, 2, 0x82},
    StepCase{"LeadBeforeNulIsSingle", std::string("\x82\0a", 3), 2, 1, 3, 'a'}),
    [](const auto& info) { return std::string(info.param.name); });

// n limits the test to the first n bytes; 0, or a value past the end, means the whole line.
struct BlankCase {
    const char* name;
    std::string bytes;
    int n;
    bool blank;
};

class BlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankTest, BlankPrefix) {
    TxTextLine line;
    line.Clear();
    line.InsertBytes(0, static_cast<int>(GetParam().bytes.size()), GetParam().bytes.data());
    EXPECT_EQ(line.IsBlank(GetParam().n), GetParam().blank);
    line.ReleaseText();
}

// The full-width space is a two-byte blank, but its lead byte 81 alone is not. "  ab" is blank for
// n = 2, yet not for 10, which takes in the letters.
INSTANTIATE_TEST_SUITE_P(Cases, BlankTest, ::testing::Values(
    BlankCase{"TabAndFullWidthSpace", "\t　", 0, true},
    BlankCase{"SingleLeadByte", "\x81", 0, false},
    BlankCase{"PrefixOnly", "  ab", 2, true},
    BlankCase{"WholeLineWhenNPastEnd", "  ab", 10, false},
    BlankCase{"Empty", "", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLineTest, EditsSetChangedAndClearScanStateButKeepMarks) {
    Set("abc");
    line.SetTerminator(kLineEndCrLf);
    line.SetBookmark(2);
    line.SetLineMark(5);
    line.SetScanState(700);
    // Setting the terminator raised the flag, so it is dropped here to prove that the insert sets
    // it by itself.
    line.flags &= ~line_flags::kChanged;
    line.InsertBytes(1, 2, "XY");
    EXPECT_TRUE(line.IsChanged());
    // A scan state stored for the old bytes no longer holds after an edit, whereas bookmark, line
    // mark and terminator belong to the line and stay.
    EXPECT_EQ(line.ScanState(), 0);
    EXPECT_EQ(line.Bookmark(), 2);
    EXPECT_EQ(line.LineMark(), 5);
    EXPECT_EQ(line.Terminator(), kLineEndCrLf);
    EXPECT_EQ(Bytes(), "aXYbc");
}

TEST_F(TextLineTest, SetTerminatorMarksChangeOnlyWhenDifferent) {
    Set("ab");
    line.SetTerminator(kLineEndNone);
    EXPECT_FALSE(line.IsChanged());
    line.SetTerminator(kLineEndCr);
    EXPECT_TRUE(line.IsChanged());
    // The line's own CR gives 2 + 1; with true the break counts as CR LF whatever the line has, so
    // 2 + 2.
    EXPECT_EQ(line.GetLengthWithTerminator(false), 3);
    EXPECT_EQ(line.GetLengthWithTerminator(true), 4);
}

TEST_F(TextLineTest, ReplaceCopiesOldBytesOut) {
    Set("hello world");
    char old[8] = {};
    // The lengths come as new 3, then old 5; the five replaced bytes go to old, which must have
    // room for them.
    EXPECT_TRUE(line.ReplaceBytes(6, 3, "you", 5, old));
    EXPECT_EQ(std::string(old, 5), "world");
    EXPECT_EQ(Bytes(), "hello you");
}

TEST_F(TextLineTest, CopyWithTerminatorWritesOwnOrForcedBreak) {
    Set("abc");
    line.SetTerminator(kLineEndLf);
    char buffer[8];
    // Copying from offset 1 gives "bc" and the line's own LF. From offset 3 no text is left, and
    // the forced break alone makes 2 bytes.
    EXPECT_EQ(line.CopyWithTerminator(buffer, 1, false), 3);
    EXPECT_EQ(std::string(buffer, 3), "bc\n");
    EXPECT_EQ(line.CopyWithTerminator(buffer, 3, true), 2);
    EXPECT_EQ(std::string(buffer, 2), "\r\n");
}

// The second call finds A0 as the trail of a pair and must leave it.
TEST_F(TextLineTest, DropTrailingLeadByteRemovesOnlyALoneLead) {
    Set("a\x82\xA0\x82");
    line.DropTrailingLeadByte();
    EXPECT_EQ(Bytes(), "a\x82\xA0");
    line.DropTrailingLeadByte();
    EXPECT_EQ(Bytes(), "a\x82\xA0");
}

TEST_F(TextLineTest, EucConvertedInPlaceMovesBackInline) {
    // The kana's two EUC bytes become one in Shift JIS, so 5 bytes shrink to 4 and fit inline.
    Set("\xA4\xA2\x8E\xB1z");  // EUC-JP: hiragana a, half-width katakana a, z
    EXPECT_FALSE(line.IsInline());
    EXPECT_TRUE(line.ConvertEucToSjis().Clean());
    EXPECT_EQ(Bytes(), "あｱz");
    EXPECT_TRUE(line.IsInline());
}

// Loaded text lies in a block the record does not own: edits that need room move it out and
// leave the block alone, shrinking to 4 bytes moves it inline, and release never frees it.
TEST_F(TextLineTest, BlockTextMovesOutOnGrowthAndIsNeverFreed) {
    char block[] = "0123456789";
    line.UseBlockText(block, 10);
    EXPECT_TRUE(line.IsBlockText());
    EXPECT_EQ(line.Text(), block);
    line.InsertBytes(10, 2, "ab");
    EXPECT_FALSE(line.IsBlockText());
    EXPECT_FALSE(line.IsInline());
    EXPECT_EQ(Bytes(), "0123456789ab");
    EXPECT_STREQ(block, "0123456789");

    line.ReleaseText();
    char second[] = "0123456789";
    line.UseBlockText(second, 10);
    // Taking 6 of the 10 bytes leaves 4, so the text goes straight from the block into the record.
    line.DeleteBytes(2, 6, nullptr);
    EXPECT_TRUE(line.IsInline());
    EXPECT_EQ(Bytes(), "0189");

    line.ReleaseText();
    line.UseBlockText(block, 10);
    // Even a replacement of equal length moves the text out first, as writing in place would alter
    // the block.
    EXPECT_TRUE(line.ReplaceBytes(0, 1, "x", 1, nullptr));
    EXPECT_FALSE(line.IsBlockText());
    EXPECT_EQ(Bytes(), "x123456789");
    EXPECT_EQ(block[0], '0');

    line.ReleaseText();
    line.UseBlockText(block, 10);
    line.ReleaseText();
    EXPECT_TRUE(line.IsInline());
    EXPECT_EQ(line.length, 0);
}

TEST_F(TextLineTest, CountCharsBothWays) {
    Set("a漢b");
    EXPECT_EQ(line.CountChars(0, 4), 3);
    // The count is negative when the second offset lies before the first.
    EXPECT_EQ(line.CountChars(4, 1), -2);
}

}  // namespace
