// White-space, token and number helpers, Clamp, SwapRedBlue and the growing formatter.
#include "base/TextUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks text helpers mostly through tables whose rows hold an input and the expected outcome;
// this function names the rows from their name member. The readers take a cursor by reference and
// move it past what they consume, so the tests compare the stopping place as well as the value.
// The formatter tests pass in formatters with different overflow rules and count the calls through
// a shared counter, which has to be zeroed before a run.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- IsBlank and TrimString ----------------------------------------------------------------

struct BlankCase {
    const char* name;
    std::string text;
    bool blank;
    // Also gives the expected return value, as TrimString returns the byte length of what is left.
    std::string trimmed;
};

class BlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankTest, BlankAndTrimAgree) {
    const BlankCase& c = GetParam();
    EXPECT_EQ(IsBlank(c.text.c_str()), c.blank);
    // TrimString edits its argument in place, so it works on a copy and leaves the row untouched.
    std::string text = c.text;
    EXPECT_EQ(TrimString(text), static_cast<int>(c.trimmed.size()));
    EXPECT_EQ(text, c.trimmed);
}

// The blanks are the six ASCII ones. The full-width space 81 40 counts as text here, and so does a
// lead byte without its trail.
INSTANTIATE_TEST_SUITE_P(Cases, BlankTest, ::testing::Values(
    BlankCase{"Empty", "", true, ""},
    BlankCase{"AllSixSpaces", " \t\n\v\f\r", true, ""},
    BlankCase{"Word", "  abc \t", false, "abc"},
    BlankCase{"InnerBlanksKept", " a b ", false, "a b"},
    BlankCase{"FullWidthSpaceIsNotBlank", "\x81\x40", false, "\x81\x40"},
    BlankCase{"KanjiThenSpace", " 表 ", false, "表"},
    BlankCase{"LoneLeadAtEnd", " \x95", false, "\x95"}),
    CaseName<BlankCase>);

TEST(IsBlank, NullIsBlank) { EXPECT_TRUE(IsBlank(nullptr)); }

// ---- SkipSpaces and SkipToSpace ------------------------------------------------------------

TEST(SkipSpaces, SkipsFiveKindsButNotVerticalTab) {
    const char text[] = " \t\r\n\fx";
    EXPECT_EQ(SkipSpaces(text), text + 5);
    // Vertical tab stops SkipSpaces, although IsBlank and TrimString treat it as blank.
    const char vertical[] = "\vx";
    EXPECT_EQ(SkipSpaces(vertical), vertical);
    EXPECT_EQ(SkipSpaces(nullptr), nullptr);
}

TEST(SkipToSpace, StopsAtTheNextSpaceOrTheEnd) {
    const char text[] = "表\vx y";
    // 表 fills offsets 0 and 1, the vertical tab is passed over like a letter, and the blank at 4
    // ends the scan.
    EXPECT_EQ(SkipToSpace(text), text + 4);
    const char lone[] = "ab\x95";
    // A lead byte right before the terminator must not draw the terminator into its character, or
    // the scan would run past the end of the array.
    EXPECT_EQ(SkipToSpace(lone), lone + 3);
    EXPECT_EQ(SkipToSpace(nullptr), nullptr);
}

// ---- ExpectChar and ReadNumber -------------------------------------------------------------

TEST(ExpectChar, ConsumesOnlyTheExpectedChar) {
    const char text[] = "  = 1";
    const char* cursor = text;
    EXPECT_TRUE(ExpectChar(cursor, '='));
    EXPECT_EQ(cursor, text + 3);
    // The failed call still skips the blank before '1', so the cursor moves from 3 to 4. Leading
    // blanks stay consumed on failure.
    EXPECT_FALSE(ExpectChar(cursor, '='));
    EXPECT_EQ(cursor, text + 4);
    const char* end = "  ";
    // Asking for NUL at the end of the text is refused too, so the terminator cannot be matched
    // like an ordinary character.
    EXPECT_FALSE(ExpectChar(end, '\0'));
}

