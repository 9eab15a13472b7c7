// eRuby pages line by line: (start state, line) -> (tokens with their classes, end state), the
// block depth across lines, here-documents with their pool of 43 keys, help and completion.
#include "tests/support/ScanLineTable.h"

#include "language/KeywordStringList.h"
#include "plugins/web/HereDocPool.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

class WebERubyLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(WebERubyLineTest, TokensAndEndState) { ExpectLine(GetParam()); }

// A state is 128 * range + 25 * construct + code. Ruby is range 4, so 513 is plain code, 538 = 513
// + 25 a =begin comment and 613 = 513 + 100 a back-quoted string. Here-documents use offsets
// outside this scheme, such as 523 = 512 + 11. Code 1 is a block closed by %>; code 0 is a % line,
// so the rows that start at 512, 537, 562, 587 or 612 all end at 1. The token before matters too:
// a slash divides after the operand a but opens a regexp after = or p.
const LineCase kLineCases[] = {
    {"percent_line_if", "eRuby", 1, "% if x", "{18!}% {8}if {7}x", 1},
    {"percent_line_trailing_blanks", "eRuby", 1, "% x  ", "{18!}% {7}x  {0}", 1},
    {"percent_not_first_byte", "eRuby", 1, " % x", " {0}% x", 1},
    {"percent_after_tag_is_text", "eRuby", 1, "<b>%x", "{18}<{16}b{18!}>{0}%x", 1},
    {"block_opens", "eRuby", 1, "<% x %>", "{18}<% {7}x {18!}%>", 1},
    {"division", "eRuby", 1, "<%= a / b %>", "{18}<%= {7}a {0}/ {7}b {18!}%>", 1},
    {"regexp_after_operator", "eRuby", 1, "<% x = /ab/i %>", "{18}<% {7}x {0}= {26}/ab/i {18!}%>", 1},
    {"regexp_after_p", "eRuby", 1, "<% p /ab/ %>", "{18}<% {24}p {26}/ab/ {18!}%>", 1},
    {"directive_opens_block", "eRuby", 1, "<%@ x %>", "{18}<%{0}@ {7}x {18!}%>", 1},
    {"doubled_percent_is_text", "eRuby", 1, "<%% x", "{28}<{0}%% x", 1},
    // "<%--" opens no page comment: 612 + code holds back-quoted strings.
    {"dash_dash_is_ruby", "eRuby", 1, "<%-- x", "{18}<%{0}-- {7}x", 513},
    {"back_quote_continued", "eRuby", 513, "`ls", "{2}`ls", 613},
    {"back_quote_closes", "eRuby", 613, "x` y", "{2!}x` {7}y", 513},
    {"double_quote_meets_close", "eRuby", 513, "\"ab%> c", "{2}\"ab{18!}%> {0}c", 1},
    {"single_quote_escapes", "eRuby", 513, "'a\\'b' \"c\\\"d\"", "{3}'a\\'b' {2}\"c\\\"d\"", 513},
    {"string_doubled_percent", "eRuby", 513, "\"a%%>b\" %>", "{2}\"a%%>b\" {18!}%>", 1},
    {"comment_to_close", "eRuby", 513, "# c %> x", "{1}# c {18!}%> {0}x", 1},
    {"global_variables", "eRuby", 513, "$stdout $foo $-w $1", "{25}$stdout {7}$foo {25}$-w {25}$1", 513},
    {"percent_literals", "eRuby", 513, "%w(a (b) c) %r{x}i", "{2}%w(a (b) c) {26}%r{x}i", 513},
    {"percent_punctuation_string", "eRuby", 513, "%(a)", "{2}%(a)", 513},
    {"percent_assign_after_operand", "eRuby", 513, "x %= 3", "{7}x {0}%{0}= {6}3", 513},
    {"character_literal", "eRuby", 513, "?a ?\\n", "{3}?a {3}?\\n", 513},
    {"numbers", "eRuby", 513, "0x1F 0b102 1_000.5e-3 1..2", "{6}0x1F {0}0b102 {6}1_000.5e-3 {6}1{0}..{6}2", 513},
    {"member_class_is_a_name", "eRuby", 513, "obj.class", "{7}obj{0}.{7}class", 513},
    {"symbol_name_not_looked_up", "eRuby", 513, ":if", "{0}:{7}if", 513},
    {"method_name_after_def", "eRuby", 513, "def puts", "{8}def {7}puts", 513},
    {"alias_names", "eRuby", 513, "alias puts print", "{8}alias {7}puts {7}print", 513},
    {"shift_after_operand", "eRuby", 513, "a <<b", "{7}a {0}<{0}<{7}b", 513},
    {"heredoc_opens", "eRuby", 513, "s = <<EOS", "{7}s {0}= {2}<<EOS", 523},
    {"heredoc_in_percent_line", "eRuby", 512, "s = <<EOS x", "{7}s {0}= {2}<<EOS x", 1},
    {"begin_comment_opens", "eRuby", 513, "=begin", "{1}=begin", 538},
    {"begin_comment_meets_close", "eRuby", 538, "a %>", "{1}a {18!}%>", 1},
    {"begin_comment_ends", "eRuby", 538, "=end x", "{1!}=end x", 513},
    {"begin_comment_in_percent_line", "eRuby", 1, "%=begin", "{18!}%{1}=begin", 1},
    // A construct a "%" line left open ends with that line; the next line is markup.
    {"left_open_with_blanks", "eRuby", 562, "  <b>", "  {18!}{18}<{16}b{18!}>", 1},
    {"left_open_without_blanks", "eRuby", 587, "<b>", "{18!}<{16}b{18!}>", 1},
    {"left_open_text", "eRuby", 612, "abc", "{0!}abc", 1},
    {"left_open_empty_line", "eRuby", 537, "", "", 1},
    {"ranges_5_and_6_are_text", "eRuby", 641, "a b", "{0}a b", 1},
    {"script_java_is_no_ruby", "eRuby", 1, "<script language=\"java\">",
     "{18}<{16}script {17}language{4}={2}\"{2}java{2!}\"{18!}>", 1},
};

