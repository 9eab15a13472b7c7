// The view's search commands in a real frame and document: the forward and backward walks with
// their selection, status text and beep; word search; the other-pane search splitting the window;
// the toggles; replacing the selected match; replace-all ranges; go to line through its host; and
// the search bars painted under the highlighted matches.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/KeyProbe.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"
#include "language/FuzzyFlags.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/EditorRig.h"
#include "view/win32/SearchDialogHost.h"

namespace {

using editor_rig::BeepCounter;
using editor_rig::Rig;
using editor_rig::SharedRigTest;

// The tests hand these numbers straight to RunSearchCommands, whose return value they can then
// check. The wrapped-jump table sends the two plain find commands through Command instead.
constexpr UINT kShowFind = 57636;
constexpr UINT kShowReplace = 57641;
constexpr UINT kFindNext = 35205;
constexpr UINT kFindPrevious = 35206;
constexpr UINT kFindWordNext = 35207;
constexpr UINT kGotoLine = 35209;
// These two act on the other pane. When the window has one pane, the command splits it first,
// which OtherPaneSearchSplitsTheWindow checks by the row count going from 1 to 2.
constexpr UINT kFindNextInOtherPane = 35307;
constexpr UINT kFindWordNextInOtherPane = 35309;

// The search state a test changes, put back afterwards.
class SearchStateScope {
public:
    // Construct this before the first change to a search global, because the values copied here
    // are the ones put back at the end of the test. A search also writes to these globals: a word
    // search replaces the find string and clears the regex flag.
    SearchStateScope()
        : find_(g_findString), word_(g_searchWord), case_(g_searchCase), regex_(g_searchRegex),
          fuzzy_(g_searchFuzzy), bits_(g_fuzzyBits), wrap_(g_optSearchWrap), beep_(g_optBeepMode),
          history_(g_findHistory), highlight_(searchHighlightSwitch) {
        // The old beep mode is already held in beep_ by now. Fixing the mode gives the beep counts
        // in the tests one known setting to rely on.
        g_optBeepMode = 2;
    }
    // As a destructor this also runs when a failed ASSERT leaves the test early, so changed
    // settings don't reach the next test. In a test that owns its Rig the scope is declared first,
    // and the rig is therefore destroyed before the values go back.
    ~SearchStateScope() {
        g_findString = find_;
        g_searchWord = word_;
        g_searchCase = case_;
        g_searchRegex = regex_;
        g_searchFuzzy = fuzzy_;
        g_fuzzyBits = bits_;
        g_optSearchWrap = wrap_;
        g_optBeepMode = beep_;
        g_findHistory = history_;
        searchHighlightSwitch = highlight_;
    }

private:
    std::string find_;
    int word_, case_, regex_, fuzzy_;
    std::uint32_t bits_;
    int wrap_, beep_;
    // The whole history is copied, since a search puts its text at the front of the list.
    SearchHistory history_;
    int highlight_;
};

// The cases fill this struct by position, so a field added or moved here shifts the meaning of the
// values in the table below.
struct WalkCase {
    // It also becomes the gtest case name through the lambda at the end of the table, so it has to
    // be unique and made of letters and digits.
    const char* name;
    const char* text;
    // Positions are a zero-based line and a byte offset in that line. Equal origin and caret mean
    // no selection.
    TxFilePos origin, caret;  // the selection before
    bool wrap;
    const char* find;
    // fuzzy does two jobs: its value is the set of fuzzy bits, and being nonzero switches fuzzy
    // matching on.
    int regex, word, matchCase, fuzzy;
    bool forward;
    // After a hit the origin is the end of the match and the caret its start, in both directions:
    // finding "abc" at offset 0 gives origin {0, 3} and caret {0, 0}. After a failed search both
    // stay where they were.
    TxFilePos newOrigin, newCaret;
    const char* status;
    // A plain hit is silent. A hit found past the end of the file, a miss and a bad pattern each
    // beep once.
    int beeps;
};

// The rig is shared between tests, so a test that changes the document's scanner, its edit
// prohibition or the dialog host has to undo that itself.
class SearchCommands : public SharedRigTest {};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one SharedRigTest already has.
class SearchWalkTest : public SharedRigTest, public ::testing::WithParamInterface<WalkCase> {};

// The text and selection are set up first, then the search globals, and last the beep counter, so
// that the counter is in place for the search command and not for the preparation.
TEST_P(SearchWalkTest, SelectsAndReports) {
    const WalkCase& c = GetParam();
    SearchStateScope state;
    Rig& rig = this->rig();
    rig.Load(c.text);
    rig.View()->SetSelection(c.origin, c.caret);
    if (c.origin == c.caret) rig.View()->MoveCaretTo(c.caret, false, true);
    g_findString = c.find;
    g_searchRegex = c.regex;
    g_searchWord = c.word;
    g_searchCase = c.matchCase;
    g_searchFuzzy = c.fuzzy != 0;
    g_fuzzyBits = static_cast<std::uint32_t>(c.fuzzy);
    g_optSearchWrap = c.wrap;
    BeepCounter beeps;
    // The result says that the command was handled, not that something was found: the cases with a
    // miss or a bad pattern expect true as well.
    EXPECT_TRUE(rig.View()->RunSearchCommands(c.forward ? kFindNext : kFindPrevious));
    EXPECT_EQ(rig.View()->SelOriginPos(), c.newOrigin);
    EXPECT_EQ(rig.View()->CaretPos(), c.newCaret);
    EXPECT_EQ(rig.LastStatus(), c.status);
    EXPECT_EQ(beeps.Count(), c.beeps);
}

// Both flags are needed for "abc" to match "ＡＢＣ", which differs from it in letter case and in
// character width.
const std::uint32_t kCaseWidth = fuzzy::kCase | fuzzy::kWidth;

// Offsets count bytes: in "xＡＢＣ" the x takes one and each wide letter two, so the match runs from
// 1 to 7. A backward search takes a match that ends at the caret but not one reaching beyond it:
// in "abc abc" a caret at 7 gives the match at 4, and a caret at 6 gives the one at 0. An empty
// regex match at the caret itself is passed over, so "x*" from offset 0 of "abc" lands on 1 and a
// repeated search moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchWalkTest,
    ::testing::Values(
        WalkCase{"PlainFromStart", "abc abc\r\nabc", {0, 0}, {0, 0}, true, "abc", 0, 0, 0, 0, true, {0, 3}, {0, 0},
                 "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"PlainAfterSelection", "abc abc\r\nabc", {0, 0}, {0, 3}, true, "abc", 0, 0, 0, 0, true, {0, 7}, {0, 4},
                 "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"WrapsWithBeep", "xx abc\r\nyy", {1, 1}, {1, 1}, true, "abc", 0, 0, 0, 0, true, {0, 6}, {0, 3},
                 "文字列 \"abc\" がファイルの終わりを越えてから見つかりました.", 1},
        WalkCase{"NoWrapNotFound", "xx abc\r\nyy", {1, 1}, {1, 1}, false, "abc", 0, 0, 0, 0, true, {1, 1}, {1, 1},
                 "文字列 \"abc\" が見つかりません.", 1},
        WalkCase{"BackwardTakesMatchEndingAtCaret", "abc abc", {0, 7}, {0, 7}, true, "abc", 0, 0, 0, 0, false, {0, 7},
                 {0, 4}, "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"BackwardSkipsMatchPastCaret", "abc abc", {0, 6}, {0, 6}, true, "abc", 0, 0, 0, 0, false, {0, 3},
                 {0, 0}, "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"WholeWordSkipsInsideWords", "concat cat", {0, 0}, {0, 0}, true, "cat", 0, 1, 0, 0, true, {0, 10},
                 {0, 7}, "文字列 \"cat\" が見つかりました.", 0},
        WalkCase{"MatchCase", "ABC abc", {0, 0}, {0, 0}, true, "abc", 0, 0, 1, 0, true, {0, 7}, {0, 4},
                 "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"IgnoreCase", "xABC abc", {0, 0}, {0, 0}, true, "abc", 0, 0, 0, 0, true, {0, 4}, {0, 1},
                 "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"FuzzyFullWidth", "xＡＢＣ", {0, 0}, {0, 0}, true, "abc", 0, 0, 0, static_cast<int>(kCaseWidth),
                 true, {0, 7}, {0, 1}, "文字列 \"abc\" が見つかりました.", 0},
        WalkCase{"Regex", "xaab", {0, 0}, {0, 0}, true, "a+b", 1, 0, 0, 0, true, {0, 4}, {0, 1},
                 "正規表現 \"a+b\" に一致する文字列がみつかりました.", 0},
        WalkCase{"RegexEmptyMatchSkipsCaret", "abc", {0, 0}, {0, 0}, true, "x*", 1, 0, 0, 0, true, {0, 1}, {0, 1},
                 "正規表現 \"x*\" に一致する文字列がみつかりました.", 0},
        WalkCase{"RegexBad", "abc", {0, 1}, {0, 1}, true, "a(", 1, 0, 0, 0, true, {0, 1}, {0, 1},
                 "正規表現 \"a(\" に誤りがあります.", 1},
        WalkCase{"RegexNotFound", "abc", {0, 1}, {0, 1}, true, "z+", 1, 0, 0, 0, true, {0, 1}, {0, 1},
                 "正規表現 \"z+\" に一致する文字列が見つかりません.", 1},
        WalkCase{"RegexBackwardLineEndSkipsStartLine", "abc\r\nabc", {1, 1}, {1, 1}, true, "c$", 1, 0, 0, 0, false,
                 {0, 3}, {0, 2}, "正規表現 \"c$\" に一致する文字列がみつかりました.", 0},
        WalkCase{"RegexWrapsBackward", "ab\r\nxx", {0, 0}, {0, 0}, true, "x", 1, 0, 0, 0, false, {1, 2}, {1, 1},
                 "正規表現 \"x\" に一致する文字列がファイルの終わりを越えてから見つかりました.", 1},
        WalkCase{"EmptyPatternNotFound", "abc", {0, 0}, {0, 0}, true, "", 0, 0, 0, 0, true, {0, 0}, {0, 0},
                 "文字列 \"\" が見つかりません.", 1}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The word at the caret is the "foo" at offset 0, and the search moves on to the one at 8 to 11.
// Selection() gives the origin first, then the caret.
TEST_F(SearchCommands, WordSearchBecomesTheFindString) {
    SearchStateScope state;
    Rig& rig = this->rig();
    rig.Load("foo bar foo");
    // Regex mode and a different find string are set beforehand so that their replacement shows.
    // The word is taken from the text and searched literally, which is why regex mode must be off
    // afterwards.
    g_searchRegex = 1;
    g_findString = "zzz";
    rig.View()->RunSearchCommands(kFindWordNext);
    EXPECT_EQ(rig.Selection(), std::make_pair(TxFilePos{0, 11}, TxFilePos{0, 8}));
    EXPECT_EQ(g_findString, "foo");
    ASSERT_FALSE(g_findHistory.empty());
    EXPECT_EQ(g_findHistory.front(), "foo");
    EXPECT_EQ(g_searchRegex, 0);
    EXPECT_EQ(rig.LastStatus(), "文字列 \"foo\" が見つかりました.");
}

// With neither a selection nor a word at the caret, the command stops before it touches the find
// string. It reports this in the status text with one beep, and the caret stays.
TEST_F(SearchCommands, WordSearchOnEmptyLineChangesNothing) {
    SearchStateScope state;
    Rig& rig = this->rig();
    rig.Load("abc\r\n\r\nabc");
    rig.View()->MoveCaretTo(TxFilePos{1, 0}, false, true);
    g_findString = "keep";
    BeepCounter beeps;
    rig.View()->RunSearchCommands(kFindWordNext);
    EXPECT_EQ(rig.Selection(), std::make_pair(TxFilePos{1, 0}, TxFilePos{1, 0}));
    EXPECT_EQ(rig.LastStatus(), "選択範囲またはカーソル位置に単語がありません.");
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(g_findString, "keep");
}

// This test builds its own Rig, because the split would otherwise remain in the window that the
// other tests share.
TEST(SearchPanes, OtherPaneSearchSplitsTheWindow) {
    SearchStateScope state;
    Rig rig;
    ASSERT_TRUE(rig.Ok());
    rig.Load("one\r\ntwo\r\none\r\n");
    ASSERT_EQ(rig.Frame()->splitter.GetRowCount(), 1);
    rig.View()->MoveCaretTo(TxFilePos{0, 1}, false, true);
    g_findString = "one";
    rig.View()->RunSearchCommands(kFindNextInOtherPane);
    rig.Pump();
    ASSERT_EQ(rig.Frame()->splitter.GetRowCount(), 2);
    TxEditorView* other = rig.Pane(1);
    ASSERT_NE(other, nullptr);
    // The new pane started from this pane's caret and found the next "one" after it.
    EXPECT_EQ(other->CaretPos(), (TxFilePos{2, 0}));
    EXPECT_EQ(other->SelOriginPos(), (TxFilePos{2, 3}));
    // The search moves the other pane's caret and leaves that of the pane which got the command.
    EXPECT_EQ(rig.View()->CaretPos(), (TxFilePos{0, 1}));

    // The word at this pane's caret is searched in the other pane from that pane's selection.
    rig.View()->MoveCaretTo(TxFilePos{1, 1}, false, true);
    rig.View()->RunSearchCommands(kFindWordNextInOtherPane);
    EXPECT_EQ(other->CaretPos(), (TxFilePos{1, 0}));
    EXPECT_EQ(other->SelOriginPos(), (TxFilePos{1, 3}));
    EXPECT_EQ(g_findString, "two");
    EXPECT_EQ(rig.LastStatus(), "文字列 \"two\" がファイルの終わりを越えてから見つかりました.");
}

// A toggle flips its flag and names the new state in the status text without a beep.
TEST_F(SearchCommands, TogglesReportTheirState) {
    SearchStateScope state;
    Rig& rig = this->rig();
    g_searchCase = 0;
    BeepCounter beeps;
    EXPECT_TRUE(rig.View()->RunSearchCommands(35105));
    EXPECT_EQ(g_searchCase, 1);
    EXPECT_EQ(rig.LastStatus(), "検索で大文字小文字を区別します.");
    EXPECT_EQ(beeps.Count(), 0);
    // False tells the caller that the number is not a search command. 35212 is the refresh command
    // that the paint test sends to the program.
    EXPECT_FALSE(rig.View()->RunSearchCommands(35212));
}

struct ReplaceCase {
    const char* name;
    const char* text;
    TxFilePos origin, caret;
    const char* find;
    const char* replacement;
    // 0 searches for plain text, 2 for a regular expression with groups in the replacement.
    int mode;
    // The expected return value. It is true when the selection is a match, even if the replacement
    // equals the text and nothing changes.
    bool replaced;
    const char* after;
    int undoSteps;
};

// The pattern and the mode go in as arguments, not through the search globals, so these tests need
// no SearchStateScope.
class ReplaceCurrentTest : public SharedRigTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceCurrentTest, ReplacesOnlyAnExactMatch) {
    const ReplaceCase& c = GetParam();
    Rig& rig = this->rig();
    rig.Load(c.text);
    rig.View()->SetSelection(c.origin, c.caret);
    // The test checks the difference in the undo count, so steps already recorded by this point
    // don't matter.
    const int undoBefore = rig.Doc()->UndoCount();
    EXPECT_EQ(rig.View()->ReplaceCurrentMatch(c.find, c.replacement, true, c.mode, 0), c.replaced);
    EXPECT_EQ(rig.Doc()->Bytes(), c.after);
    EXPECT_EQ(rig.Doc()->UndoCount() - undoBefore, c.undoSteps);
}

// The match has to cover the selection exactly: "abcd" at 3 to 7 is refused for "abc", which ends
// at 6. The direction of the selection makes no difference. In RegexLineBreak the selection from
// {0, 1} to {1, 0} holds "b" and the line break; "\n" in the pattern matches the whole CR LF pair,
// so the two lines join to "aBcd".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceCurrentTest,
    ::testing::Values(
        ReplaceCase{"Match", "xx abc yy", {0, 3}, {0, 6}, "abc", "Q", 0, true, "xx Q yy", 1},
        ReplaceCase{"BackwardSelection", "xx abc yy", {0, 6}, {0, 3}, "abc", "Q", 0, true, "xx Q yy", 1},
        ReplaceCase{"NotAMatch", "xx abd yy", {0, 3}, {0, 6}, "abc", "Q", 0, false, "xx abd yy", 0},
        ReplaceCase{"LongerThanMatch", "xx abcd yy", {0, 3}, {0, 7}, "abc", "Q", 0, false, "xx abcd yy", 0},
        ReplaceCase{"PlainAcrossLinesRefused", "abc\r\nabc", {0, 0}, {1, 3}, "abc", "Q", 0, false, "abc\r\nabc", 0},
        ReplaceCase{"SameTextRecordsNothing", "xx abc yy", {0, 3}, {0, 6}, "abc", "abc", 0, true, "xx abc yy", 0},
        ReplaceCase{"EmptyReplacementDeletes", "xx abc yy", {0, 3}, {0, 6}, "abc", "", 0, true, "xx  yy", 1},
        ReplaceCase{"RegexGroups", "xx ab yy", {0, 3}, {0, 5}, "(a)(b)", "\\2\\1", 2, true, "xx ba yy", 1},
        ReplaceCase{"RegexLineBreak", "ab\r\ncd", {0, 1}, {1, 0}, "b\\n", "B", 2, true, "aBcd", 1}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// The three ranges run one after another on the same text, so each count depends on what the
// earlier replacements left.
TEST_F(SearchCommands, ReplaceAllRanges) {
    Rig& rig = this->rig();
    rig.Load("a a\r\na a\r\na a");
    rig.View()->SetSelection(TxFilePos{1, 0}, TxFilePos{1, 3});
    EXPECT_EQ(rig.View()->ReplaceAllInSelection("a", "b", true, 0, 0), 2);
    EXPECT_EQ(rig.Doc()->Bytes(), "a a\r\nb b\r\na a");
    rig.View()->MoveCaretTo(TxFilePos{2, 1}, false, true);
    // The "a" at {2, 0} lies before the caret at {2, 1}, which leaves the one at {2, 2}.
    EXPECT_EQ(rig.View()->ReplaceAllFromCaret("a", "c", true, 0, 0), 1);
    EXPECT_EQ(rig.Doc()->Bytes(), "a a\r\nb b\r\na c");
    EXPECT_EQ(rig.View()->ReplaceAllInFile("a", "d", true, 0, 0), 3);
    EXPECT_EQ(rig.Doc()->Bytes(), "d d\r\nb b\r\nd c");
    // Every replace-all is one undo step.
    rig.Doc()->Undo(rig.View());
    EXPECT_EQ(rig.Doc()->Bytes(), "a a\r\nb b\r\na c");
    // No selection: the selection range replaces nothing.
    rig.View()->MoveCaretTo(TxFilePos{0, 0}, false, true);
    EXPECT_EQ(rig.View()->ReplaceAllInSelection("a", "z", true, 0, 0), 0);
    // Errors come back through the same int as the count, so a caller has to compare it with the
    // search_result values before using it as a number of replacements.
    EXPECT_EQ(rig.View()->ReplaceAllInFile("(", "z", true, 2, 0), search_result::kBadRegex);
    EXPECT_EQ(rig.View()->ReplaceAllInFile("x*", "y", true, 2, 0) > 0, true);
}

// Esc held through a long walk: the search stops with its message; a replace-all keeps what it
// replaced before the stop as one undo step and reports the stop.
TEST_F(SearchCommands, EscStopsLongWalks) {
    SearchStateScope state;
    Rig& rig = this->rig();
    std::string text;
    for (int i = 0; i < 10; ++i) text += "a\r\n";
    for (int i = 0; i < 600; ++i) text += "b\r\n";
    rig.Load(text);
    // SetKeyProbe returns the probe it replaces. That one has to go back in below, or later walks
    // in this process would also see Esc held.
    const os::KeyProbe saved = os::SetKeyProbe([](os::ProbeKey key) { return key == os::ProbeKey::Escape; });
    g_findString = "zzz";
    BeepCounter beeps;
    rig.View()->RunSearchCommands(kFindNext);
    EXPECT_EQ(rig.LastStatus(), "\"zzz\" の検索を中止しました.");
    EXPECT_EQ(beeps.Count(), 1);
    // The caller gets kStopped in place of the number of replacements already made.
    EXPECT_EQ(rig.View()->ReplaceAllInFile("a", "c", true, 0, 0), search_result::kStopped);
    os::SetKeyProbe(saved);
    std::string replaced;
    for (int i = 0; i < 10; ++i) replaced += "c\r\n";
    // The range from {0, 0} to {10, 0} is the first ten lines with their line breaks.
    EXPECT_EQ(rig.Doc()->GetRangeText(TxFilePos{0, 0}, TxFilePos{10, 0}), replaced);
    rig.Doc()->Undo(rig.View());
    EXPECT_EQ(rig.Doc()->Bytes(), text);
}

// "x*" matches the empty string before a, b and c and at the end of the line, hence 4. The walk
// has to step over a character after each empty match, or it would find the same one again without
// end.
TEST_F(SearchCommands, ReplaceAllOfEmptyMatchesEnds) {
    Rig& rig = this->rig();
    rig.Load("abc");
    EXPECT_EQ(rig.View()->ReplaceAllInFile("x*", "y", true, 2, 0), 4);
    EXPECT_EQ(rig.Doc()->Bytes(), "yaybycy");
}

// Answers the go-to question at once from its fields, without showing a box, and records what it
// was asked. Set byRow and index before the command runs.
class FixedGoto : public TxSearchDialogHost {
public:
    bool byRow = false;
    int index = 0;
    int askedFile = 0, askedRow = 0, lines = 0;
    // Starts as true so that the check for a closed input method fails if the dialog is never
    // asked.
    bool imeOpenWhileAsked = true;
    // Static because the lambdas put into Ui() capture nothing and still have to reach it.
    static inline bool imeOpen = false;
    void RunFindDialog(TxEditorView&, const std::string&) override {}
    void RunReplaceDialog(TxEditorView&, const std::string&, bool) override {}
    bool RunGotoDialog(int fileLine, int displayLine, int lineCount, int, bool, bool* row, int* target) override {
        // Sampled inside the call, as the state is expected to be open again once the command
        // returns.
        imeOpenWhileAsked = imeOpen;
        askedFile = fileLine;
        askedRow = displayLine;
        lines = lineCount;
        *row = byRow;
        *target = index;
        // True stands for a confirmed dialog, so the caller goes on to jump to the target.
        return true;
    }
    void RunFuzzyDialog() override {}
};

// Keeps the text and the selection flag with which the find and replace dialogs would open, and
// counts the calls. The go-to answer is inherited.
class CapturingHost : public FixedGoto {
public:
    std::string findText, replaceText;
    bool taken = false;
    int finds = 0, replaces = 0;
    void RunFindDialog(TxEditorView&, const std::string& text) override {
        ++finds;
        findText = text;
    }
    void RunReplaceDialog(TxEditorView&, const std::string& text, bool selectionTaken) override {
        ++replaces;
        replaceText = text;
        taken = selectionTaken;
    }
};

TEST_F(SearchCommands, DialogsOpenWithTheSelectionOrTheWordAtTheCaret) {
    SearchStateScope state;
    Rig& rig = this->rig();
    rig.Load("say hello there\r\n\r\nend");
    CapturingHost host;
    TxSearchDialogHost* saved = SearchDialogHost();
    SetSearchDialogHost(&host);
    // This string is not in the document, so getting it back shows that the dialog fell back to
    // the last find string.
    g_findString = "last";
    // Offset 5 is inside "hello", which runs from 4 to 9.
    rig.View()->MoveCaretTo(TxFilePos{0, 5}, false, true);
    rig.View()->RunSearchCommands(kShowFind);
    EXPECT_EQ(host.findText, "hello");
    // Find leaves the caret alone; replace makes the word its selection.
    EXPECT_EQ(rig.Selection(), std::make_pair(TxFilePos{0, 5}, TxFilePos{0, 5}));
    rig.View()->RunSearchCommands(kShowReplace);
    EXPECT_EQ(host.replaceText, "hello");
    EXPECT_TRUE(host.taken);
    EXPECT_EQ(rig.Selection(), std::make_pair(TxFilePos{0, 4}, TxFilePos{0, 9}));
    // A selection over lines: the last find string, and no selection offered.
    rig.View()->SetSelection(TxFilePos{0, 1}, TxFilePos{2, 1});
    rig.View()->RunSearchCommands(kShowReplace);
    EXPECT_EQ(host.replaceText, "last");
    EXPECT_FALSE(host.taken);
    // No word at the caret: find falls back to the last find string, replace starts empty.
    rig.View()->MoveCaretTo(TxFilePos{1, 0}, false, true);
    rig.View()->RunSearchCommands(kShowFind);
    EXPECT_EQ(host.findText, "last");
    rig.View()->RunSearchCommands(kShowReplace);
    EXPECT_EQ(host.replaceText, "");
    // An edit-prohibited document opens no replace dialog.
    rig.Doc()->SetEditProhibited(true);
    rig.View()->RunSearchCommands(kShowReplace);
    // The three earlier replace commands reached the host and this fourth one did not.
    EXPECT_EQ(host.replaces, 3);
    // The document belongs to the shared rig, so the prohibition must not outlast this test.
    rig.Doc()->SetEditProhibited(false);
    // The host is a local variable. The global pointer has to leave it before the function
    // returns, or it would dangle.
    SetSearchDialogHost(saved);
}

// One way of moving the caret on the wrapped text, with the place where it must end.
struct WrappedJumpCase {
    const char* name;
    TxFilePos from;
    // Returns void, which gtest's ASSERT macros need. A failed ASSERT in it leaves just the
    // lambda, and the checks after the jump still run.
    std::function<void(Rig&, FixedGoto&)> jump;
    TxFilePos caret;         // the file position the jump lands on; line -1: offset rows into line 61
    const char* position;    // the position pane then; null: the caret's column on line 61
};

// Line 61 is 410 columns long and wraps at 40 columns: "call(" at 0, a run of a to 200, "漢字"
// at 200-203, b to 300, "target" at 300, c to 406, "(x)" and the ")" of "call(" at 409. Line 63
// holds a tag pair wide apart.
std::string WrappedJumpText() {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    // The lengths add up as 5 + 195 = 200, + 4 bytes for the two kanji = 204, + 96 = 300, + 6 =
    // 306, + 100 = 406, and the last four characters end the line at 410. The table's expected
    // offsets depend on these sums.
    text += "call(" + std::string(195, 'a') + "漢字" + std::string(96, 'b') + "target" + std::string(100, 'c') +
            "(x))\r\n";
    text += "short\r\n";
    // The opening tag takes 3 bytes and the run 150, which puts "</b>" at 153, the target of
    // TagJump.
    text += "<b>" + std::string(150, 'x') + "</b>\r\n";
    // The lines after the tag pair give FindPrevious its start at line index 100, well below the
    // match.
    for (int i = 64; i <= 120; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Lines and offsets are zero-based here, while the position pane counts from one: offset 299 shows
// as column 300. The bracket cases pair the "(" at 4 with the ")" at 409, so the jump has to pass
// over the inner "(x)" at 406 to 408.
const WrappedJumpCase kWrappedJumps[] = {
    {"GoToColumn", {0, 0}, [](Rig& r, FixedGoto&) {
         ASSERT_TRUE(r.View()->JumpToFileLine(60, true));
         r.View()->MoveCaretToLineColumn(299);
     }, {60, 299}, "61 行 300 列"},
    {"GoToColumnInsideADoubleByteCharacter", {0, 0}, [](Rig& r, FixedGoto&) {
         ASSERT_TRUE(r.View()->JumpToFileLine(60, true));
         // 201 is the second byte of the first kanji, so the caret goes back to its first byte at
         // 200.
         r.View()->MoveCaretToLineColumn(201);
     }, {60, 200}, "61 行 201 列"},
    {"GoToColumnPastTheLineEnd", {0, 0}, [](Rig& r, FixedGoto&) {
         ASSERT_TRUE(r.View()->JumpToFileLine(60, true));
         // Far beyond the 410 bytes of the line, so the caret stops at its end, which the pane
         // shows as column 411.
         r.View()->MoveCaretToLineColumn(65000 - 1);
     }, {60, 410}, "61 行 411 列"},
    {"GoToDialogByLine", {0, 0}, [](Rig& r, FixedGoto& host) {
         host.index = 60;
         r.View()->RunSearchCommands(kGotoLine);
     }, {60, 0}, "61 行 1 列"},
    // The row's start as the document broke the line; the pane then counts its columns.
    {"GoToDialogByRow", {0, 0}, [](Rig& r, FixedGoto& host) {
         host.byRow = true;
         host.index = r.Doc()->LineToRow(60) + 7;
         r.View()->RunSearchCommands(kGotoLine);
     }, {-1, 7}, nullptr},
    {"NextBookmark", {0, 0}, [](Rig& r, FixedGoto&) {
         r.Doc()->SetBookmark(60, 1);
         r.Command(35202);
     }, {60, 0}, "61 行 1 列"},
    {"FindNext", {0, 0}, [](Rig& r, FixedGoto&) {
         g_findString = "target";
         r.Command(kFindNext);
     }, {60, 300}, "61 行 301 列"},
    {"FindPrevious", {100, 0}, [](Rig& r, FixedGoto&) {
         g_findString = "target";
         r.Command(kFindPrevious);
     }, {60, 300}, "61 行 301 列"},
    {"BracketJumpForward", {60, 4}, [](Rig& r, FixedGoto&) { r.Command(35235); }, {60, 409}, "61 行 410 列"},
    {"BracketJumpBack", {60, 409}, [](Rig& r, FixedGoto&) { r.Command(35235); }, {60, 4}, "61 行 5 列"},
    {"TagJump", {62, 1}, [](Rig& r, FixedGoto&) { r.Command(ID_HTML_MATCHING_TAG); }, {62, 153}, "63 行 154 列"},
};

// Every way a file position becomes the caret's lands on that character of a wrapped line, with
// the caret's row shown and the position pane counting columns along the file line.
TEST_F(SearchCommands, JumpsLandOnTheirCharacterOfAWrappedLine) {
    SearchStateScope state;
    Rig& rig = this->rig();
    // The document is handed the raw pointer while this variable keeps ownership, so the scanner
    // is detached at the end of the test before it is destroyed.
    auto scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    TxSearchDialogHost* saved = SearchDialogHost();
    for (const WrappedJumpCase& c : kWrappedJumps) {
        SCOPED_TRACE(c.name);
        Doc()->SetScanner(scanner.get());
        rig.Load(WrappedJumpText());
        Doc()->OnFirstUpdate();
        // A width of 44 is expected to wrap at 40 columns. The ASSERT below checks this, because
        // the row-based expectations would mean nothing at another wrap column.
        Doc()->OnViewWidthChanged(44, true);
        Pump();
        ASSERT_EQ(Doc()->WrapColumn(), 40);
        // 410 columns at 40 to a row need at least 11 rows, so a jump into the line has to find
        // the right row as well as the line.
        ASSERT_GT(Doc()->GetLine(60)->rows, 10);
        View()->ScrollTo(0, 0);
        View()->MoveCaretTo(c.from, false, true);
        // A new host for each case keeps the byRow and index of one case from reaching the next.
        // It is installed just around the jump because it dies with this pass of the loop.
        FixedGoto host;
        SetSearchDialogHost(&host);
        c.jump(rig, host);
        SetSearchDialogHost(saved);
        Pump();
        TxFilePos caret = c.caret;
        // A line of -1 marks a target given as a row. The document itself converts the start of
        // that row to a file position, so the case doesn't assume where the line was broken.
        if (caret.line < 0) Doc()->DisplayToFilePos(TxDisplayPos{Doc()->LineToRow(60) + caret.offset, 0}, &caret);
        EXPECT_EQ(View()->CaretPos(), caret);
        TxDisplayPos expected;
        // The expected row and column come from the document's own conversion and are compared
        // with what the view keeps for its caret.
        Doc()->FileToDisplayPos(caret, &expected);
        EXPECT_EQ(View()->CaretDisplay().row, expected.row);
        EXPECT_EQ(View()->CaretDisplay().column, expected.column);
        EXPECT_TRUE(View()->IsRowVisible(View()->CaretDisplay().row)) << "top row " << View()->TopRow();
        const std::string position =
            c.position ? c.position : "61 行 " + std::to_string(caret.offset + 1) + " 列";
        EXPECT_EQ(rig.PaneText(ID_INDICATOR_POSITION), position);
    }
    Doc()->SetScanner(nullptr);
    rig.Load("");
}

TEST_F(SearchCommands, GotoLineAsksWithOneBasedLinesAndJumps) {
    Rig& rig = this->rig();
    rig.Load("a\r\nb\r\nc\r\nd");
    rig.View()->MoveCaretTo(TxFilePos{1, 0}, false, true);
    FixedGoto host;
    UiSeamsScope seams;
    // It starts open so that both steps show: closing before the question and opening again after
    // it.
    FixedGoto::imeOpen = true;
    Ui().getImeOpenStatus = [](HWND) { return FixedGoto::imeOpen; };
    Ui().setImeOpenStatus = [](HWND, bool open) {
        FixedGoto::imeOpen = open;
        return true;
    };
    TxSearchDialogHost* saved = SearchDialogHost();
    SetSearchDialogHost(&host);
    host.index = 3;
    rig.View()->RunSearchCommands(kGotoLine);
    SetSearchDialogHost(saved);
    // The caret is on line index 1, which the dialog is given as 2. No line wraps here, so the row
    // is 2 as well.
    EXPECT_EQ(host.askedFile, 2);
    EXPECT_EQ(host.askedRow, 2);
    EXPECT_EQ(host.lines, 4);
    // The input method is closed while the dialog asks and open again afterwards.
    EXPECT_FALSE(host.imeOpenWhileAsked);
    EXPECT_TRUE(FixedGoto::imeOpen);
    EXPECT_EQ(rig.View()->CaretPos(), (TxFilePos{3, 0}));
}

TEST_F(SearchCommands, HighlightedMatchesGetRedBars) {
    SearchStateScope state;
    Rig& rig = this->rig();
    rig.Load("needle hay needle\r\nhay");
    searchHighlightSwitch = 1;
    g_findString = "needle";
    rig.View()->RunSearchCommands(kFindNext);
    ASSERT_NE(rig.Doc()->HighlightPattern(), nullptr);
    // Moving to the other line takes the caret and the selection off the first match's row before
    // it is painted, so they can't affect the pixels counted there.
    rig.View()->MoveCaretTo(TxFilePos{1, 0}, false, true);
    ::RedrawWindow(rig.View()->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(rig.View()->m_hWnd);
    const int y0 = rig.View()->RowToY(0);
    int red = 0;
    for (int y = y0; y < y0 + rig.View()->LineHeight(); ++y) {
        // In "needle hay needle" the second match covers columns 11 to 17. It was not the match
        // the search selected, so red here shows that the other matches are marked too.
        for (int x = rig.View()->ColumnToX(11); x < rig.View()->ColumnToX(17); ++x) {
            if (::GetPixel(dc, x, y) == RGB(255, 0, 0)) ++red;
        }
    }
    int redUnderHay = 0;
    for (int y = y0; y < y0 + rig.View()->LineHeight(); ++y) {
        // "hay" covers columns 7 to 10 between the two matches and must stay free of red.
        for (int x = rig.View()->ColumnToX(7); x < rig.View()->ColumnToX(10); ++x) {
            if (::GetPixel(dc, x, y) == RGB(255, 0, 0)) ++redUnderHay;
        }
    }
    ::ReleaseDC(rig.View()->m_hWnd, dc);
    // One unbroken row of red pixels across the match is enough, with one pixel of tolerance in
    // its width.
    EXPECT_GE(red, rig.View()->ColumnToX(17) - rig.View()->ColumnToX(11) - 1);
    EXPECT_EQ(redUnderHay, 0);
    // A failed search clears the highlight.
    g_findString = "absent";
    rig.View()->RunSearchCommands(kFindNext);
    EXPECT_EQ(rig.Doc()->HighlightPattern(), nullptr);
}

}  // namespace
