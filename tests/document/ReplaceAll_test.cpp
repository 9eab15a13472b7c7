// Replace-all: counts and results for anchors, empty matches, growing replacements, matches over line
// breaks, the line-limit and Esc stops, and one undo step for the whole.
#include "document/commands/MultiReplaceCommand.h"
#include "document/SearchState.h"

#include "CommandTestUtil.h"
#include "base/KeyProbe.h"
#include "language/FuzzyFlags.h"
#include "language/LineRegex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using command_test::RunAndCheckUndo;
using doctest_util::BytesOf;
using doctest_util::Load;

// Runs the replace-all command on documents built from strings and compares the resulting bytes,
// the match count and the stop status. The table rows pass through RunAndCheckUndo, while the
// line-limit, Esc and selection tests execute the command themselves and look at its returned
// hint, its undo steps or the document's hint positions. A further test replaces patterns in
// random texts and compares the outcome with a model that searches a second document and never
// edits it. The command reports through the global g_replaceAllResult, so a test must read it
// before another replace-all runs.
struct ReplaceCase {
    const char* name;
    std::string text;
    std::string find, replacement;
    // Passed to the command unchanged: the rows use 0 where the find text is literal and 2 where
    // it is a regular expression.
    int mode;
    std::uint32_t fuzzy;
    TxFilePos from, to;  // to.line -1: the end of the text
    std::string expected;
    int count, status;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

// The row's end position is copied because a negative line has to be turned into a real position,
// which is known once the text is loaded. Count and status are read after the undo check, so they
// must still hold the result of the replacement.
TEST_P(ReplaceAllTest, ReplacesEveryMatch) {
    const ReplaceCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    // Rows whose replacement is \n expect a bare LF in the result, so the line-end mode is set
    // before the command runs.
    doc.SetLineEndMode(kLineEndLf);
    TxFilePos to = c.to;
    if (to.line < 0) doc.GetEndPosition(&to);
    RunAndCheckUndo(doc, new TxEditorMultiReplaceCommand(c.from, to, c.find, c.replacement, 1, c.mode, c.fuzzy));
    EXPECT_EQ(BytesOf(doc), c.expected);
    EXPECT_EQ(g_replaceAllResult.count, c.count);
    EXPECT_EQ(g_replaceAllResult.status, c.status);
}

// Stands for the end of whatever text a row loads, so rows of different lengths can share it.
constexpr TxFilePos kEnd{-1, 0};

// Counts include empty matches and matches equal to their replacement. In "aob", o* matches empty
// at 0, the "o" at 1, then empty at 2 and at the end, which makes 4 and leaves "ab". In "ab
// cd\r\nef" the word starts give "#b #d", the CR LF goes as one match, and "e" still counts as a
// word start although its line has been joined: "#b #d##f", 4 matches. Range ends are given in the
// original text: {1, 1} still covers the second "a" after the first has grown to "xyz".
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllTest,
    ::testing::Values(
        ReplaceCase{"EmptyMatchesGoOnOneCharacter", "abc", "x*", "y", 2, 0, {0, 0}, kEnd, "yaybycy", 4, 0},
        ReplaceCase{"LineStartEmptyReplacementOncePerLine", "a\nb\nc", "^", "", 2, 0, {0, 0}, kEnd, "a\nb\nc", 3, 0},
        ReplaceCase{"LineStartInsert", "a\nb", "^", "> ", 2, 0, {0, 0}, kEnd, "> a\n> b", 2, 0},
        ReplaceCase{"LineStartDeletesOncePerLine", "aaa\naa", "^a", "", 2, 0, {0, 0}, kEnd, "aa\na", 2, 0},
        ReplaceCase{"LineEnd", "a\nb", "$", ";", 2, 0, {0, 0}, kEnd, "a;\nb;", 2, 0},
        ReplaceCase{"WordBoundaryEnds", "ab cd", "\\b", "|", 2, 0, {0, 0}, kEnd, "|ab| |cd|", 4, 0},
        ReplaceCase{"ReplacementHoldsFindText", "aaa", "a", "aa", 0, 0, {0, 0}, kEnd, "aaaaaa", 3, 0},
        ReplaceCase{"RegexReplacementHoldsMatch", "ab\nb", "b", "bb", 2, 0, {0, 0}, kEnd, "abb\nbb", 2, 0},
        ReplaceCase{"EqualTextCounts", "abab", "ab", "ab", 0, 0, {0, 0}, kEnd, "abab", 2, 0},
        ReplaceCase{"MatchesEqualToTheirReplacementCount", "ab ab", "a.", "ab", 2, 0, {0, 0}, kEnd, "ab ab", 2, 0},
        ReplaceCase{"SomeMatchesChange", "ab ac ab", "a.", "ab", 2, 0, {0, 0}, kEnd, "ab ab ab", 3, 0},
        ReplaceCase{"EmptyMatchesCount", "aob", "o*", "", 2, 0, {0, 0}, kEnd, "ab", 4, 0},
        // Word tests read the text as it was, not the replacement just put before the match.
        ReplaceCase{"WordStartOnTheOriginalText", "ab cd", "\\<[a-z]", "#", 2, 0, {0, 0}, kEnd, "#b #d", 2, 0},
        ReplaceCase{"WordBoundaryOnTheOriginalText", "ab cd", "\\b[a-z]", "#", 2, 0, {0, 0}, kEnd, "#b #d", 2, 0},
        ReplaceCase{"WordEndOnTheOriginalText", "ab cd", "[a-z]\\>", "#", 2, 0, {0, 0}, kEnd, "a# c#", 2, 0},
        ReplaceCase{"InsideWordOnTheOriginalText", "abc", "\\B.", " ", 2, 0, {0, 0}, kEnd, "a  ", 2, 0},
        // Later matches on a line and on later lines land where earlier replacements moved them.
        ReplaceCase{"MatchesAfterLineJoins", "a\nb c\nd", "\\n|c", "<>", 2, 0, {0, 0}, kEnd, "a<>b <><>d", 3, 0},
        ReplaceCase{"MatchesAfterLineSplits", "a,b,c\nd,e", ",", "\\n", 2, 0, {0, 0}, kEnd, "a\nb\nc\nd\ne", 3, 0},
        // A line joined to the one above by a match that took its break is still searched as
        // it was: its word starts, its line start and an empty match at its first byte.
        ReplaceCase{"WordStartsAfterAJoinCrLf", "ab cd\r\nef", "\\n|\\<[a-z]", "#", 2, 0, {0, 0}, kEnd, "#b #d##f", 4, 0},
        ReplaceCase{"EmptyMatchesAfterAJoinCrLf", "ab\r\ncd", "\\n|x*", "-", 2, 0, {0, 0}, kEnd, "-a-b--c-d-", 6, 0},
        ReplaceCase{"FromMidLineOverAJoin", "ab cd\nef", "\\n|\\<[a-z]", "#", 2, 0, {0, 2}, kEnd, "ab #d##f", 3, 0},
        ReplaceCase{"RangeEndingAtTheJoinedLineStart", "a\nb\nc", "\\n|^", "-", 2, 0, {0, 0}, {1, 0}, "-a--b\nc", 3, 0},
        ReplaceCase{"JoinLinesLf", "a\nb\nc", "\\n", "", 2, 0, {0, 0}, kEnd, "abc", 2, 0},
        ReplaceCase{"JoinLinesCrLf", "a\r\nb\r\nc", "\\n", " ", 2, 0, {0, 0}, kEnd, "a b c", 2, 0},
        ReplaceCase{"LineBreakThenText", "ab\r\ncd\r\n", "b\\n", "B", 2, 0, {0, 0}, kEnd, "aBcd\r\n", 1, 0},
        ReplaceCase{"ReplacementSplitsLines", "a,b", ",", "\\n", 2, 0, {0, 0}, kEnd, "a\nb", 1, 0},
        ReplaceCase{"RangeLimitsMatches", "aaaaa", "a", "b", 0, 0, {0, 1}, {0, 3}, "abbaa", 2, 0},
        ReplaceCase{"RangeEndFollowsGrowth", "a\na\na", "a", "xyz", 0, 0, {0, 0}, {1, 1}, "xyz\nxyz\na", 2, 0},
        ReplaceCase{"FuzzyWidth", "ａｂab", "ab", "x", 0, fuzzy::kWidth, {0, 0}, kEnd, "xx", 2, 0},
        // Small kana alone joins ｯ and ﾂ but leaves the voiced sound ﾂﾞ whole.
        ReplaceCase{"FuzzySmallKanaKeepsVoicedPairs", "ﾂﾞ ｯ ﾂ ｶﾞ ｶ づ ソ", "ｯ", "■", 0, fuzzy::kSmallKana, {0, 0}, kEnd,
                    "ﾂﾞ ■ ■ ｶﾞ ｶ づ ソ", 2, 0},
        ReplaceCase{"NeverInsideCharacter", "ー[", "[", "(", 0, 0, {0, 0}, kEnd, "ー(", 1, 0},
        // Emptying the LF-only line after a CR-only one folds the two into one CR LF line.
        ReplaceCase{"EmptiedLineFolds", "a\rb\nc", "b", "", 0, 0, {0, 0}, kEnd, "a\r\nc", 1, 0},
        ReplaceCase{"EmptyFindNothing", "abc", "", "x", 0, 0, {0, 0}, kEnd, "abc", 0, 0},
        ReplaceCase{"BadPattern", "abc", "a(", "x", 2, 0, {0, 0}, kEnd, "abc", 0, -3}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// The second line has 1 + 64998 = 64999 bytes and would grow to 65001, which the command refuses.
// The first line is already replaced by then and stays so, and the third is not reached.
TEST(ReplaceAll, LineLimitStopKeepsEarlierReplacementsAsOneStep) {
    TxEditorDoc doc;
    std::string text = "a\na" + std::string(64998, 'b') + "\na";
    Load(doc, text);
    TxFilePos end;
    doc.GetEndPosition(&end);
    // A hint comes back although the run was cut short, because one replacement was made and can
    // be undone.
    ASSERT_NE(doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, "a", "aaa", 1, 0, 0), nullptr), nullptr);
    EXPECT_EQ(g_replaceAllResult.status, search_result::kLineTooLong);
    EXPECT_EQ(BytesOf(doc), "aaa\na" + std::string(64998, 'b') + "\na");
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), text);
}