// TEST_P alone runs nothing; this line makes one test of each row, and its suite name must match
// the fixture's.
INSTANTIATE_TEST_SUITE_P(Lines, WebERubyLineTest, ::testing::ValuesIn(kLineCases), LineCaseName);

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed creation is only
// recorded here. Callers must assert the pointer themselves before they dereference it.
ScannerPtr NewPage() {
    ScannerPtr scanner = CreateScanner({"lx_web", "eRuby"});
    EXPECT_TRUE(scanner);
    return scanner;
}

// The walk is taken by value, so a caller's copy keeps its state and depth. Element i of the
// result belongs to lines[i].
std::vector<LineScan> ScanPage(TextScanner& scanner, const std::vector<std::string>& lines, ScanWalk walk) {
    return ScanLines(scanner, lines, walk);
}

ScanWalk Walk(int state, int depth = 0) {
    ScanWalk walk;
    walk.state = state;
    walk.depth = depth;
    return walk;
}

// Both vectors must have the same length: the test indexes depths by line number without a check.
struct DepthCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> depths;  // after each line
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DepthCase. A failure then shows the row's name instead of a dump of the struct.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class WebERubyDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(WebERubyDepthTest, DepthAfterEachLine) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    ScanWalk walk = Walk(1);
    const DepthCase& c = GetParam();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        // ScanLine updates the walk in place, which carries both state and depth into the next
        // line; a fresh walk per line would start each one in markup at depth 0.
        LineScan scan = ScanLine(*scanner, c.lines[i], walk);
        ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
        EXPECT_EQ(walk.depth, c.depths[i]) << "line " << i;
    }
}

// An ordinary opener adds 1, while a class takes depth d to (d + 1) * 256. So "class A" gives 256,
// the def inside it 257, its end 256 again, and the last end 0. A modifier "if" opens nothing,
// "while ... do" counts once although it has two opening words, and markup lines between % lines
// leave the depth alone.
const DepthCase kDepthCases[] = {
    {"class_def_end_end", {"<% class A; def f; end; end %>"}, {0}},
    {"class_then_def", {"<% class A", "def f", "end", "end %>"}, {256, 257, 256, 0}},
    {"return_if_is_a_modifier", {"<% return if x %>"}, {0}},
    {"if_after_operand_is_a_modifier", {"<% x if y %>"}, {0}},
    {"while_do_opens_once", {"<% while x do %>"}, {1}},
    {"each_do", {"<% a.each do |x| %>", "<% end %>"}, {1, 0}},
    {"member_class_pushes_nothing", {"<% obj.class %>"}, {0}},
    {"percent_lines", {"% if x", "<b>", "% end"}, {1, 1, 0}},
    {"end_at_zero_stays_zero", {"<% end %>"}, {0}},
};

