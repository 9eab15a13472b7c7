// The editing, jump, bookmark, smart-indent and comment commands in a real frame with a document
// and its view, sent as WM_COMMAND the way menus and accelerators send them; the document's
// bytes, the caret, the undo list and the status line are read back afterwards.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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
#include "framework/UiSeams.h"
#include "framework/WinApp.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "resources/CommandIds.h"
#include "language/LangTestSupport.h"
#include "support/win32/GuiTestSupport.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

namespace {

// The commands by their numbers, as menus and accelerators send them.
namespace cmd {
constexpr UINT kEditClear = 57632;
constexpr UINT kEditBackspace = 35271;
constexpr UINT kEditDeleteWord = 35225;
constexpr UINT kEditDeleteWordEnd = 35269;
constexpr UINT kEditDeleteWordStart = 35270;
constexpr UINT kEditDeleteLineEnd = 35391;
constexpr UINT kEditDeleteLineStart = 35393;
constexpr UINT kEditDeleteLine = 35378;
constexpr UINT kEditDeleteBlankLines = 35283;
constexpr UINT kEditShrinkBlanks = 35294;
constexpr UINT kEditClearAll = 57633;
constexpr UINT kEditToggleReadOnly = 35311;
constexpr UINT kEditInsertLineAbove = 35220;
constexpr UINT kEditInsertLineBelow = 35284;
constexpr UINT kEditDuplicateLine = 35298;
constexpr UINT kEditIndent = 35210;
constexpr UINT kEditUnindent = 35211;
constexpr UINT kEditKillTrailingBlanks = 35232;
constexpr UINT kEditUntabifyLeading = 35224;
constexpr UINT kEditTabifyLeading = 35223;
constexpr UINT kEditUntabifyAll = 35461;
constexpr UINT kEditUpperCase = 35226;
constexpr UINT kEditCapitalize = 35228;
constexpr UINT kEditSwapCaseWord = 35402;
constexpr UINT kEditSmartIndentFile = 35465;
constexpr UINT kEditSmartIndent = 35466;
constexpr UINT kEditCommentLines = 35410;
constexpr UINT kEditCommentBlock = 35411;
constexpr UINT kBookmarkToggle = 35201;
constexpr UINT kBookmarkNext = 35202;
constexpr UINT kBookmarkPrev = 35203;
constexpr UINT kBookmarkClearAll = 35204;
constexpr UINT kBookmarkSetKind2 = 35448;
constexpr UINT kJumpMatchingBracket = 35235;
constexpr UINT kSelectBracketContents = 35237;
constexpr UINT kSelectBracketWithBrackets = 35238;
constexpr UINT kJumpNextHeading = 35233;
constexpr UINT kGuideToggle = 35469;
constexpr UINT kGuideClear = 35470;
constexpr UINT kDeleteComments = 35412;
constexpr UINT kCutFileLine = 35380;
constexpr UINT kCutFileLineAppend = 35382;
constexpr UINT kCutLine = 35230;
constexpr UINT kNextConditional = 35456;
constexpr UINT kPrevConditional = 35457;
constexpr UINT kNextChangedLine = 35304;
constexpr UINT kPrevChangedLine = 35305;
constexpr UINT kUncomment = 35413;
constexpr UINT kSelectComment = 35415;
constexpr UINT kSelectCommentInside = 35416;
}  // namespace cmd

class EditDoc : public CDocument, public TxEditorDoc {
public:
    void Load(const std::string& bytes, const char* languageName) {
        TxEditorDoc::DeleteContents();
        TxEditorDoc::OnNewDocument();
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        SetSavePoint();
        ClearChangedMarks(false, 0, -1);
        ClearUndoList();
        SetLanguageWish(languageName, 4);
        ApplyLanguage(nullptr, true, 0);
        TxEditorDoc::UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
    }
    std::string Text() {
        TxFilePos end;
        GetEndPosition(&end);
        return GetRangeText(TxFilePos{0, 0}, end);
    }
};

class EditView : public TxEditorView {
public:
    std::vector<bool> jumps;
    void OnJumpResult(bool found) override { jumps.push_back(found); }
};

class EditFrame : public CFrameWnd, public TxViewFrame {
public:
    CStatusBar statusBar;
    std::string lastStatus;
    void SetStatusMessage(const char* text) override {
        lastStatus = text ? text : "";
        SetMessageText(lastStatus.c_str());
    }

protected:
    int OnCreate(CREATESTRUCTA* cs) override {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        static const UINT kIndicators[] = {0};
        if (!statusBar.Create(this, AFX_IDW_STATUS_BAR) || !statusBar.SetIndicators(kIndicators, 1)) return -1;
        return 0;
    }
};

class EditApp : public CWinApp {
public:
    EditApp() : CWinApp("VelinPadEditRig") {}
    bool InitInstance() override {
        AddDocTemplate(
            new CSingleDocTemplate(IDR_MAINFRAME, NewObject<EditDoc>, NewObject<EditFrame>, NewObject<EditView>));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    EditFrame* Frame() const { return static_cast<EditFrame*>(m_pMainWnd); }
};

// The options the commands read, put back afterwards.
class OptionsScope {
public:
    OptionsScope() {
        for (int* option : Options()) saved_.push_back(*option);
    }
    ~OptionsScope() {
        for (std::size_t i = 0; i < Options().size(); ++i) *Options()[i] = saved_[i];
    }

private:
    static const std::vector<int*>& Options() {
        static const std::vector<int*> options = {
            &g_optShowRuler,      &g_optLineNumberMode,     &g_optLineCursor,      &g_optColumnCursor,
            &g_optBeepMode,       &g_optInsertMode,         &g_insertState,        &g_optAutoIndent,
            &g_optIndentCopyBlanks, &g_optTabInsertsSpaces, &g_optIndentKeepBlanks, &g_optSearchWrap,
            &g_optNumberDisplayRows, &g_optOverwriteEnterNewline, &g_optKeywordTips, &g_optCommentSwitch1,
            &g_optCommentSwitch3, &g_optIndentKeepBlanks};
        return options;
    }
    std::vector<int> saved_;
};

// One frame serves the whole suite: each test loads its own text and options.
class EditingCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store_ = new MemoryProfileStore;
        storeScope_ = new ProfileStoreScope(*store_);
        // The built-in scanners come from the program's own exports, as in VelinPad.exe.
        loader_ = new lang_test::FakeModuleLoader;
        savedProgram_ = ProgramModule();
        SetProgramModule(loader_->AddProgram(lang_test::ProgramExports()));
        ResetLanguageMap();
        g_optShowRuler = 0;
        g_optLineNumberMode = 0;
        g_optLineCursor = 0;
        g_optColumnCursor = 0;
        app_ = new EditApp;
        app_->m_nCmdShow = SW_SHOW;
        ready_ = UseProgramResources(VELIN_BUILD_DIR) && app_->InitInstance();
        RunPendingMessages(*app_);
    }

