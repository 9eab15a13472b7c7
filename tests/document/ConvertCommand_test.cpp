// The character conversion command over stream ranges: results, runs, the range end, undo and redo.
#include "document/commands/ConvertCommand.h"

#include "document/EditorDoc.h"

#include "DocTestUtil.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::BytesOf;
using doctest_util::LinesOf;
using doctest_util::Load;
using doctest_util::ParseStream;

// Each row loads a text, runs a TxEditorConvertCommand over a range and checks the resulting
// bytes, the line split, the number of recorded changes and the hinted selection, then undoes and
// redoes. When input and expected are equal, the command must return null and leave the undo list
// empty. A separate test covers a line with no room for the longer text.
struct ConvertCase {
    const char* name;
    std::string input;
    TxFilePos from;
    TxFilePos to;
    int kind;
    std::string expected;  // equal to input: nothing recorded
    // Runs recorded by the command. A run stays within one line, so "ab\r\ncd" in full width
    // counts 2.
    int changes;
};

const ConvertCase kCases[] = {
    {"UpperCaseKeepsFullWidthLetters", "abcＡｂｃ", {0, 0}, {0, 9}, 0x10000, "ABCＡｂｃ", 1},
    {"LowerCase", "ABc", {0, 0}, {0, 3}, 0x20000, "abc", 1},
    {"ToggleCase", "aB1", {0, 0}, {0, 3}, 0x30000, "Ab1", 1},
    {"PartOfALine", "abcd", {0, 1}, {0, 3}, 0x10000, "aBCd", 1},
    {"LettersToFullWidth", "ab\r\ncd", {0, 0}, {1, 2}, 0x100, "ａｂ\r\nｃｄ", 2},
    {"VoicedHalfWidthKana", "ｶﾞﾊﾟ", {0, 0}, {0, 4}, 0x400, "ガパ", 1},
    {"HalfWidthKanaWithFullWidthMark", "ｶ゛x", {0, 0}, {0, 4}, 0x400, "ガx", 1},
    {"KatakanaToHiragana", "カナ漢", {0, 0}, {0, 6}, 0x4000, "かな漢", 1},
    {"LettersToHalfWidth", "ＡＢ１", {0, 0}, {0, 6}, 0x1, "AB１", 1},
    // Unconverted bytes up to 16 ride along in one run; more split the runs.
    {"ShortGapOneRun", "a123b", {0, 0}, {0, 5}, 0x10000, "A123B", 1},
    {"LongGapTwoRuns", "a12345678901234567b", {0, 0}, {0, 19}, 0x10000, "A12345678901234567B", 2},
    {"NothingConverts", "ABC", {0, 0}, {0, 3}, 0x10000, "ABC", 0},
    {"EmptyRange", "abc", {0, 1}, {0, 1}, 0x10000, "abc", 0},
};

class ConvertCommandTest : public ::testing::TestWithParam<ConvertCase> {};

void ExpectState(TxEditorDoc& doc, const std::string& bytes, const char* step) {
    EXPECT_EQ(BytesOf(doc), bytes) << step;
    // Equal bytes alone would not show a wrong split into lines, so the lines are compared with a
    // fresh parse as well.
    EXPECT_EQ(LinesOf(doc), ParseStream(bytes)) << step;
}

TEST_P(ConvertCommandTest, ConvertsUndoesAndRedoes) {
    const ConvertCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.input);
    // Bytes after the range, which the conversion leaves alone. They locate the new end of the
    // selection even when the text changes length: for "abcd" with the range 1 to 3 the tail is 4
    // - 3 = 1.
    int tail = static_cast<int>(c.input.size()) - doc.GetRangeLength({0, 0}, c.to);
    // The range is given backwards, end first and with -1, which is why the caret is expected at
    // c.from below.
    auto* command = new TxEditorConvertCommand(c.to, c.from, -1, c.kind);
    const TxFilePos* caret = doc.ExecuteCommand(command, nullptr);
    if (c.expected == c.input) {
        EXPECT_EQ(caret, nullptr);
        EXPECT_EQ(doc.UndoCount(), 0);
        return;
    }
    ASSERT_NE(caret, nullptr);
    // The command is still read after execution, which is valid only because a recorded command
    // stays alive in the document; the unrecorded path above returns without touching it.
    EXPECT_EQ(static_cast<int>(command->Changes().size()), c.changes);
    ExpectState(doc, c.expected, "execute");
    // The selection covers the converted text, the caret at its start.
    TxFilePos end;
    doc.GetEndPosition(&end);
    // The origin must lie as many bytes before the document's end as the range's end did before
    // the conversion.
    EXPECT_EQ(doc.GetRangeLength(doc.HintOrigin(), end), tail);
    EXPECT_EQ(doc.HintCaret(), c.from);
    ASSERT_NE(doc.Undo(nullptr), nullptr);
    ExpectState(doc, c.input, "undo");
    ASSERT_NE(doc.Redo(nullptr), nullptr);
    ExpectState(doc, c.expected, "redo");
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

TEST(ConvertCommandLimitTest, ARunThatWouldOverflowTheLineIsLeft) {
    TxEditorDoc doc;
    std::string line = "ab" + std::string(kMaxLineLength - 3, '1');
    Load(doc, line + "\ncd");
    ASSERT_NE(doc.ExecuteCommand(new TxEditorConvertCommand({0, 0}, {1, 2}, 1, 0x100), nullptr), nullptr);
    EXPECT_EQ(std::string(doc.GetLine(0)->Text(), 2), "ab");
    EXPECT_EQ(std::string(doc.GetLine(1)->Text(), 4), "ｃｄ");
}

}  // namespace
