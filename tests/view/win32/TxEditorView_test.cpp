// The view core in a real frame: a status bar and a dynamic two-row splitter of editor views on
// a document, made through the framework's template and driven with messages. Read back through
// Win32: the splitter's scroll bars, the caret, the IME composition window, the status pane.
#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/LineSortCommand.h"
#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"

namespace {

using RigView = editor_rig::View;

class ViewCore : public editor_rig::SharedRigTest {
protected:
    static SCROLLINFO Bar(HWND bar) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
        return info;
    }
    SCROLLINFO VerticalBar(RigView* view) const { return Bar(view->GetScrollBarCtrl(SB_VERT)); }
    SCROLLINFO HorizontalBar(RigView* view) const { return Bar(view->GetScrollBarCtrl(SB_HORZ)); }

    // Lines "line 1" .. "line n" with CR LF between them.
    static std::string NumberedLines(int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) {
            text += "line " + std::to_string(i);
            if (i < n) text += "\r\n";
        }
        return text;
    }

    // The text of a display row as the document holds it.
    std::string RowText(int row) const {
        int inLine = 0;
        TxTextLine* line = Doc()->GetLineByRow(row, &inLine);
        if (!line) return "";
        int length = 0;
        const char* text = Doc()->GetRowText(line, inLine, &length);
        return std::string(text, length);
    }
};

TEST_F(ViewCore, MetricsComeFromTheEditorFontAndTheClientSize) {
    RigView* view = Pane(0);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->CharWidth(), 0);
    ASSERT_GT(view->LineHeight(), 0);
    CRect client = view->GetClientRect();
    EXPECT_EQ(view->FullRows(), client.Height() / view->LineHeight());
    EXPECT_EQ(view->VisibleColumns(), (client.Width() - view->MarginWidth()) / view->CharWidth());
    const bool partialRow = client.Height() % view->LineHeight() != 0;
    EXPECT_EQ(view->VisibleRows(), view->FullRows() + (partialRow ? 1 : 0));
}

TEST_F(ViewCore, ResizingChangesThePageOfTheScrollBars) {
    Load(NumberedLines(100));
    RigView* view = Pane(0);
    for (int height : {400, 250, 130}) {
        SizeClient(560, height);
        SCOPED_TRACE(height);
        const SCROLLINFO bar = VerticalBar(view);
        EXPECT_EQ(bar.nMax, 100 + view->FullRows() - 2);
        EXPECT_EQ(static_cast<int>(bar.nPage), view->FullRows());
        const SCROLLINFO horizontal = HorizontalBar(view);
        EXPECT_EQ(horizontal.nMax, view->MaxColumns() - 1);
        EXPECT_EQ(static_cast<int>(horizontal.nPage), view->VisibleColumns());
    }
}

TEST_F(ViewCore, MoreThan32000RowsScaleTheVerticalBar) {
    Load(NumberedLines(40000));
    RigView* view = Pane(0);
    view->ScrollTo(20000, 0);
    const int max = view->VScrollMax();
    ASSERT_EQ(max, 40000 + view->FullRows() - 2);
    const SCROLLINFO bar = VerticalBar(view);
    EXPECT_EQ(bar.nMax, 32000);
    EXPECT_EQ(static_cast<int>(bar.nPage), MulDiv(view->FullRows(), 32000, max));
    EXPECT_EQ(bar.nPos, MulDiv(20000, 32000, max));
    // The thumb at the end of the bar shows the end of the text.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view->TopRow(), 39999);
}

TEST_F(ViewCore, NewFileHintPutsEverythingBackToTheStart) {
    Load(NumberedLines(200));
    RigView* view = Pane(0);
    view->ScrollTo(120, 3);
    view->SetSelectionMode(SELECTION_RECTANGLE, false);
    view->MoveCaretFree(130, 4);
    Load(NumberedLines(50));
    EXPECT_EQ(view->TopRow(), 0);
    EXPECT_EQ(view->LeftColumn(), 0);
    EXPECT_EQ(view->SelectionModeValue(), SELECTION_STREAM);
    EXPECT_EQ(view->CaretPos(), (TxFilePos{0, 0}));
    EXPECT_EQ(view->SelOriginPos(), (TxFilePos{0, 0}));
    EXPECT_EQ(view->CaretDisplay(), (TxDisplayPos{0, 0}));
}

