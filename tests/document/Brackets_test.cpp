// Bracket and quote matching: plain walks by whole characters, and walks among tokens of the
// bracket's own kind with the C scanner.
#include "ScannedDoc.h"
#include "language/CScanner.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::ScannedDoc;

// Describes one search: where it starts, how it is allowed to walk, and where the position must
// end up. Columns count bytes, so a full-width character advances them by two.
struct BracketCase {
    const char* name;
    std::string text;
    TxFilePos from;
    // Chooses the side of the partner that is reported: from the opener of "f(a)" the answer is
    // {0, 3} without it and {0, 4} with it. When the bracket was taken from behind the caret it
    // has no effect, and the result lies before the partner.
    bool after;
    // Restricts the walk to tokens of the starting bracket's kind. In f(")", x) the plain walk
    // stops at the quoted parenthesis in column 3, the scanner walk goes on to column 8.
    bool useScanner;
    // -1 means no bound. A plain walk reaches exactly this many lines away: a partner three lines
    // down is found with 3, not with 2. The scanner walk works in windows and is coarser: a
    // partner 12 lines up is found with 10 but not with 9.
    int maxLines;
    bool found;
    // Read only when found is true; in the other rows it is a filler.
    TxFilePos to;
};

class BracketTest : public ::testing::TestWithParam<BracketCase> {};

// The scanner is declared before the document that receives its address, so it is destroyed after
// it. It is attached in each case, which leaves useScanner alone to decide whether the walk uses
// it.
TEST_P(BracketTest, FindsThePartner) {
    const BracketCase& c = GetParam();
    TxCScanner scanner;
    ScannedDoc doc(c.text, &scanner);
    // The search overwrites its position argument, so it works on a copy and the start remains
    // available for the comparison below.
    TxFilePos pos = c.from;
    ASSERT_EQ(doc.FindMatchingBracket(pos, c.after, c.useScanner, nullptr, c.maxLines), c.found);
    // A failed search must leave the position as it was, so a caller's caret doesn't jump.
    EXPECT_EQ(pos, c.found ? c.to : c.from);
}

std::string Lines(int count, const std::string& first, const std::string& last) {
    std::string text = first + "\n";
    for (int i = 1; i < count - 1; ++i) text += "x\n";
    return text + last;
}

// The kana rows rely on double-byte characters whose second byte equals a bracket: マ ends in the
// byte of '}', ー in that of '['. A walk by single bytes would stop inside them.
INSTANTIATE_TEST_SUITE_P(Cases, BracketTest, ::testing::Values(
    BracketCase{"BehindCaretIgnoresAfter", "f(a)", {0, 4}, true, false, -1, true, {0, 1}},
    BracketCase{"OpenerForward", "f(a)", {0, 1}, false, false, -1, true, {0, 3}},
    BracketCase{"OpenerForwardAfter", "f(a)", {0, 1}, true, false, -1, true, {0, 4}},
    BracketCase{"CloserBackwardAfter", "f(a)", {0, 3}, true, false, -1, true, {0, 2}},
    BracketCase{"OnlySamePairCounts", "( [ ) ]", {0, 0}, false, false, -1, true, {0, 4}},
    BracketCase{"Nested", "((a)(b))", {0, 0}, false, false, -1, true, {0, 7}},
    BracketCase{"TrailBraceOfMaIsNoBracket", "{マ}", {0, 0}, false, false, -1, true, {0, 3}},
    BracketCase{"TrailBracketOfDashIsNoBracket", "[ー]", {0, 3}, false, false, -1, true, {0, 0}},
    BracketCase{"KanaBetweenBrackets", "(ー[マ})", {0, 0}, true, false, -1, true, {0, 8}},
    BracketCase{"CaretOnTrailByteIsNoPosition", "〈q〉", {0, 1}, false, false, -1, false, {0, 0}},
    BracketCase{"HalfWidthCornerBrackets", "｢x｣", {0, 0}, false, false, -1, true, {0, 2}},
    BracketCase{"Unmatched", "(a", {0, 0}, false, false, -1, false, {0, 0}},
    BracketCase{"NoBracket", "abc", {0, 1}, false, false, -1, false, {0, 0}},
    BracketCase{"StringParenCountsWithoutScanner", "f(\")\", x)", {0, 1}, false, false, -1, true, {0, 3}},
    BracketCase{"StringParenSkippedWithScanner", "f(\")\", x)", {0, 1}, false, true, -1, true, {0, 8}},
    BracketCase{"CommentParenSkippedBackward", "g(a /* ( */\n)", {1, 0}, false, true, -1, true, {0, 1}},
    BracketCase{"PlainWalkBoundedForward", "(\nx\nx\n)", {0, 0}, false, false, 2, false, {0, 0}},
    BracketCase{"PlainWalkReachesBound", "(\nx\nx\n)", {0, 0}, false, false, 3, true, {3, 0}},
    BracketCase{"ScannerWindowsReachLineZero", Lines(13, "(", ")"), {12, 0}, false, true, 10, true, {0, 0}},
    BracketCase{"ScannerWindowsStopShort", Lines(13, "(", ")"), {12, 0}, false, true, 9, false, {0, 0}},
    BracketCase{"ScannerUnbounded", Lines(13, "(", ")"), {12, 0}, false, true, -1, true, {0, 0}}
), [](const auto& info) { return std::string(info.param.name); });

TEST(BracketTest, FullWidthBracketMatchesTwoLinesDown) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line\r\n";
    text += "call（\r\nargument\r\n）end";
    ScannedDoc doc(text);
    TxFilePos pos{10, 4};
    ASSERT_TRUE(doc.FindMatchingBracket(pos, true, false, nullptr, -1));
    EXPECT_EQ(pos, (TxFilePos{12, 2}));
    ASSERT_TRUE(doc.FindMatchingBracket(pos, false, false, nullptr, -1));  // taken from behind
    EXPECT_EQ(pos, (TxFilePos{10, 4}));
}

