// Completion in a real frame under Wine: the pop-up keeps the focus on the view through typing,
// keys, the wheel and clicks; it stands below the caret, or above it near the work area's bottom;
// typed characters narrow it and reach the document as the candidates write them; undo and redo
// while it is open; closing waits for the message loop; the paged menu when the list is not used,
// with the highlighted candidate on the status line; a pointer hidden by typing comes back.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "framework/StatusBar.h"
#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "framework/WinApp.h"
#include "language/CScanner.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "view/CandidateMenu.h"
#include "view/CompletionCandidates.h"
#include "view/KeyMacro.h"
#include "view/win32/TxCompletePopup.h"
#include "view/win32/TxEditorView.h"

namespace {

// One rig serves every case: making a frame costs seconds under Wine.
class Complete : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optBeepMode = 0;
        g_optWheelSmooth = 0;
        g_optWordScanBefore = g_optWordScanAfter = 100;
        MoveFrame(40, 40);
        Focus();
    }
    void TearDown() override {
        CloseCompletePopup();
        TheKeyMacro().SetState(kMacroIdle);
        Doc()->SetScanner(nullptr);
        Pump();
    }

    void MoveFrame(int x, int y) {
        Frame()->MoveWindow(CRect(x, y, x + 600, y + 360));
        Pump();
    }
    void Focus() {
        ::SetForegroundWindow(Frame()->m_hWnd);
        SharedRigTest::Focus(View());
    }
    // Text with the caret at its end; the scanner (or none) applies from this load on.
    void Load(const std::string& text, TextScanner* scanner = nullptr) {
        Doc()->SetScanner(scanner);
        SharedRigTest::Load(text);
        View()->MoveCaretTo(EndPos(), false, true);
    }
    TxFilePos EndPos() const {
        TxFilePos end;
        Doc()->GetEndPosition(&end);
        return end;
    }
    void Char(UINT ch) { View()->SendMessage(WM_CHAR, ch, 1); }
    void Key(UINT key) { View()->SendMessage(WM_KEYDOWN, key, 1); }
    TxCompletePopup* Popup() const { return TxCompletePopup::Current(); }
    bool Open() const { return Popup() && !Popup()->Closing(); }

    // Two real clicks at a screen point, the second within the double-click time, then the
    // loop run until the list is gone.
    void DoubleClick(POINT at) {
        ::SetCursorPos(at.x, at.y);
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, click, sizeof(INPUT));
        for (int i = 0; i < 5; ++i) {
            Pump();
            ::Sleep(10);
        }
        ::SendInput(2, click, sizeof(INPUT));
        for (int i = 0; i < 50 && Popup(); ++i) {
            Pump();
            ::Sleep(20);
        }
        Pump();
    }
    // The list over the line below the caret, its first row highlighted; where that row is.
    POINT OpenOverTheNextLine() {
        Load("counter countdown\r\ncou\r\n    return 0;\r\nnext\r\n");
        View()->MoveCaretTo(TxFilePos{1, 3}, false, true);
        EXPECT_TRUE(View()->CompleteWord(0, 3));
        if (!Open()) return POINT{};
        EXPECT_EQ(Popup()->Filter().FilteredCount(), 2);
        EXPECT_EQ(Popup()->Filter().FilteredAt(0), "countdown");
        EXPECT_EQ(Popup()->Filter().Selected(), 0);
        const RECT list = Popup()->GetWindowRect();
        // The list covers the line below the caret, where a click through it would land.
        const POINT onRow{list.left + 20, list.top + 1 + View()->LineHeight() / 2};
        POINT client = onRow;
        ::ScreenToClient(View()->m_hWnd, &client);
        EXPECT_EQ(View()->YToRow(client.y), 2);
        return onRow;
    }
};

// Words the word completion finds above the caret line, then the prefix on the last line.
const char kStrWords[] = "String Strong Struct\r\nSt";

