// The program's built-in scanners line by line: C continuations and directives, numbers,
// mail quotes, addresses and URLs, the plain keyword scanner; and the factory behind the exports.
#include "tests/support/ScannerHarness.h"

#include "language/CScanner.h"
#include "language/KeywordStringList.h"
#include "language/MailScanner.h"
#include "language/PluginInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace scan_test;

// One row of the scan table. lines, styled and endStates run in parallel and need equal lengths,
// since the test indexes all three by line. In styled, {n} switches to token class n and {0} back
// to plain text: "{6}1{0};" is a digit of class 6 and a plain semicolon.
struct ScanCase {
    const char* name;
    const char* language;
    std::vector<std::string> lines;
    std::vector<std::string> styled;  // the expected golden form of each line
    std::vector<int> endStates;       // the expected end state of each line
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for a failing row
// instead of its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class BuiltinScanTest : public ::testing::TestWithParam<ScanCase> {};

// One scanner reads all lines of a case in order, so the state a line ends in is the one the next
// line starts from. Faults are checked first and stop the test, since a faulty scan is not worth
// rendering.
TEST_P(BuiltinScanTest, StylesLinesAndCarriesStates) {
    const ScanCase& c = GetParam();
    ScannerPtr scanner = CreateScanner({"program", c.language});
    ASSERT_TRUE(scanner);
    std::vector<LineScan> scans = ScanLines(*scanner, c.lines);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_TRUE(scans[i].faults.empty()) << scans[i].faults.front();
        EXPECT_EQ(RenderStyled(c.lines[i], scans[i]), c.styled[i]) << "line " << i;
        EXPECT_EQ(scans[i].endState, c.endStates[i]) << "line " << i;
    }
}

