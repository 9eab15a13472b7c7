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
#include <vector>

#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "language/LangTestSupport.h"
#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "view/SelectionModel.h"
#include "view/win32/TxEditorView.h"

namespace {

// The commands by their numbers, as menus and accelerators send them.
namespace cmd {
// The values are written out as plain numbers and do not follow the names in CommandIds.h. A test
// sends exactly the number given here, so a changed number tests another command.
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
constexpr UINT kExtendToMatchingBracket = 35236;
constexpr UINT kSelectBracketContents = 35237;
constexpr UINT kSelectBracketWithBrackets = 35238;
constexpr UINT kJumpNextHeading = 35233;
constexpr UINT kGuideToggle = 35469;
constexpr UINT kGuideClear = 35470;
constexpr UINT kGuideAtRulerColumn = 35471;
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

// One rig serves the whole suite. The built-in languages come from the program's own exports,
// as in VelinPad.exe, and each test loads its own text in the language it names.
class EditingCommands : public editor_rig::SharedRigTest {
protected:
    static void SetUpTestSuite() {
        SharedRigTest::SetUpTestSuite();
        loader_ = new lang_test::FakeModuleLoader;
        savedProgram_ = ProgramModule();
        SetProgramModule(loader_->AddProgram(lang_test::ProgramExports()));
        ResetLanguageMap();
    }

    static void TearDownTestSuite() {
        SharedRigTest::TearDownTestSuite();
        ResetLanguageMap();
        SetProgramModule(savedProgram_);
        delete loader_;
    }

    // The options are globals and the rig is shared, so each test starts by setting the same
    // values again. An insert state of 1 means insert mode; the overwrite test sets it to 0. The
    // status line is cleared so that an earlier test's message cannot satisfy a check.
    void SetUp() override {
        SharedRigTest::SetUp();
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

public:
    // The text as a file of that language opens: no changed lines, nothing to undo.
    void Load(const std::string& bytes, const char* language = "TEXT") {
        // Loading is followed by a new save point and by clearing the change marks and the undo
        // list, so the tests can compare UndoCount() with absolute numbers. The language is wished
        // for before it is applied, and the views are told once both text and language are in
        // place.
        editor_rig::Doc* doc = Doc();
        rig().Load(bytes);
        doc->SetSavePoint();
        doc->ClearChangedMarks(false, 0, -1);
        doc->ClearUndoList();
        doc->SetLanguageWish(language, 4);
        doc->ApplyLanguage(nullptr, true, 0);
        doc->UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
        Pump();
    }
    // Hides the base version and runs the message queue after the command, so that a test reads
    // the finished state. A loop over many lines can call the base version and pump once at its
    // end.
    void Command(UINT id) {
        SharedRigTest::Command(id);
        Pump();
    }
    // Equal positions mean a caret without a selection, so the caret is moved instead of setting
    // an empty selection. Otherwise the order counts: the caret ends up at the second position,
    // even if that is before the first.
    void Select(TxFilePos origin, TxFilePos caret) {
        if (origin == caret) View()->MoveCaretTo(caret, false, true);
        else View()->SetSelection(origin, caret);
    }

    // These belong to the suite and not to one test: they are set once before the first test and
    // given up after the last.
    static inline lang_test::FakeModuleLoader* loader_ = nullptr;
    static inline os::ModuleHandle savedProgram_ = nullptr;
};

// Columns are byte offsets into the line, not character counts: in "あいう" column 2 is after the
// first character. caretAfter is the position right after the command, before the undo.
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
              std::function<void(UINT)> command, std::function<editor_rig::Doc*()> doc, std::function<editor_rig::View*()> view) {
    // The text is loaded again for each row, so no row depends on the one before. Document and
    // view are asked for through callables because the fixture's accessors are not open to a free
    // function.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c);
        command(c.id);
        EXPECT_EQ(doc()->Bytes(), c.expected);
        EXPECT_EQ(view()->CaretPos(), c.caretAfter);
        const bool changed = c.expected != c.text;
        // A command that changes nothing must not leave an undo entry behind. One that does change
        // the text must leave exactly one, however many lines it touched.
        EXPECT_EQ(doc()->UndoCount(), changed ? 1 : 0);
        if (changed) {
            doc()->Undo(view());
            EXPECT_EQ(doc()->Bytes(), c.text);
        }
    }
}

// Uses this, so it works only inside a test body of the fixture. It loads the text in the default
// language, "TEXT"; a table for another language has to call RunTable itself.
#define RUN_TABLE(cases)                                                         \
    RunTable(*this, cases,                                                       \
             [this](const EditCase& c) {                                         \
                 Load(c.text);                                                   \
                 Select(c.origin, c.caret);                                      \
             },                                                                  \
             [this](UINT id) { Command(id); }, [this] { return Doc(); },         \
             [this] { return View(); })

// In "foo bar" the three word commands differ in reach: from column 5 the whole word from 4 to 7
// goes, from column 1 to the word's end only "oo", and from column 6 back to its start only "ba".
// Deletion to the line's end takes the line break only when the caret already stands at the end.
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
    // Four rows expect their text unchanged: delete at the text's end, backspace at its start, no
    // blank line, and a single blank. They also check that no undo entry is made.
    RUN_TABLE(cases);
}

