// Move, rectangle and wrap-point newline commands: results, byte-exact undo and redo with the stream
// invariant, the CR LF folds, the line limit, and rows resolved before earlier rows re-lay out.
#include "document/commands/MoveCommand.h"
#include "document/commands/NewlineCommand.h"
#include "document/commands/RectangleConvertCommand.h"
#include "document/commands/RectangleDeleteCommand.h"
#include "document/commands/RectangleInsertCommand.h"
#include "document/commands/RectangleMoveCommand.h"
#include "document/commands/RectangleReplaceCommand.h"

#include "document/EditorDoc.h"

#include "CommandTestUtil.h"
#include "DocTestUtil.h"
#include "support/ShownMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using command_test::ExpectState;
using command_test::ExpectUndoRedoRounds;
using doctest_util::Load;

// One table row drives one run: the text is loaded, optionally wrapped, changed by the command
// that make builds, then compared with expected and taken through undo and redo. The row holds a
// factory instead of a command because ExecuteCommand is handed a freshly allocated one, while the
// table itself is constant and shared.
struct BlockCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string input;
    std::function<TxEditorCommand*()> make;
    std::string expected;  // equal to input: nothing changes and nothing is recorded
    // 0 keeps the layout that loading gave. A positive value wraps the text at that column before
    // the command is made, so the command's row numbers then count wrapped rows, not lines.
    int wrapColumn = 0;
    // Compared with the last message shown whether or not the text changes; the empty default
    // demands that the command stays silent.
    std::string message = "";
};

// Positions are {line, column}, b is exclusive, and target is counted in the text before the cut.
// Moving {0, 0}-{0, 2} of "abcdef" to {0, 5} lifts "ab" and puts it in front of 'f', giving
// "cdeabf".
TxEditorCommand* Move(TxFilePos a, TxFilePos b, TxFilePos target) { return new TxEditorMoveCommand(a, b, 1, target); }

// Longer than a signed 16-bit count can hold (32767). Both strings must stay above kCases, whose
// initializer already reads them to build inputs and expected texts.
const std::string kLongLine(40000, 'x');
// One byte short of the limit. In PasteCutAtAWholeCharacter the row is one byte shorter still, so
// two bytes fit: 'x' takes the first, and 漢, which needs two, is dropped whole instead of being
// split.
const std::string kNearlyFull(kMaxLineLength - 1, '1');

