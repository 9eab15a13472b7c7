// Completion in a real frame under Wine: the pop-up keeps the focus on the view through typing,
// keys, the wheel and clicks; it stands below the caret, or above it near the work area's bottom;
// typed characters narrow it and reach the document as the candidates write them; undo and redo
// while it is open; closing waits for the message loop; the paged menu when the list is not used.
#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/OptionVariables.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/StatusBar.h"
#include "framework/TxMessages.h"
#include "framework/UiSeams.h"
#include "framework/WinApp.h"
#include "language/CScanner.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"
#include "view/CompletionCandidates.h"
#include "view/KeyMacro.h"
#include "view/win32/TxCompletePopup.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace {

class RigDoc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes, TextScanner* scanner) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        language.scanner = scanner;
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    std::string Text() { return GetRangeText(TxFilePos{0, 0}, EndPos()); }
    TxFilePos EndPos() {
        TxFilePos end;
        GetEndPosition(&end);
        return end;
    }
};

class RigView : public TxEditorView {
public:
    using TxEditorView::ChooseCandidateFromMenu;
};

class RigFrame : public CFrameWnd, public TxViewFrame {
public:
    CSplitterWnd splitter;
    CStatusBar statusBar;
    std::string lastStatus;

    void SetStatusMessage(const char* text) override {
        lastStatus = text ? text : "";
        SetMessageText(text ? text : "");
    }
    bool OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override {
        return splitter.Create(this, 2, 1, CSize(10, 10), context);
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT kIndicators[] = {0};
        if (!statusBar.Create(this, AFX_IDW_STATUS_BAR) || !statusBar.SetIndicators(kIndicators, 1)) return -1;
        return 0;
    }
};

class RigApp : public CWinApp {
public:
    RigApp() : CWinApp("VelinPadCompleteRig") {}
    bool InitInstance() override {
        AddDocTemplate(
            new CSingleDocTemplate(IDR_MAINFRAME, NewObject<RigDoc>, NewObject<RigFrame>, NewObject<RigView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    RigFrame* Frame() const { return static_cast<RigFrame*>(m_pMainWnd); }
};

// One frame serves every case: making it costs seconds under Wine.
class Complete : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store_ = new MemoryProfileStore;
        storeScope_ = new ProfileStoreScope(*store_);
        app_ = new RigApp;
        app_->m_nCmdShow = SW_SHOW;
    }
    static void TearDownTestSuite() {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        RunPendingMessages(*app_);
        delete app_;
        delete storeScope_;
        delete store_;
    }
    void SetUp() override {
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
        saved_ = {g_optShowRuler, g_optLineNumberMode, g_optBeepMode, g_optWheelLines, g_optWheelSmooth,
                  g_optWordScanBefore, g_optWordScanAfter, g_optCompletionRows};
        g_optShowRuler = 0;
        g_optLineNumberMode = 0;
        g_optBeepMode = 0;
        g_optWheelSmooth = 0;
        g_optWordScanBefore = g_optWordScanAfter = 100;
        if (!app_->m_pMainWnd) {
            ASSERT_TRUE(app_->InitInstance());
        }
        MoveFrame(40, 40);
        Focus();
    }
    void TearDown() override {
        CloseCompletePopup();
        TheKeyMacro().SetState(kMacroIdle);
        Pump();
        int* options[] = {&g_optShowRuler, &g_optLineNumberMode, &g_optBeepMode, &g_optWheelLines,
                          &g_optWheelSmooth, &g_optWordScanBefore, &g_optWordScanAfter, &g_optCompletionRows};
        for (std::size_t i = 0; i < saved_.size(); ++i) *options[i] = saved_[i];
    }

    RigFrame* Frame() const { return app_->Frame(); }
    RigDoc* Doc() const { return dynamic_cast<RigDoc*>(Frame()->GetActiveDocument()); }
    RigView* View() const { return dynamic_cast<RigView*>(Frame()->splitter.GetPane(0, 0)); }
    void Pump() { RunPendingMessages(*app_); }
    void MoveFrame(int x, int y) {
        Frame()->MoveWindow(CRect(x, y, x + 600, y + 360));
        Pump();
    }
    void Focus() {
        Frame()->SetActiveView(View());
        ::SetForegroundWindow(Frame()->m_hWnd);
        ::SetFocus(View()->m_hWnd);
        Pump();
    }
    // Text with the caret at its end.
    void Load(const std::string& text, TextScanner* scanner = nullptr) {
        Doc()->Load(text, scanner);
        Pump();
        View()->MoveCaretTo(Doc()->EndPos(), false, true);
    }
    void Char(UINT ch) { View()->SendMessage(WM_CHAR, ch, 1); }
    void Type(const std::string& text) {
        for (unsigned char c : text) Char(c);
    }
    void Key(UINT key) { View()->SendMessage(WM_KEYDOWN, key, 1); }
    TxCompletePopup* Popup() const { return TxCompletePopup::Current(); }
    bool Open() const { return Popup() && !Popup()->Closing(); }

    std::vector<int> saved_;
    static MemoryProfileStore* store_;
    static ProfileStoreScope* storeScope_;
    static RigApp* app_;
};

MemoryProfileStore* Complete::store_ = nullptr;
ProfileStoreScope* Complete::storeScope_ = nullptr;
RigApp* Complete::app_ = nullptr;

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
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nStruct");
}

