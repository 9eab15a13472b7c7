// Positions a command leaves behind, on the real frame, document, views and replace dialog: after
// replace-all, the dialog's own undo and redo, delete to the row start and undo in the other pane,
// every pane's caret and selection lie on characters of the text, and the next keystroke edits
// the text the user sees.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "document/SearchState.h"
#include "resources/SearchResources.h"
#include "support/win32/DialogScript.h"
#include "support/win32/EditorRig.h"
#include "support/win32/SearchDialogState.h"

namespace {

using editor_rig::Rig;

constexpr UINT kShowReplace = 57641;
constexpr UINT kDeleteToRowStart = 35222;
constexpr UINT kDeleteToDisplayRowStart = 35394;
constexpr UINT kConvertFromUnicodeBigEndian = 35351;
constexpr UINT kCopyDisplayRow = 35385;
constexpr UINT kSelectAll = 57642;
constexpr UINT kUndo = 57643;

class StalePositions : public editor_rig::SharedRigTest {
protected:
    // Every pane's caret and selection origin on a character boundary inside the text.
    static void ExpectPanesOnCharacters() {
        for (int row = 0; row < 2; ++row) {
            TxEditorView* pane = Pane(row);
            if (!pane) continue;
            EXPECT_TRUE(Doc()->IsCharPosition(pane->CaretPos()))
                << "pane " << row << " caret " << pane->CaretPos().line << ":" << pane->CaretPos().offset;
            EXPECT_TRUE(Doc()->IsCharPosition(pane->SelOriginPos()))
                << "pane " << row << " origin " << pane->SelOriginPos().line << ":" << pane->SelOriginPos().offset;
        }
    }
    // Replace all from the real dialog over its whole-file range, then the dialog's undo and redo
    // buttons as many times as asked, then close.
    static void ReplaceAllInDialog(const char* find, const char* replacement, int undos = 0, int redos = 0) {
        MessageAnswers answers({IDOK});
        DialogScript script({
            [&](HWND d) {
                ::CheckRadioButton(d, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, IDC_REPLACE_RANGE_FILE);
                SetItemText(d, IDC_FIND_TEXT, find);
                SetItemText(d, IDC_REPLACE_TEXT, replacement);
                ClickButton(d, IDC_REPLACE_ALL);
                for (int i = 0; i < undos; ++i) ClickButton(d, IDC_REPLACE_UNDO);
                for (int i = 0; i < redos; ++i) ClickButton(d, IDC_REPLACE_REDO);
            },
            [](HWND d) { ClickButton(d, IDOK); },
        });
        View()->RunSearchCommands(kShowReplace);
        EXPECT_FALSE(script.TimedOut());
    }
    static void TypeIn(TxEditorView* pane, const std::string& bytes) {
        for (unsigned char byte : bytes) ::SendMessageA(pane->m_hWnd, WM_CHAR, byte, 1);
    }

