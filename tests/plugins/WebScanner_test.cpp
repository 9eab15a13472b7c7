// The web scanners line by line: (id, start state, line) -> (tokens with their classes, end
// state), for pages with markup, script and style blocks and for JavaScript, VBScript and CSS.
#include "tests/support/ScanLineTable.h"

#include "language/KeywordStringList.h"
#include "plugins/web/HtmlScanner.h"
#include "plugins/web/JavaScriptScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace scan_test;

// Each row of kLineCases runs as a test of its own, so one failing line does not hide the others.
class WebScannerLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(WebScannerLineTest, TokensAndEndState) { ExpectLine(GetParam()); }

// A row holds the test name, scanner id, start state, line, expected tokens and end state. The
// number in braces is the class of the text up to the next brace group: "{0}a {20}&amp; {0}b" is
// three tokens, with blanks kept on the token before them. Rows can continue one another through
// the state: comment_opens ends in 2, where comment_closes starts. In HTML40 a VBScript block
// begins at 256, a JavaScript block at 384 and a CSS block at 896, and the block rows start from
// these numbers.
const LineCase kLineCases[] = {
    // Markup.
    {"entity_with_semicolon", "HTML40", 1, "a &amp; b", "{0}a {20}&amp; {0}b", 1},
    {"entity_without_semicolon", "HTML40", 1, "&amp x", "{20}&amp {0}x", 1},
    {"euro_is_no_entity", "HTML40", 1, "&euro;", "{28}&{0}euro;", 1},
    {"numeric_entities", "HTML40", 1, "&#169;&#xA9;", "{20}&#169;{20}&#xA9;", 1},
    {"table_tag", "HTML40", 1, "<TABLE Border=1>", "{18}<{16}TABLE {17}Border{4}={4}1{18!}>", 1},
    {"script_language_vbscript", "HTML40", 1, "<script language='vbscript'>",
     "{18}<{16}script {17}language{4}={2}'vbscript'{18!}>", 256},
    {"script_without_language", "HTML40", 1, "<script>", "{18}<{16}script{18!}>", 384},
    {"style_text_css", "HTML40", 1, "<style type='text/css'>", "{18}<{16}style {17}type{4}={2}'text/css'{18!}>", 896},
    {"script_empty_element", "HTML40", 1, "<script src=x />", "{18}<{16}script {17}src{4}={4}x {18!}/>", 1},
    {"style_css_empty_element", "HTML40", 1, "<style type=\"text/css\"/>",
     "{18}<{16}style {17}type{4}={2}\"text/css\"{18!}/>", 1},
    {"unquoted_script_type", "HTML40", 1, "<script type=text/javascript>",
     "{18}<{16}script {17}type{4}={4}text/javascript{18!}>", 384},
    {"unquoted_style_type", "HTML40", 1, "<style type=text/css>", "{18}<{16}style {17}type{4}={4}text/css{18!}>", 896},
    {"script_type_at_line_end", "HTML40", 1, "<script type=\"text/javascript1.4",
     "{18}<{16}script {17}type{4}={2}\"{2}text{2}/{2}javascript1.4", 153},
    {"comment_opens", "HTML40", 1, "<!-- a", "{1}<!-- {1}a", 2},
    {"comment_closes", "HTML40", 2, "-->", "{1!}-->", 1},
    {"doctype_with_comment", "HTML40", 1, "<!DOCTYPE html -- c -- >",
     "{18}<!{16}DOCTYPE {4}html {1}-- c -- {18!}>", 1},
    {"url_in_single_quotes", "HTML40", 141, "href='ftp://a b/c'",
     "{17}href{4}={2}'{19}ftp://a b/c{2!}'", 141},
    {"aspnet_name_in_html_page", "HTML40", 1, "<asp:Button>", "{18}<{4}asp:Button{18!}>", 1},
    {"single_quoted_value_at_174", "HTML40", 174, "x'", "{2}x{2!}'", 148},
    {"blanks_before_tag", "HTML40", 1, "  <b>", "  {0}{18}<{16}b{18!}>", 1},
    {"no_server_block_in_html", "HTML40", 1, "<%x%>", "{28}<{0}%x%{28}>", 1},
    {"directive", "ASP(VBS)", 1, "<%@ page %>", "{18}<%@ {4}page {18!}%>", 1},
    // Server blocks.
    {"asp_block_in_attribute", "ASP(VBS)", 141, "a=\"<%=x%>\"", "{4}a{4}={2}\"{18}<%={7}x{18!}%>{2!}\"", 141},
    {"asp_block_text_first", "ASP(VBS)", 1, "ab<%x%>", "{0}ab{18}<%{7}x{18!}%>", 1},
    {"asp_js_block", "ASP(JS)", 1, "<% var s = 'a%>' %>", "{18}<% {8}var {7}s {0}= {2}'a{18!}%>{0}' {0}%{28}>", 1},
    // JavaScript blocks.
    {"end_tag_in_string_stays", "HTML40", 384, "x = '</script>'", "{7}x {0}= {2}'</script>'", 384},
    {"end_tag_ends_block", "HTML40", 384, "f();</script>", "{7}f{0}();{18}</{16}script{18!}>", 1},
    {"end_tag_in_comment", "HTML40", 409, "c */ /* d </script>", "{1!}c */ {1}/* d {18}</{16}script{18!}>", 1},
    {"server_block_in_js_string", "ASP(JS)", 384, "s = \"a<%=b%>c\"", "{7}s {0}= {2}\"a{18}<%={7}b{18!}%>{2!}c\"", 384},
    {"html_comment_in_script", "HTML40", 384, "<!-- hide", "{1}<!-- hide", 384},
    // JavaScript files.
    {"two_divisions", "JavaScript", 1, "a = b / c / d", "{7}a {0}= {7}b {0}/ {7}c {0}/ {7}d", 1},
    {"regular_expression", "JavaScript", 1, "x = /ab+c/gi;", "{7}x {0}= {26}/ab+c/gi{0};", 1},
    {"regex_first_on_line_is_division", "JavaScript", 1, "/x/", "{0}/{7}x{0}/", 1},
    {"regex_after_paren_is_division", "JavaScript", 1, "(a) / 2", "{0}({7}a{0}) {0}/ {6}2", 1},
    {"string_continued", "JavaScript", 1, "s = 'abc\\", "{7}s {0}= {2}'abc\\", 3},
    {"string_continuation_closes", "JavaScript", 3, "def'; x", "{2!}def'{0}; {7}x", 1},
    {"comment_continued", "JavaScript", 1, "a /* b", "{7}a {1}/* b", 2},
    {"keywords_and_types", "JavaScript", 1, "var d = new Date(true)",
     "{8}var {7}d {0}= {8}new {22}Date{0}({8}true{0})", 1},
    {"hex_and_float", "JavaScript", 1, "0x1F + 1.5e-3", "{6}0x1F {0}+ {6}1.5e-3", 1},
    {"double_byte_in_string", "JavaScript", 1, "s = \"表\\\"\"", "{7}s {0}= {2}\"表\\\"\"", 1},
    // VBScript files.
    {"sub_and_end_sub", "VBScript", 1, "Sub Foo", "{8}Sub {7}Foo", 1},
    {"date_assigned", "VBScript", 1, "Date = Now", "{7}Date {0}= {24}Now", 1},
    {"date_as_function", "VBScript", 1, "x = Date", "{7}x {0}= {24}Date", 1},
    {"string_type", "VBScript", 1, "Dim s As String", "{8}Dim {7}s {8}As {22}String", 1},
    {"on_error_resume_next", "VBScript", 1, "On Error Resume Next", "{8}On {8}Error {8}Resume {8}Next", 1},
    {"date_literal", "VBScript", 1, "x = #1/1/2000#", "{7}x {0}= {6}#1/1/2000#", 1},
    {"directive_line", "VBScript", 1, "#If x", "{11}#{11}If {7}x", 1},
    {"rem_comment", "VBScript", 1, "Rem comment here", "{8}Rem {1}comment here", 1},
    {"member_name", "VBScript", 1, "x = obj.Left", "{7}x {0}= {7}obj{0}.{7}Left", 1},
    {"hex_number", "VBScript", 1, "x = &HFF", "{7}x {0}= {6}&HFF", 1},
    {"quote_comment", "VBScript", 1, "x ' note", "{7}x {1}' note", 1},
    // VBScript blocks.
    {"vbs_end_tag_in_comment", "HTML40", 256, "' c </script>", "{1}' c {18}</{16}script{18!}>", 1},
    {"vbs_server_block_in_string", "ASP(VBS)", 256, "s = \"a<%=b%>c\"",
     "{7}s {0}= {2}\"a{18}<%={7}b{18!}%>{2!}c\"", 256},
    {"vbs_rem_then_end_tag", "HTML40", 256, "Rem</script>", "{8}Rem{18}</{16}script{18!}>", 1},
    // CSS files.
    {"colour_rule", "CSS", 1, "a { color: #ff0000; }", "{7}a {0}{ {8}color{0}: {6}#ff0000{0}; }", 1},
    {"top_property", "CSS", 1, "top: 0", "{8}top{0}: {6}0", 1},
    {"top_value", "CSS", 1, "vertical-align: top", "{8}vertical-align{0}: {23}top", 1},
    {"unit", "CSS", 1, "12px", "{6}12px", 1},
    {"not_a_unit", "CSS", 1, "12pxx", "{6}12{7}pxx", 1},
    {"url", "CSS", 1, "background: url(images/a.gif)",
     "{8}background{0}: {23}url{0}({19}images/a.gif{0})", 1},
    {"comment_continues", "CSS", 1, "/* a", "{1}/* a", 3},
    {"comment_ends", "CSS", 3, "b */ p", "{1!}b */ {7}p", 1},
    {"at_rule", "CSS", 1, "@import \"x.css\";", "{8}@import {2}\"x.css\"{0};", 1},
    {"closing_brace_at_depth_zero", "CSS", 1, "}}", "{0}}{0}}", 1},
    // CSS blocks.
    {"style_end_tag", "HTML40", 896, "p { } </style>", "{7}p {0}{ } {18}</{16}style{18!}>", 1},
    {"css_server_block_in_string", "ASP(VBS)", 896, "a { b: \"<%=x%>\" }",
     "{7}a {0}{ {7}b{0}: {2}\"{18}<%={7}x{18!}%>{2!}\" {0}}", 896},
};