    static void TearDownTestSuite() {
        if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
        RunPendingMessages(*app_);
        delete app_;
        ResetLanguageMap();
        SetProgramModule(savedProgram_);
        delete loader_;
        delete storeScope_;
        delete store_;
    }

    void SetUp() override {
        ASSERT_TRUE(ready_) << "the frame and the program's resources are needed";
        g_optBeepMode = 0;
        g_optAutoIndent = 0;
        g_optIndentCopyBlanks = 0;
        g_optIndentKeepBlanks = 0;
        g_optTabInsertsSpaces = 0;
        g_optSearchWrap = 1;
        g_optNumberDisplayRows = 0;
        g_optInsertMode = 0;
        g_insertState = 1;
        g_optOverwriteEnterNewline = 0;
        g_optCommentSwitch1 = 0;
        g_optCommentSwitch3 = 1;
        Frame()->lastStatus.clear();
    }

    EditFrame* Frame() const { return app_->Frame(); }
    EditDoc* Doc() const { return dynamic_cast<EditDoc*>(Frame()->GetActiveDocument()); }
    EditView* View() const { return dynamic_cast<EditView*>(Frame()->GetActiveView()); }
    void Pump() { RunPendingMessages(*app_); }
    void Load(const std::string& bytes, const char* language = "TEXT") {
        Doc()->Load(bytes, language);
        Pump();
    }
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    void Select(TxFilePos origin, TxFilePos caret) {
        if (origin == caret) View()->MoveCaretTo(caret, false, true);
        else View()->SetSelection(origin, caret);
    }

    OptionsScope options_;
    static MemoryProfileStore* store_;
    static ProfileStoreScope* storeScope_;
    static EditApp* app_;
    static bool ready_;
    static lang_test::FakeModuleLoader* loader_;
    static os::ModuleHandle savedProgram_;
};

