// The comment markers chosen at a place of an HTML page whose script opens and closes within a
// line: those of the language at the place's offset, not at its line's start; and those of the
// block language of each page type.
#include "DocTestUtil.h"
#include "ScannedDoc.h"
#include "document/CommentMarkers.h"
#include "settings/OptionVariables.h"
#include "support/OptionValue.h"
#include "support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using doctest_util::ScannedDoc;

// Line 0 holds a whole script between markup; line 2 begins inside the script opened on line 1.
const std::string kPage =
    "<p>text<script>var x = 1;</script><b>y</b></p>\r\n"
    "<script>\r\n"
    "var y = 2;</script><b>z</b>\r\n";

// Both parameterised tests put a page under an HTML-family scanner, ask ChooseCommentMarkers for
// the markers at one position, and compare the opening and closing text. The first keeps one page
// and varies the offset, so that markup and script on the same line must give different markers.
// The second keeps the position and varies the page type, so that the block language decides. No
// command is run and the text is never changed.
struct MarkerCase {
    const char* name;
    TxFilePos at;
    CommentRequest request;
    const char* open;
    // Empty for a line comment; markup has no line form, so there even a Line request gives a
    // closing marker.
    const char* close;
};

// GoogleTest finds this by the argument's namespace and prints the case name in failures;
// otherwise it would fall back to dumping the object's bytes.
void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

class CommentMarkersTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CommentMarkersTest, OfTheLanguageAtTheOffset) {
    const MarkerCase& c = GetParam();
    // Spacing 1 is why the expected markers carry a blank on their inner side, as in "<!-- " and "
    // -->".
    OptionValue spacing(g_optCommentSwitch1, 1), fallback(g_optCommentSwitch3, 1);
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"lx_web", "HTML40"});
    ASSERT_TRUE(scanner);
    ScannedDoc doc(kPage, scanner.get());
    TxCommentMarkers markers;
    const char* message = nullptr;
    ASSERT_TRUE(ChooseCommentMarkers(doc, c.at, c.request, &markers, &message));
    EXPECT_EQ(markers.open, c.open);
    EXPECT_EQ(markers.close, c.close);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommentMarkersTest, ::testing::Values(
    MarkerCase{"MarkupBeforeTheScript", {0, 3}, CommentRequest::Line, "<!-- ", " -->"},
    MarkerCase{"ScriptRightAfterItsTag", {0, 15}, CommentRequest::Line, "// ", ""},
    MarkerCase{"ScriptBlockRightAfterItsTag", {0, 15}, CommentRequest::Block, "/* ", " */"},
    MarkerCase{"InsideAScriptWord", {0, 20}, CommentRequest::Line, "// ", ""},
    MarkerCase{"MarkupRightAfterTheEndTag", {0, 34}, CommentRequest::Line, "<!-- ", " -->"},
    MarkerCase{"LineBeginningInTheScript", {2, 0}, CommentRequest::Line, "// ", ""},
    MarkerCase{"MarkupAfterTheEndTagOfALineBegunInTheScript", {2, 19}, CommentRequest::Line, "<!-- ", " -->"},
    MarkerCase{"MarkupBlockAfterTheEndTagOfALineBegunInTheScript", {2, 19}, CommentRequest::Block, "<!-- ", " -->"}),
    [](const auto& info) { return std::string(info.param.name); });

// The block languages of each page type, on the line inside "<%" and "%>" (or "<?php" and "?>").
struct PageMarkerCase {
    const char* name;
    const char* page;
    // Written on a line of its own above the code; it also decides which closer the test appends.
    const char* opener;
    CommentRequest request;
    const char* open;
    const char* close;
};

void PrintTo(const PageMarkerCase& c, std::ostream* out) { *out << c.name; }

class PageCommentMarkersTest : public ::testing::TestWithParam<PageMarkerCase> {};

TEST_P(PageCommentMarkersTest, OfTheBlockLanguage) {
    const PageMarkerCase& c = GetParam();
    // Fallback 1 lets the Block rows for Visual Basic and Ruby expect line markers, since those
    // languages are given no block form here.
    OptionValue spacing(g_optCommentSwitch1, 1), fallback(g_optCommentSwitch3, 1);
    scan_test::ScannerPtr scanner = scan_test::CreateScanner({"lx_web", c.page});
    ASSERT_TRUE(scanner);
    // The opener is wrapped in a string because comparing two character pointers would compare
    // addresses, not text.
    const std::string closer = std::string(c.opener) == "<?php" ? "?>" : "%>";
    ScannedDoc doc(std::string("<p>\r\n") + c.opener + "\r\n  a = 1\r\n" + closer + "\r\n", scanner.get());
    TxCommentMarkers markers;
    const char* message = nullptr;
    ASSERT_TRUE(ChooseCommentMarkers(doc, TxFilePos{2, 0}, c.request, &markers, &message));
    EXPECT_EQ(markers.open, c.open);
    EXPECT_EQ(markers.close, c.close);
}

// LineOrKeyword picks a different marker from Line where the language has a second one: "Rem " in
// place of "' " for Visual Basic, and "# " for PHP.
INSTANTIATE_TEST_SUITE_P(Cases, PageCommentMarkersTest, ::testing::Values(
    PageMarkerCase{"AspNetVisualBasic", "ASP.NET(VB)", "<%", CommentRequest::Line, "' ", ""},
    PageMarkerCase{"AspNetVisualBasicKeyword", "ASP.NET(VB)", "<%", CommentRequest::LineOrKeyword, "Rem ", ""},
    PageMarkerCase{"AspNetVisualBasicHasNoBlock", "ASP.NET(VB)", "<%", CommentRequest::Block, "' ", ""},
    PageMarkerCase{"AspNetCSharp", "ASP.NET(CS)", "<%", CommentRequest::Block, "/* ", " */"},
    PageMarkerCase{"AspNetCpp", "ASP.NET(C++)", "<%", CommentRequest::Line, "// ", ""},
    PageMarkerCase{"ERubyRuby", "eRuby", "<%", CommentRequest::Line, "# ", ""},
    PageMarkerCase{"ERubyRubyHasNoBlock", "eRuby", "<%", CommentRequest::Block, "# ", ""},
    PageMarkerCase{"JspJava", "JSP", "<%", CommentRequest::Line, "// ", ""},
    PageMarkerCase{"PhpSecondLineMarker", "PHP", "<?php", CommentRequest::LineOrKeyword, "# ", ""},
    PageMarkerCase{"PspPlsql", "PSP", "<%", CommentRequest::Line, "-- ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