TEST_F(Complete, FocusStaysOnTheViewThroughTypingKeysWheelAndClicks) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(::IsWindowVisible(Popup()->m_hWnd));
    EXPECT_EQ(::GetFocus(), View()->m_hWnd);
    EXPECT_EQ(::GetActiveWindow(), Frame()->m_hWnd);
    Char('r');
    Key(VK_DOWN);
    View()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    Pump();
    EXPECT_EQ(::GetFocus(), View()->m_hWnd);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 3);
    EXPECT_EQ(*Popup()->Filter().SelectedText(), "Strong");

    // A real click on the third row: the list accepts it without taking the activation.
    const RECT list = Popup()->GetWindowRect();
    const int rowHeight = View()->LineHeight();
    ::SetCursorPos(list.left + 20, list.top + 1 + rowHeight * 2 + rowHeight / 2);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
    for (int i = 0; i < 50 && Popup(); ++i) {
        Pump();
        ::Sleep(20);
    }
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(::GetFocus(), View()->m_hWnd);
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nStruct");
}

// A real double click on the highlighted first row over the next line: the first click takes the
// candidate and the second belongs to the closing list, so the caret stays after the word for the
// next key. A window manager whose focus follows the pointer takes the focus from the frame as the
// pointer enters the list, and Wine then makes the desktop the foreground window: the list stays
// for the double click all the same.
TEST_F(Complete, ADoubleClickOnARowLeavesTheCaretAfterTheWord) {
    const struct {
        const char* name;
        bool focusLeavesAsThePointerEnters;
    } cases[] = {{"focus kept", false}, {"focus gone as the pointer enters", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT onRow = OpenOverTheNextLine();
        ASSERT_TRUE(Open());
        if (c.focusLeavesAsThePointerEnters) {
            ::SetCursorPos(onRow.x, onRow.y);
            Pump();
            ASSERT_TRUE(::SetForegroundWindow(::GetDesktopWindow()));
            Pump();
            ASSERT_NE(::GetFocus(), View()->m_hWnd);
            ASSERT_TRUE(Open());
        }
        DoubleClick(onRow);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 9}));
        EXPECT_FALSE(View()->HasSelection());
        Char('X');
        EXPECT_EQ(Doc()->Bytes(), "counter countdown\r\ncountdownX\r\n    return 0;\r\nnext\r\n");
    }
}

TEST_F(Complete, ClosingWaitsForTheMessageLoop) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_NE(Popup(), nullptr);
    const HWND window = Popup()->m_hWnd;
    Char(13);
    // The hook only posted the close: the window is there until the loop runs.
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nString");
    Pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Popup(), nullptr);
}

struct TypingCase {
    const char* name;
    std::string text;  // words above, the prefix last
    std::string typed;
    std::string after;  // the document after typing (and Enter when accept)
    int count;          // candidates left, -1 when closed
    bool accept;
};

TEST_F(Complete, TypedCharactersNarrowOrCloseTheList) {
    const TypingCase cases[] = {
        {"narrowing", kStrWords, "r", "String Strong Struct\r\nStr", 3, false},
        {"no continuation: beep, nothing inserted", kStrWords, "x", "String Strong Struct\r\nSt", 3, false},
        // The other case continues: the letter goes in as the candidates write it, and Enter then
        // adds only the rest (the document never says "StRing").
        {"case retry", "String Strong\r\nSt", "R\r", "String Strong\r\nString", -1, true},
        {"last missing character closes", "int interface\r\nin", "terfac" "e", "int interface\r\ninterface", -1,
         false},
        {"tab inserts the common part", "String Strong\r\nS", "\t", "String Strong\r\nStr", 2, false},
        {"escape closes", kStrWords, "\x1b", "String Strong Struct\r\nSt", -1, false},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        ASSERT_TRUE(View()->CompleteWord(0, 3));
        ASSERT_TRUE(Open());
        Type(c.typed);
        EXPECT_EQ(Doc()->Bytes(), c.after);
        if (c.count < 0) {
            EXPECT_FALSE(Open());
        } else {
            ASSERT_TRUE(Open());
            EXPECT_EQ(Popup()->Filter().FilteredCount(), c.count);
        }
        Pump();
        CloseCompletePopup();
    }
}

