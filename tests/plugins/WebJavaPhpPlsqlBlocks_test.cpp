// Java, PHP and PL/SQL page blocks line by line: (id, start state, line) -> (tokens with their
// classes, end state), here-document keys across lines and the pool of 43 terminators.
#include "tests/support/ScanLineTable.h"

#include "language/KeywordStringList.h"
#include "plugins/web/HereDocPool.h"
#include "plugins/web/HtmlScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

class WebPageBlockLineTest : public ::testing::TestWithParam<LineCase> {};

// In PL/SQL rows a blank after a word is a class 0 token of its own, as in "{8}select{0}
// {24}sysdate". Java and PHP rows leave it inside the word's token, so expected tokens cannot be
// copied from one language to another.
TEST_P(WebPageBlockLineTest, TokensAndEndState) { ExpectLine(GetParam()); }

// The range, state / 128, picks the language: 4 is Java, 5 PHP, 6 PL/SQL. Within a range, code 1
// is a page block and code 0 a script element that ends at its end tag. Steps of 25 mark what a
// line left open: 666 = 641 + 25 is a comment, 691 = 641 + 50 a single-quoted string, 741 = 641 +
// 100 a back-quoted one. States past those in use, such as 637 = 512 + 125 or 843 = 768 + 75, read
// as text and end at code 0 of their range. PHP pages close a block at ?>, ASP(PHP) pages at %>.
const LineCase kLineCases[] = {
    // Java in JSP pages and "java" script elements.
    {"jsp_block_with_hex", "JSP", 1, "<% int x = 0x1F; %>", "{18}<% {8}int {7}x {0}= {6}0x1F{0}; {18!}%>", 1},
    {"jsp_block_in_attribute", "JSP", 153, "<%=a%>", "{18}<%={7}a{18!}%>", 153},
    {"jsp_string_meets_close", "JSP", 513, "s = \"ab%> c", "{7}s {0}= {2}\"ab{18!}%> {0}c", 1},
    {"jsp_character_literal", "JSP", 513, "'a' 1.5e3f", "{3}'a' {6}1.5e3f", 513},
    {"jsp_string_continued", "JSP", 513, "\"ab\\", "{2}\"ab\\", 588},
    {"jsp_continued_string_closes", "JSP", 588, "cd\" x", "{2!}cd\" {7}x", 513},
    {"jsp_continued_string_empty_line", "JSP", 588, "", "", 513},
    {"jsp_comment_continued", "JSP", 513, "/* a", "{1}/* a", 538},
    {"jsp_comment_closes", "JSP", 538, "b */ y", "{1!}b */ {7}y", 513},
    {"jsp_comment_meets_close", "JSP", 538, "b %>", "{1}b {18!}%>", 1},
    {"jsp_line_comment_to_close", "JSP", 513, "// c %>", "{1}// c {18!}%>", 1},
    {"jsp_page_comment_opens", "JSP", 1, "<%-- note", "{1}<%--{1} note", 613},
    {"jsp_page_comment_closes", "JSP", 613, "end --%>x", "{1!}end --%>{0}x", 1},
    {"jsp_class_name", "JSP", 513, "String s; Vector v; class", "{22}String {7}s{0}; {22}Vector {7}v{0}; {8}class", 513},
    {"jsp_servlet_interface", "JSP", 513, "HttpServletRequest r; JspWriter w;",
     "{22}HttpServletRequest {7}r{0}; {22}JspWriter {7}w{0};", 513},
    {"jsp_library_classes", "JSP", 513, "InternetAddress a; StringUtils.trim(s); Logger g;",
     "{22}InternetAddress {7}a{0}; {22}StringUtils{0}.{7}trim{0}({7}s{0}); {22}Logger {7}g{0};", 513},
    {"jsp_directive_is_markup", "JSP", 1, "<%@ page %>", "{18}<%@ {4}page {18!}%>", 1},
    {"java_client_end_tag", "JSP", 512, "x</script>", "{7}x{18}</{16}script{18!}>", 1},
    {"java_client_block_opens", "JSP", 512, "a<%=b%>", "{7}a{18}<%={7}b{18!}%>", 512},
    {"java_client_string_block", "JSP", 512, "\"a<%=b%>c\"", "{2}\"a{18}<%={7}b{18!}%>{2!}c\"", 512},
    {"java_client_html_comment", "JSP", 512, "<!-- x -->", "{1}<!-- {7}x {1}-->", 512},
    {"java_past_states_as_text", "JSP", 637, "a b", "{0}a b", 512},
    // A block opened inside a Java literal of a continued line reopens the literal after it.
    {"java_continued_literal_offers_block", "JSP", 587, "a<%=b%>c\"", "{2}a{18}<%={7}b{18!}%>{2!}c\"", 512},
    // PL/SQL in PSP pages.
    {"psp_select", "PSP", 1, "<% SELECT a.NAME FROM t; -- c %>",
     "{18}<%{0} {8}SELECT{0} {7}a{0}.{7}NAME{0} {8}FROM{0} {7}t{0}; {1}-- c {18!}%>", 1},
    {"psp_bang_skipped", "PSP", 1, "<%! x %>", "{18}<%!{0} {7}x{0} {18!}%>", 1},
    {"psp_lower_case_words", "PSP", 769, "select sysdate", "{8}select{0} {24}sysdate", 769},
    {"psp_string_doubled_quote", "PSP", 769, "'it''s' \"Q n\"", "{3}'it''s'{0} {7}\"Q n\"", 769},
    {"psp_string_continued", "PSP", 769, "'abc", "{3}'abc", 819},
    {"psp_string_closes", "PSP", 819, "d' x", "{3!}d'{0} {7}x", 769},
    {"psp_string_meets_close", "PSP", 819, "d%>", "{3}d{18!}%>", 1},
    {"psp_comment_continued", "PSP", 769, "/* a", "{1}/* a", 794},
    {"psp_comment_closes", "PSP", 794, "*/ IF", "{1!}*/{0} {8}IF", 769},
    {"psp_bit_strings", "PSP", 769, "B'0101' X'1F' b'1'", "{6}B'0101'{0} {6}X'1F'{0} {7}b{3}'1'", 769},
    {"psp_rem_comment_word", "PSP", 769, "REM all %>", "{1}REM all {18!}%>", 1},
    {"psp_range_dots", "PSP", 769, "1..10 .5", "{6}1{0}..{6}10{0} {6}.5", 769},
    {"psp_past_states_as_text", "PSP", 843, "x", "{0}x", 768},
    // PHP in PHP pages and ASP(PHP) pages.
    {"php_page_opens", "PHP", 1, "<?php echo $x; ?>", "{18}<?php {8}echo {7}$x{0}; {18!}?>", 1},
    {"php_short_xml", "PHP", 1, "<?xml", "{18}<?{7}xml", 641},
    {"php_short_phpx", "PHP", 1, "<?phpx", "{18}<?{7}phpx", 641},
    {"php_echo_short", "PHP", 153, "<?=$a?>", "{18}<?={7}$a{18!}?>", 153},
    {"php_percent_does_not_close", "PHP", 641, "a %> b", "{7}a {0}%> {7}b", 641},
    {"asp_php_question_does_not_close", "ASP(PHP)", 641, "a ?> b %>", "{7}a {0}?> {7}b {0}{18!}%>", 1},
    {"php_member_name_not_looked_up", "PHP", 641, "$obj->strlen strlen", "{7}$obj{0}->{7}strlen {24}strlen", 641},
    {"php_predefined_variable", "PHP", 641, "$_GET $_get $PHP_SELF", "{25}$_GET {7}$_get {25}$PHP_SELF", 641},
    {"php_case_constant", "PHP", 641, "E_ALL e_all true", "{23}E_ALL {7}e_all {23}true", 641},
    {"php_single_quoted_continued", "PHP", 641, "'abc", "{2}'abc", 691},
    {"php_single_quoted_closes", "PHP", 691, "def' x", "{2!}def' {7}x", 641},
    {"php_continued_empty_line_keeps_open", "PHP", 691, "", "", 691},
    {"php_back_quoted_continued", "PHP", 641, "`ls", "{2}`ls", 741},
    {"php_comment_continued", "PHP", 641, "/* a", "{1}/* a", 666},
    {"php_comment_ignores_close", "PHP", 666, "?> */", "{1!}?> */", 641},
    {"php_line_comment_to_close", "PHP", 641, "# c ?> x", "{1}# c {18!}?> {0}x", 1},
    {"php_slash_comment_to_close", "ASP(PHP)", 641, "// c ?> %>", "{1}// c ?> {18!}%>", 1},
    {"php_string_ignores_close", "PHP", 641, "\"a?>b\"", "{2}\"a?>b\"", 641},
    {"php_numbers", "PHP", 641, "0x1f 1.5e-3 .5", "{6}0x1f {6}1.5e-3 {6}.5", 641},
    {"php_here_document_opens", "PHP", 641, "$a = <<<EOT", "{7}$a {0}= {0}<<<{7}EOT", 651},
    {"php_here_document_name_with_blank", "PHP", 641, "<<<EOT x", "{0}<<<{7}EOT {7}x", 641},
    {"php_client_end_tag", "PHP", 640, "x</script>", "{7}x{18}</{16}script{18!}>", 1},
    {"php_client_comment_closes_at_end_tag", "PHP", 665, "a</script>", "{1}a{18}</{16}script{18!}>", 1},
    {"php_client_html_comments", "PHP", 640, "<!-- -->", "{1}<!-- {1}-->", 640},
    // A PHP block inside a PHP client block's code or string would fall on a here-document state.
    {"php_client_block_never_nests", "PHP", 640, "'a<?b?>'", "{2}'a<?b?>'", 640},
    {"php_client_code_block_never_nests", "ASP(PHP)", 640, "<%x", "{0}<{0}%{7}x", 640},
    // In a JSP page a PHP client block's string may hold a Java block, which returns into it.
    {"php_client_string_holds_java_block", "JSP", 640, "'a<%=b%>c'", "{2}'a{18}<%={7}b{18!}%>{2!}c'", 640},
    {"php_continued_string_offers_block", "JSP", 690, "a<%=b%>c'", "{2}a{18}<%={7}b{18!}%>{2!}c'", 640},
    // A Java client block's string in a PHP page: the PHP block would land on 640 + 12.
    {"java_string_refuses_php_block", "PHP", 512, "\"a<?b?>\"", "{2}\"a<?b?>\"", 512},
};

