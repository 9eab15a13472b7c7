// Compiling patterns: what is accepted and refused, the limits, terminators, option letters,
// the analysis results and the helpers around the compiler.
#include <gtest/gtest.h>

#include <string>

#include "language/Regex.h"
#include "language/RegexEscape.h"

namespace {

using namespace regex_flags;

constexpr RegexFlags kWidthFuzzy = 0x20000;

// Writes one closing parenthesis for each opening, whatever its length: Nested(2, "(?:") gives
// (?:(?:a)).
std::string Nested(int depth, const char* open) {
    std::string pattern;
    for (int i = 0; i < depth; ++i) pattern += open;
    pattern += "a";
    for (int i = 0; i < depth; ++i) pattern += ")";
    return pattern;
}

// One row of the table. The pattern is a std::string because several rows are built by Nested, and
// the name becomes part of the test's name.
struct CompileCase {
    const char* name;
    std::string pattern;
    RegexFlags flags;
    bool compiles;
};

// GoogleTest prints a parameter through this operator in its messages; without it a failure would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CompileCase& c) { return out << c.name; }

// 31 groups compile and 32 do not, capturing or hidden. A \q or a voiced kana under kWidthFuzzy
// uses up one group itself: it fits beside 30 groups but not 31, and insert(31, ...) places it
// right after the 31st parenthesis. Look-aheads have their own limit of 32 nested levels, and the
// row with 100000 must be refused without exhausting the stack.
const CompileCase kCompileCases[] = {
    {"ThirtyOneGroups", Nested(31, "("), 0, true},
    {"ThirtyTwoGroups", Nested(32, "("), 0, false},
    {"ThirtyTwoHiddenGroups", Nested(32, "(?:"), 0, false},
    {"QuotedAtDepth30", Nested(30, "(") + "\\q", 0, true},
    {"QuotedAtDepth31", Nested(31, "(").insert(31, "\\q"), 0, false},
    {"VoicedKanaAtDepth30", Nested(30, "(").insert(30, "ｶﾞ"), kWidthFuzzy, true},
    {"VoicedKanaAtDepth31", Nested(31, "(").insert(31, "ｶﾞ"), kWidthFuzzy, false},
    {"LookAheadsDoNotCountAsGroups", Nested(31, "(") + "(?=b)", 0, true},
    {"LookAheadNestingCapped", Nested(100000, "(?="), 0, false},
    {"LookAheadNesting32", Nested(32, "(?="), 0, true},
    {"LookAheadNesting33", Nested(33, "(?="), 0, false},
    {"BraceMax65535", "x{65535}", 0, true},
    {"Brace65536", "x{65536}", 0, false},
    {"BraceEmpty", "x{}", 0, false},
    {"BraceComma", "x{,}", 0, false},
    {"BraceZero", "x{0}", 0, false},
    {"BraceReversed", "x{3,2}", 0, false},
    {"BraceZeroOpen", "x{0,}", 0, true},
    {"BraceUnclosed", "x{2", 0, false},
    {"BraceHuge", "x{99999999999}", 0, false},
    {"QuantifierFirst", "*a", 0, false},
    {"QuantifierAfterBar", "a|*b", 0, false},
    {"QuantifierAfterOpen", "(*a)", 0, false},
    {"QuantifierAfterCaret", "^*", 0, false},
    {"QuantifierAfterWordTest", "\\b+", 0, false},
    {"QuantifierAfterLookAhead", "a(?=b)*", 0, false},
    {"SecondQuantifier", "a**", 0, false},
    {"LazyThenQuantifier", "a*?+", 0, false},
    {"QuantifierAfterEmptyBracket", "a[]*", 0, false},
    {"UnbalancedOpen", "(a", 0, false},
    {"UnbalancedClose", "a)", 0, false},
    {"BracketUnclosed", "[ab", 0, false},
    {"BracketReversed", "[b-a]", 0, false},
    {"BracketEscapedClose", "[\\]]", 0, true},
    {"LoneBracketInside", "[[a]", 0, true},
    {"BackslashAtEnd", "ab\\", 0, false},
    {"BadLookAhead", "a(?=b(c)", 0, false},
    {"Empty", "", 0, false},
    {"EmptyGroup", "()", 0, false},
    {"OnlyBar", "|", 0, false},
    {"EmptyWholeWord", "", kWholeWord, false},
    {"Caret", "^", 0, true},
    {"EmptyBracketOnly", "[]", 0, false},
};

// The table's brace rows allow counts up to 65535 and refuse a maximum of zero, so x{0} fails
// while x{0,} compiles. A quantifier needs something to repeat: it is refused at the start, after
// a bar or an opening parenthesis, after zero-width items such as ^ and \b, and after another
// quantifier.
class RegexCompileTest : public ::testing::TestWithParam<CompileCase> {};

// Compile returns null for a refused pattern, and IsCompiled must tell the same story.
TEST_P(RegexCompileTest, AcceptsOrRefuses) {
    const CompileCase& c = GetParam();
    TxRegex re;
    const char* end = re.Compile(c.pattern.c_str(), c.flags, 0);
    EXPECT_EQ(end != nullptr, c.compiles);
    EXPECT_EQ(re.IsCompiled(), c.compiles);
    // A search after a refused compile must find nothing, even though the text holds the letter a
    // of patterns such as "(a".
    if (!c.compiles) {
        EXPECT_EQ(re.Search("aaa", -1, 0), nullptr);
    }
}

// The lambda turns each row's name into the test suffix, as in
// Table/RegexCompileTest.AcceptsOrRefuses/BraceEmpty. Names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RegexCompileTest, ::testing::ValuesIn(kCompileCases),
                         [](const ::testing::TestParamInfo<CompileCase>& info) { return info.param.name; });