// Here the very first replacement is refused, so nothing is kept: the text is whole again, no hint
// is returned and no undo step appears.
TEST(ReplaceAll, LineLimitOverLineBreakRestoresTheMatch) {
    TxEditorDoc doc;
    // Replacing the last "b" and its break by "b" would join the two long lines into one of 40000
    // + 30000 = 70000 bytes. The short line above lies before the start of the range.
    std::string text = "x\n" + std::string(40000, 'b') + "\n" + std::string(30000, 'c');
    Load(doc, text);
    TxFilePos end;
    doc.GetEndPosition(&end);
    EXPECT_EQ(doc.ExecuteCommand(new TxEditorMultiReplaceCommand({1, 0}, end, "b\\n", "b", 1, 2, 0), nullptr), nullptr);
    EXPECT_EQ(g_replaceAllResult.status, search_result::kLineTooLong);
    EXPECT_EQ(BytesOf(doc), text);
    EXPECT_EQ(doc.UndoCount(), 0);
}

// The model: every match found first in an untouched copy of the text, each search going on
// after the one before as Find Next does, then the replacements spliced into the bytes.
struct ModelResult {
    std::string text;
    int count = 0;
};

// Finds matches in a document it does not edit, so anchors and word tests see the original
// neighbours, and builds the result from the string. The two are tied together by byte offsets,
// which holds as long as the document keeps the bytes it was loaded with.
ModelResult ReplaceInTheOriginal(const std::string& text, const char* find, const char* replacement) {
    TxEditorDoc doc;
    Load(doc, text);
    doc.SetLineEndMode(kLineEndLf);
    // Entry i is the byte offset of line i in the text, breaks included: "ab\r\nc" needs 0 and 4.
    // The last line's length is not added since no line starts after it.
    std::vector<int> lineStarts{0};
    for (int line = 0; line + 1 < doc.LineCount(); ++line) {
        lineStarts.push_back(lineStarts.back() + doc.GetLine(line)->GetLengthWithTerminator(false));
    }
    TxLineRegex pattern;
    // A fatal assertion cannot be used in a function that returns a value, so a pattern that fails
    // to compile is reported and the run goes on.
    EXPECT_TRUE(pattern.Compile(find, MakeRegexFlags(search_mode::kRegex, true) | regex_flags::kMultiLine, 0));
    ModelResult result;
    int copied = 0;
    TxFilePos pos{0, 0};
    bool skip = false;
    for (;;) {
        TxFilePos at = pos;
        // The search moves the position to the start of the match. A length of zero is a valid
        // empty match, so the loop may end on a negative one alone.
        const int length = doc.FindPatternForward(pattern, &at, false, 0, nullptr, skip);
        if (length < 0) break;
        std::string expanded;
        // The expansion takes groups such as \1 from the pattern's latest match, so it must come
        // before the next search. The LF passed here agrees with the line-end mode the tested
        // document gets.
        pattern.ExpandReplacement(replacement, expanded, "\n");
        const int offset = lineStarts[at.line] + at.offset;
        // Copies the untouched bytes between the previous match and this one, then the
        // replacement. Matches must come in ascending order without overlap, or the length of the
        // copied stretch would turn negative.
        result.text += text.substr(copied, offset - copied) + expanded;
        copied = offset + length;
        ++result.count;
        // After an empty match the next search starts at the same place and must pass over it, or
        // the loop would not end. For \b in "ab" the match at 0 is followed by the one at 2.
        skip = length == 0;
        pos = at;
        // The length counts the bytes of line breaks too, so a match that takes a break moves the
        // position to a later line.
        doc.OffsetPosition(&pos, length);
    }
    // Adds what follows the last match, or the whole text when nothing matched.
    result.text += text.substr(copied);
    return result;
}

