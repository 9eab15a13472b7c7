// Replace All through the real replace dialog in a window split in two, with matches that join
// lines: in every range both panes show text afterwards (the pane that showed the last lines
// shows them still, also after Ctrl+End), and the asking pane's selection is the one its range
// leaves: the replaced range from the caret or of the selection, the selection as it was for the
// whole file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "resources/SearchResources.h"
#include "settings/ColorTable.h"
#include "support/win32/DialogScript.h"
#include "support/win32/EditorRig.h"
#include "support/win32/SearchDialogState.h"

namespace {

constexpr UINT kShowReplace = 57641;
constexpr int kLines = 900;

// Line n is "line NNNNN alpha beta"; the pattern takes the line break of every tenth line.
std::string NumberedLines() {
    std::string text;
    char line[40];
    for (int n = 0; n < kLines; ++n) {
        std::snprintf(line, sizeof line, "line %05d alpha beta\r\n", n);
        text += line;
    }
    return text;
}
constexpr const char* kFind = "0 alpha beta\\n";
constexpr const char* kReplacement = "0 alpha beta|";

// Where a position lies after the replacements from a position on: one line up for every line
// joined to the one above it, and after the joined line's text when its own line was.
TxFilePos AfterJoins(TxFilePos pos, TxFilePos from) {
    constexpr int kJoinedLength = 22;  // "line NNNNN alpha beta|"
    int joined = 0;
    for (int n = 0; n < pos.line; n += 10) {
        if (!(TxFilePos{n, 9} < from)) ++joined;
    }
    const bool ownLineJoined = joined > 0 && (pos.line - 1) % 10 == 0;
    return TxFilePos{pos.line - joined, pos.offset + (ownLineJoined ? kJoinedLength : 0)};
}

struct RangeCase {
    const char* name;
    int range;           // the radio button of the range
    int caretLine;       // where the keys put the upper pane's caret, at column 3
    int selectPages;     // Shift+PageDown presses after that
    bool keepsSelection; // the selection stays as it was, else it becomes the replaced range
};

const RangeCase kRanges[] = {
    {"ファイル全体", IDC_REPLACE_RANGE_FILE, 0, 0, true},
    {"カーソル以降", IDC_REPLACE_RANGE_CARET, 5, 0, false},
    {"選択範囲", IDC_REPLACE_RANGE_SELECTION, 5, 3, false},
};

class ReplaceAllPanes : public editor_rig::SharedRigTest {
protected:
    DialogStateScope state_;
};

// The pane's selection as (origin, caret).
std::pair<TxFilePos, TxFilePos> Selection(const editor_rig::View* pane) {
    return {pane->SelOriginPos(), pane->CaretPos()};
}

// Pixels of the text colour in the rows the pane shows above the document's last row (the
// empty row after the last line break, which shows only the end mark).
int TextPixelsAboveLastRow(editor_rig::View* pane, int lastRow) {
    ::UpdateWindow(pane->m_hWnd);
    const ClientPixels shown = ReadClientPixels(pane->m_hWnd);
    const RECT rows = {pane->MarginWidth(), pane->RowToY(pane->TopRow()), shown.width,
                       std::min(pane->RowToY(lastRow), pane->RowToY(pane->TopRow() + pane->FullRows()))};
    return shown.Count(rows, g_classColors[0] & 0xFFFFFF);
}

TEST_F(ReplaceAllPanes, EveryPaneShowsTextAndTheSelectionIsTheRangesOwn) {
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    editor_rig::View* upper = View();
    editor_rig::View* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.name);
        Load(NumberedLines());
        Focus(lower);
        Key(VK_END, true);
        Focus(upper);
        Key(VK_HOME, true);
        for (int i = 0; i < c.caretLine; ++i) Key(VK_DOWN);
        Key(VK_HOME);
        for (int i = 0; i < 3; ++i) Key(VK_RIGHT);
        for (int i = 0; i < c.selectPages; ++i) Key(VK_NEXT, false, true);
        const std::pair<TxFilePos, TxFilePos> before = Selection(upper);

        MessageAnswers answers({IDOK});
        DialogScript script({
            [&](HWND d) {
                ::CheckRadioButton(d, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, c.range);
                SetItemText(d, IDC_FIND_TEXT, kFind);
                SetItemText(d, IDC_REPLACE_TEXT, kReplacement);
                ::SendMessageA(::GetDlgItem(d, IDC_FIND_REGEX), BM_SETCHECK, BST_CHECKED, 0);
                ClickButton(d, IDC_REPLACE_ALL);
            },
            [](HWND d) { ClickButton(d, IDOK); },
        });
        // The dialog takes the word at the caret as the selection when there is none.
        const std::pair<TxFilePos, TxFilePos> taken =
            before.first == before.second ? std::pair{TxFilePos{c.caretLine, 0}, TxFilePos{c.caretLine, 4}} : before;
        upper->RunSearchCommands(kShowReplace);
        ASSERT_FALSE(script.TimedOut());
        ASSERT_EQ(answers.Texts().size(), 1u);
        ASSERT_LT(Doc()->LineCount(), kLines);

        TxFilePos end;
        Doc()->GetEndPosition(&end);
        std::pair<TxFilePos, TxFilePos> expected = taken;
        if (!c.keepsSelection) {
            const TxFilePos from = c.range == IDC_REPLACE_RANGE_CARET ? taken.second : taken.first;
            const TxFilePos to = c.range == IDC_REPLACE_RANGE_CARET ? end : AfterJoins(taken.second, from);
            expected = {from, to};
        }
        EXPECT_EQ(Selection(upper), expected);

        // The lower pane shows the last rows of the shortened text, as Ctrl+End leaves it.
        const int lastWindowTop = std::max(Doc()->RowCount() - lower->FullRows(), 0);
        EXPECT_EQ(lower->TopRow(), lastWindowTop);
        const int lastRow = Doc()->RowCount() - 1;
        EXPECT_GT(TextPixelsAboveLastRow(lower, lastRow), 0) << "the lower pane shows no text";
        Focus(lower);
        Key(VK_END, true);
        EXPECT_EQ(lower->TopRow(), lastWindowTop);
        EXPECT_GT(TextPixelsAboveLastRow(lower, lastRow), 0) << "the lower pane shows no text after Ctrl+End";
        EXPECT_GT(TextPixelsAboveLastRow(upper, lastRow), 0) << "the upper pane shows no text";
        Focus(upper);
    }
}

}  // namespace