// What takes the view away from the list's place closes it, so that a key meant for the text
// does not pick a candidate.
TEST_F(Complete, FocusLossResizingScrollingAFrameMoveAndReconversionCloseTheList) {
    const struct {
        const char* name;
        void (*event)(Complete&);
    } cases[] = {
        {"focus to another window", [](Complete& t) { ::SetFocus(t.Frame()->statusBar.m_hWnd); }},
        {"focus to no window, the pointer off the list", [](Complete&) {
             const RECT list = TxCompletePopup::Current()->GetWindowRect();
             ::SetCursorPos(list.right + 40, list.bottom + 40);
             ::SetForegroundWindow(::GetDesktopWindow());
         }},
        {"resizing", [](Complete& t) { t.SizeClient(500, 300); }},
        {"vertical scroll bar", [](Complete& t) { t.View()->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"horizontal scroll bar", [](Complete& t) { t.View()->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }},
        {"the frame moved", [](Complete& t) { t.View()->SendMessage(WM_TX_REFRESHCARET, 0, 0); }},
        // Inside the word, so that there is something to reconvert.
        {"reconversion", [](Complete& t) {
             t.View()->MoveCaretTo(TxFilePos{1, 1}, false, true);
             t.View()->SendMessage(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kStrWords);
        ASSERT_TRUE(View()->CompleteWord(0, 3));
        ASSERT_TRUE(Open());
        c.event(*this);
        Pump();
        EXPECT_EQ(Popup(), nullptr);
        Focus();
        View()->MoveCaretTo(EndPos(), false, true);
        Char('\r');
        EXPECT_EQ(Doc()->Bytes(), std::string(kStrWords) + "\r\n");
        rig().ResetSize();
    }
}

TEST_F(Complete, BackspaceWidensTheListThenClosesWithoutDeleting) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    Type("ro");
    ASSERT_EQ(Popup()->Filter().FilteredCount(), 1);
    Char(8);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Popup()->Filter().Prefix(), "Str");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 3);
    Char(8);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Popup()->Filter().Prefix(), "St");
    // At the opening length Backspace only closes the list: the text stays as it was.
    const std::string before = Doc()->Bytes();
    Char(8);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Doc()->Bytes(), before);
}

TEST_F(Complete, UndoAndRedoWhileTheListIsOpen) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    Type("ro");
    ASSERT_EQ(Popup()->Filter().FilteredCount(), 1);
    // Undo of the typing: the list follows the document back to the opening prefix.
    View()->OnEditCommand(57643);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nSt");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 3);
    View()->OnEditCommand(57644);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nStro");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 1);
    CloseCompletePopup();
    // Undoing what was typed before the list opened closes it.
    Load("abc abd\r\n");
    Type("a");
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_TRUE(Open());
    View()->OnEditCommand(57643);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Doc()->Bytes(), "abc abd\r\n");
}

TEST_F(Complete, CommandsWhileOpenAreTheLists) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    // Upper case of the selection is disabled and does nothing.
    CCmdUI ui;
    ui.m_nID = 35226;
    View()->OnUpdateEditCommand(&ui);
    // CCmdUI::Enable records nothing readable; ask the pop-up directly too.
    EXPECT_TRUE(Popup()->HandleUpdateCommand(&ui));
    View()->OnEditCommand(35226);
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nSt");
    // Moves select candidates.
    View()->OnEditCommand(35253);
    EXPECT_EQ(*Popup()->Filter().SelectedText(), "Strong");
    View()->OnEditCommand(35261);
    EXPECT_EQ(*Popup()->Filter().SelectedText(), "Struct");
    // 35222 takes back what was typed since the list opened.
    Type("ru");
    ASSERT_TRUE(Open());
    View()->OnEditCommand(35222);
    EXPECT_EQ(Doc()->Bytes(), "String Strong Struct\r\nSt");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 3);
    // Completion again closes it; a list opened before the loop ran stays.
    View()->OnEditCommand(35312);
    EXPECT_FALSE(Open());
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    Pump();
    EXPECT_TRUE(Open());
}