MemoryProfileStore* EditingCommands::store_ = nullptr;
ProfileStoreScope* EditingCommands::storeScope_ = nullptr;
EditApp* EditingCommands::app_ = nullptr;
bool EditingCommands::ready_ = false;
lang_test::FakeModuleLoader* EditingCommands::loader_ = nullptr;
os::ModuleHandle EditingCommands::savedProgram_ = nullptr;

struct EditCase {
    const char* name;
    std::string text;
    TxFilePos origin;
    TxFilePos caret;
    UINT id;
    std::string expected;
    TxFilePos caretAfter;
};

// Each command on its text; then one undo gives the text back.
void RunTable(EditingCommands& rig, const std::vector<EditCase>& cases, std::function<void(const EditCase&)> load,
              std::function<void(UINT)> command, std::function<EditDoc*()> doc, std::function<EditView*()> view) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c);
        command(c.id);
        EXPECT_EQ(doc()->Text(), c.expected);
        EXPECT_EQ(view()->CaretPos(), c.caretAfter);
        const bool changed = c.expected != c.text;
        EXPECT_EQ(doc()->UndoCount(), changed ? 1 : 0);
        if (changed) {
            doc()->Undo(view());
            EXPECT_EQ(doc()->Text(), c.text);
        }
    }
}

#define RUN_TABLE(cases)                                                         \
    RunTable(*this, cases,                                                       \
             [this](const EditCase& c) {                                         \
                 Load(c.text);                                                   \
                 Select(c.origin, c.caret);                                      \
             },                                                                  \
             [this](UINT id) { Command(id); }, [this] { return Doc(); },         \
             [this] { return View(); })

TEST_F(EditingCommands, DeleteFamily) {
    const std::vector<EditCase> cases = {
        {"delete joins lines", "ab\r\ncd", {0, 2}, {0, 2}, cmd::kEditClear, "abcd", {0, 2}},
        {"delete at the text end", "ab", {0, 2}, {0, 2}, cmd::kEditClear, "ab", {0, 2}},
        {"delete a double-byte character", "あいう", {0, 2}, {0, 2}, cmd::kEditClear, "あう", {0, 2}},
        {"delete the selection", "abcd", {0, 1}, {0, 3}, cmd::kEditClear, "ad", {0, 1}},
        {"backspace joins lines", "ab\r\ncd", {1, 0}, {1, 0}, cmd::kEditBackspace, "abcd", {0, 2}},
        {"backspace at the text start", "ab", {0, 0}, {0, 0}, cmd::kEditBackspace, "ab", {0, 0}},
        {"backspace over kanji", "漢字", {0, 4}, {0, 4}, cmd::kEditBackspace, "漢", {0, 2}},
        {"delete word", "foo bar", {0, 5}, {0, 5}, cmd::kEditDeleteWord, "foo ", {0, 4}},
        {"delete to word end", "foo bar", {0, 1}, {0, 1}, cmd::kEditDeleteWordEnd, "f bar", {0, 1}},
        {"delete to word start", "foo bar", {0, 6}, {0, 6}, cmd::kEditDeleteWordStart, "foo r", {0, 4}},
        {"to line end", "abc\r\ndef", {0, 1}, {0, 1}, cmd::kEditDeleteLineEnd, "a\r\ndef", {0, 1}},
        {"to line end at the end joins", "abc\r\ndef", {0, 3}, {0, 3}, cmd::kEditDeleteLineEnd, "abcdef", {0, 3}},
        {"to line end after kanji", "漢字abc", {0, 2}, {0, 2}, cmd::kEditDeleteLineEnd, "漢", {0, 2}},
        {"to line start", "abc\r\ndef", {1, 2}, {1, 2}, cmd::kEditDeleteLineStart, "abc\r\nf", {1, 0}},
        {"whole line", "a\r\nb\r\nc", {1, 0}, {1, 0}, cmd::kEditDeleteLine, "a\r\nc", {1, 0}},
        {"whole last line", "a\r\nb", {1, 1}, {1, 1}, cmd::kEditDeleteLine, "a\r\n", {1, 0}},
        {"blank run to one line", "x\r\n \r\n\r\n\t\r\ny", {2, 0}, {2, 0}, cmd::kEditDeleteBlankLines,
         "x\r\n\r\ny", {1, 0}},
        {"single blank line goes", "x\r\n  \r\ny", {1, 1}, {1, 1}, cmd::kEditDeleteBlankLines, "x\r\ny", {1, 0}},
        {"no blank line", "x\r\ny", {1, 0}, {1, 0}, cmd::kEditDeleteBlankLines, "x\r\ny", {1, 0}},
        {"tab to one blank", "a\tb", {0, 1}, {0, 1}, cmd::kEditShrinkBlanks, "a b", {0, 2}},
        {"blank run to one blank", "a  \t b", {0, 2}, {0, 2}, cmd::kEditShrinkBlanks, "a b", {0, 2}},
        {"one blank stays", "a b", {0, 1}, {0, 1}, cmd::kEditShrinkBlanks, "a b", {0, 1}},
        {"delete all", "a\r\nb", {0, 0}, {0, 0}, cmd::kEditClearAll, "", {0, 0}},
    };
    RUN_TABLE(cases);
}