// gtest registers suites by name, and an unnamed namespace does not separate them. The fixture
// therefore needs a name that no other test file linked into the same program uses.
INSTANTIATE_TEST_SUITE_P(Lines, WebPageBlockLineTest, ::testing::ValuesIn(kLineCases), LineCaseName);

// A page starts in markup by default; tests that need only block code pass 513, 641 or a
// here-document state and skip the opening tag. Each call begins a new walk, but the scanner and
// its pool carry over from call to call.
std::vector<LineScan> ScanPage(TextScanner& scanner, const std::vector<std::string>& lines, int state = 1) {
    ScanWalk walk;
    walk.state = state;
    return ScanLines(scanner, lines, walk);
}

// The terminator must match as a whole name: "EOTX;" is still text, while "EOT;" ends the
// here-document and its semicolon stays in the same token. Inside the text neither ?> nor $b is
// recognised, so the whole line is one string token.
TEST(WebPhpHereDocuments, TextLinesAreStringsAndTheTerminatorReturns) {
    ScannerPtr scanner = CreateScanner({"lx_web", "PHP"});
    ASSERT_TRUE(scanner);
    std::vector<std::string> lines = {"<?php $a = <<<EOT", "text ?> $b", "EOTX;", "EOT;", "?>"};
    std::vector<LineScan> scans = ScanPage(*scanner, lines);
    EXPECT_EQ(scans[0].endState, 651);
    EXPECT_EQ(RenderTokens(lines[1], scans[1]), "{2}text ?> $b");
    EXPECT_EQ(scans[1].endState, 651);
    EXPECT_EQ(scans[2].endState, 651);
    EXPECT_EQ(RenderTokens(lines[3], scans[3]), "{7!}EOT;");
    // The end state is the one the here-document was begun in, 641, so the ?> on the next line can
    // close the block.
    EXPECT_EQ(scans[3].endState, 641);
    EXPECT_EQ(scans[4].endState, 1);
}