TEST_F(Complete, StandsBelowTheCaretOrAboveItNearTheWorkAreasBottom) {
    RECT work;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    std::string text;
    for (int i = 0; i < 8; ++i) text += "word" + std::to_string(i) + " ";
    text += "\r\nwo";
    for (bool nearBottom : {false, true}) {
        SCOPED_TRACE(nearBottom ? "near the bottom" : "top of the screen");
        MoveFrame(40, nearBottom ? work.bottom - 110 : work.top + 10);
        Focus();
        Load(text);
        ASSERT_TRUE(View()->CompleteWord(0, 3));
        ASSERT_TRUE(Open());
        POINT point;
        View()->GetCaretScreenPoint(&point);
        const RECT list = Popup()->GetWindowRect();
        SCOPED_TRACE(testing::Message() << "list " << list.left << "," << list.top << "," << list.right << ","
                                        << list.bottom << " point " << point.x << "," << point.y << " work "
                                        << work.top << "," << work.bottom << " rows " << Popup()->VisibleRows()
                                        << " line " << View()->LineHeight());
        EXPECT_LE(list.bottom, work.bottom);
        if (nearBottom) {
            EXPECT_TRUE(Popup()->AboveCaret());
            EXPECT_EQ(list.bottom, point.y - View()->LineHeight());
        } else {
            EXPECT_FALSE(Popup()->AboveCaret());
            EXPECT_EQ(list.top, point.y);
            EXPECT_EQ(Popup()->VisibleRows(), 8);
        }
        EXPECT_EQ(::GetFocus(), View()->m_hWnd);
        CloseCompletePopup();
    }
}

TEST_F(Complete, ListPaintsThePrefixStripTheSelectedRowAndTheHelpColumn) {
    const COLORREF silver = RGB(0xC0, 0xC0, 0xC0), white = RGB(0xFF, 0xFF, 0xFF), black = RGB(0, 0, 0),
                   yellow = RGB(0xFF, 0xFF, 0x80);
    TxCScanner scanner;
    for (bool help : {false, true}) {
        SCOPED_TRACE(help ? "keywords with help" : "words");
        if (help) {
            g_optCompletionHelp = 1;
            Load("un", &scanner);
            ASSERT_TRUE(View()->CompleteKeyword());
        } else {
            Load(kStrWords);
            ASSERT_TRUE(View()->CompleteWord(0, 3));
        }
        ASSERT_TRUE(Open());
        ASSERT_GE(Popup()->Filter().FilteredCount(), 2);
        ::UpdateWindow(Popup()->m_hWnd);
        const ClientPixels picture = ReadClientPixels(Popup()->m_hWnd);
        const int row = View()->LineHeight();
        const int right = picture.width - 1;
        // The first row is selected: black across, its candidate in white.
        EXPECT_EQ(picture.At(1, row / 2), black);
        EXPECT_EQ(picture.At(right, row / 2), black);
        EXPECT_GT(picture.Count({4, 0, picture.width, row}, white), 0);
        // The second: the silver strip under the prefix at the left edge, black text on white,
        // and the light yellow help column at the right when there is help.
        EXPECT_EQ(picture.At(1, row + row / 2), silver);
        EXPECT_EQ(picture.At(right, row + row / 2), help ? yellow : white);
        EXPECT_GT(picture.Count({4, row, picture.width / 2, 2 * row}, black), 0);
        CloseCompletePopup();
    }
}

TEST_F(Complete, KeywordCompletionWithOneCandidateInsertsIt) {
    TxCScanner scanner;
    Load("int main() {\r\n    whi", &scanner);
    ASSERT_TRUE(View()->CompleteKeyword());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Doc()->Bytes(), "int main() {\r\n    while");
    // Several candidates open the list with the scanner's words.
    Load("un", &scanner);
    ASSERT_TRUE(View()->CompleteKeyword());
    ASSERT_TRUE(Open());
    EXPECT_GE(Popup()->Filter().FilteredCount(), 2);
    Load("zzq", &scanner);
    CloseCompletePopup();
    EXPECT_FALSE(View()->CompleteKeyword());
    EXPECT_EQ(LastStatus(), "\"zzq\" で始まるキーワードが見つかりません.");
}