// The rows show what the end states stand for: 1 is normal, 2 an open block comment, 3 a continued
// line comment, 4 a character literal, 5 a string and 6 an include name. In
// c_include_name_continued the backslash leaves state 6, so "b.h>" on the next line keeps class 2
// and the x after it is an ordinary word again.
const ScanCase kScanCases[] = {
    {"c_comment_before_directive", "C", {"/* a */ #define X"}, {"{1}/* a */{0} {11}#define{0} {7}X"}, {1}},
    {"c_directive_with_blanks", "C", {"  #  define X"}, {"  {11}#  define{0} {7}X"}, {1}},
    {"c_unknown_directive", "C", {"#unknown x"}, {"{11}#{7}unknown{0} {7}x"}, {1}},
    {"c_hash_not_first", "C", {"x #y"}, {"{7}x{0} #{7}y"}, {1}},
    {"c_include_angle", "C", {"#include <a.h>"}, {"{11}#include{0} {2}<a.h>"}, {1}},
    {"c_angle_elsewhere", "C", {"a <b.h>"}, {"{7}a{0} <{7}b{0}.{7}h{0}>"}, {1}},
    {"c_hex_suffix", "C", {"0x1fUL"}, {"{6}0x1fUL"}, {1}},
    {"c_float_exponent", "C", {"1.5e-3f .5"}, {"{6}1.5e-3f{0} {6}.5"}, {1}},
    {"c_character_continued", "C", {"c = 'x\\", "y' + 1"}, {"{7}c{0} = {3}'x\\", "{3}y'{0} + {6}1"}, {4, 1}},
    {"c_string_continued", "C", {"\"ab\\", "cd\" x"}, {"{2}\"ab\\", "{2}cd\"{0} {7}x"}, {5, 1}},
    {"c_include_name_continued", "C", {"#include <a\\", "b.h> x"}, {"{11}#include{0} {2}<a\\", "{2}b.h>{0} {7}x"}, {6, 1}},
    {"c_line_comment_continued", "C", {"// a \\", "b", "c"}, {"{1}// a \\", "{1}b", "{7}c"}, {3, 1, 1}},
    {"c_block_comment_lines", "C", {"x /* a", "b", "c */ int"}, {"{7}x{0} {1}/* a", "{1}b", "{1}c */{0} {8}int"}, {2, 2, 1}},
    {"c_comment_then_directive_next_line", "C", {"/*", "*/ #if X"}, {"{1}/*", "{1}*/{0} {11}#if{0} {7}X"}, {2, 1}},
    {"c_escaped_quotes", "C", {"'\\'' \"\\\"\""}, {"{3}'\\''{0} {2}\"\\\"\""}, {1}},
    {"c_wide_literals", "C", {"L'a' L\"b\" Lx"}, {"{3}L'a'{0} {2}L\"b\"{0} {7}Lx"}, {1}},
    {"c_unclosed_string_ends_at_line_end", "C", {"\"abc", "x"}, {"{2}\"abc", "{7}x"}, {1, 1}},
    // 表 ends in the byte 0x5C: it is no backslash, so the quote after it closes the literal.
    {"c_trail_byte_is_no_backslash", "C", {"\"表\" x", "'表", "// 表"}, {"{2}\"表\"{0} {7}x", "{3}'表", "{1}// 表"}, {1, 1, 1}},
    {"c_keywords_not_cpp", "C", {"int class;"}, {"{8}int{0} {7}class{0};"}, {1}},
    {"c_double_byte_plain", "C", {"変数 = 1;"}, {"変数 = {6}1{0};"}, {1}},
    {"cpp_keywords", "C++", {"class A : public B { bool b = true; };"},
     {"{8}class{0} {7}A{0} : {8}public{0} {7}B{0} { {8}bool{0} {7}b{0} = {8}true{0}; };"}, {1}},
    {"plain_no_keywords", "TEXT", {"int x = \"y\"; // z"}, {"int x = \"y\"; // z"}, {1}},
    {"mail_quoted_with_url", "MAIL", {"> see http://a.b/c?d=1 e"}, {"{1}> see {19}http://a.b/c?d=1{0} {1}e"}, {1}},
    {"mail_unquoted_url", "MAIL", {"see ftp://x.y/z now"}, {"see {19}ftp://x.y/z{0} now"}, {1}},
    {"mail_address", "MAIL", {"to john.doe@example.com ok"}, {"to {19}john.doe@example.com{0} ok"}, {1}},
    {"mail_upper_case_scheme", "MAIL", {"HTTP://X.Y"}, {"HTTP://X.Y"}, {1}},
    {"mail_full_width_quotes", "MAIL", {"＞ 引用", "｜ 引用", "| a"}, {"{1}＞ 引用", "{1}｜ 引用", "{1}| a"}, {1, 1, 1}},
    {"mail_quote_only_at_line_start", "MAIL", {"a > b"}, {"a > b"}, {1}},
    {"mail_full_width_space_skipped", "MAIL", {"　> x"}, {"　{1}> x"}, {1}},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BuiltinScanTest, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(BuiltinScannerFactory, ChoosesTheScannerByExactId) {
    EXPECT_EQ(CreateBuiltinTextScanner(nullptr), nullptr);
    struct Expected {
        const char* id;
        const char* languageName;
        int lineIndependent;
        int blockNavigation;
    };
    // The id is compared with its case, so "c" falls back to the plain scanner, as does the
    // unknown "Perl5"; only a null id gives no scanner. The C scanners are not line independent,
    // because a comment or literal can run on into the next line.
    const Expected rows[] = {{"C", "C", 0, 1},          {"C++", "C++", 0, 1},   {"MAIL", "MAIL", 1, 0},
                             {"c", "TEXT", 1, 0},       {"TEXT", "TEXT", 1, 0}, {"", "TEXT", 1, 0},
                             {"Perl5", "TEXT", 1, 0}};
    for (const Expected& row : rows) {
        std::unique_ptr<TextScanner> scanner(CreateBuiltinTextScanner(row.id));
        ASSERT_TRUE(scanner) << row.id;
        EXPECT_STREQ(scanner->descriptor->languageName, row.languageName) << row.id;
        EXPECT_EQ(scanner->lineIndependent, row.lineIndependent) << row.id;
        EXPECT_EQ(scanner->blockNavigation, row.blockNavigation) << row.id;
        EXPECT_EQ(scanner->caseSensitive, 1) << row.id;
        EXPECT_EQ(scanner->GetHelp("int", 1), nullptr) << row.id;
    }
}

// Walks a NUL-separated list up to its empty entry.
std::vector<std::string> Entries(const char* list) {
    std::vector<std::string> entries;
    // The + 1 steps over the NUL that ends each entry, so "if\0else\0\0" gives two entries. The
    // list must close with an empty entry or the walk runs past its end, and it must not be null,
    // which is why the C heading pattern is compared with nullptr instead.
    for (const char* p = list; *p; p += std::strlen(p) + 1) entries.push_back(p);
    return entries;
}

TEST(BuiltinScannerFactory, PatternListsEndWithAnEmptyEntry) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    std::unique_ptr<TextScanner> text(CreateBuiltinTextScanner("TEXT"));
    std::unique_ptr<TextScanner> mail(CreateBuiltinTextScanner("MAIL"));
    EXPECT_EQ(Entries(c->descriptor->ifdefPattern),
              (std::vector<std::string>{"^[ \t]*#[ \t]*if", "^[ \t]*#[ \t]*elif", "^[ \t]*#[ \t]*else",
                                        "^[ \t]*#[ \t]*endif"}));
    EXPECT_EQ(c->descriptor->headingPattern, nullptr);
    EXPECT_STREQ(c->descriptor->includePattern, "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]");
    ASSERT_EQ(Entries(text->descriptor->headingPattern).size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the pattern open.
    EXPECT_EQ(Entries(text->descriptor->headingPattern)[0].rfind("^\\s*[A-ZＡ-Ｚａ-ｚ][.)．）]|", 0), 0u);
    // Compares the pointers, not the characters: both scanners must share one list.
    EXPECT_EQ(text->descriptor->headingPattern, mail->descriptor->headingPattern);
    EXPECT_STREQ(mail->descriptor->familyName, "TEXT");
}

TEST(BuiltinScannerKeywords, CListCppListAndCompletion) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    std::unique_ptr<TextScanner> cpp(CreateBuiltinTextScanner("C++"));
    KeywordStringList all, cppAll, prefixed;
    // The counts are the sizes of the built-in keyword lists, so adding or removing a keyword
    // means changing them here, and again in the reset test below.
    EXPECT_EQ(c->EnumKeywords("", &all, 1), 47);
    EXPECT_EQ(cpp->EnumKeywords("", &cppAll, 1), 87);
    EXPECT_EQ(c->EnumKeywords("un", &prefixed, 1), 2);
    // Sorted first, so that the check does not depend on the order in which the scanner lists its
    // keywords.
    std::sort(prefixed.items.begin(), prefixed.items.end());
    EXPECT_EQ(prefixed.items, (std::vector<std::string>{"union", "unsigned"}));
    KeywordStringList exact;
    EXPECT_EQ(c->EnumKeywords("unsigned", &exact, 1), 0) << "a candidate must be longer than the prefix";
    EXPECT_EQ(c->longestKeyword, 8);
}