// gtest accepts only letters, digits and underscores in these names, and each must be unique
// within the table.
INSTANTIATE_TEST_SUITE_P(Depth, WebERubyDepthTest, ::testing::ValuesIn(kDepthCases),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// From the painter's depth, class levels multiply by 256: the depth stays a valid int.
TEST(WebERubyDepth, NestedClassesFromThePainterDepthStayAValidInt) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    ScanWalk walk = Walk(513, kPainterDepth);
    ScanLine(*scanner, "class A", walk);
    // The first class level still follows the plain formula, so the painter's starting depth must
    // leave room for one multiplication by 256.
    EXPECT_EQ(walk.depth, (kPainterDepth + 1) * 256);
    for (int level = 0; level < 6; ++level) {
        LineScan scan = ScanLine(*scanner, "class B", walk);
        ASSERT_TRUE(scan.faults.empty());
        EXPECT_GT(walk.depth, 0) << level;
    }
    // Unlimited, the formula would overflow soon even from depth 0: 256, 65792, 16843008, then
    // 4311810304, which no 32-bit int holds. The depth stops instead at the largest int whose low
    // byte is zero, 2147483392, and further classes leave it there.
    EXPECT_EQ(walk.depth, INT_MAX & ~0xFF);
    // Eight ends answer seven classes. A depth that has hit the limit no longer tells how many
    // classes are open, so only the bounds are checked on the way back.
    for (int level = 0; level < 8; ++level) ScanLine(*scanner, "end", walk);
    EXPECT_GE(walk.depth, 0);
    EXPECT_LE(walk.depth, INT_MAX);
}

// A plain <<EOS ends only at a line that starts with the name, so the indented "  EOS" is still
// text; <<-END accepts the indented form. A %> inside the text does not close the block.
TEST(WebERubyHereDocuments, PlainAndIndentedTerminators) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    std::vector<std::string> lines = {"<% s = <<EOS", "text %> x", "  EOS", "EOS", "t = <<-END", "  END", "%>"};
    std::vector<LineScan> scans = ScanPage(*scanner, lines, Walk(1));
    EXPECT_EQ(scans[0].endState, 523);
    EXPECT_EQ(RenderTokens(lines[1], scans[1]), "{2}text %> x");
    EXPECT_EQ(scans[2].endState, 523);
    EXPECT_EQ(RenderTokens(lines[3], scans[3]), "{2!}EOS");
    EXPECT_EQ(scans[3].endState, 513);
    // END gets 524 = 512 + 12 because EOS keeps offset 11 in the pool even after its here-document
    // has ended.
    EXPECT_EQ(scans[4].endState, 524);
    EXPECT_EQ(RenderTokens(lines[5], scans[5]), "{2!}  END");
    EXPECT_EQ(scans[5].endState, 513);
    EXPECT_EQ(scans[6].endState, 1);
}

TEST(WebERubyHereDocuments, QuotedNamesAndTheSquiggly) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    // The quoted name contains a blank and has to be matched as a whole. The lone quote in "it's"
    // must not open a string, and the squiggly form accepts an indented terminator.
    std::vector<LineScan> scans = ScanPage(*scanner, {"x = <<~'A B'", "it's", "  A B", "y"}, Walk(513));
    EXPECT_NE(scans[0].endState, 513);
    EXPECT_EQ(scans[1].endState, scans[0].endState);
    EXPECT_EQ(scans[2].endState, 513);
}