// LineCaseName supplies the end of each test's name, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(Lines, WebScannerLineTest, ::testing::ValuesIn(kLineCases), LineCaseName);

// A case needs two files side by side: the sample, and its expected styling under the same name
// with ".styled" added.
struct GoldenCase {
    const char* name;
    const char* id;
    const char* sample;  // under tests/data/web/golden, in code page 932
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class WebScannerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Each sample against its expected styling; on a mismatch the actual styling is written beside it.
TEST_P(WebScannerGoldenTest, MatchesExpectedStyling) {
    const GoldenCase& c = GetParam();
    ScannerPtr scanner = CreateScanner({"lx_web", c.id});
    ASSERT_TRUE(scanner);
    std::string path = std::string(VELIN_TEST_DATA_DIR) + "/web/golden/" + c.sample;
    std::string sample, expected;
    ASSERT_TRUE(ReadFileBytes(path, sample)) << path;
    std::vector<std::string> lines = SplitLines(sample);
    // The scanner rules are checked first, so a broken rule is reported as such and not as a
    // difference in styling.
    for (const LineScan& scan : ScanLines(*scanner, lines)) ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    std::string actual = RenderStyledFile(*scanner, lines);
    // The result is kept and asserted only after the actual styling has been written. A new sample
    // without a ".styled" file therefore fails, but leaves a ".styled.actual" to check and rename.
    bool found = ReadFileBytes(path + ".styled", expected);
    if (!found || actual != expected) WriteFileBytes(path + ".styled.actual", actual);
    ASSERT_TRUE(found) << "no " << path << ".styled; the actual styling is in " << path << ".styled.actual";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files, so the message
    // names the file to look at instead.
    EXPECT_TRUE(actual == expected) << "styling differs; see " << path << ".styled.actual";
}

// A new row fails until both its sample and the matching ".styled" file are in the golden
// directory.
const GoldenCase kGoldenCases[] = {
    {"html_page", "HTML40", "page.html"},
    {"asp_page", "ASP(VBS)", "page.asp"},
    {"javascript", "JavaScript", "script.js"},
    {"css", "CSS", "sheet.css"},
    {"vbscript", "VBScript", "script.vbs"},
    {"aspnet_vb_page", "ASP.NET(VB)", "page_vb.aspx"},
    {"aspnet_cs_page", "ASP.NET(CS)", "page_cs.aspx"},
    {"aspnet_cpp_page", "ASP.NET(C++)", "page_cpp.aspx"},
    {"php_page", "PHP", "page.php"},
    {"jsp_page", "JSP", "page.jsp"},
};

// The case name is used and not the sample's, because a GoogleTest name cannot contain the dot of
// "page.html".
INSTANTIATE_TEST_SUITE_P(Samples, WebScannerGoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// The depth after each line, scanning the lines in one walk from depth start.
std::vector<int> Depths(const char* id, const std::vector<std::string>& lines, int start = 0) {
    ScannerPtr scanner = CreateScanner({"lx_web", id});
    ScanWalk walk;
    // Only the depth is preset. The same walk then goes through all lines, so entry i of the
    // result is the depth after line i.
    walk.depth = start;
    std::vector<int> depths;
    for (const std::string& line : lines) {
        LineScan scan = ScanLine(*scanner, line, walk);
        // This is an EXPECT because ASSERT macros return without a value and do not compile in a
        // function that returns a vector.
        EXPECT_TRUE(scan.faults.empty()) << line;
        depths.push_back(walk.depth);
    }
    return depths;
}

TEST(WebScannerDepth, VBScriptBlocks) {
    // Sub adds 2 and End Sub takes 2 off, while the Sub in Exit Sub must not count as a new block.
    EXPECT_EQ(Depths("VBScript", {"Sub Foo", "Exit Sub", "End Sub"}), (std::vector<int>{2, 2, 0}));
    // End If leaves a depth of 2 alone but takes 1 down to 0, so a stray End If cannot use up the
    // 2 that a Sub has added.
    EXPECT_EQ(Depths("VBScript", {"End If"}, 2), (std::vector<int>{2}));
    EXPECT_EQ(Depths("VBScript", {"End If"}, 1), (std::vector<int>{0}));
    // Blocks nest by adding up: Class gives 2, the Function inside it 4, and each End line takes
    // off 2 again.
    EXPECT_EQ(Depths("VBScript", {"Class Shape", "Function Area", "End Function", "End Class"}),
              (std::vector<int>{2, 4, 2, 0}));
    // A Sub after a colon opens a block just as one at the start of a line does.
    EXPECT_EQ(Depths("VBScript", {"x = 1 : Sub Foo"}), (std::vector<int>{2}));
    // An End Sub with nothing open stays at 0 and does not go negative.
    EXPECT_EQ(Depths("VBScript", {"End Sub"}), (std::vector<int>{0}));
}

TEST(WebScannerDepth, JavaScriptAndCssBraces) {
    // Surplus closing braces stop at 0. If "}}" went down to -2, the function line after it would
    // give -1 where 1 is expected.
    EXPECT_EQ(Depths("JavaScript", {"if (x) { y }", "}}", "function f() {"}), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Depths("CSS", {"a { color: red;", "}", "}"}), (std::vector<int>{1, 0, 0}));
}

// Scans one line in a fresh walk from state.
LineScan ScanOne(TextScanner& scanner, const std::string& line, int state) {
    // Only the state is set, so the result does not depend on a line scanned earlier with the same
    // scanner.
    ScanWalk walk;
    walk.state = state;
    return ScanLine(scanner, line, walk);
}

TEST(WebScannerWords, UserKeywordsCompareAsTheLanguageDoesAndResetEmptiesThem) {
    ScannerPtr js = CreateScanner({"lx_web", "JavaScript"});
    // JavaScript compares with case, so "foo" takes the user class while "Foo" stays an
    // identifier.
    js->AddKeyword("foo", FgUserKeyword1);
    LineScan scan = ScanOne(*js, "foo Foo", 1);
    // There are two tokens, not three, because the blank belongs to "foo".
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgUserKeyword1);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgIdentifier);

