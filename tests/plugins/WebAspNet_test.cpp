// ASP.NET pages line by line: Visual Basic, C# and C++ blocks opened by "<%" and by script
// elements, their ends, "<%--" comments, the user's words, help and completion of each range.
#include "tests/support/ScanLineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace scan_test;

// Feeds single lines, or short runs of lines, to the web plug-in's page scanners and compares the
// coloured tokens and the state left for the next line. Table rows go through ExpectLine, while
// ScanLast carries one walk over several lines and returns the last line's tokens. The state
// number ties the tests together: it selects the language range inside a page and remembers where
// markup resumes, and help and completion are asked with it too. The later tests hold those ranges
// against the standalone .NET scanners and check how user words are matched.
class WebAspNetLineTest : public ::testing::TestWithParam<LineCase> {};

// In the expected text a number in braces is the class of the token after it. In these rows an
// exclamation mark stands on tokens that close something opened earlier, such as "%>" or the
// "--%>" of a comment from a line before.
TEST_P(WebAspNetLineTest, TokensAndEndState) { ExpectLine(GetParam()); }

// A state is range * 128 + inner * 25 + code. Code 0 belongs to a script element, which ends at
// its end tag; the other codes in use belong to a "<% %>" block and stand for the markup state to
// go back to. So 613 is 4 * 128 + 4 * 25 + 1, a page comment in a Visual Basic block that returns
// to state 1, while 616 has code 4 and returns to 153. A combination not in use, such as 536 with
// code 24, colours the line as text and ends at the range's base, here 512.
const LineCase kLineCases[] = {
    // Visual Basic blocks (range 4).
    {"vb_block", "ASP.NET(VB)", 1, "<% Dim x As Integer %>", "{18}<% {8}Dim {7}x {8}As {8}Integer {0}{18!}%>", 1},
    {"vb_block_in_attribute", "ASP.NET(VB)", 153, "<%=a%>", "{18}<%={7}a{18!}%>", 153},
    {"vb_binding_hash_skipped", "ASP.NET(VB)", 1, "<%# Eval %>", "{18}<%# {7}Eval {0}{18!}%>", 1},
    {"vb_directive_is_markup", "ASP.NET(VB)", 1, "<%@ Page %>", "{18}<%@ {4}Page {18!}%>", 1},
    {"vb_string_meets_close", "ASP.NET(VB)", 513, "s = \"ab%> c", "{7}s {0}= {2}\"ab{18!}%> {0}c", 1},
    {"vb_comment_meets_close", "ASP.NET(VB)", 513, "' note %> x", "{1}' note {18!}%> {0}x", 1},
    {"vb_rem_meets_close", "ASP.NET(VB)", 513, "Rem note %>", "{8}Rem {1}note {18!}%>", 1},
    {"vb_rem_right_before_close", "ASP.NET(VB)", 513, "Rem %>", "{8}Rem {1}{18!}%>", 1},
    {"vb_type_character_before_close", "ASP.NET(VB)", 513, "x%>", "{7}x{18!}%>", 1},
    {"vb_integer_suffix_before_close", "ASP.NET(VB)", 513, "10%>", "{6}10{18!}%>", 1},
    {"vb_hex_suffix_before_close", "ASP.NET(VB)", 513, "&HFF%>", "{6}&HFF{18!}%>", 1},
    {"vb_type_character_kept", "ASP.NET(VB)", 513, "x% = 1", "{7}x% {0}= {6}1", 513},
    {"vb_page_comment_opens", "ASP.NET(VB)", 1, "<%-- note", "{1}<%--{1} note", 613},
    {"vb_page_comment_ignores_close", "ASP.NET(VB)", 613, "a %> b", "{1}a %> b", 613},
    {"vb_page_comment_closes", "ASP.NET(VB)", 613, "end --%>x", "{1!}end --%>{0}x", 1},
    {"vb_page_comment_in_attribute", "ASP.NET(VB)", 616, "--%>", "{1!}--%>", 153},
    {"vb_client_end_tag", "ASP.NET(VB)", 512, "x</script>", "{7}x{18}</{16}script{18!}>", 1},
    {"vb_client_string_end_tag", "ASP.NET(VB)", 512, "\"a</script>", "{2}\"a{18}</{16}script{18!}>", 1},
    {"vb_client_comment_end_tag", "ASP.NET(VB)", 512, "' c</SCRIPT>", "{1}' c{18}</{16}SCRIPT{18!}>", 1},
    {"vb_client_rem_end_tag", "ASP.NET(VB)", 512, "REM c</script>", "{8}REM {1}c{18}</{16}script{18!}>", 1},
    {"vb_client_html_comment_close", "ASP.NET(VB)", 512, "-->", "{1}-->", 512},
    {"vb_client_ignores_percent_close", "ASP.NET(VB)", 512, "a %> b", "{7}a {0}%> {7}b", 512},
    {"vb_client_opens_server_block", "ASP.NET(VB)", 512, "a<%=b%>c", "{7}a{18}<%={7}b{18!}%>{7}c", 512},
    {"vb_client_in_cs_page_opens_cs_block", "ASP.NET(CS)", 512, "<% int x; %>",
     "{18}<% {8}int {7}x{0}; {18!}%>", 512},
    {"vb_server_ignores_end_tag", "ASP.NET(VB)", 513, "x</script>", "{7}x{0}</{7}script{0}>", 513},
    {"vb_directive_line", "ASP.NET(VB)", 513, "#If DEBUG Then", "{11}#{11}If {7}DEBUG {11}Then", 513},
    {"vb_past_states_as_text", "ASP.NET(VB)", 540, "a b", "{0}a b", 512},
    {"vb_unused_code_as_text", "ASP.NET(VB)", 536, "a", "{0}a", 512},
    {"vb_page_comment_past_codes_as_text", "ASP.NET(VB)", 636, "a", "{0}a", 512},
    // C# blocks (range 5).
    {"cs_block", "ASP.NET(CS)", 1, "<% int x = 1; %>", "{18}<% {8}int {7}x {0}= {6}1{0}; {18!}%>", 1},
    {"cs_block_in_single_quoted_value", "ASP.NET(CS)", 167, "<%=a%>", "{18}<%={7}a{18!}%>", 167},
    {"cs_string_meets_close", "ASP.NET(CS)", 641, "s = \"a%>\"", "{7}s {0}= {2}\"a{18!}%>{0}\"", 1},
    {"cs_line_comment_to_close", "ASP.NET(CS)", 641, "// c %> x", "{1}// c {18!}%> {0}x", 1},
    {"cs_comment_continued", "ASP.NET(CS)", 641, "/* a", "{1}/* a", 666},
    {"cs_comment_closes", "ASP.NET(CS)", 666, "b */ y", "{1!}b */ {7}y", 641},
    {"cs_comment_meets_close", "ASP.NET(CS)", 666, "b %>", "{1}b {18!}%>", 1},
    {"cs_verbatim_continued", "ASP.NET(CS)", 641, "s = @\"a", "{7}s {0}= {2}@\"a", 691},
    {"cs_verbatim_closes", "ASP.NET(CS)", 691, "b\"\"c\"; x", "{2!}b\"\"c\"{0}; {7}x", 641},
    {"cs_verbatim_keeps_empty_line", "ASP.NET(CS)", 691, "", "", 691},
    {"cs_verbatim_meets_close", "ASP.NET(CS)", 691, "b%>", "{2}b{18!}%>", 1},
    {"cs_page_comment_opens", "ASP.NET(CS)", 1, "<%-- a", "{1}<%--{1} a", 741},
    {"cs_page_comment_closes", "ASP.NET(CS)", 741, "--%> b", "{1!}--%> {0}b", 1},
    {"cs_page_comment_ignores_close", "ASP.NET(CS)", 741, "%>", "{1}%>", 741},
    {"cs_client_end_tag", "ASP.NET(CS)", 640, "x();</script>", "{7}x{0}();{18}</{16}script{18!}>", 1},
    {"cs_client_comment_end_tag", "ASP.NET(CS)", 665, "a</script>", "{1}a{18}</{16}script{18!}>", 1},
    {"cs_client_verbatim_end_tag", "ASP.NET(CS)", 690, "a</script>", "{2}a{18}</{16}script{18!}>", 1},
    {"cs_client_html_comment_close", "ASP.NET(CS)", 640, "-->", "{1}-->", 640},
    {"cs_client_ignores_percent_close", "ASP.NET(CS)", 640, "a%>b", "{7}a{0}%{0}>{7}b", 640},
    {"cs_client_never_opens_block", "ASP.NET(CS)", 640, "a<%=b%>", "{7}a{0}<{0}%={7}b{0}%{0}>", 640},
    {"cs_server_ignores_end_tag", "ASP.NET(CS)", 641, "</script>", "{0}<{0}/{7}script{0}>", 641},
    {"cs_preprocessor_in_block", "ASP.NET(CS)", 641, "#if DEBUG", "{11}#{11}if {7}DEBUG", 641},
    {"cs_unused_inner_as_text", "ASP.NET(CS)", 716, "a", "{0}a", 640},
    {"cs_unused_code_as_text", "ASP.NET(CS)", 664, "a", "{0}a", 640},
    {"cs_past_states_as_text", "ASP.NET(CS)", 765, "a", "{0}a", 640},
    // C++ blocks (range 6).
    {"cpp_block", "ASP.NET(C++)", 1, "<% int x = 0x1FUL; %>", "{18}<% {8}int {7}x {0}= {6}0x1FUL{0}; {18!}%>", 1},
    {"cpp_include_header_meets_close", "ASP.NET(C++)", 769, "#include <a%>", "{11}#{11}include {2}<a{18!}%>", 1},
    {"cpp_include_header", "ASP.NET(C++)", 769, "#include <a.h>", "{11}#{11}include {2}<a.h>", 769},
    {"cpp_string_continued", "ASP.NET(C++)", 769, "s = \"ab\\", "{7}s {0}= {2}\"ab\\", 844},
    {"cpp_string_continuation_closes", "ASP.NET(C++)", 844, "c\" x", "{2!}c\" {7}x", 769},
    {"cpp_string_continuation_meets_close", "ASP.NET(C++)", 844, "c%>", "{2}c{18!}%>", 1},
    {"cpp_empty_line_ends_string", "ASP.NET(C++)", 844, "", "", 769},
    {"cpp_character_continued", "ASP.NET(C++)", 769, "c = '\\", "{7}c {0}= {2}'\\", 819},
    {"cpp_character_continuation", "ASP.NET(C++)", 819, "n';", "{3!}n'{0};", 769},
    {"cpp_comment_continued", "ASP.NET(C++)", 769, "/* a", "{1}/* a", 794},
    {"cpp_page_comment_opens", "ASP.NET(C++)", 2, "<%-- a", "{1}<%--{1} a", 870},
    {"cpp_page_comment_closes_to_markup_comment", "ASP.NET(C++)", 870, "--%>", "{1!}--%>", 2},
    {"cpp_client_end_tag", "ASP.NET(C++)", 768, "f()</script>", "{7}f{0}(){18}</{16}script{18!}>", 1},
    {"cpp_client_string_continued_end_tag", "ASP.NET(C++)", 843, "a</script>", "{2}a{18}</{16}script{18!}>", 1},
    {"cpp_declspec", "ASP.NET(C++)", 769, "__declspec(dllexport) f", "{8}__declspec{0}({8}dllexport{0}) {7}f", 769},
    {"cpp_past_states_as_text", "ASP.NET(C++)", 893, "a", "{0}a", 768},
    // Script elements name the .NET languages in every ASP.NET page.
    {"script_vb_element", "ASP.NET(CS)", 1, "<script language=\"vb\">",
     "{18}<{16}script {17}language{4}={2}\"vb\"{18!}>", 512},
    {"script_cs_element", "ASP.NET(VB)", 1, "<script language=\"c#\">",
     "{18}<{16}script {17}language{4}={2}\"c#\"{18!}>", 640},
    {"script_cpp_element", "ASP.NET(VB)", 1, "<script language=\"C++\">",
     "{18}<{16}script {17}language{4}={2}\"C++\"{18!}>", 768},
    {"script_cs_in_html_page", "HTML40", 1, "<script language=\"c#\">",
     "{18}<{16}script {17}language{4}={2}\"{2}c#{2!}\"{18!}>", 1},
    // Markup rows of ASP.NET controls count only in ASP.NET pages.
    {"aspnet_control", "ASP.NET(VB)", 1, "<asp:Button>", "{18}<{16}asp:Button{18!}>", 1},
    {"aspnet_block_text_first", "ASP.NET(CS)", 1, "ab<%x%>", "{0}ab{18}<%{7}x{18!}%>", 1},
};

