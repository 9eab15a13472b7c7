// The find and replace dialogs driven like a user on a real view and document: searching with
// the buttons and F3, incremental search reverting on failure, close when found, mark-all, the
// pattern menu, Replace stepping with its undo and redo buttons, Replace All over each range, and
// go to line through the program's own host.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "settings/OptionVariables.h"
#include "app/win32/search/TxSearchDialogs.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"
#include "framework/Resources.h"
#include "language/FuzzyFlags.h"
#include "resources/SearchResources.h"
#include "support/win32/DialogScript.h"
#include "support/win32/SearchDialogState.h"
#include "support/win32/EditorRig.h"
#include "view/KeyMacro.h"
#include "view/win32/SearchDialogHost.h"

namespace {

using editor_rig::BeepCounter;
using editor_rig::Rig;

// Command numbers handed to RunSearchCommands, which returns when the dialog it opened is closed.
// A test therefore builds its DialogScript first, makes this call, and checks what the steps left
// behind afterwards.
constexpr UINT kShowFind = 57636;
constexpr UINT kShowReplace = 57641;
constexpr UINT kGotoLine = 35209;

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// BM_CLICK acts like a mouse click: a check box flips its state and the dialog is notified. It
// toggles, so the caller must know the state before it.
void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
// The edit field is a child window of the combo, and it is this child that holds the focus and
// takes the character messages.
HWND ComboEdit(HWND dialog, int id) { return ::FindWindowExA(::GetDlgItem(dialog, id), nullptr, "EDIT", nullptr); }
// Types ASCII text into a combo's edit field, one character message each, as keys would.
void TypeInto(HWND dialog, int id, const char* text) {
    // Both ends lie far past the text, so the edit control puts an empty selection at its end.
    // Typing then appends: "c" after "ab" gives "abc".
    HWND edit = ComboEdit(dialog, id);
    ::SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
    // The cast keeps a byte above 0x7F from being sign-extended in wParam. Sending one message per
    // character also lets the dialog react to each of them, which the incremental search test
    // relies on.
    for (const char* p = text; *p; ++p) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

// googletest builds a new fixture for each test, so state_ lives for one test, while rig_ only
// refers to the rig that the base class provides. A test that depends on the document's text loads
// its own first.
class FindReplaceDialogs : public editor_rig::SharedRigTest {
protected:
    TxEditorView* View() { return rig_.View(); }
    // For a match found by a search, the first position is its end and the second its start:
    // "alpha" at columns 11 to 16 reads as {0, 16}, {0, 11}.
    std::pair<TxFilePos, TxFilePos> Selection() { return rig_.Selection(); }

    DialogStateScope state_;
    Rig& rig_ = rig();
};

TEST_F(FindReplaceDialogs, FindTakesTheWordAtTheCaretAndSearchesBothWays) {
    rig_.Load("alpha beta alpha\r\nalpha");
    // Column 2 is inside the first "alpha", so the dialog must open with that word and not with
    // "beta", the newest entry of the history.
    View()->MoveCaretTo(TxFilePos{0, 2}, false, true);
    g_findHistory = {"beta"};
    std::string initial;
    // The steps run one after another while the dialog is open inside RunSearchCommands below.
    // They may capture the test's locals by reference because these outlive that call.
    DialogScript script({
        [&](HWND d) {
            initial = ItemText(d, IDC_FIND_TEXT);
            ClickButton(d, IDC_FIND_NEXT);
            EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 16}, TxFilePos{0, 11}));
            ClickButton(d, IDC_FIND_NEXT);
            EXPECT_EQ(Selection(), std::make_pair(TxFilePos{1, 5}, TxFilePos{1, 0}));
            ClickButton(d, IDC_FIND_PREVIOUS);
            EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 16}, TxFilePos{0, 11}));
            // A text searched again stays one entry of the history.
            EXPECT_EQ(::SendMessageA(::GetDlgItem(d, IDC_FIND_TEXT), CB_GETCOUNT, 0, 0), 2);
        },
        // F3 and Shift+F3 press the buttons from the keyboard.
        [](HWND d) { ::PostMessageA(ComboEdit(d, IDC_FIND_TEXT), WM_KEYDOWN, VK_F3, 1); },
        [&](HWND d) { EXPECT_EQ(Selection(), std::make_pair(TxFilePos{1, 5}, TxFilePos{1, 0})); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    // The expectations inside a step prove nothing if the step never runs, so the number of steps
    // is checked as well.
    EXPECT_EQ(script.StepsRun(), 4u);
    EXPECT_EQ(initial, "alpha");
    EXPECT_EQ(g_findString, "alpha");
    EXPECT_EQ(g_findHistory, (SearchHistory{"alpha", "beta"}));
}

