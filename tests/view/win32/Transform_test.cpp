// The transformation, ruled-line and HTML commands of a real view in a real frame, driven through
// the view's command entry and checked byte for byte with undo and redo: conversions at the caret,
// join lines, transpositions, the RGB value through a scripted colour choice, the date through a
// fixed clock, the Tab key and spaces to the guide, and the HTML commands over the web scanner.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/EditorDoc.h"
#include "language/LangMap.h"
#include "language/LangProperty.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/EditorRig.h"
#include "view/win32/TransformDialogs.h"
#include "view/win32/TxEditorView.h"

namespace {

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
class TransformView : public editor_rig::SharedRigTest {
protected:
    static void SetUpTestSuite() {
        ResetLanguageMap();
        SharedRigTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        SharedRigTest::TearDownTestSuite();
        ResetLanguageMap();
    }
    void SetUp() override {
        SharedRigTest::SetUp();
        g_optBeepMode = 0;
        SetTransformDialogs(&dialogs_);
        SetTransformClock(FixedClock);
    }
    void TearDown() override {
        SetTransformDialogs(nullptr);
        SetTransformClock(nullptr);
    }

    static std::string Status() { return LastStatus(); }
    static void Load(const std::string& bytes, TextScanner* scanner = nullptr) {
        Doc()->SetScanner(scanner);
        SharedRigTest::Load(bytes);
    }
    // Bound to a language of the registry, as an opened file is.
    static void LoadAs(const std::string& bytes, const char* languageName) {
        Load(bytes);
        Doc()->SetLanguageWish(languageName, 4);
        Doc()->ApplyLanguage(nullptr, true, 0);
        Doc()->UpdateAllViews(nullptr, HINT_NEWDOCUMENT, nullptr);
        Pump();
    }
    static void Run(UINT id) {
        EXPECT_TRUE(View()->RunTransformCommands(id)) << id;
        Pump();
    }
    // Runs the command, checks the text, then one undo gives the text back and redo the result.
    static void RunAndCheck(UINT id, const std::string& before, const std::string& after) {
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
    ScriptedDialogs dialogs_;
};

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

TEST_F(TransformView, RgbValueTakesTheHtmlFormInAPageBoundByItsExtension) {
    // Bound by the file's extension, not by a language the user chose.
    static const LanguageRecord page[] = {{"HTML", "HTML", "html", 4}, {nullptr, nullptr, nullptr, 0}};
    LanguageMap().MergeLanguageTable(page, "");
    Load("<p>");
    Doc()->SetLanguageWish("", 0);
    const std::string path = "page.html";
    Doc()->ApplyLanguage(&path, true, 0);
    ASSERT_TRUE(Doc()->LanguageState().property);
    ASSERT_EQ(Doc()->LanguageState().property->Name(), "HTML");
    View()->MoveCaretTo(TxFilePos{0, 3}, false, true);
    RunAndCheck(35397, "<p>", "<p>#123456");
    LoadAs("x", "TEXT");
    View()->MoveCaretTo(TxFilePos{0, 1}, false, true);
    RunAndCheck(35397, "x", "x123456");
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

// Spaces to the next guide of the language: its guide columns, then its guide step; tabs where the
// document lets Tab insert them. Nothing to fill beeps and changes nothing.
TEST_F(TransformView, SpacesToTheGuide) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> guides;
        int step;
        bool tabsAsSpaces;
        std::string text;
        TxFilePos from;
        TxFilePos to;
        std::string expected;
    };
    const Case cases[] = {
        {"ToTheFirstGuide", {10}, 0, true, "abc", {0, 3}, {0, 3}, "abc       "},
        {"TabsThenBlanks", {10}, 0, false, "abc", {0, 3}, {0, 3}, "abc\t\t  "},
        {"BlanksWhenNoTabFits", {6}, 0, false, "abcde", {0, 5}, {0, 5}, "abcde "},
        {"PastTheLastGuideByTheStep", {4}, 3, true, "abcdef|", {0, 6}, {0, 6}, "abcdef |"},
        {"WithoutGuidesByTheStep", {}, 8, true, "ab|", {0, 2}, {0, 2}, "ab      |"},
        {"FromTheSelectionStart", {8}, 0, true, "abcdefgh", {0, 6}, {0, 2}, "ab      gh"},
        {"AfterTheLastGuideNoStepBeeps", {4}, 0, true, "abcdef", {0, 6}, {0, 6}, "abcdef"},
        {"NoGuidesNoStepBeeps", {}, 0, true, "abc", {0, 1}, {0, 1}, "abc"},
    };
    editor_rig::BeepCounter beeps;
    g_optBeepMode = 2;
    TxLangProperty* text = LanguageMap().FindLanguage("TEXT");
    ASSERT_NE(text, nullptr);
    const auto savedGuides = text->guideColumns;
    const int savedStep = text->guideStep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& before = c.text;
        text->guideColumns = c.guides;
        text->guideStep = c.step;
        g_optTabInsertsSpaces = c.tabsAsSpaces ? 1 : 0;
        LoadAs(before, "TEXT");
        Doc()->SetTabWidth(4);
        View()->SetSelection(c.from, c.to);
        beeps.Reset();
        RunAndCheck(35472, before, c.expected);
        EXPECT_EQ(beeps.Count(), c.expected == before ? 1 : 0);
    }
    text->guideColumns = savedGuides;
    text->guideStep = savedStep;
}