TEST_F(EditingCommands, RunsOfDeletesUndoAsOne) {
    Load("abcdef");
    for (int i = 0; i < 3; ++i) Command(cmd::kEditClear);
    EXPECT_EQ(Doc()->Text(), "def");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Doc()->Undo(View());
    EXPECT_EQ(Doc()->Text(), "abcdef");
}

TEST_F(EditingCommands, EditProhibitedTextRefusesDeletesButBackspaceSteps) {
    Load("abc");
    Select({0, 2}, {0, 2});
    Command(cmd::kEditToggleReadOnly);
    ASSERT_TRUE(Doc()->IsEditProhibited());
    Command(cmd::kEditClear);
    Command(cmd::kEditDeleteLine);
    EXPECT_EQ(Doc()->Text(), "abc");
    Command(cmd::kEditBackspace);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 1}));
    Command(cmd::kEditToggleReadOnly);
    EXPECT_FALSE(Doc()->IsEditProhibited());
}

TEST_F(EditingCommands, BlankAndDuplicateLines) {
    const std::vector<EditCase> cases = {
        {"blank line above", "ab\r\ncd", {1, 1}, {1, 1}, cmd::kEditInsertLineAbove, "ab\r\n\r\ncd", {1, 0}},
        {"blank line below", "ab\r\ncd", {0, 1}, {0, 1}, cmd::kEditInsertLineBelow, "ab\r\n\r\ncd", {1, 0}},
        {"duplicate the last line", "x\r\nab", {1, 1}, {1, 1}, cmd::kEditDuplicateLine, "x\r\nab\r\nab", {2, 1}},
    };
    RUN_TABLE(cases);
}