TEST_F(Complete, ClosingWaitsForTheMessageLoop) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_NE(Popup(), nullptr);
    const HWND window = Popup()->m_hWnd;
    Char(13);
    // The hook only posted the close: the window is there until the loop runs.
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nString");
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
        EXPECT_EQ(Doc()->Text(), c.after);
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
    const std::string before = Doc()->Text();
    Char(8);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Doc()->Text(), before);
}

TEST_F(Complete, UndoAndRedoWhileTheListIsOpen) {
    Load(kStrWords);
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    Type("ro");
    ASSERT_EQ(Popup()->Filter().FilteredCount(), 1);
    // Undo of the typing: the list follows the document back to the opening prefix.
    View()->OnEditCommand(57643);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nSt");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 3);
    View()->OnEditCommand(57644);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nStro");
    EXPECT_EQ(Popup()->Filter().FilteredCount(), 1);
    CloseCompletePopup();
    // Undoing what was typed before the list opened closes it.
    Load("abc abd\r\n");
    Type("a");
    ASSERT_TRUE(View()->CompleteWord(0, 3));
    ASSERT_TRUE(Open());
    View()->OnEditCommand(57643);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Doc()->Text(), "abc abd\r\n");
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
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nSt");
    // Moves select candidates.
    View()->OnEditCommand(35253);
    EXPECT_EQ(*Popup()->Filter().SelectedText(), "Strong");
    View()->OnEditCommand(35261);
    EXPECT_EQ(*Popup()->Filter().SelectedText(), "Struct");
    // 35222 takes back what was typed since the list opened.
    Type("ru");
    ASSERT_TRUE(Open());
    View()->OnEditCommand(35222);
    EXPECT_EQ(Doc()->Text(), "String Strong Struct\r\nSt");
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

TEST_F(Complete, KeywordCompletionWithOneCandidateInsertsIt) {
    TxCScanner scanner;
    Load("int main() {\r\n    whi", &scanner);
    ASSERT_TRUE(View()->CompleteKeyword());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Doc()->Text(), "int main() {\r\n    while");
    // Several candidates open the list with the scanner's words.
    Load("un", &scanner);
    ASSERT_TRUE(View()->CompleteKeyword());
    ASSERT_TRUE(Open());
    EXPECT_GE(Popup()->Filter().FilteredCount(), 2);
    Load("zzq", &scanner);
    CloseCompletePopup();
    EXPECT_FALSE(View()->CompleteKeyword());
    EXPECT_EQ(Frame()->lastStatus, "\"zzq\" で始まるキーワードが見つかりません.");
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
        EXPECT_EQ(Doc()->Text(), "\t\tif (cond) {\r\n\t\t\t\r\n\t\t}");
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
    EXPECT_EQ(Doc()->Text(), "String\r\nString");
    Load("String\r\nst");
    View()->PlayKeyMacro(false);
    EXPECT_EQ(Doc()->Text(), "String\r\nString");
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