TEST_F(Complete, MarkerCandidateOnAnIndentedLineReplaysTheSame) {
    // "if (\x7f) {\n\x01\x7f\n\x01}" prepared for CR LF: the indentation goes in for each 0x01 and
    // the two markers select what lies between them.
    std::string candidate = "if (\x7f" "cond\x7f) {\n\x01\t\n\x01}";
    const int packed = PrepareCandidateText(candidate, "\r\n");
    const TxCandidateMarkers markers = TxCandidateMarkers::FromPacked(packed);
    TxKeyMacro& macro = TheKeyMacro();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "recorded" : "replayed");
        Load("\t\tif");
        if (pass == 0) {
            macro.SetState(kMacroRecording);
            ASSERT_TRUE(View()->InsertCandidate(candidate, "if", &markers));
            macro.SetState(kMacroIdle);
        } else {
            View()->PlayKeyMacro(false);
        }
        EXPECT_EQ(Doc()->Bytes(), "\t\tif (cond) {\r\n\t\t\t\r\n\t\t}");
        EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 6}));
        EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 10}));
    }
}

TEST_F(Complete, WrongCaseWordIsReplacedAsTheCandidateWrites) {
    Load("String\r\nst");
    const TxCandidateMarkers none;
    TxKeyMacro& macro = TheKeyMacro();
    macro.SetState(kMacroRecording);
    ASSERT_TRUE(View()->InsertCandidate("String", "st", nullptr));
    macro.SetState(kMacroIdle);
    EXPECT_EQ(Doc()->Bytes(), "String\r\nString");
    Load("String\r\nst");
    View()->PlayKeyMacro(false);
    EXPECT_EQ(Doc()->Bytes(), "String\r\nString");
}

TEST_F(Complete, PagedMenuTurnsPagesAndReturnsTheChoice) {
    UiSeamsScope seams;
    g_optCompletionRows = 15;
    static std::vector<std::vector<std::string>> pages;
    static std::vector<UINT> answers;
    pages.clear();
    answers = {34950, 34950, 34951, 34501};
    Ui().trackPopupMenu = [](HMENU menu, UINT flags, int, int, HWND) -> UINT {
        EXPECT_TRUE(flags & TPM_RETURNCMD);
        EXPECT_TRUE(flags & TPM_NONOTIFY);
        std::vector<std::string> items;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) items.push_back(MenuItemText(menu, i));
        pages.push_back(items);
        const UINT answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    std::vector<std::string> candidates;
    for (int i = 0; i < 40; ++i) candidates.push_back("cand" + std::to_string(100 + i));
    Load("c");
    EXPECT_EQ(View()->ChooseCandidateFromMenu(candidates, nullptr, 1), 16);  // the second page again, item 1
    ASSERT_EQ(pages.size(), 4u);
    // First page: the next-page item, a separator, 15 candidates.
    EXPECT_EQ(pages[0].size(), 17u);
    EXPECT_EQ(pages[0][0], "&> 次の候補");
    EXPECT_EQ(pages[0][2], "&cand100");
    EXPECT_EQ(pages[0][3], "c&and101");
    // Second page: both page items.
    EXPECT_EQ(pages[1].size(), 18u);
    EXPECT_EQ(pages[1][0], "&< 前の候補");
    EXPECT_EQ(pages[1][1], "&> 次の候補");
    // Third page: ten candidates, only the previous-page item.
    EXPECT_EQ(pages[2].size(), 12u);
    EXPECT_EQ(pages[2][0], "&< 前の候補");
    // Cancelling chooses nothing.
    answers = {0};
    EXPECT_EQ(View()->ChooseCandidateFromMenu(candidates, nullptr, 1), -1);
}