TEST(WebPhpHereDocuments, SameNameAndStateReuseTheOffsetOthersTakeTheNext) {
    ScannerPtr scanner = CreateScanner({"lx_web", "PHP"});
    ASSERT_TRUE(scanner);
    // Reopening A finds its old key and gets 651 = 640 + 11 again, which keeps end states stable
    // when lines are scanned anew. B is a new key and takes offset 12.
    std::vector<LineScan> scans = ScanPage(*scanner, {"<<<A", "A", "<<<A", "A", "<<<B"}, 641);
    EXPECT_EQ(scans[0].endState, 651);
    EXPECT_EQ(scans[2].endState, 651);
    EXPECT_EQ(scans[4].endState, 652);
    // The same name begun in another state (an ASP(PHP)-style code 2 block) is another key.
    std::vector<LineScan> other = ScanPage(*scanner, {"<<<A"}, 642);
    // The state belongs to the key because the terminator line has to return to it: with one key
    // for both, the scanner could not tell 641 from 642. Offsets 11 and 12 are taken by A and B,
    // so this key gets 13, and 640 + 13 = 653.
    EXPECT_EQ(other[0].endState, 653);
}

// Typing a terminator makes "E", "EO", "EOT", ... keys; once all 43 offsets are taken the least
// recently used key gives up its offset, so here-documents keep working.
TEST(WebPhpHereDocuments, The44thKeyRecyclesTheLeastRecentlyUsed) {
    ScannerPtr scanner = CreateScanner({"lx_web", "PHP"});
    ASSERT_TRUE(scanner);
    std::vector<int> offsets;
    for (int i = 0; i < HereDocPool::kOffsetCount; ++i) {
        std::string name = "K" + std::to_string(i);
        std::vector<LineScan> scans = ScanPage(*scanner, {"<<<" + name, name}, 641);
        // The here-document must be closed before the next name is tried. Stopping at the first
        // failure avoids a run of follow-up errors, as every later offset depends on the keys
        // before it.
        ASSERT_EQ(scans[1].endState, 641) << name;
        offsets.push_back(scans[0].endState - 640);
    }
    // 11 is the lowest here-document offset and 127 the highest, so these two checks show that the
    // 43 names span the pool from end to end.
    EXPECT_EQ(offsets.front(), 11);
    EXPECT_EQ(offsets.back(), 127);
    // Key K0 is the oldest; touching K1 again keeps it.
    ScanPage(*scanner, {"<<<K1"}, 641);
    // This is the 44th name. It takes over offset 11 from K0 and works like any other
    // here-document, with a body line that stays inside and a terminator that returns to 641.
    std::vector<LineScan> fresh = ScanPage(*scanner, {"<<<NEW", "body", "NEW;"}, 641);
    EXPECT_EQ(fresh[0].endState, 640 + 11);
    EXPECT_EQ(RenderTokens("NEW;", fresh[2]), "{7!}NEW;");
    EXPECT_EQ(fresh[2].endState, 641);
    // The recycled offset no longer ends at the old name; K1 still does.
    std::vector<LineScan> stale = ScanPage(*scanner, {"K0"}, 651);
    // The line "K0" is now ordinary text of a here-document waiting for NEW, so the state does not
    // change.
    EXPECT_EQ(stale[0].endState, 651);
    std::vector<LineScan> kept = ScanPage(*scanner, {"K1"}, 652);
    // 652 = 640 + 12 is the state of K1, whose key was not given up.
    EXPECT_EQ(kept[0].endState, 641);
}