INSTANTIATE_TEST_SUITE_P(Lines, WebAspNetLineTest, ::testing::ValuesIn(kLineCases), LineCaseName);

// Scans lines in one walk from state; the tokens of the last line and the end state.
std::string ScanLast(TextScanner& scanner, const std::vector<std::string>& lines, int state, int* endState = nullptr) {
    ScanWalk walk;
    walk.state = state;
    std::vector<LineScan> scans = ScanLines(scanner, lines, walk);
    // The message after << is built only when the check fails, which is why front() is not called
    // on an empty list of faults.
    for (const LineScan& scan : scans) EXPECT_TRUE(scan.faults.empty()) << scan.faults.front();
    // Callers that care only about colours leave endState null. The list of lines must not be
    // empty, because the last scan is read without a check.
    if (endState) *endState = scans.back().endState;
    return RenderTokens(lines.back(), scans.back());
}

TEST(WebAspNetLines, ScriptElementCommentEndsAtTheEndTagAndTheNextBlockReturns) {
    ScannerPtr page = CreateScanner({"lx_web", "ASP.NET(CS)"});
    ASSERT_TRUE(page);
    int end = 0;
    EXPECT_EQ(ScanLast(*page, {"<script language=\"c#\">", "/* a", "b</script>"}, 1, &end),
              "{1}b{18}</{16}script{18!}>");
    EXPECT_EQ(end, 1);
    // The page comment opens inside a quoted attribute value, and its return code has to last over
    // two line ends. Only then does the quote after "--%>" close the title value instead of
    // starting a new one.
    EXPECT_EQ(ScanLast(*page, {"<p title=\"<%--", "x", "--%>\">"}, 1, &end), "{1!}--%>{2!}\"{18!}>");
    EXPECT_EQ(end, 1);
}

