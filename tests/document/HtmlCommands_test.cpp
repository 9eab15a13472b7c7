// The HTML commands over the real web scanner: tags deleted, pairs matched with depth and case
// rules, the table's entities both ways (its names against Python's html.entities) while numeric
// references stay, element names re-cased, every change undone and redone byte for byte.
#include "document/commands/HtmlCommand.h"

#include "document/HtmlEntities.h"
#include "document/HtmlTags.h"
#include "document/TokenRangeIterator.h"

#include "CommandTestUtil.h"
#include "DocTestUtil.h"
#include "ScannedDoc.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using doctest_util::BytesOf;
using doctest_util::ScannedDoc;

scan_test::ScannerPtr HtmlScanner() { return scan_test::CreateScanner({"lx_web", "HTML40"}); }

// The conversion word of the entity commands: every row of the table.
constexpr int kWord = html_command::kAllEntities;

struct CommandCase {
    const char* name;
    int word;
    int htmlKind;
    std::string text;
    TxFilePos from;
    TxFilePos to;
    std::string expected;  // equal to text: nothing to edit
};

const CommandCase kCommandCases[] = {
    {"DeleteTagsAcrossLines", html_command::kDeleteTags, 1, "<p>a <b>bold</b>\n<i\n class=x>x</i></p>", {0, 0},
     {2, 18}, "a bold\nx"},
    {"DeleteTagsOnlyInTheSelection", html_command::kDeleteTags, 1, "<b>a</b><i>b</i>", {0, 4}, {0, 8}, "<b>a<i>b</i>"},
    {"DeleteTheTagAtTheCaret", html_command::kDeleteTags, 1, "x<b>y", {0, 2}, {0, 2}, "xy"},
    {"EntitiesToCharacters", kWord | html_command::kEntitiesToChars, 1, "&lt;a&gt; &amp; &quot &nbsp;&copy;&reg;", {0, 0},
     {0, 38}, "<a> & \"  (C)(R)"},
    // Every named form of the table, with and without ";".
    {"EveryNamedForm", kWord | html_command::kEntitiesToChars, 1,
     "&lt;&lt &gt;&gt &amp;&amp &quot;&quot &nbsp;&nbsp &copy;&copy &reg;&reg", {0, 0}, {0, 71},
     "<< >> && \"\"    (C)(C) (R)(R)"},
    // The table holds no numeric character reference: each stays as written, decimal or hex,
    // with or without ";", whatever its character.
    {"NumericReferencesStay", kWord | html_command::kEntitiesToChars, 1, "&#12354;&#x3042;&#x41;&#65", {0, 0}, {0, 26},
     "&#12354;&#x3042;&#x41;&#65"},
    {"EveryNumericFormStays", kWord | html_command::kEntitiesToChars, 1,
     "&#9472; &#X2500 &#x2500; &#60 &#x3C; &#38; &#160; &#169 &#xAE;", {0, 0}, {0, 62},
     "&#9472; &#X2500 &#x2500; &#60 &#x3C; &#38; &#160; &#169 &#xAE;"},
    {"UndecodableReferencesStay", kWord | html_command::kEntitiesToChars, 1, "&#x1F600; &#10; &#0;", {0, 0}, {0, 20},
     "&#x1F600; &#10; &#0;"},
    // Beside them the named ones are decoded.
    {"NamedBesideNumeric", kWord | html_command::kEntitiesToChars, 1, "&#60;&lt;&#x26;&amp", {0, 0}, {0, 19},
     "&#60;<&#x26;&"},
    // A word's entity bits choose the rows: lt alone leaves the ampersand as it is.
    {"OnlyTheWordsEntities", 0x100 | html_command::kEntitiesToChars, 1, "&lt;&amp;&gt", {0, 0}, {0, 12}, "<&amp;&gt"},
    {"CharactersToEntities", kWord | html_command::kCharsToEntities, 1, "a < b & c", {0, 0}, {0, 9}, "a &lt; b &amp; c"},
    {"HtmlToText", kWord | html_command::kHtmlToText, 1, "<p>a <!-- c --> &amp; b</p>", {0, 0}, {0, 27}, "a  & b"},
    {"HtmlToTextKeepsNumericReferences", kWord | html_command::kHtmlToText, 1, "<b>&#x3042;&#x1F600;</b>", {0, 0},
     {0, 24}, "&#x3042;&#x1F600;"},
    {"HtmlToTextOnEveryForm", kWord | html_command::kHtmlToText, 1,
     "<p>&#12354;&lt&gt;<!-- c -->&#65&amp;&quot &nbsp;&copy&reg;</p>", {0, 0}, {0, 63},
     "&#12354;<>&#65&\"  (C)(R)"},
    {"UpperCaseNames", html_command::kUpperCaseNames, 2, "<table Border='1'>x</table>", {0, 0}, {0, 27},
     "<TABLE BORDER='1'>x</TABLE>"},
    {"LowerCaseNames", html_command::kLowerCaseNames, 1, "<TABLE Border=1></TABLE>", {0, 0}, {0, 24},
     "<table border=1></table>"},
    {"NamesAlreadyUpperCase", html_command::kUpperCaseNames, 2, "<TABLE>x</TABLE>", {0, 0}, {0, 16},
     "<TABLE>x</TABLE>"},
    {"DeleteTagPair", html_command::kDeleteTagPair, 1, "x<b>y<b>z</b></b>w", {0, 2}, {0, 2}, "xy<b>z</b>w"},
    {"DeleteTagPairFromTheClosingTag", html_command::kDeleteTagPair, 1, "x<b>y</B>w", {0, 7}, {0, 7}, "xyw"},
    {"DeleteTagWithoutPartner", html_command::kDeleteTagPair, 1, "x<b>y", {0, 2}, {0, 2}, "xy"},
    {"XmlNamesKeepTheirCase", html_command::kDeleteTagPair, 2, "<a>y</A></a>", {0, 1}, {0, 1}, "y</A>"},
};

class HtmlCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(HtmlCommandTest, EditsUndoesAndRedoes) {
    const CommandCase& c = GetParam();
    auto scanner = HtmlScanner();
    ASSERT_TRUE(scanner);
    ScannedDoc doc(c.text, scanner.get());
    auto* command = new TxEditorHtmlCommand(c.word, c.from, c.to, 1, c.htmlKind);
    bool recorded = command_test::RunAndCheckUndo(doc, command);
    EXPECT_EQ(BytesOf(doc), c.expected);
    EXPECT_EQ(recorded, c.expected != c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlRectangle, TagsMeetingTheColumnsAreDeletedWhole) {
    auto scanner = HtmlScanner();
    struct Case {
        TxRect rect;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0, 2, 1}, "x</b>\ny</i><u\n>z"},
        {{4, 0, 5, 2}, "<b>x\n<i>y<u\n>z"},
        {{0, 0, 1, 0}, "x</b>\n<i>y</i><u\n>z"},
        {{9, 0, 12, 1}, "<b>x</b>\n<i>y</i>z"},  // the tag that goes on to the next line goes whole
        {{10, 0, 12, 2}, "<b>x</b>\n<i>y</i><u\n>z"},  // right of every tag: nothing to delete
    };
    for (const Case& c : cases) {
        const std::string text = "<b>x</b>\n<i>y</i><u\n>z";
        ScannedDoc doc(text, scanner.get());
        auto* command = new TxEditorHtmlCommand(c.rect, 1, kHtmlKindHtml);
        command_test::RunAndCheckUndo(doc, command);
        EXPECT_EQ(BytesOf(doc), c.expected) << c.rect.left << "," << c.rect.top;
    }
}

TEST(HtmlTags, MatchingTagsWithDepthAndCase) {
    auto scanner = HtmlScanner();
    ScannedDoc doc("<div><DIV>a</div>\n\n\n\n\n\n\n</Div>", scanner.get());
    TxTextRange tag;
    ASSERT_TRUE(FindEnclosingTag(&doc, TxFilePos{0, 2}, &tag));
    EXPECT_EQ(tag.start, (TxFilePos{0, 0}));
    EXPECT_EQ(tag.end, (TxFilePos{0, 5}));
    TxTextRange partner;
    EXPECT_EQ(FindMatchingTag(&doc, tag, &partner, kHtmlKindHtml), 1);
    EXPECT_EQ(partner.start, (TxFilePos{7, 0}));
    // The closing tag more than five lines below finds its partner back up.
    EXPECT_EQ(FindMatchingTag(&doc, partner, &tag, kHtmlKindHtml), -1);
    EXPECT_EQ(tag.start, (TxFilePos{0, 0}));
    // In XML the names differ by case: no partner.
    // In XML the names differ by case: <DIV> is another element, so </div> closes the first one.
    ASSERT_TRUE(FindEnclosingTag(&doc, TxFilePos{0, 2}, &tag));
    EXPECT_EQ(FindMatchingTag(&doc, tag, &partner, kHtmlKindXml), 1);
    EXPECT_EQ(partner.start, (TxFilePos{0, 11}));
    EXPECT_FALSE(FindEnclosingTag(&doc, TxFilePos{0, 10}, &tag));  // on the text "a"
}