// The Tab key typed into the view: a tab, or blanks from the selection's start column to the next
// stop; an edit-prohibited document keeps its text.
TEST_F(TransformView, TabKeyInsertsATabOrBlanks) {
    struct Case {
        const char* name;
        bool tabsAsSpaces;
        TxFilePos origin;
        TxFilePos caret;
        std::string expected;
    };
    const Case cases[] = {
        {"Tab", false, {0, 2}, {0, 2}, "ab\tcdefgh"},
        {"BlanksToTheStop", true, {0, 1}, {0, 1}, "a   bcdefgh"},
        {"BlanksFromTheSelectionStart", true, {0, 1}, {0, 6}, "a   gh"},
        {"BlanksFromABackwardSelection", true, {0, 6}, {0, 1}, "a   gh"},
        {"TabReplacesTheSelection", false, {0, 5}, {0, 3}, "abc\tfgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_optTabInsertsSpaces = c.tabsAsSpaces ? 1 : 0;
        LoadAs("abcdefgh", "TEXT");
        Doc()->SetTabWidth(4);
        View()->SetSelection(c.origin, c.caret);
        Type("\t");
        Pump();
        EXPECT_EQ(Doc()->Bytes(), c.expected);
    }
    LoadAs("abc", "TEXT");
    Doc()->SetEditProhibited(true);
    Caret(0, 1);
    Type("\t");
    Pump();
    EXPECT_EQ(Doc()->Bytes(), "abc");
}

// The HTML line break: "<br>" before the break in markup text, a plain break inside a tag.
TEST_F(TransformView, HtmlLineBreakInTextAndInATag) {
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    const std::string page = "<p class=x>ab</p>";
    Load(page, scanner.get());
    View()->MoveCaretTo(TxFilePos{0, 12}, false, true);  // between a and b
    const std::string newline = Doc()->GetNewlineString();
    RunAndCheck(35426, page, "<p class=x>a<br>" + newline + "b</p>");
    Load(page, scanner.get());
    View()->MoveCaretTo(TxFilePos{0, 3}, false, true);  // inside the opening tag
    RunAndCheck(35426, page, "<p " + newline + "class=x>ab</p>");
    Load("plain", nullptr);
    Run(35426);
    EXPECT_EQ(Doc()->Bytes(), "plain");
    EXPECT_EQ(Status(), "HTMLベースのドキュメントではありません.");
}

// Selecting and jumping between the tags of a page: what is selected, where the caret ends, and
// the message when there is nothing to select.
TEST_F(TransformView, TagSelectionsAndJumps) {
    struct Case {
        const char* name;
        UINT id;
        int caret;
        const char* selected;  // empty: nothing selected
        int caretAfter;
        const char* status;
    };
    // <p> 0-3, "ab " 3-6, <b> 6-9, w 9-10, </b> 10-14, </p> 14-18
    const Case cases[] = {
        {"SelectTheTag", 35427, 7, "<b>", 9, ""},
        {"NoTagToSelect", 35427, 4, "", 4, "カーソルがHTMLタグ内にありません."},
        {"TextBetweenTags", 35434, 4, "ab ", 6, ""},
        {"NoTextInsideATag", 35434, 7, "", 7, "カーソルがHTMLタグ間にありません."},
        {"NextTag", 35424, 4, "<b>", 6, ""},
        {"PreviousTag", 35425, 4, "<p>", 0, ""},
        {"NoNextTag", 35424, 18, "", 18, "次のHTMLタグが見つかりません."},
        {"NoPreviousTag", 35425, 0, "", 0, "前のHTMLタグが見つかりません."},
        {"MatchingTag", 35423, 7, "</b>", 10, ""},
        {"MatchingTagBackward", 35423, 12, "<b>", 6, ""},
    };
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("<p>ab <b>w</b></p>", scanner.get());
        Caret(0, c.caret);
        Frame()->lastStatus.clear();
        Run(c.id);
        EXPECT_EQ(SelectedText(), c.selected);
        EXPECT_EQ(View()->CaretPos(), (TxFilePos{0, c.caretAfter}));
        EXPECT_EQ(Status(), c.status);
    }
    // The shared document must not keep the scanner this test frees.
    Load("plain", nullptr);
}