TEST_F(ViewCore, RelayoutKeepsTheTopLineOnScreen) {
    Load(NumberedLines(300));
    RigView* view = Pane(0);
    view->ScrollTo(150, 0);
    const std::string top = RowText(150);
    // Wrapping at 4 columns turns each line into several rows.
    Doc()->UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
    Doc()->Relayout(0, 4);
    Doc()->UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
    ASSERT_GT(Doc()->RowCount(), 300);
    EXPECT_EQ(Doc()->RowToLine(view->TopRow(), nullptr), 150);
    EXPECT_EQ(RowText(view->TopRow()), top.substr(0, 4));
}

TEST_F(ViewCore, LowerPaneContinuesBelowTheUpperOne) {
    Load(NumberedLines(500));
    RigView* upper = Pane(0);
    upper->ScrollTo(40, 0);
    Focus(upper);
    upper->MoveCaretToDisplay(upper->TopRow() + upper->FullRows() - 2, 0);
    const int shownBefore = upper->FullRows();
    ASSERT_TRUE(Frame()->splitter.SplitRow(200));
    Pump();
    RigView* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    // The lower pane starts where the shrunken upper pane stops showing text.
    const int stillShown = upper->FullRows();
    ASSERT_LT(stillShown, shownBefore);
    EXPECT_GE(lower->TopRow(), upper->TopRow() + stillShown - 1);
    EXPECT_LE(lower->TopRow(), upper->TopRow() + stillShown + 1);
    // The caret was among the rows that moved down: the upper pane's caret stays on its own rows.
    EXPECT_LT(upper->CaretDisplay().row, upper->TopRow() + upper->FullRows());
}

// With the caret on a row the upper pane keeps, the new pane starts at column 0 of its top row,
// as the command to the window's top row puts it.
TEST_F(ViewCore, LowerPaneTakesItsTopRowWhenTheCaretStaysAbove) {
    Load(NumberedLines(500));
    RigView* upper = Pane(0);
    upper->ScrollTo(40, 0);
    Focus(upper);
    upper->SetCaretFilePos(TxFilePos{41, 5});
    ASSERT_TRUE(Frame()->splitter.SplitRow(200));
    Pump();
    RigView* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    ASSERT_GT(lower->TopRow(), 41);
    EXPECT_EQ(lower->CaretDisplay(), (TxDisplayPos{lower->TopRow(), 0}));
    EXPECT_EQ(lower->SelOriginPos(), lower->CaretPos());
    EXPECT_EQ(upper->CaretPos(), (TxFilePos{41, 5}));
}

TEST_F(ViewCore, ACommandInOnePaneKeepsTheOtherPanesText) {
    Load(NumberedLines(500));
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    RigView* upper = Pane(0);
    RigView* lower = Pane(1);
    lower->ScrollTo(100, 0);
    lower->SetCaretFilePos(TxFilePos{110, 2});
    const std::string shown = RowText(lower->TopRow());
    // Pane 1 deletes three whole lines above pane 2's top row.
    auto* command = new TxEditorDeleteCommand(TxFilePos{10, 0}, TxFilePos{13, 0}, false);
    ASSERT_NE(Doc()->ExecuteCommand(command, upper), nullptr);
    Pump();
    EXPECT_EQ(lower->TopRow(), 97);
    EXPECT_EQ(RowText(lower->TopRow()), shown);
    EXPECT_EQ(lower->CaretPos(), (TxFilePos{107, 2}));
    EXPECT_EQ(RowText(lower->CaretDisplay().row), "line 111");
}

