// Typing merge, the saved state, the list limits and the line-limit paths of the basic commands.
#include "document/commands/CommandUpdate.h"
#include "document/commands/DeleteCommand.h"
#include "document/EditorDoc.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"

#include "DocTestUtil.h"
#include "support/ShownMessages.h"
#include "document/DocObserver.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::BytesOf;
using doctest_util::Load;

// Runs edits through one TxEditorDoc and checks what its undo list makes of them: how many steps
// typing leaves, when the text counts as modified, what the limits do to the history, and where
// carets and rows land. Type, Backspace and ForwardDelete build commands marked as typing at the
// shared caret and take the returned position as the next caret, so successive calls act like
// successive keys. UndoStep takes the caret from HintCaret instead. A test that calls Undo or
// ExecuteCommand directly must set the caret itself before typing on.
class UndoTest : public ::testing::Test {
protected:
    TxEditorDoc doc;
    TxFilePos caret;
    ShownMessages shown;

    bool Type(const std::string& text) {
        // A null result means the command was refused or failed; the caret then stays where it was
        // and Type reports false.
        const TxFilePos* hint = doc.ExecuteCommand(new TxEditorInsertCommand(caret, text, true), nullptr);
        if (hint) caret = *hint;
        return hint != nullptr;
    }
    void UndoStep() {
        if (doc.Undo(nullptr)) caret = doc.HintCaret();
    }
    void Backspace() {
        TxFilePos before = caret;
        doc.PrevCharPos(&before);
        // The result is dereferenced unchecked, so this helper is only for deletes that must
        // succeed.
        caret = *doc.ExecuteCommand(new TxEditorDeleteCommand(before, caret, true), nullptr);
    }
    void ForwardDelete() {
        TxFilePos after = caret;
        doc.NextCharPos(&after);
        caret = *doc.ExecuteCommand(new TxEditorDeleteCommand(caret, after, true), nullptr);
    }
};

struct MergeCase {
    const char* name;
    std::string initial;
    TxFilePos caret;
    std::vector<std::string> actions;  // typed texts; "<BS>" and "<DEL>" are keys
    int steps;
};

class MergeTableTest : public UndoTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTableTest, UndoSteps) {
    const MergeCase& c = GetParam();
    Load(doc, c.initial);
    // Makes the loaded text the bottom of the history, so that the count covers the actions alone
    // and the undo loop ends at c.initial.
    doc.ClearUndoList();
    caret = c.caret;
    for (const std::string& action : c.actions) {
        if (action == "<BS>") Backspace();
        else if (action == "<DEL>") ForwardDelete();
        else ASSERT_TRUE(Type(action));
    }
    EXPECT_EQ(doc.UndoCount(), c.steps);
    while (doc.Undo(nullptr)) {}
    EXPECT_EQ(BytesOf(doc), c.initial);
}

// These two sit on either side of the merge limit: a step of 40 bytes still takes the next letter,
// one of 41 does not.
const std::string k40(40, 'w');
const std::string k41(41, 'w');