// Slot 0 receives the class of the starting bracket's token and slot 1 that of its partner. They
// are equal in both searches, because a bracket pairs only with one of its own kind.
TEST(BracketTest, ClassesNameTheTokensOfBothBrackets) {
    TxCScanner scanner;
    ScannedDoc doc("s = \"(x)\"; f(y);", &scanner);
    // Starts at -1 so that a slot the search fails to fill can't pass for a real class.
    int classes[2] = {-1, -1};
    TxFilePos pos{0, 5};
    ASSERT_TRUE(doc.FindMatchingBracket(pos, false, true, classes, -1));
    EXPECT_EQ(pos, (TxFilePos{0, 7}));
    EXPECT_EQ(classes[0], FgString);
    EXPECT_EQ(classes[1], FgString);
    pos = TxFilePos{0, 12};
    ASSERT_TRUE(doc.FindMatchingBracket(pos, false, true, classes, -1));
    EXPECT_EQ(pos, (TxFilePos{0, 14}));
    EXPECT_EQ(CategoryOfClass(classes[0]), CategoryPlain);
    EXPECT_EQ(classes[1], classes[0]);
}

// Asking for the scanner on a document that has none is allowed: the pair is still found, and both
// slots are set to 0 instead of keeping their -1.
TEST(BracketTest, WithoutScannerClassesAreZero) {
    ScannedDoc doc("(a)");
    int classes[2] = {-1, -1};
    TxFilePos pos{0, 0};
    ASSERT_TRUE(doc.FindMatchingBracket(pos, false, true, classes, -1));
    EXPECT_EQ(classes[0], 0);
    EXPECT_EQ(classes[1], 0);
}

// The opener comes back through the position that was passed in, the closer through the second
// argument.
struct EnclosingCase {
    const char* name;
    std::string text;
    TxFilePos from;
    bool found;
    TxFilePos opener;
    TxFilePos closer;
};

class EnclosingTest : public ::testing::TestWithParam<EnclosingCase> {};

// When nothing encloses the start, the test ends after the return value and makes no demand on
// either position.
TEST_P(EnclosingTest, FindsTheOpenerAround) {
    const EnclosingCase& c = GetParam();
    ScannedDoc doc(c.text);
    TxFilePos pos = c.from;
    TxFilePos partner;
    ASSERT_EQ(doc.FindEnclosingBrackets(pos, partner), c.found);
    if (!c.found) return;
    EXPECT_EQ(pos, c.opener);
    EXPECT_EQ(partner, c.closer);
}

// In "f(a[1], b)" the walk back from 'b' meets ']' first and must pass over the whole [1] pair
// before it accepts '('. An opener alone isn't enough: "(abc" counts as not found.
INSTANTIATE_TEST_SUITE_P(Cases, EnclosingTest, ::testing::Values(
    EnclosingCase{"SkipsClosedPair", "f(a[1], b)", {0, 8}, true, {0, 1}, {0, 9}},
    EnclosingCase{"AcrossLines", "{\n  x;\n}", {1, 3}, true, {0, 0}, {2, 0}},
    EnclosingCase{"KanaTrailBytesIgnored", "(ーマ)", {0, 3}, true, {0, 0}, {0, 5}},
    EnclosingCase{"FullWidth", "「あ」", {0, 2}, true, {0, 0}, {0, 4}},
    EnclosingCase{"NoneAtStart", "abc", {0, 2}, false, {}, {}},
    EnclosingCase{"OpenerWithoutPartner", "(abc", {0, 2}, false, {}, {}}
), [](const auto& info) { return std::string(info.param.name); });

// The caret's place decides the direction: on the closing quote at column 7 of say "hi" ok the
// match is column 4, and right behind the opening quote, at column 5, it is column 7.
struct QuoteCase {
    const char* name;
    std::string text;
    TxFilePos from;
    bool after;
    bool found;
    TxFilePos to;
};

class QuoteTest : public ::testing::TestWithParam<QuoteCase> {};

// As with brackets, a failed match must leave the position untouched, which is why to stays empty
// in those rows.
TEST_P(QuoteTest, MatchesWithinTheLine) {
    const QuoteCase& c = GetParam();
    ScannedDoc doc(c.text);
    TxFilePos pos = c.from;
    ASSERT_EQ(doc.MatchQuote(pos, c.after), c.found);
    EXPECT_EQ(pos, c.found ? c.to : c.from);
}

// Only the same quote character counts, so the apostrophe in "it's" is passed over, and a partner
// on the next line is not accepted.
INSTANTIATE_TEST_SUITE_P(Cases, QuoteTest, ::testing::Values(
    QuoteCase{"AtClosingBackward", "say \"hi\" ok", {0, 7}, false, true, {0, 4}},
    QuoteCase{"AtClosingBackwardAfter", "say \"hi\" ok", {0, 7}, true, true, {0, 5}},
    QuoteCase{"AfterOpeningForward", "say \"hi\" ok", {0, 5}, false, true, {0, 7}},
    QuoteCase{"SingleQuotes", "'x'", {0, 1}, false, true, {0, 2}},
    QuoteCase{"OtherQuoteIgnored", "\"it's\"", {0, 5}, false, true, {0, 0}},
    QuoteCase{"NoPartnerInLine", "\"open\nclose\"", {0, 1}, false, false, {}},
    QuoteCase{"NoQuote", "plain", {0, 2}, false, false, {}}
), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
