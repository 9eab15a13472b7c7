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

// Replace-all over the selection puts line breaks in; delete to the display row's start then
// deletes only the start of the caret's row.
TEST_F(StalePositions, DeleteToDisplayRowStartAfterReplaceAllWithLineBreaks) {
    Load("one two\r\nthree four\r\nfive six\r\n");
    View()->MoveCaretTo(TxFilePos{0, 0}, false, true);
    Type("ﾈｦﾌｬｮﾓ");
    for (int i = 0; i < 5; ++i) Key(VK_NEXT, false, true);
    EXPECT_EQ(View()->ReplaceAllInSelection(" ", "漢字\r\n", true, 0, 0), 3);
    ExpectPanesOnCharacters();
    const std::string replaced = Doc()->Bytes();
    EXPECT_EQ(replaced, "ﾈｦﾌｬｮﾓone漢字\r\ntwo\r\nthree漢字\r\nfour\r\nfive漢字\r\nsix\r\n");
    Command(kDeleteToDisplayRowStart);
    ExpectPanesOnCharacters();
    EXPECT_EQ(Doc()->Bytes().find('\0'), std::string::npos);
    Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), replaced);
}

// The other pane's caret after the text was emptied from the first pane: Enter there, undo, and
// the file is empty again.
TEST_F(StalePositions, UndoInTheOtherPaneAfterTheTextWasEmptied) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "my $x" + std::to_string(i) + " = shift;\r\n";
    Load(text);
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    editor_rig::View* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    lower->MoveCaretTo(TxFilePos{40, 3}, false, true);
    Focus(View());
    Key(VK_NEXT);
    Key(VK_NEXT);
    Command(kSelectAll);
    Command(kConvertFromUnicodeBigEndian);
    Command(kCopyDisplayRow);
    Key(VK_DELETE);
    Command(kDeleteToRowStart);
    ExpectPanesOnCharacters();
    const std::string emptied = Doc()->Bytes();
    Focus(lower);
    TypeIn(lower, "\r");
    EXPECT_EQ(Doc()->Bytes().size(), emptied.size() + 2);
    Command(kUndo);
    ExpectPanesOnCharacters();
    EXPECT_EQ(Doc()->Bytes(), emptied);
    while (Doc()->CanUndo()) Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), text);
    ExpectPanesOnCharacters();
}

}  // namespace
