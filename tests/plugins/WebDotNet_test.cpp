// The C++ .NET, C# .NET and VB.NET scanners line by line: (id, start state, line) -> (tokens with
// their classes, end state); their descriptors, user words, help and completion.
#include "tests/support/ScanLineTable.h"

#include "plugins/web/DotNetKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

// Runs the three standalone .NET language scanners over lines given with a start state and checks
// the tokens and the state they end in. Rows of the table are scanned one by one; ScanLast joins
// lines into one walk where a literal has to last over line ends. Other tests ask the scanners for
// their descriptor patterns, help and completion, with Candidates gathering the names offered. The
// last test reads the keyword tables directly, where a row's flags can join a token class with a
// kind that marks special words such as directives.
class WebDotNetLineTest : public ::testing::TestWithParam<LineCase> {};

// Braces hold the class of the token that follows, and in this table an exclamation mark stands
// where a token closes something from an earlier line. In 1UU the number takes one unsigned
// suffix, so the row reads {6}1U and then {7}U, the second U being a plain name.
TEST_P(WebDotNetLineTest, TokensAndEndState) { ExpectLine(GetParam()); }

// State 1 is plain code in all three languages and 2 an open block comment in C++. State 3 is a
// continued string in C++ but an open verbatim string in C#, and 4 is a continued character
// literal in C++ while C# does not know it. An unknown state colours the line as text, class 0,
// and goes back to 1. The Visual Basic rows all start and end in 1: even an unclosed string stops
// at the line end.
const LineCase kLineCases[] = {
    // C++: preprocessor lines.
    {"cpp_include", "C++.NET", 1, "#include <stdio.h>", "{11}#{11}include {2}<stdio.h>", 1},
    {"cpp_spaced_define", "C++.NET", 1, "# define X 1", "{11}# {11}define {7}X {6}1", 1},
    {"cpp_include_quoted", "C++.NET", 1, "#include \"a.h\"", "{11}#{11}include {2}\"a.h\"", 1},
    {"cpp_less_than_elsewhere", "C++.NET", 1, "a < b", "{7}a {0}< {7}b", 1},
    {"cpp_define_not_first", "C++.NET", 1, "x define", "{7}x {7}define", 1},
    {"cpp_comment_does_not_count", "C++.NET", 1, "/* c */ # if X", "{1}/* c */ {11}# {11}if {7}X", 1},
    // C++: __declspec.
    {"cpp_declspec", "C++.NET", 1, "__declspec(dllexport) void f();",
     "{8}__declspec{0}({8}dllexport{0}) {8}void {7}f{0}();", 1},
    {"cpp_declspec_argument_elsewhere", "C++.NET", 1, "int dllexport;", "{8}int {7}dllexport{0};", 1},
    // C++: numbers.
    {"cpp_hex_ul", "C++.NET", 1, "0x1FUL", "{6}0x1FUL", 1},
    {"cpp_long_long", "C++.NET", 1, "10LL", "{6}10LL", 1},
    {"cpp_float_f", "C++.NET", 1, "1.5f", "{6}1.5f", 1},
    {"cpp_exponent", "C++.NET", 1, "3e-2", "{6}3e-2", 1},
    {"cpp_i64", "C++.NET", 1, "10I64", "{6}10I64", 1},
    {"cpp_dot_digit", "C++.NET", 1, "x = .5L;", "{7}x {0}= {6}.5L{0};", 1},
    {"cpp_two_unsigned_suffixes_stop", "C++.NET", 1, "1UU", "{6}1U{7}U", 1},
    // C++: literals and comments over line ends.
    {"cpp_wide_string", "C++.NET", 1, "L\"ab\\\"c\" x", "{2}L\"ab\\\"c\" {7}x", 1},
    {"cpp_string_continued", "C++.NET", 1, "s = \"abc\\", "{7}s {0}= {2}\"abc\\", 3},
    {"cpp_string_continuation_closes", "C++.NET", 3, "def\"; x", "{2!}def\"{0}; {7}x", 1},
    {"cpp_string_continuation_goes_on", "C++.NET", 3, "def\\", "{2}def\\", 3},
    {"cpp_empty_line_ends_string", "C++.NET", 3, "", "", 1},
    {"cpp_unclosed_continuation_ends", "C++.NET", 3, "abc", "{2}abc", 1},
    {"cpp_character_continued", "C++.NET", 1, "c = '\\", "{7}c {0}= {2}'\\", 4},
    {"cpp_character_continuation", "C++.NET", 4, "n';", "{3!}n'{0};", 1},
    {"cpp_line_comment", "C++.NET", 1, "x // c \"", "{7}x {1}// c \"", 1},
    {"cpp_block_comment_open", "C++.NET", 1, "a /* b", "{7}a {1}/* b", 2},
    {"cpp_block_comment_close", "C++.NET", 2, "b */ c", "{1!}b */ {7}c", 1},
    {"cpp_types_and_functions", "C++.NET", 1, "size_t n = abs(EOF);",
     "{22}size_t {7}n {0}= {24}abs{0}({23}EOF{0});", 1},
    {"cpp_dotnet_name", "C++.NET", 1, "using namespace System;", "{8}using {8}namespace {23}System{0};", 1},
    {"cpp_windows_type_and_function", "C++.NET", 1, "HWND w = 0; MessageBox(w);",
     "{22}HWND {7}w {0}= {6}0{0}; {24}MessageBox{0}({7}w{0});", 1},
    {"cpp_predefined_macros_and_limits", "C++.NET", 1, "if (n < INT_MIN) s = __DATE__;",
     "{8}if {0}({7}n {0}< {23}INT_MIN{0}) {7}s {0}= {23}__DATE__{0};", 1},
    {"cpp_windows_constants", "C++.NET", 1, "h = INVALID_HANDLE_VALUE; return E_FAIL;",
     "{7}h {0}= {23}INVALID_HANDLE_VALUE{0}; {8}return {23}E_FAIL{0};", 1},
    {"cpp_double_byte_run", "C++.NET", 1, "表 x", "{0}表 {7}x", 1},
    {"cpp_unknown_state", "C++.NET", 7, "abc", "{0}abc", 1},
    // C#.
    {"cs_verbatim_doubled_quote", "C#.NET", 1, "s = @\"a\"\"b\";", "{7}s {0}= {2}@\"a\"\"b\"{0};", 1},
    {"cs_verbatim_open", "C#.NET", 1, "s = @\"a\\", "{7}s {0}= {2}@\"a\\", 3},
    {"cs_verbatim_closes_next_line", "C#.NET", 3, "b\"\"c\"; x", "{2!}b\"\"c\"{0}; {7}x", 1},
    {"cs_verbatim_keeps_empty_line", "C#.NET", 3, "", "", 3},
    {"cs_verbatim_identifier", "C#.NET", 1, "@class = 1", "{7}@class {0}= {6}1", 1},
    {"cs_decimal_suffix", "C#.NET", 1, "1.5m", "{6}1.5m", 1},
    {"cs_unsigned_long", "C#.NET", 1, "10UL", "{6}10UL", 1},
    {"cs_no_long_long", "C#.NET", 1, "10LL", "{6}10L{7}L", 1},
    {"cs_integer_real_suffix", "C#.NET", 1, "3d", "{6}3d", 1},
    {"cs_hex", "C#.NET", 1, "0xFFu", "{6}0xFFu", 1},
    {"cs_escape_only_escape_letters", "C#.NET", 1, "\"a\\qb\" x", "{2}\"a\\qb\" {7}x", 1},
    {"cs_escaped_quote", "C#.NET", 1, "\"a\\\"b\"", "{2}\"a\\\"b\"", 1},
    {"cs_literal_does_not_continue", "C#.NET", 1, "\"abc\\", "{2}\"abc\\", 1},
    {"cs_unicode_escape_run", "C#.NET", 1, "\\u0041bc", "{0}\\u0041{7}bc", 1},
    {"cs_region", "C#.NET", 1, "#region Main", "{11}#{11}region {7}Main", 1},
    {"cs_if_directive", "C#.NET", 1, "#if DEBUG", "{11}#{11}if {7}DEBUG", 1},
    {"cs_keywords", "C#.NET", 1, "public static void Main()", "{8}public {8}static {8}void {7}Main{0}()", 1},
    {"cs_dotnet_class", "C#.NET", 1, "[OptionalAttribute]", "{0}[{22}OptionalAttribute{0}]", 1},
    {"cs_dotnet_library_class", "C#.NET", 1, "Console.WriteLine(s);", "{22}Console{0}.{7}WriteLine{0}({7}s{0});", 1},
    {"cs_dotnet_delegate", "C#.NET", 1, "EventHandler h;", "{24}EventHandler {7}h{0};", 1},
    {"cs_no_header_name", "C#.NET", 1, "#include <a>", "{11}#{7}include {0}<{7}a{0}>", 1},
    {"cs_unknown_state", "C#.NET", 4, "abc", "{0}abc", 1},
    {"cs_generic_brackets_stop_runs", "C#.NET", 1, "List<int>", "{7}List{0}<{8}int{0}>", 1},
    // VB.NET.
    {"vb_rem", "VB.NET", 1, "Rem note", "{8}Rem {1}note", 1},
    {"vb_quote_comment", "VB.NET", 1, "' note", "{1}' note", 1},
    {"vb_member_rem", "VB.NET", 1, "x.Rem y", "{7}x{0}.{7}Rem {1}y", 1},
    {"vb_directive_if", "VB.NET", 1, "#If DEBUG Then", "{11}#{11}If {7}DEBUG {11}Then", 1},
    {"vb_ordinary_if", "VB.NET", 1, "If x Then", "{8}If {7}x {8}Then", 1},
    {"vb_date", "VB.NET", 1, "d = #1/2/2003 10:00 AM#", "{7}d {0}= {6}#1/2/2003 10:00 AM#", 1},
    {"vb_hash_without_date", "VB.NET", 1, "x = #a", "{7}x {0}= {0}#{7}a", 1},
    {"vb_hex_long", "VB.NET", 1, "&HFF&", "{6}&HFF&", 1},
    {"vb_octal", "VB.NET", 1, "&O17S", "{6}&O17S", 1},
    {"vb_real_suffix", "VB.NET", 1, "1.5R", "{6}1.5R", 1},
    {"vb_long_suffix", "VB.NET", 1, "10L", "{6}10L", 1},
    {"vb_no_integer_suffix_after_fraction", "VB.NET", 1, "1.5L", "{6}1.5{7}L", 1},
    {"vb_type_character", "VB.NET", 1, "name$ = \"\"", "{7}name$ {0}= {2}\"\"", 1},
    {"vb_character_literal", "VB.NET", 1, "c = \"a\"c", "{7}c {0}= {2}\"a\"c", 1},
    {"vb_doubled_quote", "VB.NET", 1, "\"a\"\"b\"", "{2}\"a\"{2}\"b\"", 1},
    {"vb_unclosed_string", "VB.NET", 1, "\"abc", "{2}\"abc", 1},
    {"vb_case_insensitive", "VB.NET", 1, "DIM x AS Integer", "{8}DIM {7}x {8}AS {8}Integer", 1},
    {"vb_member_keyword_is_name", "VB.NET", 1, "o.Class", "{7}o{0}.{7}Class", 1},
    {"vb_member_dotnet_name", "VB.NET", 1, "Imports System.Data", "{8}Imports {23}System{0}.{23}Data", 1},
    {"vb_directive_region", "VB.NET", 1, "#Region \"x\"", "{11}#{11}Region {2}\"x\"", 1},
    {"vb_region_outside_directive", "VB.NET", 1, "Region", "{22}Region", 1},
    {"vb_runtime_function_and_constant", "VB.NET", 1, "n = InStr(s, vbTab)",
     "{7}n {0}= {24}InStr{0}({7}s{0}, {23}vbTab{0})", 1},
    {"vb_runtime_names_any_case", "VB.NET", 1, "MSGBOX(vbcrlf)", "{24}MSGBOX{0}({23}vbcrlf{0})", 1},
    {"vb_double_byte", "VB.NET", 1, "s = 表", "{7}s {0}= 表", 1},
};