// Typing a terminator makes "E", "EO", "EOT", ... keys; once all 43 offsets are taken the least
// recently used key gives up its offset, so here-documents keep working.
TEST(WebERubyHereDocuments, The44thKeyRecyclesTheLeastRecentlyUsed) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    std::vector<int> offsets;
    for (int i = 0; i < HereDocPool::kOffsetCount; ++i) {
        std::string name = "K" + std::to_string(i);
        std::vector<LineScan> scans = ScanPage(*scanner, {"<<" + name, name}, Walk(513));
        // Each here-document is closed at once, so the loop fills the pool with 43 keys while none
        // of them is open.
        ASSERT_EQ(scans[1].endState, 513) << name;
        offsets.push_back(scans[0].endState - 512);
    }
    EXPECT_EQ(offsets.front(), 11);
    EXPECT_EQ(offsets.back(), 127);
    // The pool is full, but K1 is known and must find its own key again. If it claimed a new one
    // it would take offset 11 from K0, and NEW below would not get it.
    ScanPage(*scanner, {"<<K1"}, Walk(513));
    std::vector<LineScan> fresh = ScanPage(*scanner, {"<<NEW", "body", "NEW"}, Walk(513));
    EXPECT_EQ(fresh[0].endState, 512 + 11);
    EXPECT_EQ(fresh[2].endState, 513);
    // These calls start inside a here-document by state alone, so the terminator comes from the
    // pool of this same scanner. Offset 11 now waits for NEW and ignores K0, while offset 12 still
    // ends at K1.
    EXPECT_EQ(ScanPage(*scanner, {"K0"}, Walk(523))[0].endState, 523);
    EXPECT_EQ(ScanPage(*scanner, {"K1"}, Walk(524))[0].endState, 513);
}

TEST(WebERubyWords, UserKeywordsAndOverlongWords) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    scanner->AddKeyword("MyType", 23);
    // The dollar sign is part of the keyword, so a user entry can give a global variable its own
    // class.
    scanner->AddKeyword("$my", 14);
    std::string line = "MyType mytype $my " + std::string(300, 'w') + " $" + std::string(300, 'v');
    ScanWalk walk = Walk(513);
    LineScan scan = ScanLine(*scanner, line, walk);
    ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    // Five words give five tokens because the blank after a word belongs to that word's token. A
    // 300-letter word must stay in one piece and fall back to the identifier class.
    ASSERT_EQ(scan.tokens.size(), 5u);
    EXPECT_EQ(scan.tokens[0].tokenClass, 23);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgIdentifier);
    EXPECT_EQ(scan.tokens[2].tokenClass, 14);
    EXPECT_EQ(scan.tokens[3].tokenClass, FgIdentifier);
    EXPECT_EQ(scan.tokens[4].tokenClass, FgIdentifier);
}

// A sample page against its expected styling; on a mismatch the actual styling is written beside it.
TEST(WebERubyGolden, SamplePageMatchesExpectedStyling) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    std::string path = std::string(VELIN_TEST_DATA_DIR) + "/web/golden/page.rhtml";
    std::string sample, expected;
    ASSERT_TRUE(ReadFileBytes(path, sample)) << path;
    std::vector<std::string> lines = SplitLines(sample);
    for (const LineScan& scan : ScanLines(*scanner, lines)) ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    std::string actual = RenderStyledFile(*scanner, lines);
    bool found = ReadFileBytes(path + ".styled", expected);
    // The file has to be written before the assertions, since a failing ASSERT_TRUE leaves the
    // test at once.
    if (!found || actual != expected) WriteFileBytes(path + ".styled.actual", actual);
    ASSERT_TRUE(found) << "no " << path << ".styled; the actual styling is in " << path << ".styled.actual";
    // Comparing inside EXPECT_TRUE keeps both full texts out of the log; the message names the
    // file to compare instead.
    EXPECT_TRUE(actual == expected) << "styling differs; see " << path << ".styled.actual";
}

TEST(WebERubyHelp, HelpAndCompletionOfRange4) {
    ScannerPtr scanner = NewPage();
    ASSERT_TRUE(scanner);
    ASSERT_NE(scanner->GetHelp("puts", 513), nullptr);
    // 520 is another state of range 4: help depends on the range, not on the exact state. Lookup
    // is case-sensitive, so "Puts" finds nothing.
    ASSERT_NE(scanner->GetHelp("def", 520), nullptr);
    EXPECT_EQ(scanner->GetHelp("ARGV", 513), nullptr);
    EXPECT_EQ(scanner->GetHelp("Puts", 513), nullptr);
    EXPECT_EQ(scanner->GetHelp("puts", 641), nullptr);
    KeywordStringList attrs;
    scanner->EnumKeywords("attr", &attrs, 513);
    EXPECT_EQ(attrs.Count(), 3);
    KeywordStringList all;
    scanner->EnumKeywords("", &all, 513);
    // An empty prefix lists the whole range, so this count changes with every word added to or
    // removed from the Ruby lists.
    EXPECT_EQ(all.Count(), 229);
    KeywordStringList none;
    scanner->EnumKeywords("a", &none, 641);
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