struct NumberCase {
    const char* name;
    std::string text;
    bool ok;
    int value;
    // Includes leading blanks on success, so " 0x1F" gives 5. A failed read consumes nothing, not
    // even the blanks.
    std::size_t consumed;
    bool overflow;
};

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsLikeStrtoulOnA32BitLong) {
    const NumberCase& c = GetParam();
    const char* cursor = c.text.c_str();
    // An arbitrary starting value that shows whether a failed read leaves the output alone.
    int value = 12345;
    bool ok = ReadNumber(cursor, value);
    // errno is read at once, before another call can change it. Rows expecting false also need an
    // ERANGE from an earlier read not to linger.
    bool overflow = errno == ERANGE;
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(static_cast<std::size_t>(cursor - c.text.c_str()), c.consumed);
    EXPECT_EQ(value, c.ok ? c.value : 12345);
    EXPECT_EQ(overflow, c.overflow);
}

// 0xFFFFFFFF fits 32 bits and reads as -1 in an int. 4294967296 is one too large and is held at
// the same bit pattern, so just errno tells the two apart. "0x" without digits reads the 0 and
// stops at the x, and "08" stops at the 8, which is no octal digit.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberTest, ::testing::Values(
    NumberCase{"Hexadecimal", " 0x1F", true, 31, 5, false},
    NumberCase{"Octal", " 017", true, 15, 4, false},
    NumberCase{"Decimal", "42,", true, 42, 2, false},
    NumberCase{"Letters", "abc", false, 0, 0, false},
    NumberCase{"SpacesOnly", "   ", false, 0, 0, false},
    NumberCase{"Empty", "", false, 0, 0, false},
    NumberCase{"SignWithoutDigit", " -x", false, 0, 0, false},
    NumberCase{"Negative", "-1", true, -1, 2, false},
    NumberCase{"AllBits", "0xFFFFFFFF", true, -1, 10, false},
    NumberCase{"Overflow", "4294967296", true, -1, 10, true},
    NumberCase{"HexPrefixWithoutDigits", "0x", true, 0, 1, false},
    NumberCase{"OctalStopsAtEight", "08", true, 0, 1, false}),
    CaseName<NumberCase>);

// The peer: the C run time's own strtoul, wherever its long has 32 bits, or strtoull
// limited to 32 bits otherwise.
TEST(ReadNumber, AgreesWithStrtoul) {
    for (const char* text : {"0", "7", "010", "0x7fffffff", "0x80000000", "2147483648", "-2147483648", "123abc"}) {
        const char* cursor = text;
        int value = 0;
        ASSERT_TRUE(ReadNumber(cursor, value)) << text;
        char* end = nullptr;
        unsigned long long expected = std::strtoull(text, &end, 0);
        // Both sides are cut to 32 bits. For "-2147483648" strtoull gives a 64-bit value whose low
        // half is 0x80000000, the same bits as the int.
        EXPECT_EQ(static_cast<unsigned>(value), static_cast<unsigned>(expected)) << text;
        EXPECT_EQ(cursor, end) << text;
    }
}

// ---- NextColorFileToken --------------------------------------------------------------------

struct ColorTokenCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, std::string>> tokens;  // up to and including the final 0
};

class ColorTokenTest : public ::testing::TestWithParam<ColorTokenCase> {};

TEST_P(ColorTokenTest, TokenSequence) {
    const ColorTokenCase& c = GetParam();
    const char* cursor = c.text.c_str();
    std::vector<std::pair<int, std::string>> tokens;
    // The bound turns a reader that never reaches the end into a failed comparison instead of an
    // endless loop.
    for (int guard = 0; guard < 20; ++guard) {
        // The string starts out filled, so a token that fails to replace it shows up in the
        // comparison.
        std::string text = "junk";
        int code = NextColorFileToken(cursor, text);
        // What the string holds after the end token is left open, so it is replaced by an empty
        // one before comparing.
        tokens.emplace_back(code, code == kTokenEnd ? std::string() : text);
        if (code == kTokenEnd) break;
    }
    EXPECT_EQ(tokens, c.tokens);
    // Reaching the end repeatedly must not carry the cursor beyond the terminator.
    EXPECT_LE(cursor, c.text.c_str() + c.text.size());
}