    DialogStateScope state_;
};

struct CaretCase {
    const char* name;
    int caretOffset;
    int undos, redos;
    const char* expected;
};

class StaleCaretAfterReplaceAll : public StalePositions, public ::testing::WithParamInterface<CaretCase> {};

// "aあい": the dialog takes the word at the caret as the selection; replace-all of "a" by nothing
// shortens the line under the caret and the selection, then "x" is typed.
TEST_P(StaleCaretAfterReplaceAll, NextKeystrokeEditsTheTextShown) {
    const CaretCase& c = GetParam();
    Load("aあい\r\n");
    View()->MoveCaretTo(TxFilePos{0, c.caretOffset}, false, true);
    ReplaceAllInDialog("a", "", c.undos, c.redos);
    ExpectPanesOnCharacters();
    Type("x");
    EXPECT_EQ(Doc()->Bytes(), c.expected);
    ExpectPanesOnCharacters();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleCaretAfterReplaceAll,
    ::testing::Values(
        // The selection "あい" lost its place: it is dropped and the caret keeps its column, at the line end.
        CaretCase{"CaretAfterFirstKana", 3, 0, 0, "あいx\r\n"},
        // The selection "a" is gone with its text.
        CaretCase{"CaretAtLineStart", 0, 0, 0, "xあい\r\n"},
        // The dialog's undo and redo select the text they changed, as the view's own undo does.
        CaretCase{"DialogUndo", 3, 1, 0, "x"},
        CaretCase{"DialogUndoThenRedo", 3, 1, 1, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter at the end of a line that replace-all shortened, undone: the bytes before the Enter.
TEST_F(StalePositions, UndoOfEnterAfterReplaceAllGivesBackTheLine) {
    const std::string line = "日本語のテキストです。ASCII text here.";
    Load(line + "\r\nnext\r\n");
    View()->MoveCaretTo(TxFilePos{0, static_cast<int>(line.size())}, false, true);
    ReplaceAllInDialog("ASCII", "");
    const std::string replaced = Doc()->Bytes();
    ASSERT_EQ(replaced, "日本語のテキストです。 text here.\r\nnext\r\n");
    Type("\r");
    EXPECT_EQ(Doc()->Bytes(), "日本語のテキストです。 text here.\r\n\r\nnext\r\n");
    Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), replaced);
    Type("x");
    EXPECT_EQ(Doc()->Bytes(), "日本語のテキストです。 text here.x\r\nnext\r\n");
    Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), replaced);
    ExpectPanesOnCharacters();
}

// Half-width kana typed on the last line, Shift+PageDown finds nothing below, and replace-all over
// the whole file puts line breaks in above the caret: the caret keeps its line and offset, clamped
// to that line, and delete to the display row's start deletes within that line only.
TEST_F(StalePositions, DeleteToDisplayRowStartAfterReplaceAllWithLineBreaks) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "a b\r\n";
    Load(text);
    View()->MoveCaretTo(TxFilePos{8, 0}, false, true);
    Type("ﾈｦﾌｬｮﾓ");
    for (int i = 0; i < 5; ++i) Key(VK_NEXT, false, true);
    EXPECT_EQ(View()->ReplaceAllInFile(" ", "漢字\r\n", true, 0, 0), 8);
    ExpectPanesOnCharacters();
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{8, 5}));
    std::string replaced;
    for (int i = 0; i < 8; ++i) replaced += "a漢字\r\nb\r\n";
    replaced += "ﾈｦﾌｬｮﾓ";
    ASSERT_EQ(Doc()->Bytes(), replaced);
    Command(kDeleteToDisplayRowStart);
    ExpectPanesOnCharacters();
    std::string expected = replaced;
    expected.replace(4 * 10, 5, "");
    EXPECT_EQ(Doc()->Bytes(), expected);
    Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), replaced);
    while (Doc()->CanUndo()) Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), text);
}

// A wrapped text, a window split after two pages down and the text emptied from one pane through a
// conversion and two deletions; Enter and undo in the other pane give the emptied text back.
TEST_F(StalePositions, UndoInTheOtherPaneAfterTheTextWasEmptied) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "my $x" + std::to_string(i) + " = shift; # 現在\r\n";
    Load(text);
    Doc()->OnFirstUpdate();
    Doc()->OnViewWidthChanged(44, true);
    Pump();
    Key(VK_NEXT);
    Key(VK_NEXT);
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    editor_rig::View* other = Pane(1);
    ASSERT_NE(other, nullptr);
    // The new pane shows what the first one did.
    other->MoveCaretTo(View()->CaretPos(), false, true);
    Focus(View());
    Command(kSelectAll);
    Command(kConvertFromUnicodeBigEndian);
    Command(kCopyDisplayRow);
    Key(VK_DELETE);
    Command(kDeleteToRowStart);
    ExpectPanesOnCharacters();
    const std::string emptied = Doc()->Bytes();
    Focus(other);
    TypeIn(other, "\r");
    EXPECT_EQ(Doc()->Bytes().size(), emptied.size() + 2);
    Command(kUndo);
    ExpectPanesOnCharacters();
    EXPECT_EQ(Doc()->Bytes(), emptied);
    while (Doc()->CanUndo()) Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), text);
    ExpectPanesOnCharacters();
}

}  // namespace
