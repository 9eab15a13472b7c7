// The multi-line command base: replay, the CR LF folds of emptied lines, and the limits of its undo data.
#include "document/commands/MultiCommand.h"

#include "document/EditorDoc.h"

#include "DocTestUtil.h"
#include "base/ShowMessage.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::BytesOf;
using doctest_util::LinesOf;
using doctest_util::Load;
using doctest_util::ParseStream;

// Replaces each line of the range that holds `from` at its start by `to`.
class ReplaceLineStartCommand : public TxEditorMultiCommand {
public:
    ReplaceLineStartCommand(int first, int last, std::string from, std::string to)
        : TxEditorMultiCommand(first, last, 1), from(std::move(from)), to(std::move(to)) {}

    // All lines are edited before any are folded, so the indexes of the loop stay valid while it
    // runs. With no replacement made, the result is 0 and the command ends before the fold and the
    // selection hint.
    int Execute(TxEditorDoc* doc) override {
        for (int index = start.line; index <= oldEnd.line; ++index) {
            TxTextLine* line = doc->GetLine(index);
            // A line shorter than `from` compares as different, so no length check is needed.
            // Offset 0 is valid in an empty line too.
            if (std::string(line->Text(), line->length).compare(0, from.size(), from) != 0) continue;
            if (ReplaceInLine(doc, index, 0, static_cast<int>(from.size()), to)) doc->LayoutLine(index, line);
        }
        if (!ExecuteResult()) return 0;
        // Emptying an LF line that follows a CR line puts CR directly before LF in the stream,
        // where the two read as one line break. The lines are joined to match.
        JoinSplitCrLfPairs(doc);
        doc->SetSelectionHint(start, newEnd, true, 0);
        return ExecuteResult();
    }

private:
    std::string from;
    std::string to;
};

class MultiCommandTest : public ::testing::Test {
protected:
    // Messages go to Answer during a test, which keeps the text and replies OK at once. TearDown
    // puts the former presenter back, as the setting outlives the fixture.
    void SetUp() override { saved = SetMessagePresenter(&MultiCommandTest::Answer); }
    void TearDown() override { SetMessagePresenter(saved); }
    static int Answer(const char* text, unsigned) {
        lastMessage = text;
        return mb::kIdOk;
    }

    // Parsing the document's own bytes must give the lines it holds. A CR line followed by an
    // empty LF line would fail here: two lines in the document, one in the parse.
    void ExpectStream() {
        std::string bytes = BytesOf(doc);
        EXPECT_EQ(LinesOf(doc), ParseStream(bytes));
    }

    // Static because Answer has no fixture object to write to. It keeps its text from one test to
    // the next, so a test clears it before looking.
    static std::string lastMessage;
    MessagePresenter saved = nullptr;
    TxEditorDoc doc;
};

std::string MultiCommandTest::lastMessage;

TEST_F(MultiCommandTest, EmptiedLfLineAfterCrLineFoldsAndUndoSplitsAgain) {
    const std::string original = "a\rx\nb\rx\nc";
    Load(doc, original);
    doc.Relayout(layout_flags::kWordWrap, 10);
    auto* command = new ReplaceLineStartCommand(0, 4, "x", "");
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), "a\r\nb\r\nc");
    ExpectStream();
    EXPECT_EQ(command->JoinedPairs(), (std::vector<int>{3, 1}));
    EXPECT_EQ(command->newEnd.line, 2);
    EXPECT_EQ(command->GetSize(), command->ChangeBytes() + 88 + 8);
    EXPECT_EQ(doctest_util::RowProblems(doc), "");
    // The second round shows that undo and redo leave the command's data fit for use again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(doc.Undo(nullptr), nullptr);
        EXPECT_EQ(BytesOf(doc), original);
        ExpectStream();
        EXPECT_EQ(doctest_util::RowProblems(doc), "");
        ASSERT_NE(doc.Redo(nullptr), nullptr);
        EXPECT_EQ(BytesOf(doc), "a\r\nb\r\nc");
        ExpectStream();
        EXPECT_EQ(doctest_util::RowProblems(doc), "");
    }
}

TEST_F(MultiCommandTest, FoldAtTheStartLineRaisesTheFirstRow) {
    Load(doc, "a\rx\nb");
    auto* command = new ReplaceLineStartCommand(1, 1, "x", "");
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    EXPECT_TRUE(command->flags & command_flags::kInsertJoinedAtStart);
    EXPECT_EQ(BytesOf(doc), "a\r\nb");
}

TEST_F(MultiCommandTest, NothingChangedIsNotRecorded) {
    Load(doc, "a\nb\n");
    EXPECT_EQ(doc.ExecuteCommand(new ReplaceLineStartCommand(0, 2, "x", ""), nullptr), nullptr);
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MultiCommandTest, GivingUpUndoDataAtTheChangeLimitStillReportsTheChange) {
    std::string text;
    for (int i = 0; i < TxEditorMultiCommand::kMaxChanges + 5; ++i) text += "x\n";
    Load(doc, text);
    ASSERT_NE(doc.ExecuteCommand(new ReplaceLineStartCommand(0, 0, "x", "y"), nullptr), nullptr);
    ASSERT_EQ(doc.UndoCount(), 1);
    doc.SetSavePoint();
    lastMessage.clear();
    auto* command = new ReplaceLineStartCommand(0, doc.LineCount() - 1, "x", "z");
    ASSERT_NE(doc.ExecuteCommand(command, nullptr), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(lastMessage, "この変更は非常に大きいので\n取り消すことができません.");
    // The earlier command is gone as well: its undo data describes the text before a change that
    // cannot be taken back.
    EXPECT_EQ(doc.UndoCount(), 0);
    // The last line is the empty one after the final break, so the last x was one above it.
    // Finding z there shows that replacing went on after recording had stopped.
    EXPECT_EQ(std::string(doc.GetLine(doc.LineCount() - 2)->Text(), 1), "z");
    EXPECT_EQ(std::string(doc.GetLine(0)->Text(), 1), "y");
}

TEST_F(MultiCommandTest, GivingUpUndoDataAtTheByteLimitFreesTheChanges) {
    // Never given to a document, so the test deletes it itself.
    TxEditorMultiCommand* command = new ReplaceLineStartCommand(0, 1, "x", "");
    // Each change counts its texts; past the byte limit the next change is refused and the rest freed.
    int recorded = 0;
    while (command->AddLineChange(0, 0)) {
        command->CountChange(60000, 0);
        ++recorded;
    }
    // Each round counts 60000 + 16 bytes, and the limit is tested before a change is added, not
    // after. The change that passes the limit is therefore still recorded, which gives the + 1.
    EXPECT_EQ(recorded, TxEditorMultiCommand::kMaxChangeBytes / (60000 + 16) + 1);
    EXPECT_FALSE(command->flags & command_flags::kUndoable);
    EXPECT_TRUE(command->Changes().empty());
    // The list of changes is empty now, but the result must stay above 0, or the command would
    // look as if it had changed nothing.
    EXPECT_GT(command->ExecuteResult(), 0);
    delete command;
}

}  // namespace