// The state picks the language range and with it the way words are compared; the id says which
// page that range is met in. In the tokens, class 12 is FgUserKeyword1 and 7 a plain name.
struct UserWordCase {
    const char* id;
    int state;
    const char* added;
    const char* line;
    const char* tokens;
};

// C# and C++ blocks compare the user's words exactly as written, Visual Basic blocks folded.
TEST(WebAspNetWords, UserKeywordsCompareAsEachLanguageDoes) {
    // The last row puts a Visual Basic range, 512, in a C# page: MYWORD still matches MyWord,
    // because the comparison follows the range and not the page.
    const UserWordCase cases[] = {
        {"ASP.NET(CS)", 641, "MyType", "MyType mytype MYTYPE", "{12}MyType {7}mytype {7}MYTYPE"},
        {"ASP.NET(C++)", 769, "MyType", "MyType mytype", "{12}MyType {7}mytype"},
        {"ASP.NET(CS)", 640, "MyType", "MyType mytype", "{12}MyType {7}mytype"},
        {"ASP.NET(VB)", 513, "MyWord", "MyWord MYWORD myword", "{12}MyWord {12}MYWORD {12}myword"},
        {"ASP.NET(CS)", 512, "MyWord", "MYWORD", "{12}MYWORD"},
    };
    for (const UserWordCase& c : cases) {
        ScannerPtr page = CreateScanner({"lx_web", c.id});
        ASSERT_TRUE(page) << c.id;
        page->AddKeyword(c.added, FgUserKeyword1);
        EXPECT_EQ(ScanLast(*page, {c.line}, c.state), c.tokens) << c.id << " " << c.line;
        page->ResetKeywords();
        EXPECT_EQ(ScanLast(*page, {c.added}, c.state), std::string("{7}") + c.added) << c.id;
    }
}