// With the caret staying at column 0, the three commands remove "a", "b" and "c". They join one
// undo entry, so a single Undo brings back all three.
TEST_F(EditingCommands, RunsOfDeletesUndoAsOne) {
    Load("abcdef");
    for (int i = 0; i < 3; ++i) Command(cmd::kEditClear);
    EXPECT_EQ(Doc()->Bytes(), "def");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Doc()->Undo(View());
    EXPECT_EQ(Doc()->Bytes(), "abcdef");
}

// Backspace does not delete here but still moves the caret, from column 2 to column 1. The other
// deletes leave the text alone.
TEST_F(EditingCommands, EditProhibitedTextRefusesDeletesButBackspaceSteps) {
    Load("abc");
    Select({0, 2}, {0, 2});
    Command(cmd::kEditToggleReadOnly);
    ASSERT_TRUE(Doc()->IsEditProhibited());
    Command(cmd::kEditClear);
    Command(cmd::kEditDeleteLine);
    EXPECT_EQ(Doc()->Bytes(), "abc");
    Command(cmd::kEditBackspace);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 1}));
    // Switched off through the same command, which checks the other direction and leaves the
    // shared rig's document editable.
    Command(cmd::kEditToggleReadOnly);
    EXPECT_FALSE(Doc()->IsEditProhibited());
}

// The last line has no line break of its own, so duplicating it has to add one between the two
// copies. The caret keeps column 1 and moves down to the copy. After a blank line is inserted, the
// caret stands on that new line.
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
        EXPECT_EQ(Doc()->Bytes(), c.expected);
        // Each row in this table changes its text, so one undo entry is expected without a
        // condition, even where two lines were changed.
        EXPECT_EQ(Doc()->UndoCount(), 1);
        Doc()->Undo(View());
        EXPECT_EQ(Doc()->Bytes(), c.text);
    }
    // Commands that find nothing to do have to say so in the status line, and must leave both the
    // text and the undo list untouched.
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
        // Cleared after the load and before the command, so the message compared below can only
        // come from this command.
        Frame()->lastStatus.clear();
        Command(n.id);
        EXPECT_EQ(Frame()->lastStatus, n.message);
        EXPECT_EQ(Doc()->UndoCount(), 0);
        EXPECT_EQ(Doc()->Bytes(), "abc\r\ndef");
    }
}

// Without a selection the command works on the character at the caret and steps over it: one
// column for "a", two for a kanji, which has no case and leaves no undo entry. Capitalizing looks
// at what stands before the selection: after "x" the letter "a" is inside a word and stays small,
// after a katakana it starts one.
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

// With tabs of four columns, eight leading blanks become two tabs on the new line. With copying
// on, four blanks stay four blanks and do not become a tab. Blanks between the caret and the rest
// of the line are dropped, so "cd" follows the new indentation directly.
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
        // Set for each case, because a value left over from the case before would change how the
        // blanks are written.
        g_optIndentCopyBlanks = c.copy ? 1 : 0;
        Load(c.text);
        Select(c.caret, c.caret);
        EXPECT_TRUE(View()->InsertNewline(false, false));
        EXPECT_EQ(Doc()->Bytes(), c.expected);
        EXPECT_EQ(Doc()->UndoCount(), 1);
    }
}

// In overwrite mode Enter only goes to the start of the next line and InsertNewline returns false.
// On the last line there is no next one, so a line break is inserted even though the option is
// off, and the result is true.
TEST_F(EditingCommands, EnterInOverwriteModeMovesDown) {
    g_insertState = 0;
    g_optOverwriteEnterNewline = 0;
    Load("ab\r\ncd");
    Select({0, 1}, {0, 1});
    EXPECT_FALSE(View()->InsertNewline(false, false));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{1, 0}));
    EXPECT_EQ(Doc()->Bytes(), "ab\r\ncd");
    Select({1, 2}, {1, 2});
    EXPECT_TRUE(View()->InsertNewline(false, false));
    EXPECT_EQ(Doc()->Bytes(), "ab\r\ncd\r\n");
}