TEST(HtmlTags, NextAndPreviousTags) {
    auto scanner = HtmlScanner();
    ScannedDoc doc("a<b>c\nd</b>e", scanner.get());
    TxTextRange tag;
    EXPECT_EQ(FindNextTag(&doc, TxFilePos{0, 0}, &tag, nullptr, kHtmlKindHtml), 3);
    EXPECT_EQ(tag.start, (TxFilePos{0, 1}));
    EXPECT_EQ(FindNextTag(&doc, TxFilePos{0, 2}, &tag, nullptr, kHtmlKindHtml), 3);
    EXPECT_EQ(tag.start, (TxFilePos{1, 1}));
    EXPECT_EQ(FindNextTag(&doc, TxFilePos{1, 2}, &tag, nullptr, kHtmlKindHtml), 0);
    EXPECT_EQ(FindPreviousTag(&doc, TxFilePos{1, 6}, &tag, nullptr, kHtmlKindHtml), 3);
    EXPECT_EQ(tag.start, (TxFilePos{1, 1}));
    EXPECT_EQ(FindPreviousTag(&doc, TxFilePos{1, 0}, &tag, nullptr, kHtmlKindHtml), 3);
    EXPECT_EQ(tag.start, (TxFilePos{0, 1}));
    EXPECT_EQ(FindPreviousTag(&doc, TxFilePos{0, 1}, &tag, nullptr, kHtmlKindHtml), 0);
}

TEST(HtmlTags, TagNames) {
    auto scanner = HtmlScanner();
    struct Case {
        const char* text;
        int kind;
        int result;
        const char* name;
    };
    const Case cases[] = {
        {"<abc x>", kHtmlKindHtml, 1, "abc"}, {"</h1>", kHtmlKindHtml, 2, "h1"},
        {"<名前>", kHtmlKindXml, 1, "名前"},   {"<名前>", kHtmlKindHtml, 0, ""},
        {"<_a-ー>", kHtmlKindXml, 1, "_a-ー"}, {"<1a>", kHtmlKindXml, 0, ""},
        {"<x:y.z>", kHtmlKindXml, 1, "x:y.z"}, {"< a>", kHtmlKindHtml, 0, ""},
    };
    for (const Case& c : cases) {
        ScannedDoc doc(c.text, scanner.get());
        std::string name;
        TxTextRange range{{0, 0}, {0, static_cast<int>(std::string(c.text).size())}};
        EXPECT_EQ(GetTagName(&doc, range, c.kind, &name), c.result) << c.text;
        if (c.result) {
            EXPECT_EQ(name, c.name) << c.text;
        }
    }
    EXPECT_TRUE(CompareTagNames("a", "A", kHtmlKindHtml));
    EXPECT_FALSE(CompareTagNames("a", "A", kHtmlKindXml));
    EXPECT_FALSE(CompareTagNames("a", "A", kHtmlKindXhtml));
}

std::string RunPython(const std::string& script, const std::string& input) {
#ifdef _WIN32
    return "skip";
#else
    const std::string base = std::string(VELIN_BUILD_DIR) + "/html_entities_peer";
    std::ofstream(base + ".py") << script;
    std::ofstream(base + ".in", std::ios::binary) << input;
    std::string out;
    if (FILE* pipe = popen(("python3 '" + base + ".py' < '" + base + ".in'").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
#endif
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

// The table's names as Python's html.entities reads them, where the two agree on the character
// (the table writes no-break space, copyright and registered as ASCII).
TEST(HtmlEntitiesPeer, NamedEntitiesAgreeWithHtmlEntities) {
    const char* forms[] = {"&lt;", "&lt", "&gt;", "&gt", "&amp;", "&amp", "&quot;", "&quot"};
    std::string lines;
    for (const char* form : forms) {
        std::string text;
        ASSERT_TRUE(html_entity::DecodeEntity(form, kWord, &text)) << form;
        lines += std::string(form) + " " + Hex(text) + "\n";
        EXPECT_EQ(html_entity::EntityForText(text, kWord).substr(0, std::string(form).size() > 4 ? 3 : 2),
                  std::string(form).substr(0, std::string(form).size() > 4 ? 3 : 2));
    }
    const char* script =
        "import sys, html.entities\n"
        "bad = []\n"
        "for line in sys.stdin:\n"
        "    form, got = line.split()\n"
        "    want = html.entities.html5[form[1:]].encode('cp932').hex()\n"
        "    if got != want: bad.append(form)\n"
        "print(len(bad), ' '.join(bad))\n";
    std::string result = RunPython(script, lines);
    if (result == "skip") GTEST_SKIP();
    EXPECT_EQ(result.substr(0, result.find(' ')), "0") << result;
    // Names beyond the table are no entities of this editor.
    std::string text;
    EXPECT_FALSE(html_entity::DecodeEntity("&hellip;", kWord, &text));
    EXPECT_FALSE(html_entity::DecodeEntity("&LT;", kWord, &text));
    EXPECT_EQ(html_entity::EntityForText("(c)", kWord), "&copy;");
    EXPECT_EQ(html_entity::EntityForText("x", kWord), "");
}

}  // namespace
