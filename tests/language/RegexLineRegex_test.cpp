// The line regex: one line's text with its line break, searched from exact-size buffers so that
// AddressSanitizer sees any read outside the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "language/LineRegex.h"

namespace {

using namespace regex_flags;

// A heap copy of exactly the line's bytes, without any terminator behind them.
struct ExactLine {
    // An empty line still gets one byte allocated, but size stays 0, so that byte is not part of
    // the line. string::copy adds no terminator, which is what keeps the buffer exact.
    explicit ExactLine(const std::string& text) : bytes(new char[text.size() ? text.size() : 1]), size(text.size()) {
        text.copy(bytes.get(), text.size());
    }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

// The values are passed on as a plain int in TxLineText, and the exhaustive test below loops over
// 0 to 3 and compares with 3, so the numbers must not change.
enum Terminator { kNone = 0, kCr = 1, kLf = 2, kCrLf = 3 };

// text holds the line without its break, which is described by terminator alone. length still
// counts the bytes of the break: abc\n on "abc" with kCrLf gives 3 + 2 = 5.
struct LineCase {
    const char* name;
    const char* pattern;
    RegexFlags flags;
    const char* text;
    int terminator;
    int offset;  // -1: no match
    int length;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

constexpr RegexFlags kMl = kMatchCase | kMultiLine;

// With kMl the escape \n takes whichever break the line has, as a whole, while a real CR or LF
// character in the pattern matches only that exact ending, so CR alone fails on CR LF. After the
// break no text is left: [b]* may still match empty there, but a dot fails. A repeated group stops
// at the end of the text, so (b|\n)+ on "abb" takes bb and leaves the break.
const LineCase kLineCases[] = {
    {"AnyBreakCrLf", "abc\\n", kMl, "abc", kCrLf, 0, 5},
    {"AnyBreakCr", "abc\\n", kMl, "abc", kCr, 0, 4},
    {"AnyBreakLf", "abc\\n", kMl, "abc", kLf, 0, 4},
    {"AnyBreakNone", "abc\\n", kMl, "abc", kNone, -1, 0},
    {"CrOnCr", "abc\r", kMl, "abc", kCr, 0, 4},
    {"CrOnLf", "abc\r", kMl, "abc", kLf, -1, 0},
    {"CrOnCrLf", "abc\r", kMl, "abc", kCrLf, -1, 0},
    {"LfOnLf", "abc\n", kMl, "abc", kLf, 0, 4},
    {"LfOnCrLf", "abc\n", kMl, "abc", kCrLf, -1, 0},
    {"CrLfOnCrLf", "abc\r\n", kMl, "abc", kCrLf, 0, 5},
    {"CrLfOnCr", "abc\r\n", kMl, "abc", kCr, -1, 0},
    {"CrLfOnNone", "abc\r\n", kMl, "abc", kNone, -1, 0},
    {"DollarNone", "abc$", kMl, "abc", kNone, 0, 3},
    {"DollarCrLf", "abc$", kMl, "abc", kCrLf, 0, 3},
    {"BreakThenDollarCrLf", "abc\\n$", kMl, "abc", kCrLf, 0, 5},
    {"BreakThenDollarLf", "abc\\n$", kMl, "abc", kLf, 0, 4},
    {"BreakThenDollarNone", "abc\\n$", kMl, "abc", kNone, -1, 0},
    {"NothingAfterBreak", "a\\nb", kMl, "a", kLf, -1, 0},
    {"NothingAfterBreakLonger", "a\\nb", kMl, "xa", kCrLf, -1, 0},
    {"TwoBreaksNever", "a\\n\\n", kMl, "a", kCrLf, -1, 0},
    {"SetAfterBreakEmpty", "a\\n[b]*", kMl, "a", kLf, 0, 2},
    {"DotAfterBreakFails", "a\\n.", kMl, "a", kLf, -1, 0},
    {"WordTestAfterBreak", "a\\n\\b", kMl, "a", kLf, -1, 0},
    {"LookAheadSeesBreak", "x(?=\\n)", kMl, "ax", kLf, 1, 1},
    {"LookAheadNoBreak", "x(?=\\n)", kMl, "ax", kNone, -1, 0},
    {"NegativeLookAheadSeesBreak", "x(?!\\n)", kMl, "ax", kCrLf, -1, 0},
    {"BreakOnlyMidLine", "a\\n", kMl, "aab", kLf, -1, 0},
    {"EmptyLineBreak", "^\\n", kMl, "", kCrLf, 0, 2},
    {"NoBreakNodePlainSearch", "b+", kMatchCase, "abb", kCrLf, 1, 2},
    {"DoubleByteThenBreak", "ア\\n", kMl, "アア", kCr, 2, 3},
    {"GroupRepetitionStopsAtTextEnd", "(b|\\n)+", kMl, "abb", kCrLf, 1, 2},
    {"GroupBreakBranch", "b(\\n|x)", kMl, "abb", kCrLf, 2, 3},
};

class LineRegexTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRegexTest, MatchesWithBreak) {
    const LineCase& c = GetParam();
    ExactLine line(c.text);
    TxLineRegex re;
    ASSERT_NE(re.Compile(c.pattern, c.flags, 0), nullptr);
    TxLineText view{line.bytes.get(), static_cast<int>(line.size), c.terminator};
    const char* found = re.SearchLine(view, 0);
    if (c.offset < 0) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - line.bytes.get(), c.offset);
    EXPECT_EQ(re.MatchLength(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Table, LineRegexTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// Group 3 covers a break that is not in the buffer, yet its text must come back as CR LF. The
// expansion returns 0 because the template itself contains no break.
TEST(LineRegex, ReplacementSeesGroupsOverTheBreak) {
    ExactLine line("key=value");
    TxLineRegex re;
    ASSERT_NE(re.Compile("(\\w+)=(\\w+)(\\n)", kMl, 0), nullptr);
    ASSERT_NE(re.SearchLine(TxLineText{line.bytes.get(), static_cast<int>(line.size), kCrLf}, 0), nullptr);
    std::string out;
    EXPECT_EQ(re.ExpandReplacement("\\2=\\1", out, nullptr), 0);
    EXPECT_EQ(out, "value=key");
    EXPECT_TRUE(re.GetGroupText(3, out));
    EXPECT_EQ(out, "\r\n");
}

TEST(LineRegex, SearchesFromOffsetAndAgainOnAnotherLine) {
    TxLineRegex re;
    ASSERT_NE(re.Compile("b\\n", kMl, 0), nullptr);
    ExactLine first("abab");
    // The search starts at the second a, and only the b at offset 3 stands before the break. The
    // same object then serves another line, so nothing of this line's ending may carry over.
    const char* found = re.SearchLine(TxLineText{first.bytes.get(), 4, kLf}, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - first.bytes.get(), 3);
    ExactLine second("b");
    EXPECT_EQ(re.SearchLine(TxLineText{second.bytes.get(), 1, kNone}, 0), nullptr);
    EXPECT_NE(re.SearchLine(TxLineText{second.bytes.get(), 1, kCr}, 0), nullptr);
}

TEST(LineRegex, EveryBreakKindAgainstEveryEndingOnExactBuffers) {
    const char* patterns[] = {"z\\n", "z\r", "z\n", "z\r\n", "z$", "z\\n$", "z\\n\\n", "z\\nz", "z(?=\\n)$"};
    // The last text ends in a lone lead byte of a double-byte character; stepping two bytes there
    // would leave the buffer.
    for (const char* text : {"", "z", "az", "アz", "z\x83"}) {
        ExactLine line(text);
        for (int terminator = 0; terminator <= 3; ++terminator) {
            for (const char* pattern : patterns) {
                TxLineRegex re;
                ASSERT_NE(re.Compile(pattern, kMl, 0), nullptr) << pattern;
                const char* found = re.SearchLine(TxLineText{line.bytes.get(), static_cast<int>(line.size), terminator}, 0);
                if (found) {
                    // A match may end beyond the buffer only by the size of the break. For z\n on
                    // "az" with CR LF the match starts at 1 and is 3 long, so it ends at 4,
                    // exactly 2 + 2.
                    EXPECT_LE(found + re.MatchLength(), line.bytes.get() + line.size + (terminator == 3 ? 2 : terminator ? 1 : 0));
                }
            }
        }
    }
}

}  // namespace