TEST_F(ViewCore, OtherPaneSplitsTheWindowAndTakesTheSelection) {
    Load(NumberedLines(100));
    RigView* view = Pane(0);
    ASSERT_TRUE(view->SetSelection(TxFilePos{3, 1}, TxFilePos{5, 4}));
    ASSERT_EQ(Frame()->splitter.GetRowCount(), 1);
    TxEditorView* other = view->GetOtherPane();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Frame()->splitter.GetRowCount(), 2);
    EXPECT_EQ(other, Pane(1));
    EXPECT_EQ(other->SelOriginPos(), (TxFilePos{3, 1}));
    EXPECT_EQ(other->CaretPos(), (TxFilePos{5, 4}));
    // With two rows the same call finds the pane without splitting again.
    EXPECT_EQ(view->GetOtherPane(), other);
    EXPECT_EQ(static_cast<TxEditorView*>(Pane(1))->GetOtherPane(), view);
}

struct OtherPaneEditCase {
    const char* name;
    TxFilePos at;       // where the lower pane types
    const char* typed;  // bytes as WM_CHAR, '\b' Backspace
    const char* selectedAfter;  // the upper pane's selection afterwards ("" none)
};

class OtherPaneEdit : public ViewCore, public ::testing::WithParamInterface<OtherPaneEditCase> {};

