// The transformation, ruled-line and HTML commands of a real view in a real frame, driven through
// the view's command entry and checked byte for byte with undo and redo: conversions at the caret,
// join lines, transpositions, the RGB value through a scripted colour choice, the date through a
// fixed clock, and the HTML commands over the web scanner.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/settings/OptionVariables.h"
#include "base/MemoryProfileStore.h"
#include "base/ProfileStore.h"
#include "document/EditorDoc.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"
#include "support/ScannerHarness.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TransformDialogs.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace {

class RigDoc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes, TextScanner* scanner = nullptr) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        language.scanner = scanner;
        language.markupKind = -1;
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    std::string Bytes() {
        TxFilePos end;
        GetEndPosition(&end);
        return GetRangeText(TxFilePos{0, 0}, end);
    }
};

class RigView : public TxEditorView {};

class RigFrame : public CFrameWnd, public TxViewFrame {
public:
    std::string status;
    void SetStatusMessage(const char* text) override { status = text ? text : ""; }
};

class RigApp : public CWinApp {
public:
    RigApp() : CWinApp("VelinPadTransformRig") {}
    bool InitInstance() override {
        AddDocTemplate(
            new CSingleDocTemplate(IDR_MAINFRAME, NewObject<RigDoc>, NewObject<RigFrame>, NewObject<RigView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    RigFrame* Frame() const { return static_cast<RigFrame*>(m_pMainWnd); }
};

// The colour dialog answered with a fixed colour, recording what it was opened on.
class ScriptedDialogs : public TxTransformDialogs {
public:
    COLORREF answer = RGB(0x12, 0x34, 0x56);
    COLORREF openedOn = 0;
    int controlCode = -1;
    int widthKind = 0;
    int widthRange = 0;
    bool ChooseColorValue(CWnd*, COLORREF* color) override {
        openedOn = *color;
        *color = answer;
        return true;
    }
    int ChooseWidthConversion(CWnd*, int, int* rangeCode) override {
        if (widthRange) *rangeCode = widthRange;
        return widthKind;
    }
    int ChooseControlCode(CWnd*) override { return controlCode; }
};

void FixedClock(SYSTEMTIME* now) {
    *now = SYSTEMTIME{};
    now->wYear = 2024;
    now->wMonth = 5;
    now->wDay = 1;
    now->wHour = 13;
    now->wMinute = 45;
}

// One frame for the whole suite: each test loads its own text.
class TransformView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR));
        store_ = new MemoryProfileStore;
        storeScope_ = new ProfileStoreScope(*store_);
        app_ = new RigApp;
        app_->m_nCmdShow = SW_SHOW;
        ASSERT_TRUE(app_->InitInstance());
        RunPendingMessages(*app_);
    }
    static void TearDownTestSuite() {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        RunPendingMessages(*app_);
        delete app_;
        delete storeScope_;
        delete store_;
    }
    void SetUp() override {
        ASSERT_TRUE(app_ && app_->m_pMainWnd);
        savedBeep_ = g_optBeepMode;
        g_optBeepMode = 0;
        SetTransformDialogs(&dialogs_);
        SetTransformClock(FixedClock);
    }
    void TearDown() override {
        SetTransformDialogs(nullptr);
        SetTransformClock(nullptr);
        g_optBeepMode = savedBeep_;
    }

    RigDoc* Doc() const { return dynamic_cast<RigDoc*>(app_->Frame()->GetActiveDocument()); }
    RigView* View() const { return dynamic_cast<RigView*>(app_->Frame()->GetActiveView()); }
    void Load(const std::string& bytes, TextScanner* scanner = nullptr) {
        Doc()->Load(bytes, scanner);
        RunPendingMessages(*app_);
    }
    void Run(UINT id) {
        EXPECT_TRUE(View()->RunTransformCommands(id)) << id;
        RunPendingMessages(*app_);
    }
    // Runs the command, checks the text, then one undo gives the text back and redo the result.
    void RunAndCheck(UINT id, const std::string& before, const std::string& after) {
        const int undo = Doc()->UndoCount();
        Run(id);
        EXPECT_EQ(Doc()->Bytes(), after) << id;
        if (after == before) {
            EXPECT_EQ(Doc()->UndoCount(), undo) << id;
            return;
        }
        ASSERT_TRUE(Doc()->Undo(nullptr)) << id;
        EXPECT_EQ(Doc()->Bytes(), before) << id << " undo";
        ASSERT_TRUE(Doc()->Redo(nullptr)) << id;
        EXPECT_EQ(Doc()->Bytes(), after) << id << " redo";
    }
    std::string Status() const { return app_->Frame()->status; }

    ScriptedDialogs dialogs_;
    int savedBeep_ = 0;
    static MemoryProfileStore* store_;
    static ProfileStoreScope* storeScope_;
    static RigApp* app_;
};