// The commands over the selected lines and over the selected bytes, through the view: quoting,
// ordering and reading the selection in another kanji code, each undone and redone; a command with
// nothing to do leaves the text and says why.
TEST_F(TransformView, SelectedLinesAndBytes) {
    struct Case {
        const char* name;
        UINT id;
        std::string text;
        TxFilePos from;
        TxFilePos to;
        std::string expected;
        const char* status;
    };
    const Case cases[] = {
        {"Quote", 35338, "a\r\nb\r\nc", {0, 0}, {1, 1}, "> a\r\n> b\r\nc", ""},
        {"Unquote", 35339, "> a\r\n> b", {0, 0}, {1, 3}, "a\r\nb", ""},
        {"NothingToUnquote", 35339, "a\r\nb", {0, 0}, {1, 1}, "a\r\nb", "取り除くメール引用符が見つかりません."},
        {"SortAscending", 35344, "c\r\na\r\nb", {0, 0}, {2, 1}, "a\r\nb\r\nc", ""},
        {"SortDescending", 35345, "a\r\nc\r\nb", {0, 0}, {2, 1}, "c\r\nb\r\na", ""},
        {"AlreadySorted", 35344, "a\r\nb", {0, 0}, {1, 1}, "a\r\nb", "すでに指定順序で行が並んでいます."},
        {"ReverseLines", 35346, "1\r\n2\r\n3", {0, 0}, {2, 1}, "3\r\n2\r\n1", ""},
        {"FromEuc", 35347, "x\xB4\xC1\xBB\xFA", {0, 1}, {0, 5}, "x漢字", ""},
        {"FromUtf8", 35349, "\xE3\x81\x82", {0, 0}, {0, 3}, "あ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        View()->SetSelection(c.from, c.to);
        Frame()->lastStatus.clear();
        RunAndCheck(c.id, c.text, c.expected);
        EXPECT_EQ(Status(), c.status);
    }
}

// The layout cycle with the three-way option: window width, the fixed column, no wrapping, and
// the window width again, each said on the status line; newlines at the wraps of the fixed column
// then break the line where it wraps.
TEST_F(TransformView, LayoutCycleAndNewlinesAtTheWraps) {
    g_optThreeWayLayoutToggle = 1;
    g_optWrapColumn = 20;
    g_optWrapMode = 0;  // the text starts unwrapped
    const std::string line(50, 'a');
    Load(line);
    // The program's first view ends the document's layout hold; the rig's views do not.
    Doc()->OnFirstUpdate();
    ASSERT_EQ(Doc()->WrapColumn(), 0);
    Run(35374);
    const std::string window = Status();
    ASSERT_EQ(window.rfind("折り返し位置をウインドウ幅(", 0), 0u) << window;
    EXPECT_EQ(window, "折り返し位置をウインドウ幅(" + std::to_string(Doc()->WrapColumn()) + ")に合わせました.");
    EXPECT_GT(Doc()->WrapColumn(), 20);
    Run(35374);
    EXPECT_EQ(Status(), "折り返し位置を固定幅(20)に合わせました.");
    EXPECT_EQ(Doc()->WrapColumn(), 20);
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 50});
    const std::string broken = line.substr(0, 20) + "\r\n" + line.substr(0, 20) + "\r\n" + line.substr(0, 10);
    RunAndCheck(35375, line, broken);
    Run(35374);
    EXPECT_EQ(Status(), "折り返し表示を止めました.");
    EXPECT_EQ(Doc()->WrapColumn(), 0);
    Run(35374);
    EXPECT_EQ(Status(), window);
}

// Alignment over the selected lines within the view's width when the text does not wrap (two
// columns narrower than the view shows), indented with blanks where Tab inserts blanks.
TEST_F(TransformView, AlignWithinTheViewsWidth) {
    g_optTabInsertsSpaces = 1;
    Load("ab\r\n   cd\r\n");
    ASSERT_EQ(Doc()->WrapColumn(), 0);
    const int width = std::clamp(View()->VisibleColumns() - 2, 10, 1000);
    const std::string before = "ab\r\n   cd\r\n";
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{2, 0});
    RunAndCheck(35407, before, std::string(width - 2, ' ') + "ab\r\n" + std::string(width - 2, ' ') + "cd\r\n");
    Load(before);
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{2, 0});
    const std::string centred(static_cast<std::size_t>((width - 2) / 2), ' ');
    RunAndCheck(35408, before, centred + "ab\r\n" + centred + "cd\r\n");
    Load(before);
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{2, 0});
    RunAndCheck(35406, before, "ab\r\ncd\r\n");
}

}  // namespace