// Rectangles read {left, top, right, bottom}, with right exclusive, bottom inclusive and the
// corners in either order: {3, 2, 1, 0} takes columns 1 and 2 of rows 0 to 2. Block inserts take
// the text, then row and column. With a wrap column of 10, twenty characters form two rows, so {0,
// 0, 2, 1} removes two bytes from each half of what is a single line.
const BlockCase kCases[] = {
    {"MoveInsideItself", "abcdef", [] { return Move({0, 1}, {0, 4}, {0, 2}); }, "abcdef"},
    {"MoveOntoItsEnd", "abcdef", [] { return Move({0, 1}, {0, 4}, {0, 4}); }, "abcdef"},
    {"MoveWholeLinesBack", "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7",
     [] { return Move({5, 0}, {7, 0}, {2, 0}); }, "l0\r\nl1\r\nl5\r\nl6\r\nl2\r\nl3\r\nl4\r\nl7"},
    {"MoveLineForward", "a\nb\nc", [] { return Move({0, 0}, {1, 0}, {2, 0}); }, "b\na\nc"},
    {"MoveWithinALine", "abcdef", [] { return Move({0, 0}, {0, 2}, {0, 5}); }, "cdeabf"},
    // The cut leaves CR and LF side by side: they become one CR LF line end.
    {"MoveForwardFoldsSource", "p\rs\nn", [] { return Move({1, 0}, {1, 1}, {2, 1}); }, "p\r\nns"},
    {"MoveBackFoldsSource", "a\nb\rs\nn", [] { return Move({2, 0}, {2, 1}, {0, 0}); }, "sa\nb\r\nn"},
    // A leading LF after a CR-only line and a trailing CR before an LF complete those pairs.
    {"MoveLfOntoCrLine", "p\rq\nx", [] { return Move({1, 1}, {2, 1}, {1, 0}); }, "p\r\nxq"},
    {"MoveCrOntoLfLine", "x\ry\nz", [] { return Move({0, 0}, {1, 0}, {1, 1}); }, "yx\r\nz"},

    {"PasteAtColumn", "abcd\nefgh", [] { return new TxEditorBlockInsertCommand("12\n34\n", 0, 1); },
     "a12bcd\ne34fgh"},
    {"PastePastRowEnd", "abcd\nxy", [] { return new TxEditorBlockInsertCommand("12\n34", 0, 10); },
     "abcd12\nxy34"},
    {"PasteAtLastRowAppendsLines", "ab\ncd", [] { return new TxEditorBlockInsertCommand("1\n2\r\n3\n", 1, 1); },
     "ab\nc1d\n2\r\n3"},
    {"PasteOnlyBreaksInside", "ab\ncd", [] { return new TxEditorBlockInsertCommand("\n\n", 0, 1); }, "ab\ncd"},
    {"PasteLineOver32767Bytes", "a\nb", [] { return new TxEditorBlockInsertCommand(kLongLine + "\nyy", 0, 1); },
     "a" + kLongLine + "\nbyy"},
    // Rows of a wrapped line are found before the first insertion lengthens it.
    {"PasteIntoWrappedRows", std::string(20, 'a'), [] { return new TxEditorBlockInsertCommand("1\n2", 0, 2); },
     "aa1" + std::string(10, 'a') + "2" + std::string(8, 'a'), 10},
    {"PasteCutAtAWholeCharacter", kNearlyFull.substr(1) + "\nb",
     [] { return new TxEditorBlockInsertCommand("x漢\nyy", 0, 0); }, "x" + kNearlyFull.substr(1) + "\nyyb", 0,
     "行が長すぎて文字が挿入できない部分がありました."},

    {"DeleteColumns", "abcd\nefgh\nij", [] { return new TxEditorBlockDeleteCommand({3, 2, 1, 0}); },
     "ad\neh\ni"},
    {"DeleteFoldsEmptiedLfLine", "a\rxy\nb", [] { return new TxEditorBlockDeleteCommand({0, 1, 2, 1}); }, "a\r\nb"},
    {"DeleteNothing", "ab\ncd", [] { return new TxEditorBlockDeleteCommand({5, 0, 8, 1}); }, "ab\ncd"},
    {"DeleteWrappedRows", std::string(10, 'a') + std::string(10, 'b'),
     [] { return new TxEditorBlockDeleteCommand({0, 0, 2, 1}); }, std::string(8, 'a') + std::string(8, 'b'), 10},

    // The insertion point loses the bytes deleted before it on its line and stays before 'e'.
    {"MoveRectangle", "abcdef\nghijkl", [] { return new TxEditorBlockMoveCommand({0, 0, 2, 1}, 0, 4); },
     "cdabef\nijghkl"},
    {"MoveRectangleDown", "ab\ncd\nef", [] { return new TxEditorBlockMoveCommand({0, 0, 1, 0}, 2, 1); },
     "b\ncd\neaf"},

    {"NewlineAtWrapPoints", std::string(25, 'a') + "\nb", [] { return new TxEditorNewlineCommand(0, 3); },
     std::string(10, 'a') + "\n" + std::string(10, 'a') + "\n" + std::string(5, 'a') + "\nb", 10},
    {"NewlineWithoutWrapPoints", "abc\ndef", [] { return new TxEditorNewlineCommand(0, 1); }, "abc\ndef", 10},

    {"ReplaceColumns", "abc\ndef", [] { return new TxEditorBlockReplaceCommand({1, 0, 2, 1}, "X\nY"); },
     "aXc\ndYf"},
    {"ReplaceWithTheSameText", "abc\ndef", [] { return new TxEditorBlockReplaceCommand({1, 0, 2, 1}, "b\ne\n"); },
     "abc\ndef"},
    {"ReplaceDeletesRowsWithoutLines", "abc\ndef\nghi", [] { return new TxEditorBlockReplaceCommand({1, 0, 2, 2}, "X"); },
     "aXc\ndf\ngi"},
    {"ReplaceBelowTheRectangleInserts", "abc\ndef", [] { return new TxEditorBlockReplaceCommand({1, 0, 2, 0}, "X\nY"); },
     "aXc\ndYef"},
    {"ReplaceAtLastRowAppends", "ab\ncd", [] { return new TxEditorBlockReplaceCommand({0, 1, 1, 1}, "1\n2\n3"); },
     "ab\n1d\n2\n3"},
    {"ReplaceFoldsEmptiedLfLine", "a\rx\nb", [] { return new TxEditorBlockReplaceCommand({0, 1, 1, 1}, ""); },
     "a\r\nb"},
    {"ReplaceCutAtAWholeCharacter", kNearlyFull + "1\nab",
     [] { return new TxEditorBlockReplaceCommand({0, 0, 1, 1}, "x漢\nY"); }, "x" + kNearlyFull + "\nYb", 0,
     "行が長すぎて文字が挿入できない部分がありました."},
    {"ReplaceIntoWrappedRows", std::string(20, 'a'), [] { return new TxEditorBlockReplaceCommand({0, 0, 1, 1}, "1\n22"); },
     "1" + std::string(9, 'a') + "22" + std::string(9, 'a'), 10},

    {"ConvertUpperCase", "abc\nＡｂd", [] { return new TxEditorBlockConvertCommand({0, 0, 5, 1}, 0x10000); },
     "ABC\nＡｂD"},
    {"ConvertNothing", "ABC", [] { return new TxEditorBlockConvertCommand({0, 0, 3, 0}, 0x10000); }, "ABC"},
    {"ConvertSkipsARowAtTheLimit", "a" + kNearlyFull + "\nb",
     [] { return new TxEditorBlockConvertCommand({0, 0, 1, 1}, 0x100); }, "a" + kNearlyFull + "\nｂ", 0,
     "行が長すぎて文字が挿入できない部分がありました."},
};