TEST_F(EditingCommands, EnterWithSmartIndentInC) {
    g_optAutoIndent = 2;
    // Mode 2 is the smart indenter. The "if" line is indented by four blanks, one level, and its
    // open brace asks for one more, so the new line gets two tabs. Column 12 is the end of the
    // line: 4 blanks and the 8 characters of "if (x) {".
    Load("int f()\r\n{\r\n    if (x) {", "C");
    ASSERT_EQ(Doc()->GetIndentMode(), 2) << "the C language comes with its indenter";
    Select({2, 12}, {2, 12});
    EXPECT_TRUE(View()->InsertNewline(false, false));
    EXPECT_EQ(Doc()->Bytes(), "int f()\r\n{\r\n    if (x) {\r\n\t\t");
}

TEST_F(EditingCommands, TypedEnterIndentsAndATypedBraceReindentsItsLine) {
    g_optAutoIndent = 2;
    Load("int f()\r\n{\r\n    if (x) {", "C");
    Select({2, 12}, {2, 12});
    // The characters go through WM_CHAR, so the typing path is tested and not just InsertNewline.
    // The cast keeps a byte above 7F from being sign-extended into a wrong WPARAM.
    for (char ch : std::string("\ry;\r}")) View()->SendMessage(WM_CHAR, static_cast<unsigned char>(ch), 1);
    // The closing brace is electric: its line goes back to the "if" line's indentation.
    EXPECT_EQ(Doc()->Bytes(), "int f()\r\n{\r\n    if (x) {\r\n\t\ty;\r\n\t}");
}

// Enter typed at the end of a line whose string goes on to the next line, in every language that
// has a smart indenter and in blocks of each depth: the new line gets nothing, so the string's
// text goes on as typed; after the string's end the next Enter indents for the block again.
TEST_F(EditingCommands, EnterAtTheEndOfAContinuedStringAddsNothingInEveryIndentingLanguage) {
    // The loader answers for the two plug-in files by name, so their exports have to be added
    // before a language from them is loaded.
    g_optAutoIndent = 2;
    loader_->Add("lx_web.dll", lang_test::WebExports());
    loader_->Add("lx_perl5.dll", lang_test::PerlExports());
    static const LanguageRecord web[] = {
        {"JavaScript", "WWW JavaScript", "", 4}, {"C#.NET", "WWW C#.NET", "", 4}, {"C++.NET", "WWW C++.NET", "", 4},
        {nullptr, nullptr, nullptr, 0}};
    // The row of nulls ends the table, since only a pointer is passed and no length.
    static const LanguageRecord perl[] = {{"Perl5", "Perl Ver5", "", 4}, {nullptr, nullptr, nullptr, 0}};
    static const LanguageRecord keywordC[] = {{"CKWD", "C (keyword file)", "", 4}, {nullptr, nullptr, nullptr, 0}};
    // The plug-ins' files as the program finds them; the suite's loader serves their code.
    LanguageMap().MergeLanguageTable(web, VELIN_BUILD_DIR "\\dist\\share\\lx_web.dll");
    LanguageMap().MergeLanguageTable(perl, VELIN_BUILD_DIR "\\dist\\share\\lx_perl5.dll");
    // This language is read from a keyword file in the test data, so it has no entry in the
    // loader, unlike the two plug-ins.
    LanguageMap().MergeLanguageTable(keywordC, VELIN_TEST_DATA_DIR "/keywords/lx_ckwd.kwd");
    struct Language {
        const char* name;
        std::string head;    // a function's head, before its block
        std::string block;   // a line that opens a block
        std::string opener;  // the start of a string that goes on to the next line
    };
    // The string is carried over the line end in different ways: the C family and JavaScript need
    // a backslash as the last character, while the verbatim string of C# and the string of Perl
    // simply go on.
    const Language languages[] = {
        {"C", "void f()", "if (a) {", "s = \"abc\\"},
        {"C++", "void f()", "if (a) {", "s = L\"abc\\"},
        {"CKWD", "void f()", "if (a) {", "s = \"abc\\"},
        {"C++.NET", "void f()", "if (a) {", "s = \"abc\\"},
        {"JavaScript", "function f()", "if (a) {", "s = 'abc\\"},
        {"C#.NET", "void F()", "if (a) {", "s = @\"abc"},
        {"Perl5", "sub f", "if ($a) {", "$s = \"abc"},
    };
    for (const Language& language : languages) {
        // Depth 0 is the opener alone at column 0. Depth 1 adds the function's head and its brace.
        // Each further level adds one block line, so depth 3 has block lines behind one and two
        // tabs and the opener behind three.
        for (int depth = 0; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(language.name) + " at depth " + std::to_string(depth));
            std::string text;
            if (depth > 0) text = language.head + "\r\n{\r\n";
            for (int level = 1; level < depth; ++level) text += std::string(level, '\t') + language.block + "\r\n";
            text += std::string(depth, '\t') + language.opener;
            Load(text, language.name);
            EXPECT_EQ(Doc()->GetIndentMode(), 2) << "the language comes with its indenter";
            // The caret goes to the end of the last line, after the opener, where Enter is typed.
            const int last = Doc()->LineCount() - 1;
            Select({last, Doc()->GetLine(last)->Length()}, {last, Doc()->GetLine(last)->Length()});
            // The closing quote has to match the opening one, or the string would still be open at
            // the second Enter. Only the JavaScript opener uses the single quote.
            const char quote = language.opener.find('\'') != std::string::npos ? '\'' : '"';
            for (char ch : "\rdef" + std::string(1, quote) + ";\r") View()->SendMessage(WM_CHAR, static_cast<unsigned char>(ch), 1);
            // Two Enters are checked at once: nothing stands before "def", which belongs to the
            // string, and after the closing quote and semicolon the new line gets one tab for each
            // level, for instance two at depth 2.
            EXPECT_EQ(Doc()->Bytes(), text + "\r\ndef" + quote + ";\r\n" + std::string(depth, '\t'));
        }
    }
}