INSTANTIATE_TEST_SUITE_P(Lines, WebDotNetLineTest, ::testing::ValuesIn(kLineCases), LineCaseName);

// Walks lines of one scanner from the first state; the tokens of the last line.
std::string ScanLast(TextScanner& scanner, const std::vector<std::string>& lines) {
    std::vector<LineScan> scans = ScanLines(scanner, lines);
    for (const LineScan& scan : scans) EXPECT_TRUE(scan.faults.empty()) << scan.faults.front();
    return RenderTokens(lines.back(), scans.back());
}

TEST(WebDotNetLines, VerbatimStringOverThreeLines) {
    ScannerPtr scanner = CreateScanner({"lx_web", "C#.NET"});
    ASSERT_TRUE(scanner);
    // The first line leaves state 3, the empty line keeps it, and the quote on the third line
    // brings back state 1, so int is a keyword again. In C++ an empty line would end its continued
    // string instead.
    EXPECT_EQ(ScanLast(*scanner, {"s = @\"a", "", "b\"; int x;"}), "{2!}b\"{0}; {8}int {7}x{0};");
}

// Every one of the four conditional-block patterns is there, ended by an empty entry.
std::vector<std::string> Patterns(const char* list) {
    std::vector<std::string> out;
    // The patterns lie one after another, each with its own terminating zero, so strlen + 1 steps
    // to the next and an empty one ends the walk: "ab", "c" and an empty entry give two results. A
    // null list gives none.
    for (const char* p = list; p && *p; p += std::strlen(p) + 1) out.push_back(p);
    return out;
}