// The codes are -1 for a quoted string, -2 for a run of letters, digits and underscores, 0 for the
// end, and otherwise the character's own code, such as 0x3D for '='. Two slashes end the input,
// while one is a token. In "a\x90" the lead byte is followed by the closing quote, which is no
// valid trail byte, so the quote still closes the string.
INSTANTIATE_TEST_SUITE_P(Cases, ColorTokenTest, ::testing::Values(
    ColorTokenCase{"BlanksThenComment", "  \t// Fg = 1", {{0, ""}}},
    ColorTokenCase{"SingleQuotedWithBlank", "'a b' x", {{-1, "a b"}, {-2, "x"}, {0, ""}}},
    ColorTokenCase{"DoubleQuoted", "\"Text\"", {{-1, "Text"}, {0, ""}}},
    ColorTokenCase{"EmptyString", "''", {{-1, ""}, {0, ""}}},
    ColorTokenCase{"UnclosedString", "\"abc", {{-1, "abc"}, {0, ""}}},
    ColorTokenCase{"IdentifierThenEquals", "Fg_1 =", {{-2, "Fg_1"}, {0x3D, "="}, {0, ""}}},
    ColorTokenCase{"NumberIsARun", "0x1F,", {{-2, "0x1F"}, {0x2C, ","}, {0, ""}}},
    ColorTokenCase{"LoneSlash", "/", {{0x2F, "/"}, {0, ""}}},
    ColorTokenCase{"SlashThenComment", "/ //", {{0x2F, "/"}, {0, ""}}},
    ColorTokenCase{"KanjiIsOneCode", "表", {{0x955C, "表"}, {0, ""}}},
    ColorTokenCase{"KanjiInsideQuotes", "'表'", {{-1, "表"}, {0, ""}}},
    ColorTokenCase{"HighSingleByte", "\xB1", {{0xB1, "\xB1"}, {0, ""}}},
    ColorTokenCase{"LoneLeadAtEnd", "\x95", {{0x95, "\x95"}, {0, ""}}},
    ColorTokenCase{"LeadBeforeTheClosingQuote", "\"a\x90\"\t// b", {{-1, "a\x90"}, {0, ""}}},
    ColorTokenCase{"LeadBeforeTheClosingSingleQuote", "'\x90' x", {{-1, "\x90"}, {-2, "x"}, {0, ""}}},
    ColorTokenCase{"Empty", "", {{0, ""}}}),
    CaseName<ColorTokenCase>);

// ---- NextListToken, NextWordToken, ReadIdentifier -----------------------------------------

using TokenReader = bool (*)(const char*&, std::string&);

struct TokenCase {
    const char* name;
    // The three readers share this signature, which lets one test body serve them all.
    TokenReader reader;
    std::string text;
    std::vector<std::string> tokens;
    // The cursor's offset after the call that returned false, not after the last token.
    std::size_t stoppedAt;
};

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, TokenSequence) {
    const TokenCase& c = GetParam();
    const char* cursor = c.text.c_str();
    std::vector<std::string> tokens;
    std::string token;
    // The guard is tested first, so a reader that keeps succeeding is called at most 20 times.
    for (int guard = 0; guard < 20 && c.reader(cursor, token); ++guard) tokens.push_back(token);
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(static_cast<std::size_t>(cursor - c.text.c_str()), c.stoppedAt);
}