// Block states and here-document states share the 128 offsets of a range. An offset claimed by
// both would make a line's start state ambiguous, and one claimed by neither would be missing from
// the pool, so every offset is checked.
TEST(WebPhpHereDocuments, PoolOffsetsAreExactlyTheStatesNoBlockReaches) {
    int count = 0;
    for (int offset = 0; offset < 128; ++offset) {
        bool hereDoc = HereDocPool::IsHereDocOffset(offset);
        count += hereDoc ? 1 : 0;
        int code = offset % 25;
        // Block states use codes 0 to 10 and 18 to 23 in each of the five groups of 25. Offset 35
        // = 25 + 10 is therefore a block state, while 36 = 25 + 11 and 49 = 25 + 24 belong to
        // here-documents.
        bool blockState = offset < 125 && code <= 23 && !(code >= 11 && code <= 17);
        // Exactly one of the two must hold, hence the test for inequality.
        EXPECT_NE(hereDoc, blockState) << offset;
    }
    // Codes 11 to 17 give 7 * 5 = 35 offsets, code 24 gives 5 more, and 125 to 127 the last 3,
    // which makes 43. A change to the block codes changes this sum, and kOffsetCount has to
    // follow.
    EXPECT_EQ(count, HereDocPool::kOffsetCount);
    for (int slot = 0; slot < HereDocPool::kOffsetCount; ++slot)
        EXPECT_TRUE(HereDocPool::IsHereDocOffset(HereDocPool::OffsetOfSlot(slot)));
}

TEST(WebPhpHereDocuments, OverlongOrUnnamedTerminatorsOpenNothing) {
    ScannerPtr scanner = CreateScanner({"lx_web", "PHP"});
    ASSERT_TRUE(scanner);
    // One character over the limit is the shortest name that must be refused.
    std::string longName(HereDocPool::kLongestName + 1, 'N');
    EXPECT_EQ(ScanPage(*scanner, {"<<<" + longName}, 641)[0].endState, 641);
    // A quoted name opens nothing in PHP blocks, unlike in eRuby, where <<~'A B' does. The state
    // stays 641, so the following lines are read as code and not as text without an end.
    EXPECT_EQ(ScanPage(*scanner, {"<<<'EOT'"}, 641)[0].endState, 641);
    EXPECT_EQ(ScanPage(*scanner, {"<<<"}, 641)[0].endState, 641);
}