// The probe replaces Enable and just records the answer, so no menu is needed. It starts as
// disabled, so a command for which the handler does not call Enable also counts as disabled.
TEST_F(EditingCommands, ConditionalAndHtmlCommandsAreEnabledByTheLanguage) {
    struct Probe : CCmdUI {
        bool enabled = false;
        void Enable(bool on) override { enabled = on; }
    };
    auto enabled = [&](UINT id) {
        // A new probe for each question keeps the answer for one command from showing up in the
        // next.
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
    // Stops the test here, because an empty text would let the comparisons below say nothing about
    // indenting.
    ASSERT_TRUE(in) << "fixture missing";
    std::string text;
    for (std::string line; std::getline(in, line);) {
        // For a line of blanks only, the search returns npos and erase takes the whole line, so
        // blank lines become empty.
        line.erase(0, line.find_first_not_of(" \t"));
        text += line + "\n";
    }
    Load(text, "C");
    Command(cmd::kEditSmartIndentFile);
    // The whole-file result is the reference for the line-by-line run. It must differ from the
    // flattened text, or equal results would prove nothing, and it must be a single undo entry.
    const std::string whole = Doc()->Bytes();
    EXPECT_NE(whole, text);
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Load(text, "C");
    // One command a line as the menu sends it; the queue is run once at the end.
    for (int line = 0; line < Doc()->LineCount(); ++line) {
        // The lines are done from top to bottom, because the indentation of a line builds on the
        // lines above it, which have to be right already.
        Select({line, 0}, {line, 0});
        SharedRigTest::Command(cmd::kEditSmartIndent);
    }
    Pump();
    EXPECT_EQ(Doc()->Bytes(), whole);
    // Already right: nothing recorded.
    const int undo = Doc()->UndoCount();
    Command(cmd::kEditSmartIndentFile);
    EXPECT_EQ(Doc()->UndoCount(), undo);
}

// The caret-line command leaves lines without code and the rest of a continued string as they are.
TEST_F(EditingCommands, SmartIndentCaretLineLeavesBlankAndStringLines) {
    // In all rows the expected text equals the given text, so RunTable also checks that nothing is
    // recorded for undo. In the last row the two blanks before "b" are part of the string's value,
    // so indenting the line would change the program.
    const std::vector<EditCase> cases = {
        {"spaces only", "void f() {\r\n  \r\n}", {1, 2}, {1, 2}, cmd::kEditSmartIndent, "void f() {\r\n  \r\n}", {1, 2}},
        {"a tab only", "void f() {\r\n\t\r\n}", {1, 1}, {1, 1}, cmd::kEditSmartIndent, "void f() {\r\n\t\r\n}", {1, 1}},
        {"the closing line of a string", "void f() {\r\n\tputs(\"a\\\r\n  b\");\r\n}", {2, 0}, {2, 0},
         cmd::kEditSmartIndent, "void f() {\r\n\tputs(\"a\\\r\n  b\");\r\n}", {2, 0}},
    };
    // Called directly instead of through RUN_TABLE, because the macro loads its rows as "TEXT" and
    // the smart indenter needs the C language.
    RunTable(
        *this, cases,
        [this](const EditCase& c) {
            Load(c.text, "C");
            Select(c.origin, c.caret);
        },
        [this](UINT id) { Command(id); }, [this] { return Doc(); }, [this] { return View(); });
}

TEST_F(EditingCommands, CommentCommands) {
    Load("a;\r\nb;\r\nc;", "C");
    Select({0, 0}, {2, 0});
    Command(cmd::kEditCommentLines);
    EXPECT_EQ(Doc()->Bytes(), "//a;\r\n//b;\r\nc;");
    Doc()->Undo(View());
    Select({1, 0}, {1, 2});
    Command(cmd::kEditCommentBlock);
    EXPECT_EQ(Doc()->Bytes(), "a;\r\n/*b;*/\r\nc;");
    // Uncomment, and the selection of a comment with and without its markers.
    Load("x = 1; /* note */\r\n// gone\r\n", "C");
    // The comment runs from column 7 to 17. Selected without its markers it runs from 9 to 15, so
    // the blanks around "note" belong to the inside.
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
    // Only the markers go. Two blanks remain before "note", one from before the comment and one
    // from inside it. Both comments are changed in a single undo entry.
    EXPECT_EQ(Doc()->Bytes(), "x = 1;  note \r\n gone\r\n");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    Select({0, 0}, {0, 0});
    // The text has no comment left after the uncommenting, so the command reports that, and the
    // undo count stays at 1.
    Command(cmd::kDeleteComments);
    EXPECT_EQ(Frame()->lastStatus, "カーソル位置または選択範囲にコメントが見つかりません.");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    // A language without comments: nothing happens.
    Load("plain", "TEXT");
    Command(cmd::kEditCommentLines);
    EXPECT_EQ(Doc()->Bytes(), "plain");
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
    // The first clearing left nothing, so the second one and the jump after it each give their own
    // message.
    Command(cmd::kBookmarkClearAll);
    EXPECT_EQ(Frame()->lastStatus, "ブックマークは設定されていません.");
    Command(cmd::kBookmarkNext);
    EXPECT_EQ(Frame()->lastStatus, "ブックマークが見つかりません.");
}

TEST_F(EditingCommands, BracketsAndHeadings) {
    Load("f(a(b)c)\r\n1. はじめに\r\n本文\r\n（第２章）概要");
    // In "f(a(b)c)" the outer pair stands at columns 1 and 7 and the inner one at 3 and 5. From
    // column 4 the contents are 4 to 5. The second command works from that selection and widens it
    // to 3 to 6, with the brackets.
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

// A keyword-file language of the assembler family under its own name jumps from label to label.
TEST_F(EditingCommands, AssemblerFamilyUnderAnotherNameJumpsByLabels) {
    static const LanguageRecord rows[] = {{"M68K", "M68000 assembler", "s68", 8}, {nullptr, nullptr, nullptr, 0}};
    LanguageMap().MergeLanguageTable(rows, VELIN_TEST_DATA_DIR "/keywords/lx_m68k.kwd");
    Load("start:\r\n\tmove d0,d1\r\n1. not a heading\r\nloop1 :\r\n\tbra loop1", "M68K");
    Select({0, 0}, {0, 0});
    Command(cmd::kJumpNextHeading);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{3, 0}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{3, 5})) << "the label is selected without its colon";
    Command(cmd::kJumpNextHeading);
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 0}));
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 5}));
    EXPECT_EQ(Frame()->lastStatus, "ファイルの最後を越えました.");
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
    // Backspace arrives as the character 8, while Delete produces no character and is sent as a
    // key press.
    View()->SendMessage(WM_CHAR, 8, 0);
    EXPECT_EQ(Doc()->Bytes(), "abcd");
    View()->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Doc()->Bytes(), "abd");
    // The backspace joined the lines and the delete removed "c". They are two undo entries, unlike
    // a run of the same command, so two Undos are needed.
    Doc()->Undo(View());
    Doc()->Undo(View());
    EXPECT_EQ(Doc()->Bytes(), "ab\r\ncd");
}