TEST(RegexCompile, TerminatorEndsPatternAndIsSkipped) {
    TxRegex re;
    const char* pattern = "a/b/rest";
    // The slash is at offset 1 and the result points just past it, at offset 2. Only "a" was
    // compiled, so "xa" matches without the rest.
    EXPECT_EQ(re.Compile(pattern, kMatchCase, '/'), pattern + 2);
    EXPECT_NE(re.SearchString("xa"), nullptr);
}

TEST(RegexCompile, TerminatorInsideBracketsOrEscapedDoesNotEnd) {
    TxRegex re;
    const char* pattern = "[/]\\/x/y";
    // The slash at offset 1 is in brackets and the one at offset 4 is escaped, so the pattern ends
    // at offset 6 and the result is offset 7.
    EXPECT_EQ(re.Compile(pattern, kMatchCase, '/'), pattern + 7);
    EXPECT_NE(re.SearchString("//x"), nullptr);
}

TEST(RegexCompile, ParenthesisTerminatorOnlyOutsideGroups) {
    TxRegex re;
    const char* pattern = "(a)b)c";
    // The parenthesis at offset 2 closes the group; the one at offset 4 has no open group and
    // therefore ends the pattern.
    EXPECT_EQ(re.Compile(pattern, kMatchCase, ')'), pattern + 5);
}

TEST(RegexCompile, OptionLettersAfterPattern) {
    TxRegex re;
    const char* pattern = "abc/igZq";
    // The letters i, g and Z are consumed after the slash, and reading stops at q, which is
    // returned. The letter i overrides the kMatchCase passed in, so "ABC" is found.
    const char* end = re.Compile(pattern, kMatchCase | kOptionLetters, '/');
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(end, "q");
    EXPECT_FALSE(re.MatchCase());
    EXPECT_TRUE(re.state() & TxRegex::kOptionG);
    EXPECT_NE(re.SearchString("ABC"), nullptr);
}