// gtest builds a new fixture for each row, so a message shown in one case can't satisfy the check
// of the next.
class BlockCommandTest : public ::testing::TestWithParam<BlockCase> {
protected:
    // Constructed before the test body and destroyed after it, so it is in place for the whole
    // life of the document.
    ShownMessages shown;
};

// A row whose expected text equals its input takes the short path, which demands that no trace is
// left; the other rows must return a caret and survive the undo and redo rounds.
TEST_P(BlockCommandTest, ChangesUndoesAndRedoes) {
    const BlockCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.input);
    // NewlineAtWrapPoints expects a bare LF at each break it adds. Without this call the document
    // would write CR LF, as the deleted text in BlockDeleteRecordTest shows.
    doc.SetLineEndMode(kLineEndLf);
    // Has to come after loading and before the command runs, since the command resolves its rows
    // against the current layout.
    if (c.wrapColumn > 0) doc.Relayout(layout_flags::kWordWrap, c.wrapColumn);
    const TxFilePos* caret = doc.ExecuteCommand(c.make(), nullptr);
    // Checked ahead of the branch so that rows without a change are held to their message too.
    EXPECT_EQ(shown.Last(), c.message);
    // A command without effect must return null and add no undo step; otherwise the user would get
    // an undo that does nothing.
    if (c.expected == c.input) {
        EXPECT_EQ(caret, nullptr);
        EXPECT_EQ(doc.UndoCount(), 0);
        ExpectState(doc, c.input, "unchanged");
        return;
    }
    // Fatal on purpose: without a recorded change the undo rounds below would have nothing to work
    // on.
    ASSERT_NE(caret, nullptr);
    ExpectState(doc, c.expected, "execute");
    ExpectUndoRedoRounds(doc, c.input, c.expected);
}

// The row's name replaces gtest's running index, so a failure names the case directly.
INSTANTIATE_TEST_SUITE_P(Table, BlockCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// The text result alone would not show a record whose count was narrowed: 40000 forced into a
// signed 16-bit field becomes -25536. The record is therefore inspected directly.
TEST(BlockInsertRecordTest, ALineOver32767BytesKeepsItsCount) {
    TxEditorDoc doc;
    Load(doc, "a\nb");
    // The pointer is kept only to look inside the command afterwards. The document holds the
    // executed command for undo, so the test must not delete it.
    auto* command = new TxEditorBlockInsertCommand(kLongLine + "\nyy", 0, 1);
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    bool found = false;
    // Looks through the records without relying on their order or on how many the command makes.
    for (const auto& record : command->Records()) found = found || record.count == 40000;
    EXPECT_TRUE(found);
}

// Columns 1 and 2 are taken from three rows. The short row "ij" yields just "j", with no padding,
// and the last row gets a line end as well. The breaks come out as CR LF although the loaded text
// has LF, because the line end mode is left alone here.
TEST(BlockDeleteRecordTest, DeletedTextHoldsEachRowAndTheDocumentNewline) {
    TxEditorDoc doc;
    Load(doc, "abcd\nefgh\nij");
    auto* command = new TxEditorBlockDeleteCommand({1, 0, 3, 2});
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    EXPECT_EQ(command->DeletedText(), "bc\r\nfg\r\nj\r\n");
}

// The rectangle is deleted before it is inserted, so the target column shifts. Two bytes go from
// row 0 in front of column 4, the insertion lands at 4 - 2 = 2, and the caret stands before "ab"
// in "cdabef".
TEST(BlockMoveHintTest, CaretLandsAtTheInsertion) {
    TxEditorDoc doc;
    Load(doc, "abcdef\nghijkl");
    ASSERT_NE(doc.ExecuteCommand(new TxEditorBlockMoveCommand({0, 0, 2, 1}, 0, 4), nullptr), nullptr);
    EXPECT_EQ(doc.HintCaret(), (TxFilePos{0, 2}));
}

}  // namespace