MemoryProfileStore* TransformView::store_ = nullptr;
ProfileStoreScope* TransformView::storeScope_ = nullptr;
RigApp* TransformView::app_ = nullptr;

struct CaretCase {
    const char* name;
    UINT id;
    std::string text;
    int offset;
    std::string expected;
    int caretAfter;
};

TEST_F(TransformView, ConversionsAtTheCaret) {
    const CaretCase cases[] = {
        {"VoicedHalfWidthToFull", 35323, "ｶﾞx", 0, "ガx", 2},
        {"FullWidthMarkIsReplacedToo", 35323, "ｶ゛x", 0, "ガx", 2},
        {"LetterToFull", 35323, "A", 0, "Ａ", 2},
        {"VoicedToHalf", 35330, "ガ", 0, "ｶﾞ", 2},
        {"KanjiOnlyMovesTheCaret", 35330, "漢字", 0, "漢字", 2},
        {"NoHiraganaForVu", 35337, "ヴ", 0, "ヴ", 2},
        {"WiToKatakana", 35336, "ゐ", 0, "ヰ", 2},
        {"AtTheLineEndTheCaretMoves", 35323, "a\r\nb", 1, "a\r\nb", -1},
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        View()->MoveCaretTo(TxFilePos{0, c.offset}, false, true);
        Run(c.id);
        EXPECT_EQ(Doc()->Bytes(), c.expected);
        if (c.caretAfter >= 0) EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, c.caretAfter}));
        else EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
        if (c.expected == c.text) {
            EXPECT_EQ(Doc()->UndoCount(), 0);
            continue;
        }
        ASSERT_TRUE(Doc()->Undo(nullptr));
        EXPECT_EQ(Doc()->Bytes(), c.text);
        ASSERT_TRUE(Doc()->Redo(nullptr));
        EXPECT_EQ(Doc()->Bytes(), c.expected);
    }
}

TEST_F(TransformView, WidthDialogOverTheWholeFile) {
    Load("ABC\r\nｶﾅ");
    dialogs_.widthKind = 0x0500;
    dialogs_.widthRange = 2;
    RunAndCheck(35322, "ABC\r\nｶﾅ", "ＡＢＣ\r\nカナ");
    dialogs_.widthKind = 0;  // cancelled
    RunAndCheck(35329, "ＡＢＣ\r\nカナ", "ＡＢＣ\r\nカナ");
}

TEST_F(TransformView, JoinLinesOnWholeSelectedLines) {
    Load("a\r\nb\r\nc\r\nd");
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{2, 0});
    RunAndCheck(35458, "a\r\nb\r\nc\r\nd", "ab\r\nc\r\nd");
    Load("a\r\nb\r\nc");
    View()->MoveCaretTo(TxFilePos{1, 0}, false, true);
    RunAndCheck(35459, "a\r\nb\r\nc", "a\r\nb c");
}

TEST_F(TransformView, Transpositions) {
    Load("a漢b");
    View()->MoveCaretTo(TxFilePos{0, 1}, false, true);
    RunAndCheck(35398, "a漢b", "漢ab");
    Load("abc def");
    View()->MoveCaretTo(TxFilePos{0, 3}, false, true);
    RunAndCheck(35399, "abc def", "def abc");
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 4}));
    Load("one\r\ntwo\r\nthree");
    View()->MoveCaretTo(TxFilePos{1, 1}, false, true);
    RunAndCheck(35400, "one\r\ntwo\r\nthree", "two\r\none\r\nthree");
    Load("one\r\ntwo");
    View()->MoveCaretTo(TxFilePos{1, 1}, false, true);
    RunAndCheck(35400, "one\r\ntwo", "two\r\none");
}