// Random lines of letters, blanks, kanji and both line breaks, each pattern replaced in them by
// the walk and by the model.
TEST(ReplaceAll, AgreesWithFindingEveryMatchFirst) {
    const char* const pieces[] = {"a", "b", "ab", " ", "あ", "\n", "\r\n"};
    const struct {
        const char* find;
        const char* replacement;
    } patterns[] = {
        {"\\n|\\<[a-z]", "#"}, {"\\n|^", "-"},          {"\\b", "|"},        {"\\n|a*", "-"},
        {"b\\n|\\Ba", "\\n"},   {"([a-z])\\n", "\\1\\1"}, {"$|\\n|あ", ""}, {"[^ ]\\>", "<>"},
    };
    // A fixed seed with a plain remainder gives the same texts with any standard library, so a
    // failure can be repeated.
    std::mt19937 random(72);
    for (int round = 0; round < 100; ++round) {
        std::string text;
        // Draws 0 to 29 pieces, so an empty text can occur as well.
        for (int piece = static_cast<int>(random() % 30); piece > 0; --piece) text += pieces[random() % 7];
        for (const auto& p : patterns) {
            SCOPED_TRACE(testing::Message() << "text \"" << text << "\" find \"" << p.find << "\"");
            const ModelResult expected = ReplaceInTheOriginal(text, p.find, p.replacement);
            // The command changes its document, so a new one is loaded for each pattern and all
            // patterns start from the same text.
            TxEditorDoc doc;
            Load(doc, text);
            doc.SetLineEndMode(kLineEndLf);
            TxFilePos end;
            doc.GetEndPosition(&end);
            doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, p.find, p.replacement, 1, 2, 0), nullptr);
            EXPECT_EQ(BytesOf(doc), expected.text);
            EXPECT_EQ(g_replaceAllResult.count, expected.count);
        }
    }
}