TEST_F(EditingCommands, LineRangeCommands) {
    const std::vector<EditCase> cases = {
        {"indent two lines", "a\r\nb\r\nc", {0, 0}, {1, 1}, cmd::kEditIndent, "\ta\r\n\tb\r\nc", {2, 0}},
        {"unindent", "\ta\r\n\tb", {0, 0}, {1, 1}, cmd::kEditUnindent, "a\r\nb", {2, 0}},
        {"selection to column 0 leaves that line", "a\r\nb", {0, 0}, {1, 0}, cmd::kEditIndent, "\ta\r\nb", {1, 0}},
        {"trailing blanks", "a  \r\nb\t", {0, 0}, {1, 1}, cmd::kEditKillTrailingBlanks, "a\r\nb", {2, 0}},
        {"untabify leading", "\tx\ty", {0, 0}, {0, 0}, cmd::kEditUntabifyLeading, "    x\ty", {1, 0}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        Select(c.origin, c.caret);
        Command(c.id);
        EXPECT_EQ(Doc()->Text(), c.expected);
        EXPECT_EQ(Doc()->UndoCount(), 1);
        Doc()->Undo(View());
        EXPECT_EQ(Doc()->Text(), c.text);
    }
    struct Nothing {
        UINT id;
        const char* message;
    };
    const Nothing nothing[] = {
        {cmd::kEditUnindent, "インデントを解除すべき行がありません."},
        {cmd::kEditKillTrailingBlanks, "指定範囲の行末に空白文字はありません."},
        {cmd::kEditTabifyLeading, "タブに変換できるスペースはありません."},
        {cmd::kEditUntabifyAll, "スペースに変換できるタブはありません."},
    };
    for (const Nothing& n : nothing) {
        Load("abc\r\ndef");
        Frame()->lastStatus.clear();
        Command(n.id);
        EXPECT_EQ(Frame()->lastStatus, n.message);
        EXPECT_EQ(Doc()->UndoCount(), 0);
        EXPECT_EQ(Doc()->Text(), "abc\r\ndef");
    }
}

TEST_F(EditingCommands, LetterCase) {
    const std::vector<EditCase> cases = {
        {"upper selection", "abc def", {0, 0}, {0, 3}, cmd::kEditUpperCase, "ABC def", {0, 3}},
        {"capitalize selection", "aBC dEF", {0, 0}, {0, 7}, cmd::kEditCapitalize, "Abc Def", {0, 7}},
        {"capitalize after katakana", "アabc", {0, 2}, {0, 5}, cmd::kEditCapitalize, "アAbc", {0, 5}},
        {"capitalize after a letter", "xabc", {0, 1}, {0, 4}, cmd::kEditCapitalize, "xabc", {0, 4}},
        {"upper at the caret", "ab", {0, 0}, {0, 0}, cmd::kEditUpperCase, "Ab", {0, 1}},
        {"upper on kanji only moves", "漢a", {0, 0}, {0, 0}, cmd::kEditUpperCase, "漢a", {0, 2}},
        {"swap word", "x fOO y", {0, 3}, {0, 3}, cmd::kEditSwapCaseWord, "x Foo y", {0, 3}},
    };
    RUN_TABLE(cases);
}

TEST_F(EditingCommands, EnterWithAutoIndent) {
    g_optAutoIndent = 1;
    struct Case {
        const char* name;
        std::string text;
        TxFilePos caret;
        bool copy;
        std::string expected;
    };
    const Case cases[] = {
        {"tab and two blanks", "\t  ab", {0, 5}, false, "\t  ab\r\n\t  "},
        {"blanks become tabs", "        ab", {0, 10}, false, "        ab\r\n\t\t"},
        {"copied bytes", "    ab", {0, 6}, true, "    ab\r\n    "},
        {"blanks after the caret go", "\tab  cd", {0, 3}, false, "\tab\r\n\tcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_optIndentCopyBlanks = c.copy ? 1 : 0;
        Load(c.text);
        Select(c.caret, c.caret);
        EXPECT_TRUE(View()->InsertNewline(false, false));
        EXPECT_EQ(Doc()->Text(), c.expected);
        EXPECT_EQ(Doc()->UndoCount(), 1);
    }
}

TEST_F(EditingCommands, EnterInOverwriteModeMovesDown) {
    g_insertState = 0;
    g_optOverwriteEnterNewline = 0;
    Load("ab\r\ncd");
    Select({0, 1}, {0, 1});
    EXPECT_FALSE(View()->InsertNewline(false, false));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    EXPECT_EQ(Doc()->Text(), "ab\r\ncd");
    Select({1, 2}, {1, 2});
    EXPECT_TRUE(View()->InsertNewline(false, false));
    EXPECT_EQ(Doc()->Text(), "ab\r\ncd\r\n");
}

TEST_F(EditingCommands, EnterWithSmartIndentInC) {
    g_optAutoIndent = 2;
    Load("int f()\r\n{\r\n    if (x) {", "C");
    ASSERT_EQ(Doc()->GetIndentMode(), 2) << "the C language comes with its indenter";
    Select({2, 12}, {2, 12});
    EXPECT_TRUE(View()->InsertNewline(false, false));
    EXPECT_EQ(Doc()->Text(), "int f()\r\n{\r\n    if (x) {\r\n\t\t");
}

TEST_F(EditingCommands, TypedEnterIndentsAndATypedBraceReindentsItsLine) {
    g_optAutoIndent = 2;
    Load("int f()\r\n{\r\n    if (x) {", "C");
    Select({2, 12}, {2, 12});
    for (char ch : std::string("\ry;\r}")) View()->SendMessage(WM_CHAR, static_cast<unsigned char>(ch), 1);
    // The closing brace is electric: its line goes back to the "if" line's indentation.
    EXPECT_EQ(Doc()->Text(), "int f()\r\n{\r\n    if (x) {\r\n\t\ty;\r\n\t}");
}

TEST_F(EditingCommands, ConditionalAndHtmlCommandsAreEnabledByTheLanguage) {
    struct Probe : CCmdUI {
        bool enabled = false;
        void Enable(bool on) override { enabled = on; }
    };
    auto enabled = [&](UINT id) {
        Probe probe;
        probe.m_nID = id;
        View()->OnUpdateEditCommand(&probe);
        return probe.enabled;
    };
    Load("#if X\r\n#endif", "C");
    EXPECT_TRUE(enabled(35456));   // next matching conditional: C has the patterns
    EXPECT_FALSE(enabled(35423));  // matching HTML tag
    Load("text", "TEXT");
    EXPECT_FALSE(enabled(35456));
    EXPECT_FALSE(enabled(35428));
}

TEST_F(EditingCommands, SmartIndentCommandsAgreeLineByLine) {
    g_optAutoIndent = 2;
    // A real C file, its indentation flattened first so that every line has work to do.
    std::ifstream in(VELIN_TEST_DATA_DIR "/indent/fitblk.c", std::ios::binary);
    ASSERT_TRUE(in) << "fixture missing";
    std::string text;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        text += line + "\n";
    }
    Load(text, "C");
    Command(cmd::kEditSmartIndentFile);
    const std::string whole = Doc()->Text();
    EXPECT_NE(whole, text);
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Load(text, "C");
    for (int line = 0; line < Doc()->LineCount(); ++line) {
        Select({line, 0}, {line, 0});
        Command(cmd::kEditSmartIndent);
    }
    EXPECT_EQ(Doc()->Text(), whole);
    // Already right: nothing recorded.
    const int undo = Doc()->UndoCount();
    Command(cmd::kEditSmartIndentFile);
    EXPECT_EQ(Doc()->UndoCount(), undo);
}

TEST_F(EditingCommands, CommentCommands) {
    Load("a;\r\nb;\r\nc;", "C");
    Select({0, 0}, {2, 0});
    Command(cmd::kEditCommentLines);
    EXPECT_EQ(Doc()->Text(), "//a;\r\n//b;\r\nc;");
    Doc()->Undo(View());
    Select({1, 0}, {1, 2});
    Command(cmd::kEditCommentBlock);
    EXPECT_EQ(Doc()->Text(), "a;\r\n/*b;*/\r\nc;");
    // Uncomment, and the selection of a comment with and without its markers.
    Load("x = 1; /* note */\r\n// gone\r\n", "C");
    Select({0, 10}, {0, 10});
    Command(cmd::kSelectComment);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 7}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 17}));
    Select({0, 10}, {0, 10});
    Command(cmd::kSelectCommentInside);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 9}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 15}));
    Select({0, 0}, {2, 0});
    Command(cmd::kUncomment);
    EXPECT_EQ(Doc()->Text(), "x = 1;  note \r\n gone\r\n");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Select({0, 0}, {0, 0});
    Command(cmd::kDeleteComments);
    EXPECT_EQ(Frame()->lastStatus, "カーソル位置または選択範囲にコメントが見つかりません.");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    // A language without comments: nothing happens.
    Load("plain", "TEXT");
    Command(cmd::kEditCommentLines);
    EXPECT_EQ(Doc()->Text(), "plain");
}