// The clipboard's CF_TEXT, empty when there is none.
std::string ClipboardText() {
    std::string text;
    // A clipboard that cannot be opened gives a marker text, so a failed read cannot pass for an
    // empty clipboard.
    if (!OpenClipboard(nullptr)) return "<not open>";
    // The handle still belongs to the clipboard: it is unlocked but not freed, and the text is
    // copied out before the clipboard is closed.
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
    EXPECT_EQ(Doc()->Bytes(), "one\r\nthree");
    EXPECT_EQ(ClipboardText(), "two\r\n");
    Command(cmd::kCutFileLineAppend);
    EXPECT_EQ(Doc()->Bytes(), "one\r\n");
    EXPECT_EQ(ClipboardText(), "two\r\nthree");

    // Another thread holds the clipboard: the copy fails and the line stays.
    Load("keep\r\nme");
    {
        // Held in a block of its own, so that the clipboard is kept busy only while the cut runs.
        ClipboardHeldElsewhere held;
        Command(cmd::kCutLine);
    }
    EXPECT_EQ(Doc()->Bytes(), "keep\r\nme");
    EXPECT_EQ(Doc()->UndoCount(), 0);
    EXPECT_EQ(Frame()->lastStatus, "クリップボードを開けませんでした.");
}

TEST_F(EditingCommands, GuideColumnsOfTheLanguage) {
    Load("abcdef");
    TxLangProperty* text = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(text, nullptr);
    // The property belongs to the language and not to the document, so a new Load would not reset
    // the guides. They are saved here and put back at the end for the tests that follow.
    const std::vector<std::uint16_t> saved = text->guideColumns;
    text->guideColumns.clear();
    // The toggle works on the caret's column: the first call adds a guide at 3, the second takes
    // it away.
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

TEST_F(EditingCommands, CommentAndUncommentARectangle) {
    Load("int a;\r\nint b;\r\nint cc;", "C");
    // The rectangle covers column 4 to 5 on rows 0 to 2, one character wide. On the last row only
    // the first "c" is wrapped, and the second stays behind the closing marker.
    View()->MoveCaretToDisplay(0, 4);
    View()->SetSelectionMode(SELECTION_RECTANGLE, false);
    View()->MoveCaretFree(2, 5);
    Command(cmd::kEditCommentBlock);
    EXPECT_EQ(Doc()->Bytes(), "int /*a*/;\r\nint /*b*/;\r\nint /*c*/c;");
    EXPECT_EQ(Doc()->UndoCount(), 1);
    // The caret stands after the top row's marker, with nothing selected.
    EXPECT_EQ(View()->SelectionModeValue(), SELECTION_STREAM);
    // The marker is two bytes long and starts at column 4, so the caret comes to stand at column
    // 6.
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 6}));
    EXPECT_FALSE(View()->HasSelection());
    // Only the comments between the rectangle's columns on its rows lose their markers.
    View()->MoveCaretToDisplay(0, 5);
    View()->SetSelectionMode(SELECTION_RECTANGLE, false);
    View()->MoveCaretFree(1, 6);
    Command(cmd::kUncomment);
    EXPECT_EQ(Doc()->Bytes(), "int a;\r\nint b;\r\nint /*c*/c;");
    EXPECT_EQ(Doc()->UndoCount(), 2);
    Doc()->Undo(View());
    Doc()->Undo(View());
    EXPECT_EQ(Doc()->Bytes(), "int a;\r\nint b;\r\nint cc;");
    // Line comments go where each row's span begins.
    View()->MoveCaretToDisplay(0, 4);
    View()->SetSelectionMode(SELECTION_RECTANGLE, false);
    View()->MoveCaretFree(1, 5);
    Command(cmd::kEditCommentLines);
    EXPECT_EQ(Doc()->Bytes(), "int //a;\r\nint //b;\r\nint cc;");
    // A rectangle between comments finds none.
    View()->MoveCaretToDisplay(2, 0);
    View()->SetSelectionMode(SELECTION_RECTANGLE, false);
    View()->MoveCaretFree(2, 3);
    Command(cmd::kUncomment);
    EXPECT_EQ(Frame()->lastStatus, "カーソル位置または選択範囲にコメントが見つかりません.");
    // The two earlier steps were undone, so the line comments are the only entry left. The failed
    // command has added none.
    EXPECT_EQ(Doc()->UndoCount(), 1);
}