// A step goes on only while the characters are of one kind. "a", "b", " ", "c" gives "ab", the
// blank and "c", so 3. Punctuation must repeat the same character: "!!" is one step and "?" a
// second. Deleting forward from the end of "ab" takes the line break as one step, then "c" and "d"
// together as another, so 2.
INSTANTIATE_TEST_SUITE_P(Cases, MergeTableTest, ::testing::Values(
    MergeCase{"LettersMerge", "", {0, 0}, {"a", "b", "c"}, 1},
    MergeCase{"BlankBreaksRun", "", {0, 0}, {"a", "b", " ", "c"}, 3},
    MergeCase{"BlanksAndTabsMerge", "", {0, 0}, {" ", "\t", " "}, 1},
    MergeCase{"KanjiMergeWithKanji", "", {0, 0}, {"漢", "字"}, 1},
    MergeCase{"KanjiAfterLetterDoesNot", "", {0, 0}, {"a", "漢"}, 2},
    MergeCase{"RepeatedPunctuationMerges", "", {0, 0}, {"!", "!", "?"}, 2},
    MergeCase{"HalfWidthKanaAreWordChars", "", {0, 0}, {"ｱ", "b", "1"}, 1},
    MergeCase{"LineBreaksNeverMerge", "", {0, 0}, {"\n", "\n", "\r\n", "\r\n"}, 4},
    MergeCase{"FortyBytesStillMergeable", "", {0, 0}, {k40, "x"}, 1},
    MergeCase{"FortyOneBytesNot", "", {0, 0}, {k41, "x"}, 2},
    MergeCase{"BackspaceRun", "xyz", {0, 3}, {"<BS>", "<BS>", "<BS>"}, 1},
    MergeCase{"ForwardDeleteRun", "xyz", {0, 0}, {"<DEL>", "<DEL>"}, 1},
    MergeCase{"DeleteOverLineBreakBreaksRun", "ab\ncd", {0, 2}, {"<DEL>", "<DEL>", "<DEL>"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, BackspaceRunUndoesWithCaretAfterText) {
    Load(doc, "xyz");
    caret = {0, 3};
    Backspace();
    Backspace();
    Backspace();
    ASSERT_NE(doc.Undo(nullptr), nullptr);
    EXPECT_EQ(BytesOf(doc), "xyz");
    // The merged step covers columns 0 to 3. The caret returns to 3, where the backspacing began,
    // not to 0, where the last delete left it.
    EXPECT_EQ(doc.HintCaret(), (TxFilePos{0, 3}));
}

TEST_F(UndoTest, UndoToSavePointClearsModifiedAndRedoSetsIt) {
    Type("a");
    // The saved text has to stay a stop of its own: if "b" merged into the step of "a", no undo
    // could land on it.
    doc.SetSavePoint();
    Type("b");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoCount(), 2);  // typing after a save starts a new step
    doc.Undo(nullptr);
    EXPECT_FALSE(doc.IsModified());
    doc.Redo(nullptr);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(UndoTest, SaveInDroppedRedoTailStaysModified) {
    Type("a");
    Type(" ");
    doc.SetSavePoint();
    UndoStep();
    // Drops the undone blank and with it the saved "a ". The text two steps in is now "ab", so a
    // save point kept as a bare step number would take the wrong text for the saved one.
    Type("b");
    UndoStep();
    EXPECT_EQ(BytesOf(doc), "a");
    EXPECT_TRUE(doc.IsModified());
}

// A change whose history cannot be kept, without building megabytes.
class UnrecordableInsert : public TxEditorInsertCommand {
public:
    using TxEditorInsertCommand::TxEditorInsertCommand;
    int Execute(TxEditorDoc* doc) override {
        // Has to happen before the base class runs: the text still goes in, but as a change that
        // cannot be undone.
        flags &= ~command_flags::kUndoable;
        return TxEditorInsertCommand::Execute(doc);
    }
};

TEST_F(UndoTest, HistoryThrownAwayMakesSavedStateUnreachable) {
    Type("a");
    doc.SetSavePoint();
    doc.Undo(nullptr);
    caret = {0, 0};
    // The text is empty here and "a" could only come back by redo. "q" leaves no step, so the Undo
    // further down removes "z" and stops at "q", which was never saved.
    caret = *doc.ExecuteCommand(new UnrecordableInsert(caret, "q", false), nullptr);
    Type("z");
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), "q");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(UndoTest, CommandTooLargeToUndoClearsHistoryWithMessage) {
    Type("a");
    std::string big;
    while (big.size() <= static_cast<std::size_t>(TxEditorDoc::kMaxUndoBytes)) big += std::string(99, 'b') + "\n";
    // Only the recording fails: the insert itself goes through and still returns a caret.
    ASSERT_NE(doc.ExecuteCommand(new TxEditorInsertCommand(caret, big, false), nullptr), nullptr);
    ASSERT_EQ(shown.Texts().size(), 1u);
    EXPECT_EQ(shown.Texts()[0], "この変更は非常に大きいので\n取り消すことができません.");
    // The small step for "a" is gone too, not just the large one.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.UndoBytes(), 0);
    EXPECT_TRUE(doc.IsModified());
    // Each chunk is 99 letters and a line feed, 100 bytes and one line; the + 1 is the empty line
    // after the last break. Three chunks would give 4 lines.
    EXPECT_EQ(doc.LineCount(), static_cast<int>(big.size() / 100) + 1);
}

TEST_F(UndoTest, OldestCommandPushedOutAtTenThousandAndOne) {
    // The <= runs one time more than the limit. Passing false keeps each letter a step of its own,
    // so the first is pushed out and its "a" is left when the others are undone.
    for (int i = 0; i <= TxEditorDoc::kMaxUndoCommands; ++i) {
        caret = *doc.ExecuteCommand(new TxEditorInsertCommand(caret, "a", false), nullptr);
    }
    EXPECT_EQ(doc.UndoCount(), TxEditorDoc::kMaxUndoCommands);
    while (doc.Undo(nullptr)) {}
    EXPECT_EQ(BytesOf(doc), "a");
}

TEST_F(UndoTest, FailedCommandKeepsRedo) {
    Load(doc, std::string(65000, 'x'));
    doc.ClearUndoList();
    caret = {0, 0};
    // A break before a full line is allowed because it does not lengthen that line; undoing it
    // provides the redo that must survive.
    Type("\n");
    UndoStep();
    ASSERT_TRUE(doc.CanRedo());
    EXPECT_FALSE(Type("y"));
    ASSERT_EQ(shown.Texts().size(), 1u);
    EXPECT_EQ(shown.Texts()[0], "行が長すぎて文字が挿入できません.");
    EXPECT_TRUE(doc.CanRedo());
}

TEST_F(UndoTest, CutInsertWithCompletingCrRedoesExactly) {
    Load(doc, std::string(64990, 'x') + "\nnext");
    doc.ClearUndoList();
    caret = {0, 64990};
    std::string text = std::string(20, 'y') + "\r";
    ASSERT_NE(doc.ExecuteCommand(new TxEditorInsertCommand(caret, text, false), nullptr), nullptr);
    ASSERT_EQ(shown.Texts().size(), 1u);
    EXPECT_EQ(shown.Texts()[0], "行が長くなりすぎたため\n一部の文字を切り捨てました.");
    std::string executed = BytesOf(doc);
    // A line holds 65000 bytes, so 10 of the 20 letters fit. The CR outlives the cut and joins the
    // LF behind the caret, adding no line.
    EXPECT_EQ(executed, std::string(64990, 'x') + std::string(10, 'y') + "\r\nnext");
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), std::string(64990, 'x') + "\nnext");
    // Redo must bring back the 10 letters that went in, not the 21 bytes the command was given.
    doc.Redo(nullptr);
    EXPECT_EQ(BytesOf(doc), executed);
}