TEST(WebDotNetDescriptors, FourConditionalPatternsAndTheLanguagesNames) {
    struct Expected {
        const char* id;
        const char* family;
        const char* endif;
        bool include;
    };
    // Blanks may stand before and after the hash sign, so "  # endif" fits the C++ and C# pattern.
    // Visual Basic needs at least one blank between End and If, which leaves "#EndIf" unmatched.
    for (const Expected& e : {Expected{"C++.NET", "C++", "^[ \t]*#[ \t]*endif", true},
                              Expected{"C#.NET", "C#", "^[ \t]*#[ \t]*endif", false},
                              Expected{"VB.NET", "VisualBasic", "^[ \t]*#[ \t]*End[ \t]+If", false}}) {
        ScannerPtr scanner = CreateScanner({"lx_web", e.id});
        ASSERT_TRUE(scanner) << e.id;
        const LanguageDescriptor& d = *scanner->descriptor;
        EXPECT_STREQ(d.familyName, e.family);
        EXPECT_STREQ(d.languageName, e.id);
        EXPECT_EQ(d.subLanguageColoring, 1);
        std::vector<std::string> patterns = Patterns(d.ifdefPattern);
        // This has to stop the test, because patterns[3] below would read past the end of a
        // shorter list.
        ASSERT_EQ(patterns.size(), 4u) << e.id;
        EXPECT_EQ(patterns[3], e.endif);
        EXPECT_EQ(d.includePattern != nullptr, e.include);
    }
}