// A word longer than every table name is looked up by the user's words alone, and a word longer
// than those too is a plain name: no copy runs past the word buffer.
TEST(WebAspNetWords, OverlongWordsAreBoundedInEveryBlock) {
    // The longer word repeats the added one plus one letter, 201 against 200, so a lookup that
    // compared only the first 200 letters would wrongly match it.
    std::string added(200, 'q');
    std::string longer = added + "q";
    // Writing std::pair in the first element gives the list its element type; the bare braces
    // after it could not be deduced on their own.
    for (auto [id, state] : {std::pair{"ASP.NET(VB)", 513}, {"ASP.NET(CS)", 641}, {"ASP.NET(C++)", 769}}) {
        ScannerPtr page = CreateScanner({"lx_web", id});
        ASSERT_TRUE(page) << id;
        EXPECT_EQ(ScanLast(*page, {longer}, state), "{7}" + longer) << id;
        page->AddKeyword(added.c_str(), FgUserKeyword3);
        EXPECT_EQ(ScanLast(*page, {added + " " + longer}, state), "{14}" + added + " {7}" + longer) << id;
    }
}

class Candidates : public KeywordList {
public:
    // The string is copied from pointer and length, so the text needs no terminating zero. The
    // override is noexcept, so a failed allocation in here would end the program instead of
    // reaching the test.
    void Append(const char* text, std::size_t length) noexcept override { names.emplace_back(text, length); }
    int Count() const noexcept override { return static_cast<int>(names.size()); }
    std::vector<std::string> names;
};