TEST_F(FindReplaceDialogs, NotFoundAndBadPatternsAreReportedInBoxes) {
    rig_.Load("abc");
    // One answer is given, yet two boxes appear: it serves both, and Texts() keeps their texts in
    // the order they came.
    MessageAnswers answers({IDOK});
    DialogScript script({
        [](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "zz");
            ClickButton(d, IDC_FIND_NEXT);
            // Regular expressions must be on for the next search: "a(" is an error only as a
            // pattern, and as plain text it would just not be found, like "zz".
            Press(d, IDC_FIND_REGEX);
            SetItemText(d, IDC_FIND_TEXT, "a(");
            ClickButton(d, IDC_FIND_NEXT);
            // An empty text is reported in the status line and not in a box, which is why three
            // searches leave two box texts.
            SetItemText(d, IDC_FIND_TEXT, "");
            ClickButton(d, IDC_FIND_NEXT);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    // An ASSERT, since the indexing below would read past the end if a box were missing.
    ASSERT_EQ(answers.Texts().size(), 2u);
    EXPECT_EQ(answers.Texts()[0], "文字列 \"zz\" が見つかりません.");
    EXPECT_EQ(answers.Texts()[1], "正規表現 \"a(\" に誤りがあります.");
    EXPECT_EQ(rig_.LastStatus(), "検索する文字列が指定されていません.");
    EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 0}, TxFilePos{0, 0}));
}

// A find text over 1000 bytes is refused however the dialog is closed (Esc, the close box,
// 閉じる): each time the dialog stays open with the focus on the text; one within the limit then
// closes it.
TEST_F(FindReplaceDialogs, ARefusedTextKeepsTheDialogOpenOnItHoweverItIsClosed) {
    rig_.Load("abc");
    MessageAnswers answers({IDOK});
    // One byte over the limit of 1000; each 'x' is a single byte, so the string's length is its
    // byte count.
    const std::string tooLong(1001, 'x');
    std::vector<bool> focusOnText;
    int steps = 0;
    // Each step but the first finds the dialog as the refusal before it left it.
    auto close = [&](const std::string& text, UINT message, WPARAM wParam) {
        // The three parameters are copied because they are gone once close returns, long before
        // the step runs. The counter and the focus list belong to the test and are shared by
        // reference among all four steps.
        return [&, text, message, wParam](HWND d) {
            // The focus is read before the text is set again, so it still shows what the previous
            // refusal did. Four steps thus give three entries, one for each refusal.
            if (steps++ > 0) focusOnText.push_back(::GetFocus() == ComboEdit(d, IDC_FIND_TEXT));
            SetItemText(d, IDC_FIND_TEXT, text.c_str());
            ::SendMessageA(d, message, wParam, 0);
        };
    };
    DialogScript script({
        close(tooLong, WM_COMMAND, IDCANCEL),
        close(tooLong, WM_SYSCOMMAND, SC_CLOSE),
        close(tooLong, WM_COMMAND, IDOK),
        close("abc", WM_COMMAND, IDCANCEL),
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    // A refusal that let the dialog close would leave later steps without a dialog to run on, and
    // the count would stay below four.
    EXPECT_EQ(script.StepsRun(), 4u) << "a refused text closed the dialog";
    EXPECT_EQ(answers.Texts(), std::vector<std::string>(3, "1000 バイト以内で入力してください."));
    EXPECT_EQ(focusOnText, std::vector<bool>(3, true));
    // The accepted text was sent with IDCANCEL, so closing by Cancel also keeps the find text.
    EXPECT_EQ(g_findString, "abc");
}

TEST_F(FindReplaceDialogs, IncrementalSearchFromTheOpeningPlaceRevertsOnFailure) {
    rig_.Load("ab abc abd\r\nabc");
    // "ab" stands at columns 0, 3 and 7. From column 1 the first one is already behind the caret,
    // so the search for "ab" must land on 3 to 5.
    View()->MoveCaretTo(TxFilePos{0, 1}, false, true);
    g_searchIncremental = 1;
    // The word option is switched on together with incremental search to show that the dialog
    // disables it and leaves it at 0 when it ends.
    g_searchWord = 1;
    BeepCounter beeps;
    std::string reverted;
    int statusBeeps = 0;
    DialogScript script({
        [&](HWND d) {
            EXPECT_FALSE(Enabled(d, IDC_FIND_WORD));
            EXPECT_FALSE(Enabled(d, IDC_FIND_CLOSE_WHEN_FOUND));
            // TypeInto appends, so whatever text the dialog opened with has to be removed first.
            SetItemText(d, IDC_FIND_TEXT, "");
            TypeInto(d, IDC_FIND_TEXT, "ab");
            EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 5}, TxFilePos{0, 3}));
            TypeInto(d, IDC_FIND_TEXT, "c");
            // Still from where the dialog opened: the "abc" at 3, not one after the "ab" match.
            EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 6}, TxFilePos{0, 3}));
            // Drops the beeps heard so far, leaving only those of the failing text to be counted.
            beeps.Reset();
            TypeInto(d, IDC_FIND_TEXT, "x");
            EXPECT_EQ(rig_.LastStatus(), "文字列 \"abcx\" が見つかりません.");
            reverted = ItemText(d, IDC_FIND_TEXT);
            statusBeeps = beeps.Count();
            // The failure put the text back to "abc", so this "x" makes "abcx" a second time. The
            // count rises from 1 to 2.
            TypeInto(d, IDC_FIND_TEXT, "x");
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(g_searchWord, 0);
    EXPECT_EQ(reverted, "abc");
    EXPECT_EQ(statusBeeps, 1);
    // The same failed text again only beeps.
    EXPECT_EQ(beeps.Count(), 2);
    EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 6}, TxFilePos{0, 3}));
}