bool g_escDown = false;
// Reports Esc as held while g_escDown is set and other keys as up, so the test does not depend on
// the real keyboard.
bool FakeProbe(os::ProbeKey key) { return key == os::ProbeKey::Escape && g_escDown; }

TEST(ReplaceAll, EscStopsAndKeepsThePartAsOneStep) {
    TxEditorDoc doc;
    // Esc is down from the start, yet the first "a" is replaced: the stop has to fall somewhere in
    // the 600 line breaks, before the last "a".
    std::string text = "a" + std::string(600, '\n') + "a";
    Load(doc, text);
    TxFilePos end;
    doc.GetEndPosition(&end);
    os::KeyProbe saved = os::SetKeyProbe(FakeProbe);
    g_escDown = true;
    // The counter is global and may have been moved on by earlier tests. Starting from zero keeps
    // the point of the stop the same in any test order.
    g_escPollCounter = 0;
    const TxFilePos* hint = doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, end, "a", "b", 1, 0, 0), nullptr);
    // Key state and probe are put back before the first assertion, since a fatal one leaves the
    // test at once and later tests would still see the fake.
    g_escDown = false;
    os::SetKeyProbe(saved);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(g_replaceAllResult.status, search_result::kStopped);
    EXPECT_EQ(BytesOf(doc), "b" + std::string(600, '\n') + "a");
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), text);
}

// The text becomes "xy xy\nxy". The hint runs from the range's start to its end, which moves from
// column 1 to column 2 with the growth of the last match.
TEST(ReplaceAll, SelectionHintOverTheRange) {
    TxEditorDoc doc;
    Load(doc, "a a\na");
    doc.ExecuteCommand(new TxEditorMultiReplaceCommand({0, 0}, {1, 1}, "a", "xy", 1, 0, 0), nullptr);
    EXPECT_EQ(doc.HintOrigin(), (TxFilePos{0, 0}));
    EXPECT_EQ(doc.HintCaret(), (TxFilePos{1, 2}));
}

}  // namespace