TEST_F(UndoTest, LfAfterCrOnlyLineCompletesCrLf) {
    Load(doc, "a\rb");
    doc.ClearUndoList();
    caret = {1, 0};
    Type("\n");
    EXPECT_EQ(doc.LineCount(), 2);
    EXPECT_EQ(doc.GetLine(0)->Terminator(), kLineEndCrLf);
    doc.Undo(nullptr);
    EXPECT_EQ(doc.GetLine(0)->Terminator(), kLineEndCr);
    EXPECT_EQ(BytesOf(doc), "a\rb");
}

TEST_F(UndoTest, InsertAfterPaddedOverwriteIsNotMerged) {
    Load(doc, "ab漢cd");
    doc.ClearUndoList();
    // Typing "xyz" over "ab" and half of the kanji pads with a blank to keep the columns after it.
    const TxFilePos* hint =
        doc.ExecuteCommand(new TxEditorReplaceCommand({0, 0}, {0, 4}, 3, "xyz", true, 3), nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(BytesOf(doc), "xyz cd");
    caret = *hint;
    EXPECT_EQ(caret, (TxFilePos{0, 3}));
    Type("w");
    // The step wrote "xyz " up to column 4 but left the caret at 3, before the padding. "w"
    // therefore does not continue at the end of that text and needs its own step.
    EXPECT_EQ(doc.UndoCount(), 2);
    while (doc.Undo(nullptr)) {}
    EXPECT_EQ(BytesOf(doc), "ab漢cd");
}

TEST_F(UndoTest, OverwriteTypingMerges) {
    Load(doc, "abcd");
    doc.ClearUndoList();
    doc.ExecuteCommand(new TxEditorReplaceCommand({0, 0}, {0, 1}, 1, "x", true, 0), nullptr);
    doc.ExecuteCommand(new TxEditorReplaceCommand({0, 1}, {0, 2}, 1, "y", true, 0), nullptr);
    EXPECT_EQ(BytesOf(doc), "xycd");
    // The second overwrite starts where the first ended, so they share a step, which must give
    // back both "a" and "b".
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), "abcd");
    doc.Redo(nullptr);
    EXPECT_EQ(BytesOf(doc), "xycd");
}