TEST(BuiltinScannerKeywords, AddedKeywordsColourAndResetDropsThem) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    // Blanks around a keyword must be dropped, since the bare size_t is coloured below. The
    // keyword made of blanks alone must have no effect: the blank between the two words stays
    // plain.
    c->AddKeyword("  size_t \t", FgUserKeyword1);
    c->AddKeyword("   ", FgUserKeyword2);
    c->AddKeyword("a_rather_long_user_keyword", FgUserKeyword2);
    // The length limit grows with the longest added word, here 26 characters, up from the 8 of
    // built-in words such as "unsigned".
    EXPECT_EQ(c->longestKeyword, 26);
    ScanWalk walk;
    EXPECT_EQ(RenderStyled("size_t a_rather_long_user_keyword", ScanLine(*c, "size_t a_rather_long_user_keyword", walk)),
              "{12}size_t{0} {13}a_rather_long_user_keyword");
    // Drops the user's words but keeps the built-in ones: the limit falls back from 26 to 8,
    // size_t is an ordinary identifier of class 7 again, and int is still a keyword.
    c->ResetKeywords();
    EXPECT_EQ(c->longestKeyword, 8);
    KeywordStringList all;
    EXPECT_EQ(c->EnumKeywords("", &all, 1), 47);
    EXPECT_EQ(RenderStyled("size_t int", ScanLine(*c, "size_t int", walk)), "{7}size_t{0} {8}int");
}