TEST_F(TransformView, RgbValue) {
    Load("color: #ff0000;");
    View()->SetSelection(TxFilePos{0, 7}, TxFilePos{0, 14});
    dialogs_.answer = RGB(0xFF, 0x00, 0x00);
    RunAndCheck(35397, "color: #ff0000;", "color: #FF0000;");
    EXPECT_EQ(dialogs_.openedOn, RGB(0xFF, 0, 0));
    // A short form is read as CSS reads it; other text leaves the remembered colour.
    Load("#f00");
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    dialogs_.answer = RGB(0x12, 0x34, 0x56);
    RunAndCheck(35397, "#f00", "#123456");
    EXPECT_EQ(dialogs_.openedOn, RGB(0xFF, 0, 0));
    Load("x #ff00000 y");
    View()->MoveCaretTo(TxFilePos{0, 12}, false, true);
    RunAndCheck(35397, "x #ff00000 y", "x #ff00000 y123456");
    EXPECT_EQ(dialogs_.openedOn, RGB(0x12, 0x34, 0x56));
}

TEST_F(TransformView, DateAndTimeAsTheLocaleWritesThem) {
    SYSTEMTIME now;
    FixedClock(&now);
    char date[128];
    char time[128];
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, time, sizeof time);
    Load("");
    RunAndCheck(35343, "", std::string(date) + " " + time);
    EXPECT_NE(std::string(date).find("2024"), std::string::npos) << date;
}

TEST_F(TransformView, ControlCodeAndLineEnds) {
    Load("ab");
    View()->MoveCaretTo(TxFilePos{0, 1}, false, true);
    dialogs_.controlCode = 0x1B;
    RunAndCheck(35306, "ab", "a\x1B" "b");
    Load("a\r\nb\r\nc");
    RunAndCheck(35320, "a\r\nb\r\nc", "a\nb\nc");
    EXPECT_EQ(Doc()->GetLineEndMode(), kLineEndLf);
}

TEST_F(TransformView, RuledLinesAndTheLineType) {
    Load("\r\n\r\n");
    Run(35275);
    Run(35275);
    Run(35277);
    EXPECT_EQ(Doc()->Bytes(), "──┐\r\n    ↓\r\n");
    EXPECT_EQ(Doc()->UndoCount(), 2);  // the right steps merged; the down step is its own
    Run(35103);
    EXPECT_EQ(Status(), "太い全角罫線モード");
    Run(35104);
    EXPECT_EQ(Status(), "文字罫線モード");
    Run(35102);
    EXPECT_EQ(Status(), "細い全角罫線モード");
    // Old NEC codes of the selected line.
    Load("\x86\x43\x86\xA2");
    RunAndCheck(35293, "\x86\x43\x86\xA2", "-─");
    Load("plain");
    Run(35293);
    EXPECT_EQ(Status(), "変換すべき旧罫線文字が見つかりません.");
}

TEST_F(TransformView, HtmlCommandsOverTheWebScanner) {
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    const std::string page = "<p>a &amp; <b>w</b></p>";
    Load(page, scanner.get());
    View()->MoveCaretTo(TxFilePos{0, 14}, false, true);  // on "w"
    Run(35435);
    EXPECT_EQ(Doc()->GetRangeText(View()->SelOriginPos(), View()->CaretPos()), "w");
    Run(35436);
    TxFilePos a = View()->SelOriginPos(), b = View()->CaretPos();
    OrderPositions(&a, &b);
    EXPECT_EQ(Doc()->GetRangeText(a, b), "<b>w</b>");
    View()->MoveCaretTo(TxFilePos{0, 0}, false, true);
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, static_cast<int>(page.size())});
    RunAndCheck(35433, page, "a & w");
    Load("plain", nullptr);
    Run(35428);
    EXPECT_EQ(Status(), "HTMLベースのドキュメントではありません.");
}

}  // namespace