TEST_F(FindReplaceDialogs, CloseWhenFoundEndsTheDialog) {
    rig_.Load("x needle");
    g_closeWhenFound = 1;
    DialogScript script({
        [](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "needle");
            ClickButton(d, IDC_FIND_NEXT);
        },
        [](HWND d) { ClickButton(d, IDOK); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_LT(script.StepsRun(), 3u);
    // "needle" fills columns 2 to 8, and the match stays selected after the dialog has gone.
    EXPECT_EQ(Selection(), std::make_pair(TxFilePos{0, 8}, TxFilePos{0, 2}));
}

TEST_F(FindReplaceDialogs, MarkAllBookmarksMatchingLines) {
    rig_.Load("ab ab\r\nx\r\nab");
    DialogScript script({
        [](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "ab");
            ClickButton(d, IDC_FIND_MARK_ALL);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_EQ(rig_.LastStatus(), "2 個所にブックマークを付けました.");
    EXPECT_EQ(rig_.Doc()->GetBookmark(0), 1);
    EXPECT_EQ(rig_.Doc()->GetBookmark(1), 0);
    EXPECT_EQ(rig_.Doc()->GetBookmark(2), 1);
}

TEST_F(FindReplaceDialogs, PatternMenuInsertsAtTheEndWithTheCaretInside) {
    rig_.Load("abc");
    UiSeamsScope seams;
    // Static, so that the lambda below can read it without a capture while the step changes it
    // between two clicks.
    static UINT choice;
    // Returns the wanted item's id at once, as if the user had chosen it, so no menu has to be
    // shown and driven.
    Ui().trackPopupMenu = [](HMENU, UINT, int, int, HWND) -> UINT { return choice; };
    g_searchRegex = 1;
    std::string text;
    DWORD selection = 0;
    // Starts with the value the test must not end with, so a step that never ran cannot pass for a
    // disabled button.
    bool menuEnabledWithoutRegex = true;
    DialogScript script({
        [&](HWND d) {
            SetItemText(d, IDC_FIND_TEXT, "x");
            choice = 75 + 1;  // "[]", the caret between the brackets
            ClickButton(d, IDC_FIND_PATTERN_MENU);
            text = ItemText(d, IDC_FIND_TEXT);
            // CB_GETEDITSEL packs the start of the selection in the low word and its end in the
            // high word. In "x[]" both must be 2, a bare caret between the brackets.
            selection = static_cast<DWORD>(::SendMessageA(::GetDlgItem(d, IDC_FIND_TEXT), CB_GETEDITSEL, 0, 0));
            // The caret is still at 2, inside the brackets, but the new item must go after the
            // whole text: "x[]|", not "x[|]".
            choice = 75 + 15;  // "|"
            ClickButton(d, IDC_FIND_PATTERN_MENU);
            Press(d, IDC_FIND_REGEX);
            menuEnabledWithoutRegex = Enabled(d, IDC_FIND_PATTERN_MENU);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    EXPECT_EQ(text, "x[]");
    EXPECT_EQ(LOWORD(selection), 2);
    EXPECT_EQ(HIWORD(selection), 2);
    EXPECT_EQ(g_findString, "x[]|");
    EXPECT_FALSE(menuEnabledWithoutRegex);
}

TEST_F(FindReplaceDialogs, ReplaceStepsThenUndoAndRedoExactlyItsOwnReplacements) {
    rig_.Load("a a a");
    // The script sets only the replacement; the find text "a" comes from this place in the
    // document. The selection also makes the dialog enable the selection range.
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 1});
    MessageAnswers answers({IDOK});
    BeepCounter beeps;
    LRESULT defaultButton = 0;
    bool selectionRange = false;
    std::string afterUndo, afterRedo;
    bool undoEnabledAtEnd = true, redoEnabledAtEnd = true;
    DialogScript script({
        [&](HWND d) {
            // DM_GETDEFID returns the button's id in the low word and a flag in the high word,
            // hence the LOWORD in the check below.
            defaultButton = ::SendMessageA(d, DM_GETDEFID, 0, 0);
            selectionRange = Enabled(d, IDC_REPLACE_RANGE_SELECTION);
            SetItemText(d, IDC_REPLACE_TEXT, "b");
            EXPECT_FALSE(Enabled(d, IDC_REPLACE_UNDO));
            // Each click replaces one "a" and moves on to the next. With the third none is left,
            // and the single message box reports that all are replaced.
            for (int i = 0; i < 3; ++i) ClickButton(d, IDC_REPLACE_ONE);
            EXPECT_EQ(rig_.Doc()->Bytes(), "b b b");
            // One click more than there are replacements. The fourth must change nothing further,
            // and the button must end up disabled; the redo loop below tests the same in the other
            // direction.
            for (int i = 0; i < 4; ++i) ClickButton(d, IDC_REPLACE_UNDO);
            afterUndo = rig_.Doc()->Bytes();
            undoEnabledAtEnd = Enabled(d, IDC_REPLACE_UNDO);
            for (int i = 0; i < 4; ++i) ClickButton(d, IDC_REPLACE_REDO);
            afterRedo = rig_.Doc()->Bytes();
            redoEnabledAtEnd = Enabled(d, IDC_REPLACE_REDO);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowReplace);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(LOWORD(defaultButton), IDC_REPLACE_ONE);
    EXPECT_TRUE(selectionRange);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "すべての文字列を置換しました.");
    EXPECT_GE(beeps.Count(), 1);
    EXPECT_EQ(afterUndo, "a a a");
    EXPECT_FALSE(undoEnabledAtEnd);
    EXPECT_EQ(afterRedo, "b b b");
    EXPECT_FALSE(redoEnabledAtEnd);
    // Three replacements with the same text leave one history entry.
    EXPECT_EQ(g_replaceHistory, SearchHistory{"b"});
}

// One row of the table below: the options to set, the whole document expected afterwards and the
// text of the message box. The two members with defaults come last so that most rows can leave
// them out.
struct RangeCase {
    const char* name;
    int rangeButton;
    bool withSelection;
    const char* find;
    const char* replacement;
    bool regex;
    const char* after;
    const char* message;
    const char* text = nullptr;  // null: the three lines of "a-a"
    bool matchCase = true;
};

// One run of the dialog takes every case: each loads the text, picks its range and replaces.
TEST_F(FindReplaceDialogs, ReplaceAllOverEachRange) {
    const RangeCase cases[] = {
        {"WholeFile", IDC_REPLACE_RANGE_FILE, false, "a", "bb", false, "bb-bb\r\nbb-bb\r\nbb-bb",
         "6 個の文字列を置換しました."},
        {"FromCaret", IDC_REPLACE_RANGE_CARET, false, "a", "b", false, "a-a\r\na-b\r\nb-b", "3 個の文字列を置換しました."},
        {"Selection", IDC_REPLACE_RANGE_SELECTION, true, "a", "b", false, "a-a\r\nb-b\r\na-a",
         "2 個の文字列を置換しました."},
        {"RegexGroups", IDC_REPLACE_RANGE_FILE, false, "(a)-(a)", "\\2=\\1", true, "a=a\r\na=a\r\na=a",
         "3 個の文字列を置換しました."},
        // Every empty match takes the replacement once, and the walk ends.
        {"EmptyMatchesReplaced", IDC_REPLACE_RANGE_FILE, false, "x*", "y", true, "yay-yay\r\nyay-yay\r\nyay-yay",
         "12 個の文字列を置換しました."},
        // Every match found counts, also one equal to its replacement and an empty one.
        {"EmptyMatchesCount", IDC_REPLACE_RANGE_FILE, false, "x*", "", true, "a-a\r\na-a\r\na-a",
         "12 個の文字列を置換しました."},
        {"EqualLettersCount", IDC_REPLACE_RANGE_FILE, false, "o", "o", true, "foo Foo foo",
         "6 個の文字列を置換しました.", "foo Foo foo", false},
        {"EqualWordsCount", IDC_REPLACE_RANGE_FILE, false, "foo", "foo", true, "foo foo foo",
         "3 個の文字列を置換しました.", "foo Foo foo", false},
        {"LineStartsCount", IDC_REPLACE_RANGE_FILE, false, "^", "", true, "a-a\r\na-a\r\na-a",
         "3 個の文字列を置換しました."},
        {"EmptyAndNonEmptyMatchesCount", IDC_REPLACE_RANGE_FILE, false, "o*", "", true, "f F f",
         "9 個の文字列を置換しました.", "foo Foo foo", false},
        // Word tests read the text as it was before the replacements before them.
        {"WordStartsOnTheOriginal", IDC_REPLACE_RANGE_FILE, false, "\\<[a-z]", "#", true, "#b #d",
         "2 個の文字列を置換しました.", "ab cd"},
        {"WordBoundariesOnTheOriginal", IDC_REPLACE_RANGE_FILE, false, "\\b[a-z]", "#", true, "#b #d",
         "2 個の文字列を置換しました.", "ab cd"},
        {"NothingFound", IDC_REPLACE_RANGE_FILE, false, "zz", "y", false, "a-a\r\na-a\r\na-a",
         "文字列 \"zz\" が見つかりません."},
        {"BadRegex", IDC_REPLACE_RANGE_FILE, false, "a(", "y", true, "a-a\r\na-a\r\na-a",
         "正規表現 \"a(\" に誤りがあります."},
    };
    rig_.Load("a-a\r\na-a\r\na-a");
    // Made before the dialog opens, because a dialog opened without a selection has its selection
    // range disabled.
    View()->SetSelection(TxFilePos{1, 0}, TxFilePos{1, 3});
    MessageAnswers answers({IDOK});
    std::vector<std::string> texts;
    DialogScript script({
        [&](HWND d) {
            // The check and radio calls below set the buttons without a click notification, so a
            // case takes effect only through what Replace All reads from them when it is pressed.
            for (const RangeCase& c : cases) {
                // Loading again undoes the previous case's replacements. The selection or caret
                // has to be set after it, on the fresh text.
                rig_.Doc()->Load(c.text ? c.text : "a-a\r\na-a\r\na-a");
                if (c.withSelection) View()->SetSelection(TxFilePos{1, 0}, TxFilePos{1, 3});
                else View()->MoveCaretTo(TxFilePos{1, 1}, false, true);
                ::CheckRadioButton(d, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, c.rangeButton);
                ::CheckDlgButton(d, IDC_FIND_REGEX, c.regex ? BST_CHECKED : BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_FIND_CASE, c.matchCase ? BST_CHECKED : BST_UNCHECKED);
                SetItemText(d, IDC_FIND_TEXT, c.find);
                SetItemText(d, IDC_REPLACE_TEXT, c.replacement);
                ClickButton(d, IDC_REPLACE_ALL);
                // Taken right after the click, before the next case loads its text over the
                // result.
                texts.push_back(rig_.Doc()->Bytes());
            }
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowReplace);
    EXPECT_FALSE(script.TimedOut());
    ASSERT_EQ(texts.size(), std::size(cases));
    // Each case ends in exactly one box, also when nothing is found or the pattern is wrong, so
    // box i belongs to case i.
    ASSERT_EQ(answers.Texts().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(texts[i], cases[i].after) << cases[i].name;
        EXPECT_EQ(answers.Texts()[i], cases[i].message) << cases[i].name;
    }
}

// Fuzzy search with small kana as its only bit joins ｯ and ﾂ, but the voiced sound ﾂﾞ is one
// character: its ﾂ is not replaced.
TEST_F(FindReplaceDialogs, ReplaceAllWithSmallKanaAloneKeepsVoicedSoundsWhole) {
    rig_.Load("ﾂﾞ ｯ ﾂ ｶﾞ ｶ づ ソ");
    // Assigned and not or'ed in, so no other fuzzy bit takes part in the match.
    g_fuzzyBits = fuzzy::kSmallKana;
    MessageAnswers answers({IDOK});
    DialogScript script({
        [&](HWND d) {
            ::CheckRadioButton(d, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, IDC_REPLACE_RANGE_FILE);
            ::CheckDlgButton(d, IDC_FIND_FUZZY, BST_CHECKED);
            SetItemText(d, IDC_FIND_TEXT, "ｯ");
            SetItemText(d, IDC_REPLACE_TEXT, "■");
            ClickButton(d, IDC_REPLACE_ALL);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowReplace);
    EXPECT_FALSE(script.TimedOut());
    // The lone ｯ and the lone ﾂ are replaced, which makes the 2 of the message. ﾂﾞ and the
    // full-width づ stay.
    EXPECT_EQ(rig_.Doc()->Bytes(), "ﾂﾞ ■ ■ ｶﾞ ｶ づ ソ");
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "2 個の文字列を置換しました.");
}

TEST_F(FindReplaceDialogs, WithoutSelectionTheSelectionRangeIsOffered) {
    rig_.Load("abc");
    // The remembered range is the selection, but nothing is selected when the dialog opens. It
    // must then disable that range, check the whole file instead and store this choice.
    g_replaceAllRange = replace_range::kSelection;
    MessageAnswers answers({IDOK});
    bool selectionEnabled = true, wholeFileChecked = false;
    DialogScript script({
        [&](HWND d) {
            selectionEnabled = Enabled(d, IDC_REPLACE_RANGE_SELECTION);
            wholeFileChecked = Checked(d, IDC_REPLACE_RANGE_FILE);
            SetItemText(d, IDC_FIND_TEXT, "b");
            SetItemText(d, IDC_REPLACE_TEXT, "B");
            ClickButton(d, IDC_REPLACE_ALL);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    // The caret goes behind the "b", without a selection. "aBc" can therefore only come from
    // searching the whole file, since nothing after the caret matches.
    View()->MoveCaretTo(TxFilePos{0, 3}, false, true);
    View()->RunSearchCommands(kShowReplace);
    EXPECT_FALSE(selectionEnabled);
    EXPECT_TRUE(wholeFileChecked);
    EXPECT_EQ(g_replaceAllRange, replace_range::kWholeFile);
    EXPECT_EQ(rig_.Doc()->Bytes(), "aBc");
}

TEST_F(FindReplaceDialogs, GotoClampsToTheFirstAndLastLine) {
    rig_.Load("1\r\n2\r\n3\r\n4\r\n5");
    const struct {
        const char* typed;
        int line;
    } cases[] = {{"0", 0}, {"999", 4}};
    for (const auto& c : cases) {
        // Each case opens the dialog anew and so needs its own script; the OK in its single step
        // also closes the dialog.
        DialogScript script({
            [&](HWND d) {
                // Press toggles, so it is used only when the box is not checked yet; pressing it
                // regardless could turn the option off.
                if (!Checked(d, IDC_GOTO_BY_FILE_LINE)) Press(d, IDC_GOTO_BY_FILE_LINE);
                SetItemText(d, IDC_GOTO_FILE_LINE, c.typed);
                ClickButton(d, IDOK);
            },
        });
        View()->RunSearchCommands(kGotoLine);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(View()->CaretPos(), (TxFilePos{c.line, 0})) << c.typed;
    }
}

}  // namespace

namespace {

// Pixels of one colour in a control, read back from the screen.
int ControlPixels(HWND control, COLORREF color) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT client;
    ::GetClientRect(control, &client);
    // RDW_UPDATENOW has already painted the control by now, so the pixels are current. For a point
    // outside the clipping region GetPixel returns CLR_INVALID, which equals none of the colours
    // asked for.
    HDC dc = ::GetDC(control);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (::GetPixel(dc, x, y) == color) ++count;
        }
    }
    ::ReleaseDC(control, dc);
    return count;
}

// An icon given to the button, as either kind of button holds it.
bool HasIcon(HWND button) {
    // An icon set with BM_SETIMAGE is found here; one held in a button image list is not, and the
    // message below asks for that.
    if (::SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0) != 0) return true;
    BUTTON_IMAGELIST list = {};
    // The message can succeed with no list set, so the handle is checked too.
    return ::SendMessageA(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list)) && list.himl;
}

struct IconCase {
    int id;
    COLORREF color;  // the glyph's colour, drawn only by this button's icon
};

TEST_F(FindReplaceDialogs, SmallButtonsShowTheirOwnIcons) {
    rig_.Load("abc");
    // The pattern buttons are enabled only for regular expressions; disabled icons draw grey.
    g_searchRegex = 1;
    constexpr COLORREF kBlue = RGB(0, 0, 160), kGreen = RGB(0, 128, 0), kRed = RGB(176, 0, 0);
    const IconCase findButtons[] = {{IDC_FIND_PATTERN_MENU, kBlue}, {IDC_FIND_FUZZY_SETTINGS, kBlue}};
    const IconCase replaceButtons[] = {
        {IDC_REPLACE_PATTERN_MENU, kBlue}, {IDC_REPLACE_UNDO, kGreen}, {IDC_REPLACE_REDO, kRed}};
    // Faults are gathered as text, so one run names all failing buttons of both dialogs with their
    // pixel counts.
    std::vector<std::string> failures;
    auto check = [&](HWND d, const IconCase* cases, std::size_t count, const char* dialog) {
        for (std::size_t i = 0; i < count; ++i) {
            HWND button = ::GetDlgItem(d, cases[i].id);
            // Undo and redo start disabled: enabled here only to see the icon in its colours.
            ::EnableWindow(button, TRUE);
            const int pixels = ControlPixels(button, cases[i].color);
            // An icon handle alone does not prove that the right picture is drawn, so at least 8
            // pixels of the glyph's exact colour are asked for as well.
            if (!HasIcon(button) || pixels < 8) {
                failures.push_back(std::string(dialog) + " " + std::to_string(cases[i].id) + ": " +
                                   std::to_string(pixels) + " pixels");
            }
            // The glyph's colour is the icon's alone: the plain buttons beside it have none.
            if (ControlPixels(::GetDlgItem(d, IDOK), cases[i].color) != 0) failures.push_back("close button");
        }
        // The scan buttons are checked only for having an icon, not for its colour.
        for (int id : {IDC_SCAN_FIRST, IDC_SCAN_PREVIOUS, IDC_SCAN_NEXT, IDC_SCAN_LAST}) {
            if (!HasIcon(::GetDlgItem(d, id))) failures.push_back(std::string(dialog) + " " + std::to_string(id));
        }
    };
    DialogScript findScript({
        [&](HWND d) { check(d, findButtons, std::size(findButtons), "find"); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowFind);
    // Made after the find dialog has ended, so its steps meet the replace dialog.
    DialogScript replaceScript({
        [&](HWND d) { check(d, replaceButtons, std::size(replaceButtons), "replace"); },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    View()->RunSearchCommands(kShowReplace);
    EXPECT_FALSE(findScript.TimedOut());
    EXPECT_FALSE(replaceScript.TimedOut());
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

// The colour of one pixel of an icon drawn at 32 x 32 on white.
COLORREF IconPixel(UINT id, int x, int y) {
    HICON icon = ::LoadIconA(GetResourceInstance(), MAKEINTRESOURCEA(id));
    // CLR_INVALID is no colour a caller compares with, so a missing icon fails the check. The icon
    // comes from LoadIcon, is shared and must not be destroyed here.
    if (!icon) return CLR_INVALID;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
    // The former bitmap is kept so that it can be selected back, since a bitmap must not be
    // deleted while a DC holds it.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 32, 32};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    // Read while the bitmap is still selected. Where the icon is transparent, the white fill shows
    // through.
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

// The button icons' images must not take the place of the program icon's, nor the other way round.
TEST_F(FindReplaceDialogs, ButtonIconsAndTheProgramIconKeepTheirOwnImages) {
    constexpr UINT kProgramIcon = 128;
    // The program icon's page has its black corner line at the very top.
    EXPECT_EQ(IconPixel(kProgramIcon, 6, 0), RGB(0, 0, 0));
    // The button icons are clear round a glyph in the middle.
    for (UINT id : {IDI_PATTERN_MENU, IDI_SCAN_FIRST, IDI_SCAN_PREVIOUS, IDI_SCAN_NEXT, IDI_SCAN_LAST,
                    IDI_REPLACE_UNDO, IDI_REPLACE_REDO, IDI_FUZZY_SETTINGS}) {
        // The same point that is black in the program icon must be white here, so swapped images
        // show up whichever way round they were exchanged.
        EXPECT_EQ(IconPixel(id, 6, 0), RGB(255, 255, 255)) << id;
    }
    EXPECT_EQ(IconPixel(IDI_PATTERN_MENU, 17, 13), RGB(0, 0, 160));
    EXPECT_EQ(IconPixel(IDI_REPLACE_UNDO, 10, 14), RGB(0, 128, 0));
    EXPECT_EQ(IconPixel(IDI_REPLACE_REDO, 21, 14), RGB(176, 0, 0));
}

// The fuzzy switches' menu as the view's update handler sets it, and the id chosen.
struct FuzzyMenuSeen {
    // Parallel to states: entry i of both describes the menu item at position i.
    std::vector<UINT> ids;
    std::vector<UINT> states;
    // Static, like the pointer below, because the menu callback is a plain function with no
    // parameter through which a test could pass its own data.
    static inline UINT choice = 0;
    // Must point to a live object whenever the callback can run. The test sets it before the first
    // click and clears it before its local goes out of scope.
    static inline FuzzyMenuSeen* current = nullptr;
};

UINT RecordFuzzyMenu(HMENU menu, UINT, int, int, HWND) {
    FuzzyMenuSeen* seen = FuzzyMenuSeen::current;
    // The callback runs once per menu, so the lists hold only the latest one.
    seen->ids.clear();
    seen->states.clear();
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // A separator gives the id 0, which is the 0 in the expected list. For the same reason the
        // state is asked by position and not by id.
        seen->ids.push_back(::GetMenuItemID(menu, i));
        seen->states.push_back(::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
    }
    return FuzzyMenuSeen::choice;
}

// A right click on the control, as the mouse gives it.
void RightClick(HWND dialog, int id) {
    // The messages go to the control itself, at a point just inside it. They are sent and not
    // posted, so the menu has been answered when this function returns.
    HWND control = ::GetDlgItem(dialog, id);
    ::SendMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(control, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST_F(FindReplaceDialogs, RightClickOnTheFuzzyControlsOffersTheFuzzySwitches) {
    rig_.Load("abc");
    UiSeamsScope seams;
    FuzzyMenuSeen seen;
    FuzzyMenuSeen::current = &seen;
    Ui().trackPopupMenu = RecordFuzzyMenu;
    // With the width bit cleared, choosing 35140 must set it again, which brings g_fuzzyBits back
    // to exactly the default.
    g_fuzzyBits = kDefaultFuzzyBits & ~0x20000u;  // width not ignored
    std::vector<UINT> firstStates;
    std::uint32_t afterWidth = 0;
    std::string status;
    bool fuzzyDialogShown = false;
    // A recording macro takes the switches chosen from the menu as the view's commands.
    TheKeyMacro().SetState(kMacroRecording);
    DialogScript script({
        [&](HWND d) {
            FuzzyMenuSeen::choice = 35140;
            RightClick(d, IDC_FIND_FUZZY);
            // Copied now, because the second menu overwrites seen.states.
            firstStates = seen.states;
            afterWidth = g_fuzzyBits;
            status = rig_.LastStatus();
            // The settings item opens the fuzzy dialog; posted, so the next step can close it.
            FuzzyMenuSeen::choice = 35148;
            HWND button = ::GetDlgItem(d, IDC_FIND_FUZZY_SETTINGS);
            ::PostMessageA(button, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        },
        [&](HWND d) {
            // The dialog of this step is the fuzzy settings dialog, known by its variant file
            // field. Cancelling it leaves the replace dialog for the last step to close.
            fuzzyDialogShown = ::GetDlgItem(d, IDC_FUZZY_VARIANT_FILE) != nullptr;
            ClickButton(d, IDCANCEL);
        },
        [](HWND d) { ClickButton(d, IDOK); },
    });
    // The steps use the IDC_FIND_ ids in the replace dialog as well, which has the same fuzzy
    // controls.
    View()->RunSearchCommands(kShowReplace);
    // Copied before the macro goes back to idle, so the check does not depend on what that change
    // does to the recording.
    const std::vector<std::uint32_t> recorded = TheKeyMacro().Events();
    TheKeyMacro().SetState(kMacroIdle);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(recorded, (std::vector<std::uint32_t>{macro_event::Command(35140), macro_event::Command(35148)}));
    // Positions matter for the states below: 1 is the width switch, 8 the variant file switch, 9
    // the separator and 10 the settings item.
    const std::vector<UINT> ids = {35139, 35140, 35141, 35142, 35143, 35144, 35145, 35146, 35147, 0, 35148};
    EXPECT_EQ(seen.ids, ids);
    ASSERT_EQ(firstStates.size(), ids.size());
    EXPECT_TRUE(firstStates[0] & MF_CHECKED);
    // The menu was opened before the choice took effect, so the width switch is still unchecked
    // here although afterWidth already has its bit.
    EXPECT_FALSE(firstStates[1] & MF_CHECKED);
    EXPECT_TRUE(firstStates[7] & MF_CHECKED);
    // Without a variant file its switch cannot be used.
    EXPECT_TRUE(firstStates[8] & (MF_GRAYED | MF_DISABLED));
    EXPECT_FALSE(firstStates[10] & (MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(afterWidth, kDefaultFuzzyBits);
    EXPECT_EQ(status, "あいまい検索の設定を変更しました.");
    EXPECT_TRUE(fuzzyDialogShown);
    FuzzyMenuSeen::current = nullptr;
}

}  // namespace