TEST(WebPageBlockWords, UserKeywordsExactCaseAndOverlongWords) {
    ScannerPtr scanner = CreateScanner({"lx_web", "JSP"});
    ASSERT_TRUE(scanner);
    scanner->AddKeyword("MyType", 23);
    // The 200-letter word tests the length limit of the word lookup: it has to come out as a
    // single identifier token, neither split nor cut.
    std::string line = "MyType mytype " + std::string(200, 'w');
    ScanWalk walk;
    walk.state = 513;
    LineScan scan = ScanLine(*scanner, line, walk);
    ASSERT_TRUE(scan.faults.empty());
    ASSERT_EQ(scan.tokens.size(), 3u);
    // Only the exact spelling gets the user's class 23; "mytype" remains an identifier.
    EXPECT_EQ(scan.tokens[0].tokenClass, 23);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgIdentifier);
    EXPECT_EQ(scan.tokens[2].tokenClass, FgIdentifier);
}

// The state passed in selects the word list, not the page's own language. A scanner made for PHP
// pages therefore answers for Java at 513 and for PL/SQL at 769, and "strlen" is unknown at 513.
TEST(WebPageBlockHelp, HelpAndCompletionOfEachRange) {
    ScannerPtr scanner = CreateScanner({"lx_web", "PHP"});
    ASSERT_TRUE(scanner);
    EXPECT_STREQ(scanner->GetHelp("strlen", 641), "int strlen(string string)");
    EXPECT_STREQ(scanner->GetHelp("acos", 641), "float acos(float arg)");
    // PHP function names are found in any case, and the help shows the listed spelling. Constants
    // differ: in the line table E_ALL gets its class but e_all does not.
    EXPECT_STREQ(scanner->GetHelp("ACOS", 641), "float acos(float arg)");
    ASSERT_NE(scanner->GetHelp("String", 513), nullptr);
    EXPECT_STREQ(scanner->GetHelp("String", 513), "java.lang");
    EXPECT_STREQ(scanner->GetHelp("Vector", 513), "java.util");
    ScannerPtr jsp = CreateScanner({"lx_web", "JSP"});
    ASSERT_TRUE(jsp);
    EXPECT_STREQ(jsp->GetHelp("HttpServletRequest", 513), "jakarta.servlet.http");
    EXPECT_EQ(scanner->GetHelp("strlen", 513), nullptr);
    KeywordStringList php;
    scanner->EnumKeywords("str_", &php, 641);
    // A lower bound leaves room for more str_ functions, whereas the PL/SQL count below is exact
    // and has to be updated when a TO_ word is added.
    EXPECT_GT(php.Count(), 3);
    KeywordStringList plsql;
    scanner->EnumKeywords("TO_", &plsql, 769);
    EXPECT_EQ(plsql.Count(), 6);
}

// Classes of the common libraries carry their packages; a name the JDK shares keeps the JDK's.
TEST(WebPageBlockHelp, LibraryClassesInJspPages) {
    ScannerPtr jsp = CreateScanner({"lx_web", "JSP"});
    ASSERT_TRUE(jsp);
    EXPECT_STREQ(jsp->GetHelp("InternetAddress", 513), "javax.mail.internet");
    EXPECT_STREQ(jsp->GetHelp("StringUtils", 513), "org.apache.commons.lang3");
    EXPECT_STREQ(jsp->GetHelp("FileUtils", 513), "org.apache.commons.io");
    // Logger, Document and Node are names that several libraries define too. Adding another
    // library's classes must not change these three answers.
    EXPECT_STREQ(jsp->GetHelp("Logger", 513), "java.util.logging");
    EXPECT_STREQ(jsp->GetHelp("Document", 513), "javax.swing.text");
    EXPECT_STREQ(jsp->GetHelp("Node", 513), "org.w3c.dom");
    KeywordStringList mime;
    jsp->EnumKeywords("MimeM", &mime, 513);
    // Searching for one name instead of counting lets other classes with the prefix MimeM, such as
    // MimeMultipart, appear in the list as well.
    EXPECT_NE(std::find(mime.items.begin(), mime.items.end(), "MimeMessage"), mime.items.end());
}

}  // namespace
