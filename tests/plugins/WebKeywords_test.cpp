// The web scanners' keyword tables: the hashes, every row found again, sorted VBScript runs and
// the shared registry's life.
#include "language/KeywordStringList.h"
#include "plugins/web/CssKeywords.h"
#include "plugins/web/HtmlKeywords.h"
#include "plugins/web/KeywordRegistry.h"
#include "plugins/web/ScriptKeywords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WebKeywords, Hashes) {
    EXPECT_EQ(HashKeyword("abc"), 6912u);
    EXPECT_EQ(HashKeywordNoCase("abc"), 4640u);
    EXPECT_EQ(HashKeywordNoCase("ABC"), 4640u);
    EXPECT_EQ(HashKeyword(""), 0u);
}

struct TableCase {
    const char* name;
    KeywordHashTable* table;
    std::size_t rows;
    std::size_t buckets;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class WebKeywordTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(WebKeywordTableTest, EveryRowIsFoundInEitherCase) {
    KeywordHashTable& table = *GetParam().table;
    ASSERT_EQ(table.RowCount(), GetParam().rows);
    EXPECT_EQ(table.BucketCount(), GetParam().buckets);
    EXPECT_GT(table.Build(), 0);
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const KeywordRecord& row = table.Row(i);
        EXPECT_EQ(table.Find(row.name), &row) << row.name;
        std::string upper(row.name);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(table.Find(upper.c_str()), &row) << upper;
        EXPECT_EQ(row.hash, static_cast<std::uint16_t>(HashKeywordNoCase(row.name)));
    }
    EXPECT_EQ(table.Find("no-such-name-here"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, WebKeywordTableTest,
                         ::testing::Values(TableCase{"html", &g_htmlKeywords, 400, 501},
                                           TableCase{"css", &g_cssKeywords, 415, 519}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(WebKeywords, NamedRowsKeepTheirFlagsAndHelp) {
    EXPECT_EQ(FindHtmlKeyword("SCRIPT")->flags, 16 | kHtmlScriptKind);
    EXPECT_EQ(FindHtmlKeyword("style")->flags, kHtmlElementKind | kHtmlStyleKind);
    EXPECT_EQ(FindHtmlKeyword("javascript1.4")->flags, kHtmlScriptLanguageKind | 145);
    EXPECT_EQ(FindHtmlKeyword("asp:button")->flags, 16 | kHtmlAspNetKind);
    EXPECT_STREQ(FindHtmlKeyword("table")->help, "テーブルを作成");
    EXPECT_STREQ(FindHtmlKeyword("doctype")->help, "文書型定義宣言(SGML)");
    EXPECT_EQ(FindHtmlKeyword("border")->help, nullptr);
    EXPECT_STREQ(g_htmlKeywords.Row(0).name, "?import");
    EXPECT_STREQ(g_htmlKeywords.Row(156).name, "c#");
    EXPECT_STREQ(g_htmlKeywords.Row(159).name, "a");
    EXPECT_EQ(g_cssKeywords.Find("top")->flags, 8 | kCssPropertyKind | kCssValueKind);
    EXPECT_EQ(g_cssKeywords.Find("URL")->flags, 23 | kCssValueKind | kCssUrlKind);
    EXPECT_EQ(g_cssKeywords.Find("khz")->flags, 7 | kCssUnitKind);
    EXPECT_EQ(g_cssKeywords.Find("background")->flags, 8 | kCssPropertyKind);
    EXPECT_STREQ(g_cssKeywords.Find("width")->help, "内容領域の幅を設定するプロパティ");
    std::size_t withHelp = 0;
    for (std::size_t i = 0; i < g_htmlKeywords.RowCount(); ++i) withHelp += g_htmlKeywords.Row(i).help != nullptr;
    EXPECT_EQ(withHelp, 104u);
}

TEST(WebKeywords, CandidatesSkipTheWholeNameAndFollowTableOrder) {
    KeywordStringList list;
    EXPECT_EQ(g_cssKeywords.AppendCandidates("Border-Top", &list), 3);
    EXPECT_EQ(list.items, (std::vector<std::string>{"border-top-width", "border-top-color", "border-top-style"}));
    KeywordStringList all;
    EXPECT_EQ(g_htmlKeywords.AppendCandidates("", &all), 400);
    EXPECT_EQ(all.items.front(), "?import");
}

TEST(WebKeywords, ScriptTablesAreSortedForTheirSearch) {
    auto lower = [](const char* name) {
        std::string text(name);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (std::size_t i = 1; i < kVBScriptWordCount; ++i)
        EXPECT_LT(lower(kVBScriptWords[i - 1].name), lower(kVBScriptWords[i].name));
    for (std::size_t i = 1; i < kVBScriptPhraseCount; ++i)
        EXPECT_LT(lower(kVBScriptPhrases[i - 1].name), lower(kVBScriptPhrases[i].name));
    EXPECT_STREQ(kJavaScriptKeywords[kJavaScriptMapCount].name, "ActiveXObject");
    EXPECT_STREQ(kJavaScriptKeywords[kJavaScriptKeywordCount - 1].name, "VBArray");
    EXPECT_EQ(FindVBScriptHelp("no such word"), nullptr);
}

TEST(WebKeywords, RegistryIsSharedAndRebuilt) {
    TxKeywordRegistry* first = TxKeywordRegistry::Acquire();
    ASSERT_NE(first, nullptr);
    TxKeywordRegistry* second = TxKeywordRegistry::Acquire();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->IsEntityName("amp"));
    EXPECT_TRUE(first->IsEntityName("thetasym"));
    EXPECT_FALSE(first->IsEntityName("AMP"));
    EXPECT_FALSE(first->IsEntityName("euro"));
    EXPECT_EQ(first->VBScriptFlags("if"), 0x21000008u);
    EXPECT_EQ(first->VBScriptFlags("If"), 0u);
    EXPECT_EQ(first->VBScriptFlags("left"), 0x80018u);
    EXPECT_EQ(first->JavaScriptFlags("true"), 0x108u);
    EXPECT_EQ(first->JavaScriptFlags("Function"), 0x116u);
    EXPECT_EQ(first->JavaScriptFlags("function"), 0x08u);
    EXPECT_EQ(first->JavaScriptFlags("VBArray"), 0u);
    for (std::size_t i = 0; i < kJavaScriptKeywordCount; ++i) {
        const JavaScriptKeyword& row = kJavaScriptKeywords[i];
        EXPECT_EQ(first->JavaScriptFlags(row.name), i < kJavaScriptMapCount ? row.flags : 0u) << row.name;
    }
    for (const VBScriptKeyword& row : kVBScriptWords) {
        std::string lower(row.name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(first->VBScriptFlags(lower), row.flags) << row.name;
    }
    TxKeywordRegistry::Release();
    TxKeywordRegistry::Release();
    TxKeywordRegistry* again = TxKeywordRegistry::Acquire();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEntityName("nbsp"));
    TxKeywordRegistry::Release();
}

}  // namespace