TEST(RegexCompile, PlainPatternIsLiteral) {
    TxRegex re;
    // The lone parenthesis would make Compile refuse this text; as a literal, all five characters
    // stand for themselves.
    re.CompileLiteralPattern("a.*(b", kMatchCase, 0);
    ASSERT_TRUE(re.IsCompiled());
    std::string text = "xa.*(b";
    // The result points into the buffer of the searched string, so the string needs a name and
    // must outlive the comparison.
    EXPECT_EQ(re.SearchString(text), text.c_str() + 1);
    EXPECT_EQ(re.MatchLength(), 5);
    EXPECT_EQ(re.SearchString("ab"), nullptr);
}

// The C++ literal holds four characters: a, a backslash, t and b. Without kPlainEscapes the
// backslash is ordinary text. With it the pair becomes a tab, and the four-character text no
// longer matches. The second compile replaces the first in the same object.
TEST(RegexCompile, PlainPatternEscapesOnlyWithFlag) {
    TxRegex re;
    re.CompileLiteralPattern("a\\tb", kMatchCase, 0);
    EXPECT_NE(re.SearchString("a\\tb"), nullptr);
    re.CompileLiteralPattern("a\\tb", kMatchCase | kPlainEscapes, 0);
    EXPECT_NE(re.SearchString("a\tb"), nullptr);
    EXPECT_EQ(re.SearchString("a\\tb"), nullptr);
}

// Compile refuses an empty pattern, but the literal compiler accepts it. The search starts at
// offset 1 of 3 bytes and matches right there with length 0.
TEST(RegexCompile, EmptyPlainPatternMatchesEmpty) {
    TxRegex re;
    re.CompileLiteralPattern("", kMatchCase, 0);
    ASSERT_TRUE(re.IsCompiled());
    const char* text = "abc";
    EXPECT_EQ(re.Search(text, 3, 1), text + 1);
    EXPECT_EQ(re.MatchLength(), 0);
}

TEST(RegexCompile, PlainOptionLetterI) {
    TxRegex re;
    const char* end = re.CompileLiteralPattern("abc/i", kMatchCase | kOptionLetters, '/');
    // The option letter is the last character, so the returned pointer rests on the terminating
    // zero.
    EXPECT_STREQ(end, "");
    EXPECT_NE(re.SearchString("ABC"), nullptr);
}

// minLength counts bytes, not characters. An anchor flag is expected only if every way through the
// pattern passes that anchor.
struct AnalysisCase {
    const char* name;
    const char* pattern;
    int minLength;
    bool boundToStart;
    bool boundToEnd;
};

std::ostream& operator<<(std::ostream& out, const AnalysisCase& c) { return out << c.name; }

// (ab|c){3} takes its shorter branch three times, 3 x 1 = 3. In (ab$|cde)f the dollar adds
// nothing, so ab plus f gives 3. [あ-ん]{2} needs two double-byte characters, 4 bytes, whereas the
// negated set can match a single byte. (^a)?b is not bound because the group may be skipped.
const AnalysisCase kAnalysisCases[] = {
    {"Literal", "abc", 3, false, false},
    {"DoubleByteSet", "[あ-ん]{2}", 4, false, false},
    {"NamedClassIsSingleByte", "[[:alpha:]]", 1, false, false},
    {"NegatedDoubleByteSet", "[^あ-ん]", 1, false, false},
    {"GroupTimesMin", "(ab|c){3}", 3, false, false},
    {"DollarInGroup", "(ab$|cde)f", 3, false, false},
    {"DollarAtEnd", "ab$", 2, false, true},
    {"BoundBothBranches", "^a|^bc", 1, true, false},
    {"NotBoundOneBranch", "^a|b", 1, false, false},
    {"BoundThroughGroup", "(^a|^b)c", 2, true, false},
    {"OptionalGroupNotBound", "(^a)?b", 1, false, false},
    {"EndsBothBranches", "a$|b$", 1, false, true},
    {"EndsOneBranch", "a$|b", 1, false, false},
};

