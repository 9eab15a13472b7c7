// Line-end and kanji-code commands: terminator runs, the document's mode and code, undo and redo.
#include "document/commands/EncodingCommand.h"
#include "document/kanji/KanjiCode.h"
#include "document/commands/LineTermCommand.h"

#include "CommandTestUtil.h"

#include <gtest/gtest.h>

namespace {

using command_test::RunAndCheckUndo;
using doctest_util::BytesOf;
using doctest_util::Load;

// One row: first and last are zero-based line numbers, both included, lineEnd is the terminator
// asked for, and expected holds the bytes of the whole document afterwards, so lines outside the
// range are checked too.
struct LineTermCase {
    const char* name;
    std::string text;
    int first, last, lineEnd;
    std::string expected;
};

class LineTermTest : public ::testing::TestWithParam<LineTermCase> {};

TEST_P(LineTermTest, SetsTerminators) {
    const LineTermCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    // The starting mode is set after the load, so every row begins from CR LF. The two Edge rows
    // expect unchanged text, which is why the bytes are compared and the result of RunAndCheckUndo
    // is not looked at.
    doc.SetLineEndMode(kLineEndCrLf);
    RunAndCheckUndo(doc, new TxEditorLineTermCommand(c.first, c.last, c.lineEnd, 0));
    EXPECT_EQ(BytesOf(doc), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineTermTest,
    ::testing::Values(
        LineTermCase{"AllToLfLastLineStays", "a\r\nb\rc\nd", 0, 3, kLineEndLf, "a\nb\nc\nd"},
        LineTermCase{"AllToCr", "a\r\nb\r\n\nd\n", 0, 4, kLineEndCr, "a\rb\r\rd\r"},
        LineTermCase{"PartOfRange", "a\nb\nc\nd", 1, 2, kLineEndCrLf, "a\nb\r\nc\r\nd"},
        LineTermCase{"RunsOfDifferentOldEnds", "a\rb\rc\nd\ne\r\nf", 0, 5, kLineEndCrLf, "a\r\nb\r\nc\r\nd\r\ne\r\nf"},
        // CR on the last line of the range would join the empty LF-only line after it.
        LineTermCase{"EdgeLineNotJoinedWithNeighbour", "a\r\n\nb", 0, 0, kLineEndCr, "a\r\n\nb"},
        LineTermCase{"EdgeEmptyLineAfterCr", "a\r\r\nb", 1, 1, kLineEndLf, "a\r\r\nb"}),
    [](const ::testing::TestParamInfo<LineTermCase>& info) { return std::string(info.param.name); });

TEST(LineTerm, ModeAndCodeUndoneWithTheText) {
    TxEditorDoc doc;
    Load(doc, "a\r\nb");
    doc.SetLineEndMode(kLineEndCrLf);
    doc.SetKanjiCode(kKanjiCodeSjis);
    // A non-null result means the command was recorded. Text, mode and code change in this one
    // command, so the single Undo below has to bring back all of them.
    ASSERT_NE(doc.ExecuteCommand(new TxEditorLineTermCommand(0, 1, kLineEndLf, kKanjiCodeEuc), nullptr), nullptr);
    EXPECT_EQ(doc.GetLineEndMode(), kLineEndLf);
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeEuc);
    doc.Undo(nullptr);
    EXPECT_EQ(doc.GetLineEndMode(), kLineEndCrLf);
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeSjis);
    doc.Redo(nullptr);
    EXPECT_EQ(BytesOf(doc), "a\nb");
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeEuc);
}

TEST(LineTerm, NothingToChangeNotRecorded) {
    TxEditorDoc doc;
    Load(doc, "a\nb");
    doc.SetLineEndMode(kLineEndLf);
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorLineTermCommand(0, 1, kLineEndLf, 0), nullptr), nullptr);
    EXPECT_EQ(doc.UndoCount(), 0);
}

TEST(LineTerm, OnlyModeChangedIsRecorded) {
    TxEditorDoc doc;
    Load(doc, "a");
    doc.SetLineEndMode(kLineEndCrLf);
    // The only line has no terminator to replace, so the text cannot change; the move of the mode
    // from CR LF to CR is enough for an undo step.
    EXPECT_NE(doc.ExecuteCommand(new TxEditorLineTermCommand(0, 0, kLineEndCr, 0), nullptr), nullptr);
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_EQ(doc.GetLineEndMode(), kLineEndCr);
}

TEST(Encoding, SetsAndUndoesTheCode) {
    TxEditorDoc doc;
    doc.SetKanjiCode(kKanjiCodeSjis);
    // Asking for the code the document already has gives null; only the next command, with a
    // different code, is recorded and can be undone.
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorEncodingCommand(kKanjiCodeSjis), nullptr), nullptr);
    ASSERT_NE(doc.ExecuteCommand(new TxEditorEncodingCommand(kKanjiCodeUtf8), nullptr), nullptr);
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeUtf8);
    // The document was never given text, so the modified state comes from the change of code
    // alone.
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(nullptr);
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeSjis);
    doc.Redo(nullptr);
    EXPECT_EQ(doc.GetKanjiCode(), kKanjiCodeUtf8);
}

}  // namespace