// The real menu: a timer inside its loop moves the highlight with the keyboard, reads the status
// line after each move and then cancels, so nothing waits on a person.
struct MenuWalk {
    static HWND MenuWindow() { return ::FindWindowA("#32768", nullptr); }
    static void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
        ++ticks;
        const HWND menu = MenuWindow();
        if (ticks > 100 || (menu && steps.empty())) {
            ::EndMenu();
            return;
        }
        if (!menu) return;
        if (pressed) {
            char text[600] = {};
            ::SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
            statuses.push_back(text);
        }
        pressed = false;
        if (!steps.empty()) {
            ::PostMessageA(menu, WM_KEYDOWN, steps.front(), 0);
            steps.erase(steps.begin());
            pressed = true;
        }
    }
    static HWND bar;  // the status bar
    static std::vector<UINT> steps;
    static std::vector<std::string> statuses;
    static bool pressed;
    static int ticks;
};
HWND MenuWalk::bar = nullptr;
std::vector<UINT> MenuWalk::steps;
std::vector<std::string> MenuWalk::statuses;
bool MenuWalk::pressed = false;
int MenuWalk::ticks = 0;

TEST_F(Complete, MenuShowsTheHighlightedCandidateOnTheStatusLine) {
    g_optCompletionRows = 9;
    std::vector<std::string> candidates;
    for (int i = 0; i < 12; ++i) candidates.push_back("cand" + std::to_string(10 + i));
    Load("c");
    MenuWalk::bar = Frame()->statusBar.m_hWnd;
    MenuWalk::statuses.clear();
    // The first page: the next-page item, a separator, nine candidates; Enter takes the
    // highlighted one as the call's result, and no command is left queued.
    MenuWalk::steps = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN};
    MenuWalk::pressed = false;
    MenuWalk::ticks = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 40, MenuWalk::Step);
    EXPECT_EQ(View()->ChooseCandidateFromMenu(candidates, nullptr, 1), 0);
    ::KillTimer(nullptr, timer);
    const std::vector<std::string> expected = {"", "補完候補: cand10", "補完候補: cand11", "補完候補: cand10"};
    EXPECT_EQ(MenuWalk::statuses, expected);
    EXPECT_EQ(ShownCandidateMenu(), nullptr);
    MSG queued;
    EXPECT_FALSE(::PeekMessageA(&queued, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

TEST_F(Complete, OpeningTheListBringsBackAPointerHiddenByTyping) {
    Load("String Strong\r\nSt");
    const RECT view = View()->GetWindowRect();
    ::SetCursorPos((view.left + view.right) / 2, (view.top + view.bottom) / 2);
    Pump();
    // As typing over the text hides it.
    View()->HideMousePointer();
    ASSERT_EQ(::GetCursor(), nullptr);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_TRUE(Open());
    EXPECT_NE(::GetCursor(), nullptr);
}

}  // namespace

namespace {

// The candidates are sorted by the C run time's strcoll in the program's locale; under code page
// 932 that order is the one CompareStringA gives for Japanese.
TEST(CompleteCollation, CandidatesFollowTheJapaneseLocaleOrder) {
    const std::string previous = setlocale(LC_COLLATE, nullptr);
    ASSERT_NE(setlocale(LC_COLLATE, "Japanese_Japan.932"), nullptr);
    const std::vector<std::string> raw = {"xカナ", "xかな", "x漢字", "xB", "xb", "x_", "x1", "xｶﾅ", "xａ", "xA", "x-"};
    const TxCandidateSet set = PrepareCandidates(raw, "\r\n");
    setlocale(LC_COLLATE, previous.c_str());
    ASSERT_EQ(set.texts.size(), raw.size());
    for (std::size_t i = 1; i < set.texts.size(); ++i) {
        const std::string& a = set.texts[i - 1];
        const std::string& b = set.texts[i];
        EXPECT_NE(::CompareStringA(0x0411, 0, a.c_str(), -1, b.c_str(), -1), CSTR_GREATER_THAN) << a << " / " << b;
    }
}

}  // namespace