TEST_F(EditingCommands, BracketJumpInMarkupFallsBackToTheMatchingTag) {
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    // Locals are destroyed in reverse order, so this object, declared after the scanner, loads a
    // plain text before the scanner is freed. That also holds when an ASSERT leaves the test
    // early. The document would otherwise keep a pointer to a dead scanner.
    struct PlainAgain {
        EditingCommands* test;
        ~PlainAgain() { test->Load("", "TEXT"); }  // before the scanner goes
    } plainAgain{this};
    Doc()->SetScanner(scanner.get());
    // The rig's own load is used, because the fixture's Load would also apply a language by name,
    // and the test needs the scanner set above.
    rig().Load("<p>a <b>w</b></p> (x");
    // No bracket at the caret: the partner of the tag it stands in.
    Select({0, 1}, {0, 1});
    Command(cmd::kJumpMatchingBracket);
    EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, 13}));
    EXPECT_EQ(View()->SelOriginPos(), (TxFilePos{0, 17}));
    // Extending selects the element with its tags.
    Select({0, 8}, {0, 8});
    Command(cmd::kExtendToMatchingBracket);
    TxFilePos a = View()->SelOriginPos(), b = View()->CaretPos();
    // The selection may run in either direction, and GetRangeText is given its ends in text order.
    OrderPositions(&a, &b);
    EXPECT_EQ(Doc()->GetRangeText(a, b), "<b>w</b>");
    // A bracket without partner outside every element: the bracket message.
    Select({0, 19}, {0, 19});
    Command(cmd::kJumpMatchingBracket);
    EXPECT_EQ(Frame()->lastStatus, "対応する括弧が見つかりません.");
}

