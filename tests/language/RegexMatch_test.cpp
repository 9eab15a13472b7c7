// The pattern engine's matches over a table of named cases: syntax, repetition, groups, anchors,
// word tests, look-ahead and Shift JIS character boundaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language/Regex.h"

namespace {

using namespace regex_flags;

// offset and length count bytes, not characters, and offset is measured from the beginning of text
// even when start is not 0: ^b on "a\nb\nb" from 3 is expected at 4. text is a std::string so that
// rows can build runs of 70000 characters.
struct MatchCase {
    const char* name;
    const char* pattern;
    RegexFlags flags;
    std::string text;
    int start;
    int offset;  // -1: no match
    int length;
};

// GoogleTest finds this operator through the type's namespace when it prints a parameter, so it
// must stay beside MatchCase; otherwise a failing row is dumped as raw bytes.
std::ostream& operator<<(std::ostream& out, const MatchCase& c) { return out << c.name; }

// Rows that pass 0 instead of this flag ignore case: [^a] then refuses both a and A, so on "aAb"
// it first matches at 2.
const RegexFlags kCase = kMatchCase;

// The literals must be compiled as Shift JIS, since offsets count two bytes for each full-width
// character. The second byte of ア equals A, so the pattern A on "アA" must be found at 2, not at 1.
// The RunSkip rows check that passing over a failed run loses no later match: (a|b)*c on "abxabc"
// fails on the run ab because x follows, and has to start again at 3. The rows with 66000 and
// 70000 characters lie above 65535, so a repeat count kept in 16 bits would cut them short.
const MatchCase kCases[] = {
    {"StarMatchesEmptyAtStart", "a*", kCase, "bbb", 0, 0, 0},
    {"StarOnEmptyText", "a*", kCase, "", 0, 0, 0},
    {"GreedyDot", "a.*b", kCase, "a1b2b", 0, 0, 5},
    {"LazyDot", "a.*?b", kCase, "a1b2b", 0, 0, 3},
    {"GroupPlus", "(ab)+", kCase, "ababx", 0, 0, 4},
    {"NestedEmptyStarTerminates", "(a*)*", kCase, "aaab", 0, 0, 3},
    {"WordInsideWordFails", "\\bfoo\\b", kCase, "xfoo", 0, -1, 0},
    {"WordBetweenBlankAndDot", "\\bfoo\\b", kCase, "x foo.", 0, 2, 3},
    {"WordBesideKanji", "\\bfoo\\b", kCase, "漢foo字", 0, 2, 3},
    {"NotBoundaryInsideWord", "o\\Bo", kCase, "foo", 0, 1, 2},
    {"CaretBoundFromOffset", "^b", kCase, "ab", 2, -1, 0},
    {"CaretAfterLineFeed", "^b", kCase, "a\nb", 0, 2, 1},
    {"CaretFromOffsetAfterBreak", "^b", kCase, "a\nb\nb", 3, 4, 1},
    {"DollarBeforeCr", "a$", kCase, "a\rb", 0, 0, 1},
    {"DollarBeforeLf", "b$", kCase, "ab\nc", 0, 1, 1},
    {"LookAhead", "x(?=y)", kCase, "xy", 0, 0, 1},
    {"NegativeLookAheadSkips", "x(?!y)", kCase, "xyxz", 0, 2, 1},
    {"LookAheadAtEnd", "x(?!y)", kCase, "xyx", 0, 2, 1},
    {"FoldedNegatedSet", "[^a]", 0, "aAb", 0, 2, 1},
    {"FoldedLiteral", "abc", 0, "xABC", 0, 1, 3},
    {"CaseKept", "abc", kCase, "xABCabc", 0, 4, 3},
    {"AltNotBound", "a|^b", kCase, "cab", 0, 1, 1},
    {"AltBothBound", "^a|^b", kCase, "ab", 0, 0, 1},
    {"StarOnLastCharOnly", "ab*", kCase, "abbb", 0, 0, 4},
    {"StarOnLastCharNotRun", "ab*", kCase, "ababab", 0, 0, 2},
    {"StarOnGroup", "(ab)*", kCase, "ababab", 0, 0, 6},
    {"EqualCountsStayGreedy", "a{2}?", kCase, "aaa", 0, 0, 2},
    {"LazyAtLeast", "a{2,}?", kCase, "aaaa", 0, 0, 2},
    {"BraceRange", "a{2,3}", kCase, "aaaa", 0, 0, 3},
    {"BraceUpTo", "ba{,2}", kCase, "baaa", 0, 0, 3},
    {"EmptyBracketIsNothing", "[]a", kCase, "ba", 0, 1, 1},
    {"CaretBracketTakesBreaks", "a[^]b", kCase, "a\nb", 0, 0, 3},
    {"BracketTrailingMinus", "[a-]+", kCase, "x-a-", 0, 1, 3},
    {"NegatedPunct", "[[:^punct:]]+", kCase, ".,ab.", 0, 2, 2},
    {"AlphaNeverDoubleByte", "[[:alpha:]]", kCase, "あa", 0, 2, 1},
    {"AlphaOnLastByte", "[[:alpha:]]", kCase, "1a", 0, 1, 1},
    {"LfWithoutMultiLine", "a\\nb", kCase, "a\nb", 0, 0, 3},
    {"LfNotCrWithoutMultiLine", "a\\nb", kCase, "a\rb", 0, -1, 0},
    {"MultiLineLfMatchesCr", "a\\nb", kCase | kMultiLine, "a\rb", 0, 0, 3},
    {"MultiLineLfMatchesCrLf", "a\\nb", kCase | kMultiLine, "a\r\nb", 0, 0, 4},
    {"MultiLineCrLfPair", "a\r\nb", kCase | kMultiLine, "a\r\nb", 0, 0, 4},
    {"MultiLineCrLfPairNotLf", "a\r\nb", kCase | kMultiLine, "a\nb", 0, -1, 0},
    {"DollarLiteralInside", "$x", kCase, "a$x", 0, 1, 2},
    {"DollarBeforeBar", "x$|y", kCase, "xa y", 0, 3, 1},
    {"BackslashDigitIsChar", "a\\1", kCase, "a1a\x01", 0, 2, 2},
    {"EscapedDot", "a\\.b", kCase, "axb a.b", 0, 4, 3},
    {"HexEscape", "\\x41", kCase, "zA", 0, 1, 1},
    {"LiteralTrailNeverMatches", "A", kCase, "アA", 0, 2, 1},
    {"DotTakesDoubleByteWhole", "^.$", kCase, "ア", 0, 0, 2},
    {"DotCountsCharacters", "^..$", kCase, "アイ", 0, 0, 4},
    {"LoneLeadAtEnd", "^.$", kCase, "\x83", 0, 0, 1},
    {"ClassOfTrailByte", "[@-Z]", kCase, "アB", 0, 2, 1},
    {"NegatedClassTakesDoubleByte", "[^a]", kCase, "アa", 0, 0, 2},
    {"KanjiRange", "[亜-腕]+", kCase, "ab亜唖x", 0, 2, 4},
    {"HiraganaClass", "\\h+", kCase, "アあいー", 0, 2, 6},
    {"KatakanaClass", "[[:katakana:]]+", kCase, "あアイ", 0, 2, 4},
    {"HalfWidthClass", "\\y+", kCase, "aｱｲ", 0, 1, 2},
    {"ZenkakuNegated", "\\Z+", kCase, "あab", 0, 2, 2},
    {"SpaceHasFullWidthSpace", "\\s", kCase, "a　", 0, 1, 2},
    {"WordClass", "\\w+", kCase, "漢ab_1字", 0, 2, 4},
    {"IdentifierEscape", "\\i", kCase, "1a a_b2 ", 0, 3, 4},
    {"LabelEscape", "\\l", kCase, "x: lbl :", 0, 0, 2},
    {"QuotedString", "\\q", kCase, "x\"a\\\"b\"y", 0, 1, 6},
    {"WordStartEnd", "\\<ab\\>", kCase, "xab ab", 0, 4, 2},
    {"AlternationFirstWins", "(a|ab)", kCase, "ab", 0, 0, 1},
    {"AlternationBacktracks", "(a|ab)c", kCase, "abc", 0, 0, 3},
    {"LazyGroup", "(ab)*?c", kCase, "ababc", 0, 0, 5},
    {"LazyGroupStopsEarly", "x(ab)*?", kCase, "xabab", 0, 0, 1},
    {"LazyGroupPlus", "(a|b)+?b", kCase, "aab", 0, 0, 3},
    {"HiddenGroup", "(?:ab)+", kCase, "abab", 0, 0, 4},
    {"UnboundedIsNotCapped", "a{1,}", kCase, std::string(70000, 'a'), 0, 0, 70000},
    {"StarNotCappedAt65535", "(a)*", kCase, std::string(66000, 'a'), 0, 0, 66000},
    {"AtLeast65535", "x{65535}", kCase, std::string(65534, 'x'), 0, -1, 0},
    {"StrictWholeWord", "ab", kCase | kWholeWord, "abc ab", 0, 4, 2},
    {"LooseWholeWord", "ab", kCase | kLooseWord, "xab ab.", 0, 4, 2},
    {"EmptyIterationEnds", "(a|)*b", kCase, "aab", 0, 0, 3},
    {"NestedLookAhead", "a(?=b(?=c))", kCase, "abd abc", 0, 4, 1},
    {"LookAheadNotBound", "(?=^b)b", kCase, "a\nb", 0, 2, 1},
    {"RunSkipStillFindsLater", ".*x", kCase, "ab\ncx", 0, 3, 2},
    {"RunSkipClass", "[a-c]*d", kCase, "abcabcxabd", 0, 7, 3},
    {"LowerClassIgnoringCase", "[[:lower:]]", 0, "A", 0, 0, 1},
    {"LowerRunIgnoringCase", "[[:lower:]]+", 0, "ABc", 0, 0, 3},
    {"UpperClassIgnoringCase", "[[:upper:]]", 0, "1a", 0, 1, 1},
    {"GroupRunSkip", "(a|b)*c", kCase, "abxabc", 0, 3, 3},
    {"GroupRunSkipAtLeastOnce", "(a|b)+c", kCase, "bxc abc", 0, 4, 3},
    {"GroupRunSkipSetBranch", "(?:a|[bc])*d", kCase, "abcxcbd", 0, 4, 3},
    {"GroupRunSkipIgnoringCase", "(a|b)*c", 0, "ABxAbC", 0, 3, 3},
    {"GroupRunSkipDoubleByte", "(ア|イ)*ウ", kCase, "アイxアウ", 0, 5, 4},
    {"GroupRunSkipAnyBranch", "(.|a)*z", kCase, "ab\ncz", 0, 3, 2},
    {"LiteralBranchesFirstWins", "東京|東京都", kCase, "x東京都", 0, 1, 4},
    {"LiteralBranchesIgnoringCase", "error|FILE", 0, "a File", 0, 2, 4},
    {"LiteralBranchesNotHalfOfKanji", "\\x83|ア", kCase, "アx\x83", 0, 0, 2},
    {"CallLookAheadAfterRun", "[a-z]+(?=[ \t]*\\()", kCase, "ab cd (", 0, 3, 2},
};

class RegexMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTest, FindsExpectedMatch) {
    const MatchCase& c = GetParam();
    TxRegex re;
    ASSERT_NE(re.Compile(c.pattern, c.flags, 0), nullptr);
    // The size is passed explicitly, so the search does not depend on a terminator; the cast to
    // int is harmless because the longest text in the table has 70000 bytes.
    const char* found = re.Search(c.text.data(), static_cast<int>(c.text.size()), c.start);
    // In rows without a match the length column is just 0 and is not compared; the engine's own
    // answer for the length is -1, which keeps it distinct from an empty match such as a* on
    // "bbb", where the length is 0.
    if (c.offset < 0) {
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(re.MatchLength(), -1);
        // Running out of steps also gives nullptr, so this makes sure that the engine really
        // finished. It matters for x{65535} on 65534 characters, where each start has a long run
        // to try before the answer can be no.
        EXPECT_FALSE(re.TooComplex());
        return;
    }
    // This has to be an ASSERT: the next check subtracts pointers, which has no meaning for
    // nullptr, so the test must stop here.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - c.text.data(), c.offset);
    // Checked apart from the offset because greedy and lazy forms often differ only here: on
    // "a1b2b" both a.*b and a.*?b start at 0, but the first is 5 long and the second 3.
    EXPECT_EQ(re.MatchLength(), c.length);
}

// The name field becomes the last part of the test's name, so it must be unique within the table
// and hold only letters and digits. The row GreedyDot, for example, runs as
// Table/RegexMatchTest.FindsExpectedMatch/GreedyDot.
INSTANTIATE_TEST_SUITE_P(Table, RegexMatchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