TEST(WebDotNetWords, UserKeywordsCompareAsEachLanguageDoes) {
    ScannerPtr cs = CreateScanner({"lx_web", "C#.NET"});
    ScannerPtr vb = CreateScanner({"lx_web", "VB.NET"});
    ASSERT_TRUE(cs && vb);
    // FgUserKeyword1 to FgUserKeyword3 show up as classes 12 to 14 in the rendered tokens. C#
    // takes MyType only as written, while Visual Basic folds case and takes all three spellings of
    // MyWord.
    cs->AddKeyword("MyType", FgUserKeyword1);
    vb->AddKeyword("MyWord", FgUserKeyword2);
    EXPECT_EQ(ScanLast(*cs, {"MyType mytype"}), "{12}MyType {7}mytype");
    EXPECT_EQ(ScanLast(*vb, {"MyWord MYWORD myword"}), "{13}MyWord {13}MYWORD {13}myword");
    // A user word longer than every table name still matches, and a longer word is no fault.
    std::string longWord(200, 'q');
    cs->AddKeyword(longWord.c_str(), FgUserKeyword3);
    vb->AddKeyword(longWord.c_str(), FgUserKeyword3);
    // The second word has 201 letters and begins with the whole user word. It must come out as a
    // plain name, class 7, so a comparison cut off at 200 letters would fail here.
    EXPECT_EQ(ScanLast(*cs, {longWord + " " + longWord + "q"}), "{14}" + longWord + " {7}" + longWord + "q");
    EXPECT_EQ(ScanLast(*vb, {longWord + " " + longWord + "q"}), "{14}" + longWord + " {7}" + longWord + "q");
    cs->ResetKeywords();
    EXPECT_EQ(ScanLast(*cs, {"MyType"}), "{7}MyType");
}

TEST(WebDotNetHelp, OwnTableThenDotNet) {
    ScannerPtr cpp = CreateScanner({"lx_web", "C++.NET"});
    ScannerPtr cs = CreateScanner({"lx_web", "C#.NET"});
    ScannerPtr vb = CreateScanner({"lx_web", "VB.NET"});
    ASSERT_TRUE(cpp && cs && vb);
    EXPECT_STREQ(cpp->GetHelp("abs", 1), "int abs(int n)");
    EXPECT_STREQ(cpp->GetHelp("_access", 1), "int _access(const char *filename, int accessMode)");
    EXPECT_STREQ(cs->GetHelp("CSharp", 1), "Microsoft.CSharp 名前空間");
    EXPECT_STREQ(cs->GetHelp("Console", 1), "System.Console クラス");
    // StringBuilder is a .NET class and not part of C++ itself, so this answer shows the second
    // step at work, the .NET names consulted after the language's own table.
    EXPECT_STREQ(cpp->GetHelp("StringBuilder", 1), "System.Text.StringBuilder クラス");
    EXPECT_STREQ(vb->GetHelp("OptionalAttribute", 1), "System.Runtime.InteropServices.OptionalAttribute クラス");
    EXPECT_EQ(cs->GetHelp("class", 1), nullptr);
    EXPECT_EQ(cs->GetHelp("", 1), nullptr);
}