TEST_F(UndoTest, RefusedWhileEditProhibited) {
    doc.SetEditProhibited(true);
    EXPECT_FALSE(Type("a"));
    EXPECT_EQ(BytesOf(doc), "");
}

TEST_F(UndoTest, ViewsHearOnlyChangesOfTheProhibition) {
    struct HintRecorder : TxDocObserver {
        std::vector<DocHint> hints;
        void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate*) override { hints.push_back(hint); }
    } view;
    doc.AddObserver(&view);
    doc.SetEditProhibited(true);
    doc.SetEditProhibited(true);
    doc.SetEditProhibited(false);
    doc.SetEditProhibited(false);
    // The view is a local and the document outlives it, so it has to be taken off here.
    doc.RemoveObserver(&view);
    // Four calls but two changes, false to true and back; repeating the current value notifies
    // nobody.
    EXPECT_EQ(view.hints, (std::vector<DocHint>{HINT_EDITPROHIBITED, HINT_EDITPROHIBITED}));
}

TEST(CommandUpdateTest, RowsBelowMoveAndRowsInShrunkRegionClamp) {
    TxCommandUpdate update;
    update.firstRow.row = 5;
    update.endRowBefore.row = 10;
    update.endRowAfter.row = 7;
    // Rows 5 to 10 shrink to 5 to 7. Row 6 still exists and stays, 8 is clamped to 7, and 12 moves
    // up by 3 to 9.
    struct { int in, out; } rows[] = {{3, 3}, {5, 5}, {6, 6}, {8, 7}, {10, 7}, {12, 9}};
    for (auto r : rows) {
        int row = r.in;
        update.AdjustDisplayRow(&row);
        EXPECT_EQ(row, r.out) << r.in;
    }
}

// A view that carries its caret over each change it is told about.
struct CaretView : TxDocObserver {
    TxEditorDoc* doc = nullptr;
    TxFilePos caret;
    TxDisplayPos disp;
    void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate* update) override {
        // The display position travels with the caret, so both must describe the same place before
        // the change.
        if (update) update->AdjustPosition(&caret, &disp, doc);
    }
};

TEST_F(UndoTest, OtherViewKeepsItsTextOverInsertAndUndo) {
    Load(doc, "zero\none\ntwo\nthree");
    doc.ClearUndoList();
    CaretView view;
    view.doc = &doc;
    view.caret = {3, 2};
    doc.FileToDisplayPos(view.caret, &view.disp);
    doc.AddObserver(&view);
    doc.ExecuteCommand(new TxEditorInsertCommand({1, 1}, "x\ny\n", false), nullptr);
    EXPECT_EQ(view.caret, (TxFilePos{5, 2}));
    EXPECT_EQ(view.disp.row, 5);
    doc.Undo(nullptr);
    EXPECT_EQ(view.caret, (TxFilePos{3, 2}));
    // A position inside a deleted range is found again by its display position.
    view.caret = {2, 2};
    doc.FileToDisplayPos(view.caret, &view.disp);
    doc.ExecuteCommand(new TxEditorDeleteCommand({1, 1}, {3, 1}, false), nullptr);
    EXPECT_EQ(view.caret, (TxFilePos{1, 2}));
    doc.RemoveObserver(&view);
}

}  // namespace