    ScannerPtr page = CreateScanner({"lx_web", "HTML40"});
    page->AddKeyword("foo", FgUserKeyword2);
    // State 384 is a script block within the page, and there the page's own keyword follows the
    // JavaScript rule of exact case.
    scan = ScanOne(*page, "foo Foo", 384);
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgUserKeyword2);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgIdentifier);
    // The same keyword is matched without regard to case in markup. The tokens are "<", "FOO" and
    // ">", so the name is at index 1.
    scan = ScanOne(*page, "<FOO>", 1);
    ASSERT_EQ(scan.tokens.size(), 3u);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgUserKeyword2);
    // One reset has to clear the word for script and markup alike: "foo" falls back to an
    // identifier and "FOO" to an ordinary tag name.
    page->ResetKeywords();
    scan = ScanOne(*page, "foo", 384);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgIdentifier);
    scan = ScanOne(*page, "<FOO>", 1);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgHTMLTag);

    ScannerPtr vbs = CreateScanner({"lx_web", "VBScript"});
    // VBScript ignores case, so "Widget" also covers "WIDGET".
    vbs->AddKeyword("Widget", FgUserKeyword1);
    scan = ScanOne(*vbs, "WIDGET", 1);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgUserKeyword1);
}

TEST(WebScannerWords, LongOperandHistoriesStayUnsigned) {
    ScannerPtr js = CreateScanner({"lx_web", "JavaScript"});
    std::string line;
    // This puts 80 tokens, operands and operators in turn, ahead of "b / c". The slash is the last
    // token but one, and it must still be read by the operand just before it.
    for (int i = 0; i < 40; ++i) line += "a + ";
    line += "b / c";
    LineScan scan = ScanOne(*js, line, 1);
    ASSERT_TRUE(scan.faults.empty());
    EXPECT_EQ(scan.tokens[scan.tokens.size() - 2].tokenClass, FgText);  // a division, not a pattern
    ScannerPtr vbs = CreateScanner({"lx_web", "VBScript"});
    // Three Ifs against one End If leave blocks open within a single line. Only the scanner rules
    // are checked here, not the classes.
    scan = ScanOne(*vbs, "If x Then If y Then If z Then End If", 1);
    EXPECT_TRUE(scan.faults.empty());
}