std::vector<std::string> CandidatesOf(TextScanner& scanner, const char* prefix, int state) {
    Candidates list;
    int count = scanner.EnumKeywords(prefix, &list, state);
    EXPECT_EQ(count, list.Count());
    return list.names;
}

// The word is looked up for help and the prefix for completion, once in the page at the given
// state and once in the standalone scanner at its first state, 1; both answers must be the same.
struct RangeCase {
    int state;
    const char* standalone;  // the id whose help and names the range has
    const char* word;
    const char* prefix;
};

// Ranges 4-6 of every ASP.NET page give the help and names of the standalone .NET scanners.
TEST(WebAspNetHelp, RangesFourToSixAreTheDotNetLanguages) {
    // States of blocks and of script elements both appear, and 690 even lies within a verbatim
    // string, 5 * 128 + 2 * 25; help and names still follow the range.
    const RangeCase ranges[] = {
        {513, "VB.NET", "OptionalAttribute", "wit"},
        {512, "VB.NET", "OptionalAttribute", "Opt"},
        {641, "C#.NET", "CSharp", "int"},
        {690, "C#.NET", "CSharp", "Sy"},
        {769, "C++.NET", "abs", "ab"},
        {768, "C++.NET", "abs", "__d"},
    };
    for (const char* id : {"ASP.NET(VB)", "ASP.NET(CS)", "ASP.NET(C++)"}) {
        ScannerPtr page = CreateScanner({"lx_web", id});
        ASSERT_TRUE(page) << id;
        for (const RangeCase& r : ranges) {
            ScannerPtr standalone = CreateScanner({"lx_web", r.standalone});
            ASSERT_TRUE(standalone);
            const char* help = page->GetHelp(r.word, r.state);
            // Two null pointers would count as equal strings, so this check comes first; otherwise
            // help absent on both sides would pass. The check for an empty list of names below has
            // the same purpose.
            ASSERT_NE(help, nullptr) << id << " " << r.state;
            EXPECT_STREQ(help, standalone->GetHelp(r.word, 1)) << id << " " << r.state;
            std::vector<std::string> names = CandidatesOf(*page, r.prefix, r.state);
            EXPECT_FALSE(names.empty()) << id << " " << r.prefix;
            EXPECT_EQ(names, CandidatesOf(*standalone, r.prefix, 1)) << id << " " << r.state;
        }
        // 1024 / 128 is range 8, which gives no help, although abs has help in range 6. Blanks are
        // no word, and a negative state offers no names.
        EXPECT_EQ(page->GetHelp("abs", 1024), nullptr);
        EXPECT_EQ(page->GetHelp("  ", 641), nullptr);
        EXPECT_TRUE(CandidatesOf(*page, "a", -1).empty());
    }
    // An HTML page's ranges 5 and 6 are PHP and PL/SQL, not C# and C++.
    ScannerPtr html = CreateScanner({"lx_web", "HTML40"});
    ScannerPtr cs = CreateScanner({"lx_web", "C#.NET"});
    ASSERT_TRUE(html && cs);
    // State 641 is range 5 in both kinds of page, yet the page's id decides which language that
    // is. The check asks just that the two lists differ; what the HTML page offers is left open.
    EXPECT_NE(CandidatesOf(*html, "Sy", 641), CandidatesOf(*cs, "Sy", 1));
}

// The markup names of ASP.NET controls are offered in ASP.NET pages only.
TEST(WebAspNetHelp, ControlNamesOnlyInAspNetPages) {
    ScannerPtr page = CreateScanner({"lx_web", "ASP.NET(VB)"});
    ScannerPtr html = CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(page && html);
    // The prefix stops one letter short of asp:Button, so the control is a name still to be
    // completed. State 1 is markup, outside the language blocks.
    std::vector<std::string> names = CandidatesOf(*page, "asp:Butto", 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "asp:Button"), names.end());
    EXPECT_TRUE(CandidatesOf(*html, "asp:Butto", 1).empty());
}

}  // namespace