// Keeps the names in the order in which a scanner offers them, so the tests can check that order
// as well as the members. Append copies the given length of text, so the names stay valid after
// the call.
class Candidates : public KeywordList {
public:
    void Append(const char* text, std::size_t length) noexcept override { names.emplace_back(text, length); }
    int Count() const noexcept override { return static_cast<int>(names.size()); }
    std::vector<std::string> names;
};

TEST(WebDotNetCompletion, OwnNamesThenDotNetAndNoWholeName) {
    ScannerPtr cs = CreateScanner({"lx_web", "C#.NET"});
    ScannerPtr vb = CreateScanner({"lx_web", "VB.NET"});
    ASSERT_TRUE(cs && vb);
    Candidates list;
    cs->EnumKeywords("Sy", &list, 1);
    ASSERT_FALSE(list.names.empty());
    EXPECT_EQ(list.names.front(), "System");  // the namespace parts come before the types
    EXPECT_NE(std::find(list.names.begin(), list.names.end(), "SystemColors"), list.names.end());
    for (const std::string& name : list.names) EXPECT_EQ(name.rfind("Sy", 0), 0u) << name;
    Candidates exact;
    cs->EnumKeywords("int", &exact, 1);
    // The word int is itself a C# keyword but equals the prefix, so it is left out; completion
    // offers just the longer names, here interface and internal.
    EXPECT_EQ(exact.names, (std::vector<std::string>{"interface", "internal"}));
    Candidates folded;
    vb->EnumKeywords("wit", &folded, 1);
    // The prefix is in small letters and still finds both names, which come back with their own
    // capitals and not in the spelling of the prefix.
    EXPECT_EQ(folded.names, (std::vector<std::string>{"With", "WithEvents"}));
}

TEST(WebDotNetCompletion, LibraryClassesAreOfferedByTheirPrefix) {
    ScannerPtr cs = CreateScanner({"lx_web", "C#.NET"});
    ASSERT_TRUE(cs);
    Candidates list;
    cs->EnumKeywords("Cons", &list, 1);
    EXPECT_NE(std::find(list.names.begin(), list.names.end(), "Console"), list.names.end());
    EXPECT_NE(std::find(list.names.begin(), list.names.end(), "ConsoleColor"), list.names.end());
    for (const std::string& name : list.names) {
        EXPECT_EQ(name.rfind("Cons", 0), 0u) << name;
        EXPECT_GT(name.size(), 4u) << name;
    }
    // Append only adds, so a second list is needed; names from the first call, Console among them,
    // would make this check fail.
    Candidates whole;
    cs->EnumKeywords("Console", &whole, 1);
    EXPECT_EQ(std::find(whole.names.begin(), whole.names.end(), "Console"), whole.names.end());
}

TEST(WebDotNetTables, RowsTheLanguagesName) {
    EXPECT_EQ(g_csharpKeywords.RowCount(), 97u);
    // Find gives a null pointer for a word it does not have, so this assertion guards the
    // dereference on the next line. Directive rows carry the hash sign in their key, although the
    // line cases colour "#" and "include" as two tokens.
    ASSERT_TRUE(g_cppKeywords.Find("#include"));
    // The flags join the class and the kind by bitwise or; testing for equality also shows that no
    // other bit is set.
    EXPECT_EQ(g_cppKeywords.Find("#include")->flags, FgPreprocessor | kDirectiveKind);
    EXPECT_EQ(g_cppKeywords.Find("dllexport")->flags, FgKeyword | kDeclspecArgumentKind);
    EXPECT_EQ(g_vbNetKeywords.Find("rem")->flags, FgKeyword | kVbRemKind);
    EXPECT_EQ(g_vbNetKeywords.Find("#End If")->flags, FgPreprocessor);
    // The line cases colour abs as a function, so null for Abs shows that the C++ table is
    // searched by exact case.
    EXPECT_EQ(g_cppKeywords.Find("Abs"), nullptr);
}

}  // namespace