// The ruler shown while it lives, through its command as the menu sends it.
class RulerShown {
public:
    // The command only toggles, so the ruler has to be hidden when this object is made and must
    // not be toggled by others while it lives. A second object inside the first would hide the
    // ruler.
    RulerShown() { Toggle(); }
    ~RulerShown() { Toggle(); }

private:
    static void Toggle() { AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_VIEW_RULER, 0); }
};

// The language's guides as they were, put back when the scope ends.
struct GuidesBack {
    TxLangProperty* property;
    std::vector<std::uint16_t> columns;
    int step;
    // Columns and step are copied here and written back in the destructor, so they are restored
    // even if an ASSERT leaves the test early. The property must outlive this object.
    explicit GuidesBack(TxLangProperty* p) : property(p), columns(p->guideColumns), step(p->guideStep) {}
    ~GuidesBack() {
        property->guideColumns = columns;
        property->guideStep = step;
    }
};

TEST_F(EditingCommands, GuideLinesArePaintedAtTheirColumnsAndTheRepeatStep) {
    Load("abcdef\r\nxy");
    TxLangProperty* text = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(text, nullptr);
    // Made before the ruler, so on the way out the ruler is hidden first and the guides are put
    // back after it.
    GuidesBack guidesBack(text);
    text->guideColumns.clear();
    text->guideStep = 0;
    RulerShown ruler;  // the guides cross it too
    Pump();
    // The first text row starts below the top of the window only when the ruler is there. Without
    // it the checks on the guide crossing the ruler would mean nothing.
    ASSERT_GT(View()->RowToY(0), 0) << "the ruler is shown";
    Select({1, 2}, {1, 2});  // the caret away from the guide's column
    // Forces a full repaint at once, since UpdateWindow sends the paint message without waiting
    // for the queue. The caret is hidden only while the pixels are read, so its blinking cannot
    // make two shots differ.
    auto shot = [&](int* w, int* h) {
        InvalidateRect(View()->m_hWnd, nullptr, FALSE);
        UpdateWindow(View()->m_hWnd);
        HideCaret(View()->m_hWnd);
        ClientPixels screen = ReadClientPixels(View()->m_hWnd);
        ShowCaret(View()->m_hWnd);
        *w = screen.width;
        *h = screen.height;
        return screen.pixels;
    };
    int width = 0, height = 0;
    const std::vector<COLORREF> before = shot(&width, &height);
    ASSERT_FALSE(before.empty());

    // Set as the ruler's click sets it: the change reaches the view through the broadcast.
    ASSERT_TRUE(View()->SetGuideColumn(1, 3, true));
    Pump();
    const std::vector<COLORREF> after = shot(&width, &height);
    const int x = View()->ColumnToX(3);
    // The position of the row after the last one is the lower edge of the text. The guide starts
    // at 0, so this value is also its expected length in pixels.
    const int textBottom = View()->RowToY(Doc()->RowCount());
    // The guides share the colour of the newline mark. The mask keeps the three colour bytes, so
    // the value can be compared with a pixel read from the screen.
    const COLORREF guide = g_colorNewlineMark & 0xFFFFFF;
    int onGuide = 0;
    int changedElsewhere = 0;
    for (int y = 0; y < height; ++y) {
        for (int px = 0; px < width; ++px) {
            const COLORREF was = before[y * width + px], now = after[y * width + px];
            // A pixel counts for the guide only in its column and above the text's lower edge. The
            // rest of the window, including that column below the text, must look as before.
            if (px == x && y < textBottom) onGuide += now == guide;
            else changedElsewhere += was != now;
        }
    }
    EXPECT_EQ(onGuide, textBottom) << "one pixel wide, from the ruler's top to the last text row";
    EXPECT_EQ(changedElsewhere, 0);

    // The repeat step adds a guide every 4 columns after the last listed one.
    text->guideStep = 4;
    const std::vector<COLORREF> repeated = shot(&width, &height);
    const int y = View()->RowToY(0) + 1;
    // With the last listed guide at 3 and a step of 4, guides stand at 3, 7 and 11. Column 5 lies
    // between them and must keep its old pixel.
    for (int column : {3, 7, 11}) EXPECT_EQ(repeated[y * width + View()->ColumnToX(column)], guide) << column;
    EXPECT_EQ(repeated[y * width + View()->ColumnToX(5)], before[y * width + View()->ColumnToX(5)]);

    // Cleared, the view looks as it did.
    Command(cmd::kGuideClear);
    EXPECT_EQ(shot(&width, &height), before);
}