TEST(BuiltinScannerKeywords, PlainScannerLooksUpBoundedButTakesWholeWords) {
    std::unique_ptr<TextScanner> plain(CreateBuiltinTextScanner("TEXT"));
    plain->AddKeyword("foo", FgUserKeyword1);
    ScanWalk walk;
    // Only a whole word matches, so foobar stays plain, but leading digits are no part of the word
    // and the foo in 12foo is coloured.
    EXPECT_EQ(RenderStyled("x foo foobar 12foo", ScanLine(*plain, "x foo foobar 12foo", walk)),
              "x {12}foo{0} foobar 12{12}foo");
    // 70000 is more than 16 bits can hold: an end offset cut to 16 bits would be 4464. The word
    // must still come out as one token, and the keyword after it must still be found.
    std::string longWord(70000, 'f');
    LineScan scan = ScanLine(*plain, longWord + " foo", walk);
    ASSERT_TRUE(scan.faults.empty());
    ASSERT_EQ(scan.tokens.size(), 2u);
    EXPECT_EQ(scan.tokens[0].end, longWord.size());
    EXPECT_EQ(scan.tokens[0].tokenClass, FgText);
    EXPECT_EQ(scan.tokens[1].tokenClass, FgUserKeyword1);
    EXPECT_TRUE(plain->IsWordChar('a') && plain->IsWordChar('_') && plain->IsWordChar('9'));
    // 0x82 is a Shift_JIS lead byte, so half of a double-byte character must not pass for a word
    // character.
    EXPECT_FALSE(plain->IsWordChar('#') || plain->IsWordChar(' ') || plain->IsWordChar(0x82));
}

TEST(BuiltinScannerKeywords, DirectiveLookupIsBoundedForLongWords) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    c->AddKeyword(("#" + std::string(100, 'p')).c_str(), FgKeyword);
    ScanWalk walk;
    LineScan scan = ScanLine(*c, "#" + std::string(100, 'p') + " x", walk);
    ASSERT_TRUE(scan.faults.empty());
    // The failed lookup leaves the same form as c_unknown_directive: "#" alone is the directive
    // token, ending at offset 1. A match would have given FgKeyword and an end of 101.
    EXPECT_EQ(scan.tokens[0].tokenClass, FgPreprocessor);
    EXPECT_EQ(scan.tokens[0].end, 1u) << "a directive longer than the lookup buffer is not a keyword";
}

TEST(CScannerDepth, BracesCountAndNeverGoBelowZero) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    // The walk carries state and depth from one ScanLine call to the next. The first line opens
    // two braces and closes one, leaving 1.
    ScanWalk walk;
    ScanLine(*c, "int f() { if (x) { y; }", walk);
    EXPECT_EQ(walk.depth, 1);
    // The first brace takes the depth from 1 to 0 and the other two must leave it there. Braces
    // inside the string, the character literal and the comment do not count.
    ScanLine(*c, "} } } \"{\" '{' /* { */", walk);
    EXPECT_EQ(walk.depth, 0);
    // From this higher start the floor at zero is not reached, so two closing braces and an
    // opening one give a net change of -1.
    walk.depth = kPainterDepth;
    ScanLine(*c, "}}{", walk);
    EXPECT_EQ(walk.depth, kPainterDepth - 1);
}

