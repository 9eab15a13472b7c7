// The web scanners' keyword tables: the hashes, every row found again, named rows with their classes
// and help, sorted VBScript runs and the shared registry's life.
#include "language/KeywordStringList.h"
#include "plugins/web/CssKeywords.h"
#include "plugins/web/DotNetKeywords.h"
#include "plugins/web/HtmlKeywords.h"
#include "plugins/web/JavaKeywords.h"
#include "plugins/web/KeywordRegistry.h"
#include "plugins/web/PhpKeywords.h"
#include "plugins/web/PlsqlKeywords.h"
#include "plugins/web/RubyKeywords.h"
#include "plugins/web/ScriptKeywords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Folding case changes the value: "abc" gives 6912 from one function and 4640 from the other, so a
// hash made by one can't be looked up against hashes made by the other. Both spellings, "abc" and
// "ABC", must meet at 4640.
TEST(WebKeywords, Hashes) {
    EXPECT_EQ(HashKeyword("abc"), 6912u);
    EXPECT_EQ(HashKeywordNoCase("abc"), 4640u);
    EXPECT_EQ(HashKeywordNoCase("ABC"), 4640u);
    EXPECT_EQ(HashKeyword(""), 0u);
}

// One table and the sizes it must have. The name becomes the last part of the test's name, so it
// must be unique within its suite and hold only letters, digits or underscores. The table pointer
// refers to a global table and owns nothing.
struct TableCase {
    const char* name;
    KeywordHashTable* table;
    std::size_t rows;
    std::size_t buckets;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TableCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class WebKeywordTableTest : public ::testing::TestWithParam<TableCase> {};

// The lookups compare addresses, not text: Find must return the very row the loop stands on. Two
// names that differ only in case would therefore fail here, because one of them would find the
// other's row.
TEST_P(WebKeywordTableTest, EveryRowIsFoundInEitherCase) {
    KeywordHashTable& table = *GetParam().table;
    // This stops the case on a wrong row count, while a wrong bucket count is only reported and
    // the rows are still checked.
    ASSERT_EQ(table.RowCount(), GetParam().rows);
    EXPECT_EQ(table.BucketCount(), GetParam().buckets);
    // Build runs again whenever another case uses the same global table in the same process, as
    // the html and css tables do in both suites, so a repeated call must leave the lookups
    // working.
    EXPECT_GT(table.Build(), 0);
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const KeywordRecord& row = table.Row(i);
        EXPECT_EQ(table.Find(row.name), &row) << row.name;
        std::string upper(row.name);
        // The cast to unsigned char matters because std::toupper is undefined for negative values,
        // which a plain char above 127 can give.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(table.Find(upper.c_str()), &row) << upper;
        // The row keeps 16 bits of its hash, so the expected value is cut to the same width before
        // comparing; a wider result would otherwise never match. The hash must be the one that
        // ignores case.
        EXPECT_EQ(row.hash, static_cast<std::uint16_t>(HashKeywordNoCase(row.name)));
    }
    // A miss is a null pointer, and the empty name counts as a miss rather than matching some row.
    EXPECT_EQ(table.Find("no-such-name-here"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, WebKeywordTableTest,
                         ::testing::Values(TableCase{"html", &g_htmlKeywords, 400, 501},
                                           TableCase{"css", &g_cssKeywords, 415, 519}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

// Every hashed table: its size, its bucket count, each name found again as its own row (so no two
// names are equal under the table's comparison) and short enough for the page scanner's 64-byte
// word buffer, which the page blocks of every language look words up through.
class WebHashedTableTest : public ::testing::TestWithParam<TableCase> {};

// Names are looked up here only as the table spells them; the upper-case lookup is left to
// WebKeywordTableTest, which covers just html and css.
TEST_P(WebHashedTableTest, SizeBucketsUniqueNamesThatFitTheWordBuffer) {
    KeywordHashTable& table = *GetParam().table;
    EXPECT_EQ(table.RowCount(), GetParam().rows);
    EXPECT_EQ(table.BucketCount(), GetParam().buckets);
    // Build returns the length of the longest name, which must leave room for the terminating
    // zero: 63 characters and the zero fill the 64 bytes. The strlen check in the loop repeats the
    // limit per row so that a failure names the row that is too long.
    int longest = table.Build();
    EXPECT_LE(longest, 63);
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const KeywordRecord& row = table.Row(i);
        EXPECT_EQ(table.Find(row.name), &row) << row.name;
        EXPECT_LE(std::strlen(row.name), 63u) << row.name;
    }
}

// Every bucket count here is the row count times 5/4, rounded down and then made odd: 400 rows
// give 500 and so 501, 97 rows give 121, which is odd already, and 437 rows give 546 and so 547.
// Adding or removing a keyword means updating the row count and, usually, the bucket count with
// it.
INSTANTIATE_TEST_SUITE_P(Tables, WebHashedTableTest,
                         ::testing::Values(TableCase{"cpp", &g_cppKeywords, 1199, 1499},
                                           TableCase{"csharp", &g_csharpKeywords, 97, 121},
                                           TableCase{"css", &g_cssKeywords, 415, 519},
                                           TableCase{"ruby", &g_rubyKeywords, 229, 287},
                                           TableCase{"html", &g_htmlKeywords, 400, 501},
                                           TableCase{"java", &g_javaKeywords, 6902, 8627},
                                           TableCase{"dotnet", &g_dotNetKeywords, 4926, 6157},
                                           TableCase{"php", &g_phpKeywords, 2564, 3205},
                                           TableCase{"plsql", &g_plsqlKeywords, 350, 437},
                                           TableCase{"vbnet", &g_vbNetKeywords, 437, 547}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

// One expected row. A null help is itself an expectation, that the row has no help text, and does
// not mean the help goes unchecked. The label serves as the test's name, so it follows the same
// naming limits as TableCase's name.
struct NamedRow {
    const char* label;
    KeywordHashTable* table;
    const char* name;
    unsigned flags;
    const char* help;  // or null
};

void PrintTo(const NamedRow& r, std::ostream* out) { *out << r.label; }

class WebNamedRowTest : public ::testing::TestWithParam<NamedRow> {};

TEST_P(WebNamedRowTest, ClassAndHelp) {
    const NamedRow& r = GetParam();
    // Each case builds its own table, so it holds when run alone or in another order.
    r.table->Build();
    const KeywordRecord* row = r.table->Find(r.name);
    // The assertion ends the case on a missing name, before the row is dereferenced below.
    ASSERT_NE(row, nullptr) << r.name;
    EXPECT_EQ(row->flags, r.flags);
    if (r.help) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(row->help, r.help);
    } else {
        EXPECT_EQ(row->help, nullptr);
    }
}

// The flags follow one pattern across the languages: 22 for types, 23 for namespaces and
// constants, 24 for functions and delegates, 8 for a plain keyword such as Date. Help differs by
// table: .NET rows give the full name and its kind in Japanese, PHP rows and some C++ functions a
// prototype, Java rows only the package.
const NamedRow kNamedRows[] = {
    {"dotnet_namespace_csharp", &g_dotNetKeywords, "CSharp", 23, "Microsoft.CSharp 名前空間"},
    {"dotnet_namespace_win32", &g_dotNetKeywords, "Win32", 23, "Microsoft.Win32 名前空間"},
    {"dotnet_namespace_forms", &g_dotNetKeywords, "Forms", 23, "System.Windows.Forms 名前空間"},
    {"dotnet_optional_attribute", &g_dotNetKeywords, "OptionalAttribute", 22,
     "System.Runtime.InteropServices.OptionalAttribute クラス"},
    {"dotnet_class", &g_dotNetKeywords, "Console", 22, "System.Console クラス"},
    {"dotnet_structure", &g_dotNetKeywords, "DateTime", 22, "System.DateTime 構造体"},
    {"dotnet_interface", &g_dotNetKeywords, "IDisposable", 22, "System.IDisposable インターフェイス"},
    {"dotnet_enumeration", &g_dotNetKeywords, "DayOfWeek", 22, "System.DayOfWeek 列挙型"},
    {"dotnet_delegate", &g_dotNetKeywords, "EventHandler", 24, "System.EventHandler デリゲート"},
    {"dotnet_text_class", &g_dotNetKeywords, "StringBuilder", 22, "System.Text.StringBuilder クラス"},
    {"dotnet_data_class", &g_dotNetKeywords, "DataSet", 22, "System.Data.DataSet クラス"},
    // Button is both a web control and a form control; the web family comes first.
    {"dotnet_shared_name", &g_dotNetKeywords, "Button", 22, "System.Web.UI.WebControls.Button クラス"},
    {"vbnet_named_constant", &g_vbNetKeywords, "vbNormalFocus", 23, nullptr},
    {"vbnet_enumeration_member", &g_vbNetKeywords, "DateInterval.Day", 23, nullptr},
    {"vbnet_constant", &g_vbNetKeywords, "VBCRLF", 23, nullptr},
    {"vbnet_named_function", &g_vbNetKeywords, "AppActivate", 24, nullptr},
    {"vbnet_function", &g_vbNetKeywords, "msgbox", 24, nullptr},
    {"vbnet_date_function", &g_vbNetKeywords, "DateAdd", 24, nullptr},
    {"vbnet_keyword_kept", &g_vbNetKeywords, "Date", 8, nullptr},
    {"cpp_type", &g_cppKeywords, "HWND", 22, nullptr},
    {"cpp_com_interface", &g_cppKeywords, "IBindCtx", 22, nullptr},
    {"cpp_run_time_type", &g_cppKeywords, "size_t", 22, nullptr},
    {"cpp_constant", &g_cppKeywords, "MAX_PATH", 23, nullptr},
    {"cpp_header_constant", &g_cppKeywords, "INT_MAX", 23, nullptr},
    {"cpp_named_prototype", &g_cppKeywords, "abs", 24, "int abs(int n)"},
    {"cpp_ms_run_time", &g_cppKeywords, "_access", 24, "int _access(const char *filename, int accessMode)"},
    {"cpp_variadic_prototype", &g_cppKeywords, "printf", 24, "int printf(const char *format, ...)"},
    {"cpp_windows_generic", &g_cppKeywords, "MessageBox", 24, nullptr},
    {"cpp_windows_function", &g_cppKeywords, "CloseHandle", 24, nullptr},
    {"cpp_predefined_date", &g_cppKeywords, "__DATE__", 23, nullptr},
    {"cpp_predefined_cplusplus", &g_cppKeywords, "__cplusplus", 23, nullptr},
    {"cpp_predefined_win32", &g_cppKeywords, "_WIN32", 23, nullptr},
    {"cpp_predefined_unicode", &g_cppKeywords, "_UNICODE", 23, nullptr},
    {"cpp_expression_limit", &g_cppKeywords, "INT_MIN", 23, nullptr},
    {"cpp_long_long_limit", &g_cppKeywords, "LLONG_MIN", 23, nullptr},
    {"cpp_limit_named_by_limit", &g_cppKeywords, "CHAR_MIN", 23, nullptr},
    {"cpp_wide_limit", &g_cppKeywords, "WCHAR_MAX", 23, nullptr},
    {"cpp_com_failure", &g_cppKeywords, "E_FAIL", 23, nullptr},
    {"cpp_com_success", &g_cppKeywords, "S_OK", 23, nullptr},
    {"cpp_handle_value", &g_cppKeywords, "INVALID_HANDLE_VALUE", 23, nullptr},
    {"php_named_signature", &g_phpKeywords, "acos", 24, "float acos(float arg)"},
    {"php_signature_form", &g_phpKeywords, "strlen", 24, "int strlen(string string)"},
    {"php_optional_parameter", &g_phpKeywords, "mb_strlen", 24, "int mb_strlen(string string, [?string encoding])"},
    {"php_reference_parameter", &g_phpKeywords, "sort", 24, "true sort(array &array, [int flags])"},
    {"php_extension_pgsql", &g_phpKeywords, "pg_num_rows", 24, "int pg_num_rows(PgSql\\Result result)"},
    {"java_platform_class", &g_javaKeywords, "Vector", 22, "java.util"},
    {"java_servlet_interface", &g_javaKeywords, "HttpServletRequest", 22, "jakarta.servlet.http"},
    {"java_jsp_class", &g_javaKeywords, "JspWriter", 22, "jakarta.servlet.jsp"},
    // Extends a class of the servlet jar, which the JSP jar's classes now load beside.
    {"java_jsp_page_interface", &g_javaKeywords, "HttpJspPage", 22, "jakarta.servlet.jsp"},
    {"java_mail_class", &g_javaKeywords, "InternetAddress", 22, "javax.mail.internet"},
    {"java_mail_message", &g_javaKeywords, "MimeMessage", 22, "javax.mail.internet"},
    {"java_commons_lang", &g_javaKeywords, "StringUtils", 22, "org.apache.commons.lang3"},
    {"java_commons_io", &g_javaKeywords, "FileUtils", 22, "org.apache.commons.io"},
    {"java_commons_fileupload", &g_javaKeywords, "ServletFileUpload", 22, "org.apache.commons.fileupload.servlet"},
    {"java_log4j", &g_javaKeywords, "PropertyConfigurator", 22, "org.apache.log4j"},
    {"java_xerces", &g_javaKeywords, "DOMParser", 22, "org.apache.xerces.parsers"},
    {"java_jasper", &g_javaKeywords, "JspServlet", 22, "org.apache.jasper.servlet"},
    {"java_catalina", &g_javaKeywords, "StandardContext", 22, "org.apache.catalina.core"},
    {"java_tomcat_pool", &g_javaKeywords, "BasicDataSource", 22, "org.apache.tomcat.dbcp.dbcp2"},
    // A name of the JDK and of a library keeps the JDK's package; one of two libraries the first's.
    {"java_jdk_logger_kept", &g_javaKeywords, "Logger", 22, "java.util.logging"},
    {"java_jdk_level_kept", &g_javaKeywords, "Level", 22, "java.util.logging"},
    {"java_jdk_node_kept", &g_javaKeywords, "Node", 22, "org.w3c.dom"},
    {"java_jdk_authenticator_kept", &g_javaKeywords, "Authenticator", 22, "com.sun.net.httpserver"},
    {"java_jdk_expression_kept", &g_javaKeywords, "Expression", 22, "java.beans"},
    {"java_first_library_kept", &g_javaKeywords, "Session", 22, "javax.mail"},
};

INSTANTIATE_TEST_SUITE_P(Rows, WebNamedRowTest, ::testing::ValuesIn(kNamedRows),
                         [](const ::testing::TestParamInfo<NamedRow>& info) { return info.param.label; });

TEST(WebKeywords, NamedRowsKeepTheirFlagsAndHelp) {
    // The flags are compared whole, not masked, so a row fails if it carries an extra kind bit as
    // well as if it lacks one.
    EXPECT_EQ(FindHtmlKeyword("SCRIPT")->flags, 16 | kHtmlScriptKind);
    EXPECT_EQ(FindHtmlKeyword("style")->flags, kHtmlElementKind | kHtmlStyleKind);
    EXPECT_EQ(FindHtmlKeyword("javascript1.4")->flags, kHtmlScriptLanguageKind | 145);
    EXPECT_EQ(FindHtmlKeyword("asp:button")->flags, 16 | kHtmlAspNetKind);
    EXPECT_STREQ(FindHtmlKeyword("table")->help, "テーブルを作成");
    EXPECT_STREQ(FindHtmlKeyword("doctype")->help, "文書型定義宣言(SGML)");
    EXPECT_EQ(FindHtmlKeyword("border")->help, nullptr);
    // These three rows pin positions as well as names: a row inserted ahead of "c#" shifts both it
    // and "a", and the indexes here must move with them.
    EXPECT_STREQ(g_htmlKeywords.Row(0).name, "?import");
    EXPECT_STREQ(g_htmlKeywords.Row(156).name, "c#");
    EXPECT_STREQ(g_htmlKeywords.Row(159).name, "a");
    // A name has a single row, so a word with two roles carries both bits in it: "top" is a
    // property and also a value, while "background" is a property alone.
    EXPECT_EQ(g_cssKeywords.Find("top")->flags, 8 | kCssPropertyKind | kCssValueKind);
    EXPECT_EQ(g_cssKeywords.Find("URL")->flags, 23 | kCssValueKind | kCssUrlKind);
    EXPECT_EQ(g_cssKeywords.Find("khz")->flags, 7 | kCssUnitKind);
    EXPECT_EQ(g_cssKeywords.Find("background")->flags, 8 | kCssPropertyKind);
    EXPECT_STREQ(g_cssKeywords.Find("width")->help, "内容領域の幅を設定するプロパティ");
    std::size_t withHelp = 0;
    // Each comparison adds 0 or 1, so the sum counts the rows with help: 104 of the 400, leaving
    // 296 with null.
    for (std::size_t i = 0; i < g_htmlKeywords.RowCount(); ++i) withHelp += g_htmlKeywords.Row(i).help != nullptr;
    EXPECT_EQ(withHelp, 104u);
}

TEST(WebKeywords, CandidatesSkipTheWholeNameAndFollowTableOrder) {
    KeywordStringList list;
    // The prefix matches in either case, and the return value is the number of names appended.
    // "border-top" itself is not offered, since nothing would be left to complete. The expected
    // order, width, color, style, is not alphabetical, so sorting the result would break this.
    EXPECT_EQ(g_cssKeywords.AppendCandidates("Border-Top", &list), 3);
    EXPECT_EQ(list.items, (std::vector<std::string>{"border-top-width", "border-top-color", "border-top-style"}));
    KeywordStringList all;
    // An empty prefix matches every row and equals none, so all 400 names come back, starting with
    // row 0.
    EXPECT_EQ(g_htmlKeywords.AppendCandidates("", &all), 400);
    EXPECT_EQ(all.items.front(), "?import");
}

TEST(WebKeywords, ScriptTablesAreSortedForTheirSearch) {
    // Folding to lower case rather than upper decides where an underscore sorts: it comes before
    // the lower-case letters but after the upper-case ones.
    auto lower = [](const char* name) {
        std::string text(name);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The comparison is strict, so it rules out names repeated in another case as well as wrong
    // order. Starting at 1 keeps i - 1 from wrapping below zero.
    for (std::size_t i = 1; i < kVBScriptWordCount; ++i)
        EXPECT_LT(lower(kVBScriptWords[i - 1].name), lower(kVBScriptWords[i].name));
    for (std::size_t i = 1; i < kVBScriptPhraseCount; ++i)
        EXPECT_LT(lower(kVBScriptPhrases[i - 1].name), lower(kVBScriptPhrases[i].name));
    // The JavaScript table has two parts, and kJavaScriptMapCount is the index where the second
    // begins. A keyword added to the wrong side of "ActiveXObject" changes what the registry
    // returns for it.
    EXPECT_STREQ(kJavaScriptKeywords[kJavaScriptMapCount].name, "ActiveXObject");
    EXPECT_STREQ(kJavaScriptKeywords[kJavaScriptKeywordCount - 1].name, "VBArray");
    EXPECT_EQ(FindVBScriptHelp("no such word"), nullptr);
}

// Acquire and Release are counted calls: both Acquires give one object, and it takes as many
// Releases to let it go. The pointers first and second are not used after the second Release.
TEST(WebKeywords, RegistryIsSharedAndRebuilt) {
    TxKeywordRegistry* first = TxKeywordRegistry::Acquire();
    ASSERT_NE(first, nullptr);
    TxKeywordRegistry* second = TxKeywordRegistry::Acquire();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->IsEntityName("amp"));
    EXPECT_TRUE(first->IsEntityName("thetasym"));
    // Entity names are matched with their case, unlike the names in the hash tables.
    EXPECT_FALSE(first->IsEntityName("AMP"));
    EXPECT_FALSE(first->IsEntityName("euro"));
    // The VBScript lookup takes words already in lower case: "If" gives 0, the answer for an
    // unknown word, so a caller must fold the word first. The low byte holds numbers also seen in
    // kNamedRows: 0x08 is 8 here, and 0x18 in the flags of "left" is 24.
    EXPECT_EQ(first->VBScriptFlags("if"), 0x21000008u);
    EXPECT_EQ(first->VBScriptFlags("If"), 0u);
    EXPECT_EQ(first->VBScriptFlags("left"), 0x80018u);
    EXPECT_EQ(first->JavaScriptFlags("true"), 0x108u);
    // JavaScript words are looked up as written, so "Function" and "function" are separate entries
    // with different flags.
    EXPECT_EQ(first->JavaScriptFlags("Function"), 0x116u);
    EXPECT_EQ(first->JavaScriptFlags("function"), 0x08u);
    EXPECT_EQ(first->JavaScriptFlags("VBArray"), 0u);
    for (std::size_t i = 0; i < kJavaScriptKeywordCount; ++i) {
        const JavaScriptKeyword& row = kJavaScriptKeywords[i];
        // Only rows before kJavaScriptMapCount are known to the registry; later ones must give 0
        // even though the table lists them. A name present in both parts would fail here if its
        // flags are not 0.
        EXPECT_EQ(first->JavaScriptFlags(row.name), i < kJavaScriptMapCount ? row.flags : 0u) << row.name;
    }
    for (const VBScriptKeyword& row : kVBScriptWords) {
        std::string lower(row.name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(first->VBScriptFlags(lower), row.flags) << row.name;
    }
    TxKeywordRegistry::Release();
    TxKeywordRegistry::Release();
    // The new pointer is not compared with first, because a new object may land at the old
    // address. What counts is that the contents are there again, which the entity lookup shows.
    // The last Release balances this third Acquire.
    TxKeywordRegistry* again = TxKeywordRegistry::Acquire();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEntityName("nbsp"));
    TxKeywordRegistry::Release();
}

}  // namespace