// What the ruler's menu showed for the guide command, and the command chosen from it.
struct RulerMenuSeen {
    // The results are static because Track is installed as a plain function and has no object to
    // store them in. Each click has to reset them first.
    static inline bool found = false;
    static inline bool checked = false;
    static UINT Track(HMENU menu, UINT, int, int, HWND owner) {
        // The owner fills in the items' states, as before any menu opens.
        ::SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        const int position = MenuItemPosition(menu, cmd::kGuideAtRulerColumn);
        found = position >= 0;
        // The state is asked for only when the item was found, so no negative position is passed
        // on.
        checked = found && MenuItemChecked(menu, position);
        // Returned as if the user had picked the guide command, so the view carries it out after
        // the menu closes.
        return cmd::kGuideAtRulerColumn;
    }
};

TEST_F(EditingCommands, RulerMenuChecksTheGuideOfTheClickedColumn) {
    Load("abcdef");
    TxLangProperty* text = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(text, nullptr);
    GuidesBack guidesBack(text);
    text->guideColumns = {4};
    text->guideStep = 0;
    RulerShown ruler;
    Pump();
    UiSeamsScope seams;
    Ui().trackPopupMenu = RulerMenuSeen::Track;
    auto rightClickRuler = [&](int column) {
        // Half a character into the column and half way down the ruler, so rounding cannot move
        // the click to a neighbouring column or into the text.
        POINT at = {View()->ColumnToX(column) + View()->CharWidth() / 2, View()->RowToY(0) / 2};
        ClientToScreen(View()->m_hWnd, &at);
        RulerMenuSeen::found = RulerMenuSeen::checked = false;
        // WM_CONTEXTMENU carries screen coordinates, which is why the point was converted.
        View()->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View()->m_hWnd), MAKELPARAM(at.x, at.y));
        Pump();
    };
    // Each click both reads the check mark and runs the command. The guide at 4 is shown checked
    // and then removed. Column 5 is unchecked and gets a guide, so the next click there finds it
    // checked.
    rightClickRuler(4);
    ASSERT_TRUE(RulerMenuSeen::found) << "the ruler's menu carries the guide command";
    EXPECT_TRUE(RulerMenuSeen::checked);
    EXPECT_TRUE(text->guideColumns.empty()) << "chosen, it takes the guide away";
    rightClickRuler(5);
    EXPECT_FALSE(RulerMenuSeen::checked);
    EXPECT_EQ(text->guideColumns, (std::vector<std::uint16_t>{5}));
    rightClickRuler(5);
    EXPECT_TRUE(RulerMenuSeen::checked);
}

}  // namespace