TEST(CScannerState, UnknownStateGivesTextAndNormalState) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    for (int state : {7, 127, 128, 1023}) {
        ScanWalk walk;
        walk.state = state;
        LineScan scan = ScanLine(*c, "int x; /* y", walk);
        ASSERT_EQ(scan.tokens.size(), 1u);
        EXPECT_EQ(scan.tokens[0].tokenClass, FgText);
        EXPECT_EQ(scan.endState, 1);
    }
}

TEST(CScannerState, ClosedMarksTheTokenThatEndsAContinuedConstruct) {
    std::unique_ptr<TextScanner> c(CreateBuiltinTextScanner("C"));
    std::vector<LineScan> scans = ScanLines(*c, {"/* a", "b */ x"});
    EXPECT_FALSE(scans[0].tokens[0].closed);
    EXPECT_TRUE(scans[1].tokens[0].closed);
    EXPECT_FALSE(scans[1].tokens[1].closed);
}

class MailQuoteOptionTest : public ::testing::Test {
protected:
    // The scanner is given the address of this pointer, not the text, so a new value counts from
    // the next line scanned. The fixture owns the pointer and outlives the scanners made in the
    // test body.
    const char* option_ = "#";
};

TEST_F(MailQuoteOptionTest, FollowsTheOptionAndReadsNullAsNoQuoteMark) {
    TxMailScanner mail(&option_);
    ScanWalk walk;
    EXPECT_EQ(RenderStyled("# quoted", ScanLine(mail, "# quoted", walk)), "{1}# quoted");
    option_ = "%%";
    EXPECT_EQ(RenderStyled("# plain", ScanLine(mail, "# plain", walk)), "# plain");
    EXPECT_EQ(RenderStyled("%% quoted", ScanLine(mail, "%% quoted", walk)), "{1}%% quoted");
    // Null switches off only the optional mark: "%%" is plain again, while ">" still quotes. A
    // scanner built while the option is null must work too, as the last lines check.
    option_ = nullptr;
    EXPECT_EQ(RenderStyled("%% plain", ScanLine(mail, "%% plain", walk)), "%% plain");
    EXPECT_EQ(RenderStyled("> quoted", ScanLine(mail, "> quoted", walk)), "{1}> quoted");
    TxMailScanner fromNull(&option_);
    EXPECT_EQ(RenderStyled("x", ScanLine(fromNull, "x", walk)), "x");
}

TEST(MailScanner, KeywordsAndSchemesShareTheBoundedWordBuffer) {
    std::unique_ptr<TextScanner> mail(CreateBuiltinTextScanner("MAIL"));
    // The address schemes count towards the limit as well: 8 is the length of "prospero". Adding
    // the nine-letter "important" raises it to 9, and the reset brings it back without losing the
    // schemes.
    EXPECT_EQ(mail->longestKeyword, 8);
    mail->AddKeyword("important", FgUserKeyword1);
    EXPECT_EQ(mail->longestKeyword, 9);
    ScanWalk walk;
    EXPECT_EQ(RenderStyled("an important note", ScanLine(*mail, "an important note", walk)),
              "an {12}important{0} note");
    mail->ResetKeywords();
    EXPECT_EQ(mail->longestKeyword, 8);
    // "prosperos" is one letter over the limit. It must be rejected as a whole and not taken for
    // the scheme "prospero" that it starts with.
    EXPECT_EQ(RenderStyled("prospero://h/p prosperos://h", ScanLine(*mail, "prospero://h/p prosperos://h", walk)),
              "{19}prospero://h/p{0} prosperos://h");
    EXPECT_TRUE(mail->IsWordChar('@') && mail->IsWordChar('~') && mail->IsWordChar('|'));
    EXPECT_FALSE(mail->IsWordChar(' ') || mail->IsWordChar('(') || mail->IsWordChar(0x82));
}

}  // namespace