class RegexAnalysisTest : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(RegexAnalysisTest, MinimumAndAnchors) {
    const AnalysisCase& c = GetParam();
    TxRegex re;
    // ASSERT rather than EXPECT, because the analysis values mean nothing unless the pattern
    // compiled.
    ASSERT_NE(re.Compile(c.pattern, kMatchCase, 0), nullptr);
    EXPECT_EQ(re.MinLength(), c.minLength);
    EXPECT_EQ(re.BoundToStart(), c.boundToStart);
    EXPECT_EQ(re.BoundToEnd(), c.boundToEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, RegexAnalysisTest, ::testing::ValuesIn(kAnalysisCases),
                         [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

// Without kMatchCase both cases of b are possible first bytes. あ is 0x82 0xA0 in code page 932, so
// only its lead byte 0x82 may start a match, not the trail byte 0xA0.
TEST(RegexCompile, FirstBytesFoldCase) {
    TxRegex re;
    re.Compile("b", 0, 0);
    EXPECT_TRUE(re.MayStartWith('b'));
    EXPECT_TRUE(re.MayStartWith('B'));
    EXPECT_FALSE(re.MayStartWith('c'));
    re.Compile("[あ]", kMatchCase, 0);
    EXPECT_TRUE(re.MayStartWith(0x82));
    EXPECT_FALSE(re.MayStartWith(0xA0));
}

TEST(RegexCompile, NegatedSetKeepsLeadBytesOfDoubleByteCharacters) {
    TxRegex re;
    // The set excludes the single value 0x82, but あ is a different character that begins with that
    // byte. Dropping 0x82 from the first bytes would lose such matches.
    re.Compile("[^\\x82]", kMatchCase, 0);
    EXPECT_TRUE(re.MayStartWith(0x82));
    EXPECT_NE(re.SearchString("あ"), nullptr);
}

TEST(RegexCompile, PatternListDropsFailures) {
    // Each pattern ends with a zero and an empty one ends the list. The unclosed "(b" is left out,
    // so later patterns move up and "c" lands at index 1. When adding entries, do not let a digit
    // follow \0, or the compiler reads a longer octal escape.
    const char list[] = "a+\0(b\0c\0\0";
    std::vector<TxRegex> patterns = CompilePatternList(list, kMatchCase);
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_NE(patterns[0].SearchString("xaa"), nullptr);
    EXPECT_NE(patterns[1].SearchString("c"), nullptr);
    EXPECT_TRUE(CompilePatternList("\0", kMatchCase).empty());
    EXPECT_TRUE(CompilePatternList("(\0\0", kMatchCase).empty());
}

TEST(RegexCompile, MatchBeforeAnySearch) {
    TxRegex re;
    ASSERT_NE(re.Compile("(a)(b)?c", kMatchCase, 0), nullptr);
    const char* text = "abc";
    // Match works without an earlier Search and returns the end of the match, where Search returns
    // its start. The groups are filled as well, so the optional group 2 holds "b".
    EXPECT_EQ(re.Match(text), text + 3);
    std::string group;
    EXPECT_TRUE(re.GetGroupText(2, group));
    EXPECT_EQ(group, "b");
}

// With pathMode set, * and ? do not cross a slash or a backslash.
struct WildcardCase {
    const char* name;
    const char* wildcard;
    bool pathMode;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const WildcardCase& c) { return out << c.name; }

// In path mode *.c? becomes ^[^\\/]*\.c[^\\/]$, anchored at both ends. The last row guards
// double-byte text: 表 is 0x95 0x5C, and escaping its trail byte as a backslash would damage the
// character.
const WildcardCase kWildcardCases[] = {
    {"Star", "*.txt", false, "^.*\\.txt$"},
    {"StarPath", "*.c?", true, "^[^\\\\/]*\\.c[^\\\\/]$"},
    {"Specials", "a+(b)[c]{d}|^$\\", false, "^a\\+\\(b\\)\\[c\\]\\{d\\}\\|\\^\\$\\\\$"},
    {"DoubleByteWithBackslashTrail", "表*", false, "^表.*$"},
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, Converts) {
    std::string out;
    WildcardToRegex(GetParam().wildcard, out, GetParam().pathMode);
    EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WildcardTest, ::testing::ValuesIn(kWildcardCases),
                         [](const ::testing::TestParamInfo<WildcardCase>& info) { return info.param.name; });

TEST(RegexCompile, WildcardPatternMatchesPaths) {
    std::string pattern;
    WildcardToRegex("*.txt", pattern, true);
    // Flags of 0 ignore case, so "readme.TXT" matches. In the second text the star would have to
    // cross the backslash after "dir", and the leading ^ prevents a start behind it.
    TxRegex re(pattern.c_str(), 0, 0);
    EXPECT_NE(re.SearchString("readme.TXT"), nullptr);
    EXPECT_EQ(re.SearchString("dir\\readme.txt"), nullptr);
}

// The text starts after the backslash, and consumed is the number of bytes the cursor must move.
struct EscapeCase {
    const char* name;
    const char* text;
    bool extended;
    int value;
    int consumed;
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c) { return out << c.name; }

// Octal 101 is 64 + 1 = 0x41, and 777 is 0x1FF cut to 0xFF. "09" stops at the 9, which is no octal
// digit. Hex takes at most two digits, so x4142 uses three bytes with the x; with no digit after
// it the value is 0. The letters c, i and s have special values only in extended mode, and an
// unknown character stands for itself.
const EscapeCase kEscapeCases[] = {
    {"Octal", "101x", false, 0x41, 3},     {"OctalKeptTo8Bits", "777", false, 0xFF, 3},
    {"OctalShort", "09", false, 0, 1},     {"Hex", "x4142", false, 0x41, 3},
    {"HexNone", "xg", false, 0, 1},        {"HexUpper", "XfF", false, 0xFF, 3},
    {"Bell", "a", false, 7, 1},            {"Backspace", "b", false, 8, 1},
    {"Escape", "e", false, 27, 1},         {"FormFeed", "f", false, 12, 1},
    {"Newline", "n", false, 10, 1},        {"Return", "r", false, 13, 1},
    {"Tab", "t", false, 9, 1},             {"VerticalTab", "v", false, 11, 1},
    {"CPlain", "c", false, 'c', 1},        {"CExtended", "c", true, 127, 1},
    {"IExtended", "i", true, 1, 1},        {"SExtended", "s", true, 32, 1},
    {"Other", "]", false, ']', 1},         {"DoubleByte", "表", false, 0x955C, 2},
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, Parses) {
    const EscapeCase& c = GetParam();
    const char* cursor = c.text;
    // No row expects -1, so a value that was never written shows up as a failure.
    int value = -1;
    ASSERT_TRUE(ParseEscape(cursor, &value, c.extended));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(cursor - c.text, c.consumed);
}

INSTANTIATE_TEST_SUITE_P(Table, EscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// With nothing after the backslash the call fails and leaves the cursor on the terminating zero,
// so a caller cannot run past the end.
TEST(RegexEscape, AtTerminatorFails) {
    const char* text = "";
    const char* cursor = text;
    int value = 5;
    EXPECT_FALSE(ParseEscape(cursor, &value, false));
    EXPECT_EQ(cursor, text);
}

TEST(RegexEscape, UnescapeString) {
    std::string out;
    // The bar ends the input and is not copied. The backslash before 表 must take both bytes:
    // taking only 0x95 would leave 0x5C and c to be read as another escape.
    EXPECT_TRUE(UnescapeString("a\\tb\\x41\\表c|rest", out, false, '|'));
    EXPECT_EQ(out, "a\tbA表c");
    // A lone backslash at the end is kept as text. The result holds nothing of the previous call,
    // so the output is replaced, not extended.
    UnescapeString("end\\", out, false, 0);
    EXPECT_EQ(out, "end\\");
    UnescapeString("\\s\\c", out, true, 0);
    EXPECT_EQ(out, std::string(" \x7F"));
    // The delimiter is never matched inside a double-byte character ('|' is not a trail byte,
    // but '\\' is: 0x955C).
    UnescapeString("表x", out, false, '\\');
    EXPECT_EQ(out, "表x");
}

}  // namespace