TEST_F(EditingCommands, BookmarksWrapAndReport) {
    Load("a\r\nb\r\nc\r\nd");
    Select({1, 0}, {1, 0});
    Command(cmd::kBookmarkToggle);
    EXPECT_EQ(Doc()->GetBookmark(1), 1);
    Command(cmd::kBookmarkNext);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    EXPECT_EQ(Frame()->lastStatus, "ファイルの最後を越えました.");
    Select({3, 0}, {3, 0});
    Command(cmd::kBookmarkSetKind2);  // only one kind is allowed: refused
    EXPECT_EQ(Doc()->GetBookmark(3), 0);
    Command(cmd::kBookmarkPrev);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    Command(cmd::kBookmarkClearAll);
    EXPECT_EQ(Doc()->CountBookmarks(), 0);
    Command(cmd::kBookmarkClearAll);
    EXPECT_EQ(Frame()->lastStatus, "ブックマークは設定されていません.");
    Command(cmd::kBookmarkNext);
    EXPECT_EQ(Frame()->lastStatus, "ブックマークが見つかりません.");
}

TEST_F(EditingCommands, BracketsAndHeadings) {
    Load("f(a(b)c)\r\n1. はじめに\r\n本文\r\n（第２章）概要");
    Select({0, 1}, {0, 1});
    Command(cmd::kJumpMatchingBracket);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 7}));
    Select({0, 4}, {0, 4});
    Command(cmd::kSelectBracketContents);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 4}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 5}));
    Command(cmd::kSelectBracketWithBrackets);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 3}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 6}));
    Select({0, 0}, {0, 0});
    Command(cmd::kJumpNextHeading);
    EXPECT_EQ(View()->CaretPos().line, 1);
    Command(cmd::kJumpNextHeading);
    EXPECT_EQ(View()->CaretPos().line, 3);
    Command(cmd::kJumpNextHeading);
    EXPECT_EQ(View()->CaretPos().line, 1);
    EXPECT_EQ(Frame()->lastStatus, "ファイルの最後を越えました.");
    Load("x)y");
    Select({0, 0}, {0, 0});
    Command(cmd::kJumpMatchingBracket);
    EXPECT_EQ(Frame()->lastStatus, "対応する括弧が見つかりません.");
}