// "number" double-clicked in the upper pane, the lower pane types on the same line before it, on
// an earlier line, or inside it; then the upper pane copies and deletes its selection.
TEST_P(OtherPaneEdit, TheSelectionKeepsItsCharactersUnlessTheirTextChanged) {
    const OtherPaneEditCase& c = GetParam();
    const std::string line4 = "    static const int sample number = 20;";
    Load("zero\r\none\r\ntwo\r\nthree\r\n" + line4 + "\r\nfive\r\n");
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    RigView* upper = Pane(0);
    RigView* lower = Pane(1);
    ASSERT_NE(lower, nullptr);
    Focus(upper);
    const int word = static_cast<int>(line4.find("number"));
    POINT p{upper->ColumnToX(word + 2) + 1, upper->RowToY(4) + upper->LineHeight() / 2};
    const LPARAM at = MAKELPARAM(p.x, p.y);
    upper->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    upper->SendMessage(WM_LBUTTONUP, 0, at);
    {
        KeyHeld button(VK_LBUTTON);
        upper->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    }
    upper->SendMessage(WM_LBUTTONUP, 0, at);
    std::string selected;
    upper->GetSelectedText(selected);
    ASSERT_EQ(selected, "number");

    Focus(lower);
    lower->SetCaretFilePos(c.at);
    const std::string original = Doc()->Bytes();
    // Backspace and Enter come as the characters the key's translation gives.
    for (const char* b = c.typed; *b; ++b) lower->SendMessage(WM_CHAR, static_cast<unsigned char>(*b), 1);
    Pump();
    EXPECT_NE(Doc()->Bytes(), original);
    selected.clear();
    upper->GetSelectedText(selected);
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_TRUE(Doc()->IsCharPosition(upper->CaretPos()));
    EXPECT_TRUE(Doc()->IsCharPosition(upper->SelOriginPos()));
    if (!*c.selectedAfter) return;

    Focus(upper);
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_TEXT);
    const std::string copied = block ? static_cast<const char*>(GlobalLock(block)) : "<none>";
    if (block) GlobalUnlock(block);
    CloseClipboard();
    EXPECT_EQ(copied, "number");
    const std::string before = Doc()->Bytes();
    Key(VK_DELETE);
    std::string expected = before;
    expected.erase(expected.find("number"), 6);
    EXPECT_EQ(Doc()->Bytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherPaneEdit,
    ::testing::Values(
        OtherPaneEditCase{"OneByteAtTheLineStart", {4, 0}, "Q", "number"},
        OtherPaneEditCase{"DoubleByteCharacter", {4, 4}, "漢", "number"},
        OtherPaneEditCase{"SeveralCharacters", {4, 0}, "XYZ", "number"},
        OtherPaneEditCase{"RightBeforeTheWord", {4, 28}, "_", "number"},
        OtherPaneEditCase{"Enter", {4, 4}, "\r", "number"},
        OtherPaneEditCase{"Backspace", {4, 4}, "\b\b", "number"},
        OtherPaneEditCase{"BackspaceJoiningTheLineAbove", {4, 0}, "\b", "number"},
        OtherPaneEditCase{"EarlierLine", {1, 1}, "ab\rc", "number"},
        OtherPaneEditCase{"RightAfterTheWord", {4, 34}, "s", "number"},
        // A change inside the selected text still leaves it unselected.
        OtherPaneEditCase{"InsideTheWord", {4, 31}, "Q", ""},
        OtherPaneEditCase{"BackspaceIntoTheWord", {4, 30}, "\b", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToggleCase {
    UINT command;
    int* option;
    int expected;
    const char* message;
};

TEST_F(ViewCore, DisplayTogglesSetTheOptionAndSayWhatTheyDid) {
    Load(NumberedLines(20));
    g_changedLineMode = 0;
    g_optNumberDisplayRows = 0;
    const ToggleCase cases[] = {
        {35131, &g_optShowRuler, 1, "ルーラーを表示します."},
        {35131, &g_optShowRuler, 0, "ルーラーを表示しません."},
        {35110, &g_optLineCursor, 1, "行カーソルを下線で表示します."},
        {35123, &g_optLineCursor, 3, "行カーソルを背景色を変えて表示します."},
        {35110, &g_optLineCursor, 0, "行カーソルを表示しません."},
        {35137, &g_optColumnCursor, 1, "桁カーソルを縦線で表示します."},
        {35136, &g_optColumnCursor, 2, "桁カーソルをボックスで表示します."},
        {35137, &g_optColumnCursor, 0, "桁カーソルを表示しません."},
        {35119, &g_optLineNumberMode, 4, "すべての行に0付きで行番号を表示します."},
        {35111, &g_optLineNumberMode, 0, "行番号を表示しません."},
        {35130, &g_optNumberDisplayRows, 1, "表示行単位で行番号を表示します."},
        {35127, &g_changedLineMode, 3, "変更のあった行をマーカーと背景の両方で表示します."},
        {35112, &g_changedLineMode, 0, "変更のあった行を表示しません."},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        EXPECT_EQ(*c.option, c.expected);
        EXPECT_EQ(StatusText(), c.message);
    }
    const unsigned short marks = g_optShowMarks;
    Command(35113);
    EXPECT_EQ(g_optShowMarks, marks ^ 2);
    EXPECT_EQ(StatusText(), (marks & 2) ? "タブを表示しません." : "タブを表示します.");
}

TEST_F(ViewCore, RulerAndLineNumbersReachEveryPane) {
    Load(NumberedLines(10000));
    ASSERT_TRUE(Frame()->splitter.SplitRow(180));
    Pump();
    Command(35131);  // ruler on
    Command(35119);  // every line, zero-padded
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        RigView* view = Pane(row);
        EXPECT_EQ(view->RulerHeight(), view->LineHeight() + 4);
        // 10000 lines need five digits.
        EXPECT_EQ(view->MarginWidth(), 5 * view->CharWidth() + 6);
        EXPECT_STREQ(view->LineNumberFormatString(), "%05d");
        EXPECT_EQ(view->FullRows(), (view->ClientHeight() - view->RulerHeight()) / view->LineHeight());
    }
    // One line fewer: four digits again.
    auto* command = new TxEditorDeleteCommand(TxFilePos{0, 0}, TxFilePos{1, 0}, false);
    ASSERT_NE(Doc()->ExecuteCommand(command, Pane(0)), nullptr);
    EXPECT_EQ(Pane(0)->MarginWidth(), 4 * Pane(0)->CharWidth() + 6);
    EXPECT_STREQ(Pane(0)->LineNumberFormatString(), "%04d");
}

// During a drag every display toggle waits except the changed-line cycle, the sort option, the
// ruler and the outer area.
TEST_F(ViewCore, TogglesWaitWhileTheMouseIsTracking) {
    Load("abc");
    const std::vector<UINT> switching = {35112, 35128, 35131, 35132};
    auto options = [] {
        return std::vector<int>{g_optShowMarks,      g_optLineCursor,    g_optColumnCursor,   g_optLineNumberMode,
                                g_optNumberDisplayRows, g_changedLineMode, g_sortIgnoreBlanks, g_optShowRuler,
                                g_optShowOuterArea};
    };
    for (UINT id = 35109; id <= 35137; ++id) {
        SCOPED_TRACE(id);
        const std::vector<int> before = options();
        Pane(0)->SetTrackState(1);
        Command(id);
        Pane(0)->SetTrackState(0);
        const bool switches = std::find(switching.begin(), switching.end(), id) != switching.end();
        EXPECT_EQ(options() != before, switches);
        if (switches) Command(id == 35112 ? 35124 + before[5] : id);  // back as it was
    }
}

// The caret calls, recorded.
struct CaretLog {
    static CaretLog& Get() {
        static CaretLog log;
        return log;
    }
    int width = 0;
    int height = 0;
    int creations = 0;
    int beeps = 0;
};

BOOL RecordCreateCaret(HWND window, HBITMAP shape, int width, int height) {
    CaretLog::Get().width = width;
    CaretLog::Get().height = height;
    ++CaretLog::Get().creations;
    return CreateCaret(window, shape, width, height);
}

BOOL RecordBeep(UINT) {
    ++CaretLog::Get().beeps;
    return TRUE;
}

TEST_F(ViewCore, CaretStandsAtItsCellWithTheShapeOfTheMode) {
    UiSeamsScope seams;
    Ui().createCaret = RecordCreateCaret;
    CaretLog::Get() = CaretLog();
    g_optInsertMode = 2;        // always overwrite
    g_optOverwriteCaret = 3;    // the whole character
    Load("ab漢字\r\nxyz");
    RigView* view = Pane(0);
    Focus(view);
    ASSERT_EQ(::GetFocus(), view->m_hWnd);
    const int w = view->CharWidth();
    const int h = view->LineHeight();
    struct Case {
        TxFilePos pos;
        int column;
        int width;
    } cases[] = {
        {{0, 1}, 1, w},
        {{0, 2}, 2, 2 * w},  // on a double-byte character: two cells
        {{0, 5}, 4, 2 * w},  // inside one: moved back to its start
        {{1, 3}, 3, w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        view->SetCaretFilePos(c.pos);
        EXPECT_EQ(view->CaretDisplay().column, c.column);
        EXPECT_EQ(CaretLog::Get().width, c.width);
        EXPECT_EQ(CaretLog::Get().height, h);
        POINT caret{};
        ASSERT_TRUE(GetCaretPos(&caret));
        EXPECT_EQ(caret.x, view->ColumnToX(c.column));
        EXPECT_EQ(caret.y, view->RowToY(view->CaretDisplay().row) + view->CaretOffsetY());
    }
    // The I-beam while inserting: two pixels, the full text height.
    g_optInsertMode = 1;
    g_optInsertCaret = 0;
    view->SendMessage(WM_TX_REFRESHCARET, 0, 0);
    EXPECT_EQ(CaretLog::Get().width, 2);
    EXPECT_EQ(CaretLog::Get().height, h);
    // The underline: a quarter of the text height at most 4, bottom-aligned.
    g_optInsertCaret = 1;
    view->SendMessage(WM_TX_REFRESHCARET, 0, 0);
    EXPECT_EQ(CaretLog::Get().height, std::clamp(h / 4, 1, 4));
    EXPECT_EQ(view->CaretOffsetY(), h - CaretLog::Get().height);
}

TEST_F(ViewCore, CompositionWindowFollowsTheCaretUnlessEditingIsProhibited) {
    Load("abc\r\ndef\r\nghi");
    RigView* view = Pane(0);
    Focus(view);
    view->SetCaretFilePos(TxFilePos{2, 1});
    HIMC imc = ImmGetContext(view->m_hWnd);
    ASSERT_NE(imc, nullptr);
    COMPOSITIONFORM form{};
    ASSERT_TRUE(ImmGetCompositionWindow(imc, &form));
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_RECT));
    EXPECT_EQ(form.ptCurrentPos.x, view->ColumnToX(1));
    EXPECT_EQ(form.ptCurrentPos.y, view->RowToY(2));
    EXPECT_EQ(form.rcArea.left, view->MarginWidth());
    Doc()->SetEditProhibited(true);
    view->SetCaretFilePos(TxFilePos{1, 2});
    ASSERT_TRUE(ImmGetCompositionWindow(imc, &form));
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_DEFAULT));
    ImmReleaseContext(view->m_hWnd, imc);
    Doc()->SetEditProhibited(false);
}

