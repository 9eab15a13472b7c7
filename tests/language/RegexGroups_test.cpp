// Groups of the last match, replacement templates and the step budget.
#include <gtest/gtest.h>

#include <string>

#include "language/Regex.h"

namespace {

using namespace regex_flags;

// exists is the answer GetGroupText should give, expected the text it should leave behind. Both
// are needed: an unused group and a group that matched nothing, as b* in a(b*)c on "ac", leave the
// same empty text, but only the second exists.
struct GroupCase {
    const char* name;
    const char* pattern;
    const char* text;
    int group;
    bool exists;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const GroupCase& c) { return out << c.name; }

// A repeated group reports its last completed iteration: (a|b)*c on "abbac" runs through a, b, b,
// a and reports the final a. Captures made in an abandoned branch are dropped: (?:(b)x|bc) on "bc"
// captures b, fails on x, and the second branch must report group 1 as absent. Neither (?:...) nor
// \q takes a number, so in (?:a)(b) group 1 is b.
const GroupCase kGroupCases[] = {
    {"WholeMatch", "b(c)", "abcd", 0, true, "bc"},
    {"First", "(a)(b)", "ab", 1, true, "a"},
    {"Second", "(a)(b)", "ab", 2, true, "b"},
    {"BeyondCount", "(a)(b)", "ab", 3, false, ""},
    {"HiddenSkipped", "(?:a)(b)", "ab", 1, true, "b"},
    {"HiddenNotCounted", "(?:a)(b)", "ab", 2, false, ""},
    {"QuotedGroupHidden", "\\q(x)", "\"a\\\"b\"x", 1, true, "x"},
    {"LastCompletedIteration", "(ab)*c", "ababc", 1, true, "ab"},
    {"LastIterationOfAlternatives", "(a|b)*c", "abbac", 1, true, "a"},
    {"LastIterationAfterBacktrack", "(a|ab)*b", "aab", 1, true, "a"},
    {"UnusedOptional", "(x)?a", "a", 1, false, ""},
    {"EmptyGroupExists", "a(b*)c", "ac", 1, true, ""},
    {"AbandonedBranchCleared", "(?:(b)x|bc)", "bc", 1, false, ""},
    {"LazyGroupIteration", "(ab)*?c", "ababc", 1, true, "ab"},
    {"NestedGroups", "((a)b)+", "abab", 2, true, "a"},
    // An iteration that enters the group and is then undone gives the earlier capture back
    // (as Oniguruma, Python and Perl report it).
    {"CaptureKeptWhenNextIterationFails", "(?:(a)|x)*", "ab", 1, true, "a"},
    {"CaptureKeptWhenRepeatIsUndone", "(?:(ab))+", "aba", 1, true, "ab"},
    {"CaptureGivenBackForTail", "(?:(a))+a", "aa", 1, true, "a"},
    {"CaptureGivenBackInLazyRepeat", "(?:(a)??b)+", "abb", 1, true, "a"},
    {"CaptureOfOuterIterationKept", "(?:(a)|b)*c", "abc", 1, true, "a"},
};

class RegexGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(RegexGroupTest, ReportsGroup) {
    const GroupCase& c = GetParam();
    TxRegex re;
    ASSERT_NE(re.Compile(c.pattern, kMatchCase, 0), nullptr);
    ASSERT_NE(re.Search(c.text, -1, 0), nullptr);
    // Starting from a text that no row expects shows that GetGroupText clears the string even when
    // it returns false, as the BeyondCount row requires.
    std::string text = "unchanged";
    EXPECT_EQ(re.GetGroupText(c.group, text), c.exists);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RegexGroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

// Covers a search that failed and an object that was never given a pattern. Even group 0 must be
// refused then, and start and end stay uninitialised because they are not read after a false
// result.
TEST(RegexGroups, NoGroupsWithoutMatch) {
    TxRegex re("(a)", kMatchCase, 0);
    EXPECT_EQ(re.SearchString("b"), nullptr);
    const char* start;
    const char* end;
    EXPECT_FALSE(re.GetGroup(0, &start, &end));
    EXPECT_FALSE(re.GetGroup(1, &start, &end));
    TxRegex empty;
    EXPECT_FALSE(empty.GetGroup(0, &start, &end));
}

TEST(RegexGroups, PlainPatternReportsWholeMatch) {
    TxRegex re;
    re.CompileLiteralPattern("b", kMatchCase, 0);
    ASSERT_NE(re.Search("abc", -1, 0), nullptr);
    std::string text;
    EXPECT_TRUE(re.GetGroupText(0, text));
    EXPECT_EQ(text, "b");
    EXPECT_FALSE(re.GetGroupText(1, text));
}

// lineBreak goes to ExpandReplacement as the text for \n, with nullptr choosing CR LF; breaks is
// the number of line breaks the call should return.
struct ReplaceCase {
    const char* name;
    const char* replacement;
    const char* lineBreak;
    const char* expected;
    int breaks;
};

std::ostream& operator<<(std::ostream& out, const ReplaceCase& c) { return out << c.name; }

// \r\n counts as one break and keeps its form whatever lineBreak is. Only one digit belongs to a
// group reference, so \101 is group 1 and then the characters 01, giving ab01. In Shift JIS the
// second byte of 表 is the backslash code, so the expansion must step over whole characters; the
// literals have to be compiled as Shift JIS for that row to test this.
const ReplaceCase kReplaceCases[] = {
    {"Groups", "<\\2\\1>", nullptr, "<cdab>", 0},
    {"WholeMatch", "[\\0]", nullptr, "[abcd]", 0},
    {"MissingGroup", "x\\9y", nullptr, "xy", 0},
    {"CrLfAlways", "a\\r\\nb", "\n", "a\r\nb", 1},
    {"NewlineIsCallers", "a\\nb", "\n", "a\nb", 1},
    {"NewlineDefaultCrLf", "a\\nb", nullptr, "a\r\nb", 1},
    {"EscapedCr", "a\\rb", "\n", "a\rb", 1},
    {"EscapedTab", "a\\tb", nullptr, "a\tb", 0},
    {"TrailingBackslash", "ab\\", nullptr, "ab\\", 0},
    {"EscapedBackslash", "a\\\\b", nullptr, "a\\b", 0},
    {"DoubleByteWithBackslashTrail", "表\\1", nullptr, "表ab", 0},
    {"EscapedDoubleByte", "\\表", nullptr, "表", 0},
    {"DigitIsAlwaysAGroup", "\\101", nullptr, "ab01", 0},
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, Expands) {
    const ReplaceCase& c = GetParam();
    TxRegex re("(ab)(cd)", kMatchCase, 0);
    ASSERT_NE(re.Search("xabcdx", -1, 0), nullptr);
    std::string out = "old";
    EXPECT_EQ(re.ExpandReplacement(c.replacement, out, c.lineBreak), c.breaks);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceTest, ::testing::ValuesIn(kReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST(RegexGroups, ReplacementAfterRepeatedGroup) {
    TxRegex re("(ab)*c", kMatchCase, 0);
    ASSERT_NE(re.Search("ababc", -1, 0), nullptr);
    std::string out;
    re.ExpandReplacement("[\\1]", out, nullptr);
    EXPECT_EQ(out, "[ab]");
}

// On "aba" the first iteration captures ab; the second takes the last a, fails for want of a b and
// is undone. The template has to see the first capture again.
TEST(RegexGroups, ReplacementAfterUndoneIteration) {
    TxRegex re("(?:(ab))+", kMatchCase, 0);
    ASSERT_NE(re.Search("aba", -1, 0), nullptr);
    std::string out;
    re.ExpandReplacement("[\\1]", out, nullptr);
    EXPECT_EQ(out, "[ab]");
}

struct ComplexCase {
    const char* name;
    const char* pattern;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const ComplexCase& c) { return out << c.name; }

// The 'b' the patterns need comes after a byte that ends every attempt, so each start backtracks
// through every way of splitting the run.
const ComplexCase kComplexCases[] = {
    {"AlternationStar", "(a|aa)*b", std::string(40, 'a') + "-b"},
    {"NestedStars", "(a*)*b", std::string(40, 'a') + "-b"},
    {"NestedPlus", "((a+)+)+b", std::string(40, 'a') + "-b"},
};

class TooComplexTest : public ::testing::TestWithParam<ComplexCase> {};

// A search that runs out of steps returns nullptr just like one without a match, so TooComplex
// tells them apart. For the two star patterns the b after the dash would match alone, with zero
// repetitions, but the search gives up before reaching it. A run of 40 is ample: (a|aa)* can cover
// it in 165,580,141 ways.
TEST_P(TooComplexTest, EndsWithClearResult) {
    const ComplexCase& c = GetParam();
    TxRegex re(c.pattern, kMatchCase, 0);
    ASSERT_TRUE(re.IsCompiled());
    EXPECT_EQ(re.SearchString(c.text), nullptr);
    EXPECT_TRUE(re.TooComplex());
    EXPECT_EQ(re.MatchLength(), -1);
    // The next search starts with a fresh budget.
    std::string easy = "aab";
    // "aab" matches all three patterns, so a nullptr here could only come from state left by the
    // search before.
    EXPECT_NE(re.SearchString(easy), nullptr);
    EXPECT_FALSE(re.TooComplex());
}

INSTANTIATE_TEST_SUITE_P(Table, TooComplexTest, ::testing::ValuesIn(kComplexCases),
                         [](const ::testing::TestParamInfo<ComplexCase>& info) { return info.param.name; });

struct MissingLiteralCase {
    const char* name;
    const char* pattern;
    RegexFlags flags;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const MissingLiteralCase& c) { return out << c.name; }

// Without a byte the pattern needs, the answer is no match before any backtracking.
const MissingLiteralCase kMissingLiteralCases[] = {
    {"AlternationStar", "(a|aa)*b", kMatchCase, std::string(1024, 'a')},
    {"ThreeDotStars", ".*.*.*x", kMatchCase, std::string(1024, 'y')},
    {"NestedPlus", "((a+)+)+b", kMatchCase, std::string(1024, 'a')},
    {"InsideOnceGroup", "(?:(a|aa)*(bc))", kMatchCase, std::string(1024, 'a') + "b"},
    {"IgnoringCase", "(a|aa)*B", 0, std::string(1024, 'a') + "c"},
    {"DoubleByteLiteral", "(a|aa)*表", kMatchCase, std::string(1024, 'a') + "\x95"},
};

class MissingLiteralTest : public ::testing::TestWithParam<MissingLiteralCase> {};

// The second expectation is the real check, since an exhausted budget would also return nullptr.
// Part of a literal must not count as the literal: InsideOnceGroup ends in b but lacks bc, and
// DoubleByteLiteral ends in only the first byte of its character.
TEST_P(MissingLiteralTest, AnswersNoMatch) {
    const MissingLiteralCase& c = GetParam();
    TxRegex re(c.pattern, c.flags, 0);
    ASSERT_TRUE(re.IsCompiled());
    EXPECT_EQ(re.SearchString(c.text), nullptr);
    EXPECT_FALSE(re.TooComplex());
}

INSTANTIATE_TEST_SUITE_P(Table, MissingLiteralTest, ::testing::ValuesIn(kMissingLiteralCases),
                         [](const ::testing::TestParamInfo<MissingLiteralCase>& info) { return info.param.name; });

TEST(RegexGroups, RequiredLiteralOfEitherCaseIsFound) {
    TxRegex re("(a|aa)*b", 0, 0);
    std::string text = std::string(30, 'a') + "B";
    // Both sides are char pointers, so this compares addresses: the match has to start at the
    // first a. The only b in the text is a capital, so a check for the needed byte that ignored
    // the flags would wrongly answer no match.
    EXPECT_EQ(re.SearchString(text), text.c_str());
    EXPECT_EQ(re.MatchLength(), 31);
    // A later search of another text does not take the place found in this one.
    EXPECT_EQ(re.SearchString(std::string(30, 'a')), nullptr);
    EXPECT_FALSE(re.TooComplex());
}

// The budget has to leave room for one long run: a+ walks over 60000 characters before it meets
// the b, without any nested choices to multiply the work.
TEST(RegexGroups, LinearSearchOverLongTextIsNotTooComplex) {
    std::string text(60000, 'a');
    text += 'b';
    TxRegex re("a+b", kMatchCase, 0);
    EXPECT_NE(re.SearchString(text), nullptr);
    EXPECT_FALSE(re.TooComplex());
    TxRegex dot(".*x", kMatchCase, 0);
    EXPECT_EQ(dot.SearchString(std::string(65000, 'y')), nullptr);
    EXPECT_FALSE(dot.TooComplex());
}

}  // namespace