// Adjacent commas give no token, whereas "" in quotes gives an empty one. In "exclusive # case"
// the list reader skips the blank and stays on the hash at 10. The word reader keeps commas and
// hashes as text. The identifier reader skips blanks even when it then fails, so "  =x" stops at
// 2.
INSTANTIATE_TEST_SUITE_P(Cases, TokenTest, ::testing::Values(
    TokenCase{"ListCommasAndBlanks", NextListToken, "4 .c, .h,,.cpp", {"4", ".c", ".h", ".cpp"}, 14},
    TokenCase{"ListStopsAtHash", NextListToken, "exclusive # case", {"exclusive"}, 10},
    TokenCase{"ListHashEndsAToken", NextListToken, "a#b", {"a"}, 1},
    TokenCase{"ListQuoted", NextListToken, "\"a, b\",c", {"a, b", "c"}, 8},
    TokenCase{"ListEmptyQuoted", NextListToken, "\"\" x", {"", "x"}, 4},
    TokenCase{"ListUnclosedQuote", NextListToken, "\"ab", {"ab"}, 3},
    TokenCase{"ListKanji", NextListToken, "表,示", {"表", "示"}, 5},
    TokenCase{"ListLoneLead", NextListToken, "a \x95", {"a", "\x95"}, 3},
    TokenCase{"WordKeepsCommas", NextWordToken, " a,b  c ", {"a,b", "c"}, 8},
    TokenCase{"WordQuoted", NextWordToken, "\"My Lang\" ^#!", {"My Lang", "^#!"}, 13},
    TokenCase{"WordKanjiBackslashTrail", NextWordToken, "表 x", {"表", "x"}, 4},
    TokenCase{"IdentifierStopsAtEquals", ReadIdentifier, "  Fg_1=x", {"Fg_1"}, 6},
    TokenCase{"IdentifierNone", ReadIdentifier, "  =x", {}, 2},
    TokenCase{"IdentifierKanjiIsNoLetter", ReadIdentifier, "表", {}, 0}),
    CaseName<TokenCase>);

TEST(ReadIdentifier, EmptiesTheTextWhenNoneIsThere) {
    const char* cursor = "=";
    std::string text = "old";
    EXPECT_FALSE(ReadIdentifier(cursor, text));
    EXPECT_EQ(text, "");
}

// ---- AssignBytes, SwapRedBlue, Clamp --------------------------------------------------------

TEST(AssignBytes, TakesLengthBytesOrNothing) {
    std::string text = "old";
    // The length decides, not the NUL: the three bytes are taken whole.
    AssignBytes(text, "a\0b", 3);
    EXPECT_EQ(text, std::string("a\0b", 3));
    AssignBytes(text, "abc", 0);
    EXPECT_EQ(text, "");
    text = "old";
    // A negative length empties the string just as zero does, and the old content does not
    // survive.
    AssignBytes(text, "abc", -1);
    EXPECT_EQ(text, "");
    const char range[] = "hello";
    AssignRange(text, range + 1, range + 4);
    EXPECT_EQ(text, "ell");
    // The end is exclusive, so 1 to 4 gave "ell"; a range whose end lies before its start gives an
    // empty string.
    AssignRange(text, range + 4, range + 1);
    EXPECT_EQ(text, "");
}

TEST(SwapRedBlue, SwapsOuterBytesAndClearsTheTop) {
    EXPECT_EQ(SwapRedBlue(0x00112233), 0x00332211);
    EXPECT_EQ(SwapRedBlue(static_cast<int>(0xFF112233u)), 0x00332211);
    EXPECT_EQ(SwapRedBlue(0x01000000), 0);
    // Swapping twice returns the value because its top byte is already zero; a set top byte would
    // be lost.
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEF)), 0x00ABCDEF);
}

struct ClampCase {
    const char* name;
    int value, lo, hi, expected;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, UpperLimitFirst) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(Clamp(c.value, c.lo, c.hi), c.expected);
}

// With value 5, lo 10 and hi 3 the upper limit gives 3 and the lower then raises it to 10. Applied
// the other way round, the limits would give 3.
INSTANTIATE_TEST_SUITE_P(Cases, ClampTest, ::testing::Values(
    ClampCase{"LoAboveHiLoWins", 5, 10, 3, 10},
    ClampCase{"BelowRange", -4, 0, 3, 0},
    ClampCase{"AboveRange", 7, 0, 3, 3},
    ClampCase{"Inside", 2, 0, 3, 2},
    ClampCase{"OnLimits", 3, 3, 3, 3},
    ClampCase{"Extremes", INT_MIN, INT_MIN, INT_MAX, INT_MIN}),
    CaseName<ClampCase>);

// ---- FormatText -------------------------------------------------------------------------------

std::string FormatWith(TextFormatter formatter, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is kept in a local because va_end has to run before the function returns.
    std::string text = FormatTextWith(formatter, format, args);
    va_end(args);
    return text;
}

int g_calls = 0;