TEST_F(ViewCore, CaretMovesScrollTheViewByThirds) {
    std::string wide(400, 'x');
    Load(wide + "\r\n" + NumberedLines(200));
    RigView* view = Pane(0);
    Focus(view);
    const int columns = view->VisibleColumns();
    view->SetCaretFilePos(TxFilePos{0, columns + 10});
    EXPECT_EQ(view->LeftColumn(), columns + 10 - 2 * columns / 3);
    view->SetCaretFilePos(TxFilePos{0, 5});
    EXPECT_EQ(view->LeftColumn(), 0);
    view->SetCaretFilePos(TxFilePos{150, 0});
    EXPECT_EQ(view->TopRow(), 150 - view->FullRows() + 1);
    view->SetCaretFilePos(TxFilePos{20, 0});
    EXPECT_EQ(view->TopRow(), 20);
}

TEST_F(ViewCore, SelectionEdgeCases) {
    Load(NumberedLines(20));
    RigView* view = Pane(0);
    // Extending back to the origin leaves no selection.
    view->SetCaretFilePos(TxFilePos{2, 1});
    view->MoveCaretTo(TxFilePos{4, 3}, true, true);
    EXPECT_TRUE(view->HasSelection());
    view->MoveCaretTo(TxFilePos{2, 1}, true, true);
    EXPECT_FALSE(view->HasSelection());
    // Lines 3 .. 6 for a selection from line 3 byte 5 to line 7 byte 0.
    ASSERT_TRUE(view->SetSelection(TxFilePos{3, 5}, TxFilePos{7, 0}));
    int first = -1, last = -1;
    view->GetSelectedLines(&first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(view->GetCaretEndLine(), 6);
    // A rectangle with equal columns is no selection.
    ASSERT_TRUE(view->SetSelectionMode(SELECTION_RECTANGLE, false));
    view->MoveCaretFree(5, view->CaretDisplay().column);
    RECT r{};
    EXPECT_FALSE(view->GetSelectionRect(&r));
    EXPECT_FALSE(view->HasSelection());
    view->MoveCaretFree(6, view->CaretDisplay().column + 3);
    EXPECT_TRUE(view->GetSelectionRect(&r));
    EXPECT_EQ(r.right - r.left, 3);
    // Figure mode is refused; its command only sets the lock.
    EXPECT_FALSE(view->SetSelectionMode(2, false));
    g_optLockSelectionMode = 1;
    Command(35219);
    EXPECT_EQ(view->SelectionModeValue(), SELECTION_RECTANGLE);
    EXPECT_EQ(view->StickySelect(), 4);
    Command(35463);  // cancel
    EXPECT_EQ(view->SelectionModeValue(), SELECTION_STREAM);
    EXPECT_EQ(view->StickySelect(), 0);
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(ViewCore, RectangleTextTakesEachRowsColumns) {
    Load("abcdef\r\nab\r\n漢字かな");
    RigView* view = Pane(0);
    ASSERT_TRUE(view->SetSelectionMode(SELECTION_RECTANGLE, false));
    view->MoveCaretFree(0, 1);
    view->SetSelectionMode(SELECTION_STREAM, false);
    ASSERT_TRUE(view->SetSelectionMode(SELECTION_RECTANGLE, false));
    view->MoveCaretFree(2, 5);
    std::string text;
    view->GetSelectedText(text);
    // Row 2: a character belongs to columns 1 .. 5 when it starts in them, as the block commands count.
    EXPECT_EQ(text, "bcde\r\nb\r\n字か\r\n");
}

TEST_F(ViewCore, SelectedLinesAreWholeRowsInTheirDirection) {
    Load(NumberedLines(10));
    RigView* view = Pane(0);
    view->SelectFileLineRange(2, 4);
    EXPECT_EQ(view->SelOriginPos(), (TxFilePos{2, 0}));
    EXPECT_EQ(view->CaretPos(), (TxFilePos{5, 0}));
    view->SelectFileLineRange(4, 2);
    EXPECT_EQ(view->SelOriginPos(), (TxFilePos{5, 0}));
    EXPECT_EQ(view->CaretPos(), (TxFilePos{2, 0}));
    // Through the last line: to the end of the text.
    view->SelectFileLineRange(8, 9);
    EXPECT_EQ(view->CaretPos(), (TxFilePos{9, 7}));
    // Rows outside the text cancel.
    view->SelectDisplayRows(40, 50);
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(ViewCore, ClickRightOfAWrappedRowPutsTheCaretBeforeItsLastCharacter) {
    Load("abcdefghij\r\nxyz");
    Doc()->Relayout(0, 4);
    Doc()->UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
    RigView* view = Pane(0);
    ASSERT_EQ(RowText(0), "abcd");
    POINT farRight{view->ColumnToX(30), view->RowToY(0) + 1};
    TxFilePos pos;
    ASSERT_TRUE(view->PointToPosition(farRight, &pos));
    EXPECT_EQ(pos, (TxFilePos{0, 3}));
    // The last row of the line takes the end of the line.
    POINT endOfLine{view->ColumnToX(30), view->RowToY(2) + 1};
    ASSERT_TRUE(view->PointToPosition(endOfLine, &pos));
    EXPECT_EQ(pos, (TxFilePos{0, 10}));
}

TEST_F(ViewCore, FailureBeepsAtMostOnceIn500Milliseconds) {
    UiSeamsScope seams;
    Ui().messageBeep = RecordBeep;
    CaretLog::Get() = CaretLog();
    g_optBeepMode = 1;
    ShowStatusError("一回目");
    ShowStatusError("二回目");
    EXPECT_EQ(CaretLog::Get().beeps, 1);
    EXPECT_EQ(StatusText(), "二回目");
    Sleep(550);
    ShowStatusError("三回目");
    EXPECT_EQ(CaretLog::Get().beeps, 2);
    g_optBeepMode = 2;
    ShowStatusError("x");
    ShowStatusError("y");
    EXPECT_EQ(CaretLog::Get().beeps, 4);
    g_optBeepMode = 0;
    ShowStatusError("z");
    EXPECT_EQ(CaretLog::Get().beeps, 4);
}

TEST_F(ViewCore, TimedLineCursorEndsWhileUnfocused) {
    Load(NumberedLines(5));
    RigView* view = Pane(0);
    ASSERT_TRUE(view->SetSelection(TxFilePos{1, 0}, TxFilePos{2, 3}));
    // The focus elsewhere in the frame (the frame itself would hand it back to the view).
    ::SetFocus(Frame()->statusBar.m_hWnd);
    Pump();
    ASSERT_NE(::GetFocus(), view->m_hWnd);
    ASSERT_FALSE(view->DrawActive());
    view->ShowLineCursorFor(300);
    EXPECT_TRUE(view->DrawActive());
    const DWORD start = GetTickCount();
    while (view->DrawActive() && GetTickCount() - start < 3000) {
        Pump();
        Sleep(20);
    }
    EXPECT_FALSE(view->DrawActive());
    EXPECT_GE(GetTickCount() - start, 250u);
}

}  // namespace