TEST_F(EditingCommands, ConditionalsAndChangedLines) {
    Load("#if A\r\n#if B\r\n/*\r\n#else\r\n*/\r\n#endif\r\n#else\r\nx\r\n#endif", "C");
    Select({0, 0}, {0, 0});
    Command(cmd::kNextConditional);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{6, 0})) << "the nested block and the #else in a comment are passed";
    Command(cmd::kPrevConditional);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 0}));
    Select({8, 0}, {8, 0});
    Command(cmd::kNextConditional);
    EXPECT_EQ(Frame()->lastStatus, "対応する条件コンパイル文が見つかりません.");

    Load("a\r\nb\r\nc\r\nd\r\ne");
    for (int line : {1, 3}) {
        Select({line, 0}, {line, 0});
        View()->HandleCharInput('x', false, false);
    }
    Select({1, 0}, {1, 0});
    Command(cmd::kNextChangedLine);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{3, 0}));
    Command(cmd::kNextChangedLine);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    EXPECT_EQ(Frame()->lastStatus, "ファイルの最後を越えました.");
    Command(cmd::kPrevChangedLine);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{3, 0}));
}

TEST_F(EditingCommands, BackspaceAndDeleteKeysAsTyped) {
    Load("ab\r\ncd");
    Select({1, 0}, {1, 0});
    View()->SendMessage(WM_CHAR, 8, 0);
    EXPECT_EQ(Doc()->Text(), "abcd");
    View()->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Doc()->Text(), "abd");
    Doc()->Undo(View());
    Doc()->Undo(View());
    EXPECT_EQ(Doc()->Text(), "ab\r\ncd");
}

// The clipboard's CF_TEXT, empty when there is none.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<not open>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST_F(EditingCommands, LineCutsDeleteOnlyWhatReachedTheClipboard) {
    Load("one\r\ntwo\r\nthree");
    Select({1, 1}, {1, 1});
    Command(cmd::kCutFileLine);
    EXPECT_EQ(Doc()->Text(), "one\r\nthree");
    EXPECT_EQ(ClipboardText(), "two\r\n");
    Command(cmd::kCutFileLineAppend);
    EXPECT_EQ(Doc()->Text(), "one\r\n");
    EXPECT_EQ(ClipboardText(), "two\r\nthree");

    // Another thread holds the clipboard: the copy fails and the line stays.
    Load("keep\r\nme");
    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const bool open = OpenClipboard(nullptr) != FALSE;
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        if (open) CloseClipboard();
    });
    WaitForSingleObject(opened, 10000);
    Command(cmd::kCutLine);
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(Doc()->Text(), "keep\r\nme");
    EXPECT_EQ(Doc()->UndoCount(), 0);
    EXPECT_EQ(Frame()->lastStatus, "クリップボードを開けませんでした.");
}

TEST_F(EditingCommands, GuideColumnsOfTheLanguage) {
    Load("abcdef");
    TxLangProperty* text = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(text, nullptr);
    const std::vector<std::uint16_t> saved = text->guideColumns;
    text->guideColumns.clear();
    Select({0, 3}, {0, 3});
    Command(cmd::kGuideToggle);
    EXPECT_EQ(text->guideColumns, (std::vector<std::uint16_t>{3}));
    EXPECT_TRUE(View()->IsGuideColumnAt(3));
    Command(cmd::kGuideToggle);
    EXPECT_TRUE(text->guideColumns.empty());
    View()->SetGuideColumn(1, 5, false);
    Command(cmd::kGuideClear);
    EXPECT_TRUE(text->guideColumns.empty());
    text->guideColumns = saved;
}

}  // namespace