TEST(WebScannerHelp, HelpAndCompletionByState) {
    ScannerPtr page = CreateScanner({"lx_web", "HTML40"});
    // This has to come first: EXPECT_STREQ passes when both sides are null, so without it the two
    // comparisons below could succeed with no help text at all.
    ASSERT_NE(page->GetHelp("table", 1), nullptr);
    // Angle brackets, the slash and upper case make no difference to the lookup, so a tag can be
    // passed as it stands in the text.
    EXPECT_STREQ(page->GetHelp("<table>", 1), page->GetHelp("table", 1));
    EXPECT_STREQ(page->GetHelp("</TABLE>", 141), page->GetHelp("table", 1));
    EXPECT_EQ(page->GetHelp("table", 1024), nullptr);
    EXPECT_EQ(page->GetHelp("  ", 1), nullptr);
    EXPECT_EQ(page->GetHelp("asp:Button", 1), nullptr);
    // The state selects the word table. "width" has help at 896, in a CSS block, but none at 400,
    // in a JavaScript block.
    EXPECT_STREQ(page->GetHelp("width", 896), "内容領域の幅を設定するプロパティ");
    EXPECT_STREQ(page->GetHelp("MARGIN-TOP", 896), "上のマージンを設定するプロパティ");
    EXPECT_STREQ(page->GetHelp("left", 256), "文字列の左端から指定した文字数を返す");
    // A phrase of several words is looked up as a whole, and state 300 uses the VBScript words
    // just as 256 does.
    EXPECT_STREQ(page->GetHelp("on error resume next", 300), "エラーが起きても次の文から実行を続ける");
    EXPECT_EQ(page->GetHelp("Empty", 256), nullptr);
    EXPECT_EQ(page->GetHelp("width", 400), nullptr);
    KeywordStringList none;
    // A negative state belongs to no sub-language: the call returns 0 and leaves the list empty.
    EXPECT_EQ(page->EnumKeywords("a", &none, -1), 0);
    EXPECT_TRUE(none.items.empty());
    KeywordStringList tags;
    // The opening "</" is part of the prefix, and the completion keeps it and adds the closing
    // ">".
    page->EnumKeywords("</tab", &tags, 1);
    EXPECT_EQ(tags.items, (std::vector<std::string>{"</table>"}));
    KeywordStringList whole;
    // Without a bracket, tag names and attribute names come in one list. The comparison is exact,
    // so the order counts too, and "col" itself must not appear.
    page->EnumKeywords("col", &whole, 1);
    EXPECT_EQ(whole.items, (std::vector<std::string>{"colgroup", "color", "cols", "colspan"}));
    KeywordStringList script;
    page->EnumKeywords("Act", &script, 400);
    EXPECT_EQ(script.items, (std::vector<std::string>{"ActiveXObject"}));
    KeywordStringList phrases;
    // The prefix may contain a blank and differ in case, and the result has the spelling of the
    // word table.
    page->EnumKeywords("on error", &phrases, 256);
    EXPECT_EQ(phrases.items, (std::vector<std::string>{"On Error Resume Next"}));

    ScannerPtr css = CreateScanner({"lx_web", "CSS"});
    // A null prefix is allowed and yields nothing.
    EXPECT_EQ(css->EnumKeywords(nullptr, &none, 1), 0);
    KeywordStringList borders;
    css->EnumKeywords("BORDER-TOP-", &borders, 1);
    // The expected order is width, color, style, which is not alphabetical, so sorting the CSS
    // words would break this line.
    EXPECT_EQ(borders.items, (std::vector<std::string>{"border-top-width", "border-top-color", "border-top-style"}));
}