// msvcrt's _vsnprintf: -1 whenever the text does not fit, and no NUL then.
int MsvcrtLikeFormatter(char* buffer, std::size_t size, const char* format, va_list args) {
    ++g_calls;
    // Two megabytes hold the longest text of the table, so the true length is known before it is
    // measured against the caller's buffer.
    std::vector<char> full(1 << 21);
    int length = std::vsnprintf(full.data(), full.size(), format, args);
    // A text of exactly size bytes still fits: it is copied without a terminator and its length is
    // returned. The caller cannot rely on finding a NUL.
    if (length < 0 || static_cast<std::size_t>(length) > size) {
        std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size), buffer);
        return -1;
    }
    std::copy(full.begin(), full.begin() + length, buffer);
    if (static_cast<std::size_t>(length) < size) buffer[length] = '\0';
    return length;
}

int C99Formatter(char* buffer, std::size_t size, const char* format, va_list args) {
    ++g_calls;
    // On overflow this returns the length the whole text needs, so a caller can size its second
    // try exactly.
    return std::vsnprintf(buffer, size, format, args);
}

// A formatter that never fits: fills the buffer with kanji and reports overflow.
int NeverFitsFormatter(char* buffer, std::size_t size, const char*, va_list) {
    ++g_calls;
    // Writes whole pairs and no terminator; with an odd size the last byte stays untouched.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        buffer[i] = '\x95';
        buffer[i + 1] = '\x5C';
    }
    return -1;
}

struct FormatCase {
    const char* name;
    TextFormatter formatter;
    std::size_t length;
    // An upper bound on the tries, not an exact count.
    int maxCalls;
};

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, LongTextComesOutWhole) {
    const FormatCase& c = GetParam();
    std::string body(c.length, 'x');
    // A distinct last byte shows up a body cut short by one, which a run of equal letters would
    // hide less clearly.
    body.back() = 'y';
    g_calls = 0;
    // The arguments are read on every try, so each try needs its own copy of the list.
    std::string text = FormatWith(c.formatter, "%s|%d|%s", body.c_str(), 42, "表");
    EXPECT_EQ(text, body + "|42|表");
    EXPECT_LE(g_calls, c.maxCalls);
}

// A result of -1 does not tell the needed length, so the msvcrt-like rows allow more tries. The
// bounds leave room for doubling from 1024: 4096 is the third size and holds 3000 bytes, and
// 524288 is the tenth and holds 500000.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTextTest, ::testing::Values(
    FormatCase{"ShortC99", C99Formatter, 10, 1},
    FormatCase{"ExactlyFillsFirstBuffer", MsvcrtLikeFormatter, 1024 - 8, 1},
    FormatCase{"OneTooManyMsvcrt", MsvcrtLikeFormatter, 1024 - 7, 2},
    FormatCase{"OneTooManyC99", C99Formatter, 1024 - 7, 2},
    FormatCase{"ThreeThousandC99", C99Formatter, 3000, 2},
    FormatCase{"ThreeThousandMsvcrt", MsvcrtLikeFormatter, 3000, 3},
    FormatCase{"HalfMegabyteMsvcrt", MsvcrtLikeFormatter, 500000, 10}),
    CaseName<FormatCase>);

TEST(FormatText, StopsGrowingAtTheLimitAndCutsOnACharacter) {
    g_calls = 0;
    std::string text = FormatWith(NeverFitsFormatter, "%s", "");
    // This formatter never reports success, so the size limit alone ends the retries.
    EXPECT_LE(g_calls, 12);
    // The last byte is the terminator; the lead byte before it lost its trail and goes too.
    EXPECT_EQ(text.size(), kMaxFormattedBytes - 2);
    // Ending in a complete 表 shows that the cut removed the orphaned lead byte and left the
    // character before it whole.
    EXPECT_EQ(text.substr(text.size() - 2), "表");
}

TEST(FormatText, StandardFormatterFormats) {
    EXPECT_EQ(FormatText("%s は %d 行", "表", 3), "表 は 3 行");
    EXPECT_EQ(FormatText("%s", std::string(5000, 'a').c_str()).size(), 5000u);
}

}  // namespace