TEST(WebScannerRegistry, SharedWhileAnyScannerLives) {
    ScannerPtr first = CreateScanner({"lx_web", "HTML40"});
    ScannerPtr second = CreateScanner({"lx_web", "JavaScript"});
    // The test takes a reference of its own, so it has to call Release once to match. Both
    // scanners must point to this same registry.
    TxKeywordRegistry* shared = TxKeywordRegistry::Acquire();
    EXPECT_EQ(static_cast<TxHtmlScanner*>(first.get())->keywordRegistry, shared);
    EXPECT_EQ(static_cast<TxJavaScriptScanner*>(second.get())->keywordRegistry, shared);
    // The scanners still hold the registry after this call, and the two resets below then end
    // their use of it. The pointer in shared is not used again.
    TxKeywordRegistry::Release();
    first.reset();
    second.reset();
    // A scanner created after the others are gone must find its words again, which shows in
    // "&nbsp;" being classed as an entity.
    ScannerPtr again = CreateScanner({"lx_web", "ASP(VBS)"});
    LineScan scan = ScanOne(*again, "&nbsp;", 1);
    EXPECT_EQ(scan.tokens[0].tokenClass, FgHTMLEntity);
}

TEST(WebScannerDescriptors, OnePerSubLanguageWithItsCommentMarkers) {
    ScannerPtr page = CreateScanner({"lx_web", "ASP(VBS)"});
    // The descriptor points to an array with an entry for each sub-language. The indexes checked
    // below match the block's start state divided by 128: 256 gives 2 for VBScript, 384 gives 3
    // for JavaScript and 896 gives 7 for CSS.
    const LanguageDescriptor* d = page->descriptor;
    for (int range = 0; range < 8; ++range) {
        EXPECT_STREQ(d[range].familyName, "HTML") << range;
        EXPECT_EQ(d[range].subLanguageColoring, 1) << range;
    }
    EXPECT_STREQ(d[0].blockCommentOpen, "<!--");
    EXPECT_STREQ(d[2].lineComment, "'");
    EXPECT_STREQ(d[3].lineComment, "//");
    EXPECT_STREQ(d[7].blockCommentOpen, "/*");
    // CSS has no line comment, and that is expressed by a null pointer, not by an empty string.
    EXPECT_EQ(d[7].lineComment, nullptr);
}

}  // namespace
