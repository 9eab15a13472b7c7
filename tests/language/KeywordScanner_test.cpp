// The keyword-file scanner: tables of (file, start state, line) -> (tokens, end state), keyword
// help, completion candidates and the user's added keywords.
#include "tests/language/KeywordTestFile.h"

#include "language/KeywordStringList.h"

#include <gtest/gtest.h>

namespace {

using namespace keyword_test;
using scan_test::LineScan;
using scan_test::ScanWalk;

// Single quotes match the text anywhere, even inside "gif"; the double quotes of the next file ask
// for a whole word.
const char kQuotes[] = "'if', FgKeyword\n";
const char kWholeWord[] = "\"if\", FgKeyword\n";
// Default gives the class of text that no rule takes. The escape rule consumes the backslash and
// the character after it together, so an escaped quote never reaches the closing rule. PostGoTo
// leaves the context after the quote, which is why the quote is still class 2 and is marked as
// closing.
const char kStrings[] =
    "Context 1: /\"/, FgString, GoTo 2\n"
    "Context 2: {\n"
    "  Default, FgString\n"
    "  /\\\\./, FgString\n"
    "  /\"/, FgString, PostGoTo 1\n"
    "}\n";
// The rule for the line end produces no token and only changes the state, so it also works on an
// empty line.
const char kLineComment[] =
    "'//', FgComment, GoTo 3\n"
    "Context 3: {\n"
    "  Default, FgComment\n"
    "  /$/, GoTo 1\n"
    "}\n";
// Both rules match at the line end, but only the first is applied. It has no GoTo, so the state
// stays 4.
const char kFirstRuleWins[] =
    "Context 4: /$/\n"
    "Context 4: /$/, GoTo 1\n";
// SubLang1 + 1 is state 129 in the rows below. Blanks before a switch into another sub-language
// become a token of their own, while a switch to state 2 stays in the same one and keeps the
// blanks with the tag.
const char kSubLanguage[] =
    "'<%', FgHTMLTag, GoTo SubLang1 + 1\n"
    "'<?', FgHTMLTag, GoTo 2\n"
    "Context SubLang1 + 1: '%>', FgHTMLTag, PostGoTo 1\n";
// Relative switches count from the current state and never go below 1: four closing brackets from
// state 3 pass through 2 and 1, then stay at 1.
const char kNesting[] =
    "'(', FgText, GoTo +1\n"
    "')', FgText, GoTo -1\n";
// A rule without a Context works in every context, so 'y' is found even in state 1023, while 'x'
// is found only in state 2.
const char kInContext[] = "Context 2: 'x', FgKeyword\n'y', FgNumber\n";
const char kLineStart[] = "/^#/, FgPreprocessor\n";
const char kCaseConstant[] = "Const KW = 'begin'i\nKW, FgKeyword\n";
// In Shift-JIS the second byte of ソ is 5C, the code of the backslash. Read byte by byte, it would
// escape the closing quote and spoil the rest of the file.
const char kTrailBackslash[] = "'ソ', FgKeyword\n'a\\\\', FgString\n'\\'', FgCharacter\n";
const char kNoRules[] = "Id: 'X'\n";
// Whole words are looked up together: the first in file order that works in the context and
// takes the text's case wins.
const char kWordOrder[] =
    "\"if\", FgNumber\n\"IF\"i, FgKeyword\n"
    "Context 2: \"ab\", FgAux1\n\"ab\"i, FgAux2\n"
    "/x+/, FgAux3\n\"xy\", FgAux4\n";
// A start can consume several characters and still fail: in "ab abc" the group takes "ab" but
// finds no c, so the search has to go on to offset 3.
const char kGroupRun[] = "/(a|b)*c/, FgAux1\n'x', FgAux2\n/y*z/, FgAux3\n";

// The states are context numbers, and tokens uses the notation of RenderTokens.
struct ScanCase {
    const char* name;
    const char* file;
    int startState;
    const char* line;
    const char* tokens;
    int endState;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

// Blanks right after a matched token go to the front of the next one, while blanks after unmatched
// text stay in that text. So "x // c" gives "x " in class 0, then "//", then " c" with its blank
// in front. States 0 and 2000 are scanned as context 1, and 1023 is the highest context tried.
const ScanCase kScanCases[] = {
    {"literal_inside_words", kQuotes, 1, "gif if", "{0}g{8}if{8} |if", 1},
    {"whole_word_only", kWholeWord, 1, "gif if", "{0}gif {8}if", 1},
    {"string_opens", kStrings, 1, "a \"b", "{0}a {2}\"{2}b", 2},
    {"string_continues_and_closes", kStrings, 2, "c\" d", "{2}c{2!}\"{0} |d", 1},
    {"escaped_quote_stays_in_string", kStrings, 2, "\\\"x", "{2}\\\"{2}x", 2},
    {"line_comment_returns_at_line_end", kLineComment, 1, "x // c", "{0}x {1}//{1} |c", 1},
    {"first_working_end_rule_counts", kFirstRuleWins, 4, "x", "{0}x", 4},
    {"blanks_before_another_sub_language", kSubLanguage, 1, "  <%x", "{0}  |{4}<%{0}x", 129},
    {"blanks_before_the_same_sub_language", kSubLanguage, 1, "  <?x", "{4}  |<?{0}x", 2},
    {"sub_language_closes", kSubLanguage, 129, "x %> y", "{0}x {4!}%>{0} |y", 1},
    {"relative_switch_up", kNesting, 1, "((", "{0}({0}(", 3},
    {"relative_switch_down_stops_at_1", kNesting, 3, "))))", "{0}){0}){0}){0})", 1},
    {"pattern_outside_its_context", kInContext, 1, "x y", "{0}x {6}y", 1},
    {"pattern_in_its_context", kInContext, 2, "x y", "{8}x{6} |y", 2},
    {"bound_to_line_start", kLineStart, 1, "# #", "{11}#{0} |#", 1},
    {"string_constant_ignores_case", kCaseConstant, 1, "BEGIN Begin", "{8}BEGIN{8} |Begin", 1},
    {"trail_byte_5c_closes_nothing", kTrailBackslash, 1, "ソ a\\ '", "{8}ソ{2} |a\\{3} |'", 1},
    {"no_patterns_one_token", kNoRules, 1, "  any text", "{0}  |any text", 1},
    {"state_0_is_context_1", kInContext, 0, "x", "{0}x", 1},
    {"state_out_of_range_is_context_1", kInContext, 2000, "x", "{0}x", 1},
    {"last_context", kInContext, 1023, "x y", "{0}x {6}y", 1023},
    {"empty_line_end_rule", kLineComment, 3, "", "", 1},
    {"group_run_found_past_failed_starts", kGroupRun, 1, "ab abc", "{0}ab {30}abc", 1},
    {"group_run_between_other_tokens", kGroupRun, 1, "abxabcxab", "{0}ab{31}x{30}abc{31}x{0}ab", 1},
    {"run_then_one_character", kGroupRun, 1, "yyq z yz", "{0}yyq {32}z{32} |yz", 1},
    {"word_first_in_file_order", kWordOrder, 1, "if IF If", "{6}if{8} |IF{8} |If", 1},
    {"word_outside_its_context", kWordOrder, 1, "AB ab", "{31}AB{31} |ab", 1},
    {"word_in_its_context", kWordOrder, 2, "AB ab", "{31}AB{30} |ab", 2},
    {"word_after_a_pattern_before_it", kWordOrder, 1, "xy", "{32}x{0}y", 1},
    {"word_after_kana_with_letter_trail", kWordOrder, 1, "アif", "{0}ア{6}if", 1},
    {"word_inside_a_longer_word", kWordOrder, 1, "iff _if", "{0}iff _if", 1},
};

class KeywordScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(KeywordScanTest, TokensAndEndState) {
    const ScanCase& c = GetParam();
    LoadedFile loaded = LoadText("scan", c.file);
    ASSERT_TRUE(loaded.opened);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    ScanWalk walk;
    walk.state = c.startState;
    // A file without contexts is line-independent; its lines always start in state 1.
    if (c.startState != 1) loaded.scanner->lineIndependent = 0;
    LineScan scan = scan_test::ScanLine(*loaded.scanner, c.line, walk);
    ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    EXPECT_EQ(RenderTokens(c.line, scan), c.tokens);
    EXPECT_EQ(scan.endState, c.endState);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeywordScanTest, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The last file has no contexts, yet its BgColoring statement alone makes lines depend on each
// other, even with the value False.
TEST(KeywordScanner, CarriesStateOnlyWithContextsOrBackgroundColouring) {
    EXPECT_EQ(LoadText("state", kQuotes).scanner->lineIndependent, 1);
    EXPECT_EQ(LoadText("state", kStrings).scanner->lineIndependent, 0);
    EXPECT_EQ(LoadText("state", "BgColoring: False\n").scanner->lineIndependent, 0);
}

// The middle line has no quote, so its class comes only from the state carried over from the line
// before.
TEST(KeywordScanner, StringSpanningLinesClosesOnTheClosingQuote) {
    LoadedFile loaded = LoadText("span", kStrings);
    std::vector<std::string> lines = {"x = \"one", "two", "three\" + y"};
    std::vector<LineScan> scans = scan_test::ScanLines(*loaded.scanner, lines);
    EXPECT_EQ(scans[0].endState, 2);
    EXPECT_EQ(RenderTokens(lines[1], scans[1]), "{2}two");
    EXPECT_EQ(RenderTokens(lines[2], scans[2]), "{2}three{2!}\"{0} |+ y");
    EXPECT_EQ(scans[2].endState, 1);
}

// The pending match and the line start live in aux fields as a length, an index and an offset,
// so a scan survives being resumed from a copy of the context with the text moved.
TEST(KeywordScanner, AuxFieldsHoldOffsetsNotPointers) {
    LoadedFile loaded = LoadText("offsets", kQuotes);
    std::string first = "xx if";
    // The copy has its own storage, so its addresses differ while the bytes stay the same.
    std::string second = first;
    ScanContext context{};
    context.cur = first.data();
    context.end = first.data() + first.size();
    context.state = 1;
    // Finding "if" at offset 3 first yields the three bytes before it as a token. The match itself
    // is kept in the context for the next call.
    ASSERT_EQ(loaded.scanner->ScanToken(&context), 3);
    EXPECT_EQ(context.aux0, 3);
    EXPECT_EQ(context.aux1, 2);
    // The same bytes elsewhere: the pending match is found from the offsets alone.
    std::ptrdiff_t shift = second.data() - first.data();
    // ScanToken has already moved cur past the first token, so both pointers need only the shift
    // between the two strings.
    context.cur += shift;
    context.end += shift;
    ASSERT_EQ(loaded.scanner->ScanToken(&context), 2);
    EXPECT_EQ(context.tokenClass, FgKeyword);
    EXPECT_EQ(context.tokenStart, second.data() + 3);
}

TEST(KeywordScanner, UserKeywordsWhoseEndsAreNotWordCharacters) {
    LoadedFile loaded = LoadText("user", kNoRules);
    TxKeywordScanner& scanner = *loaded.scanner;
    scanner.AddKeyword(" C++ ", FgUserKeyword1);
    scanner.AddKeyword("#pragma", FgUserKeyword2);
    scanner.AddKeyword("日本", FgUserKeyword1);
    scanner.AddKeyword("int", FgUserKeyword2);
    std::string line = "C++ #pragma 日本語 int integer xint";
    ScanWalk walk;
    LineScan scan = scan_test::ScanLine(scanner, line, walk);
    EXPECT_EQ(RenderTokens(line, scan), "{12}C++{13} |#pragma{12} |日本{0}語 {13}int{0} |integer xint");
    // The file has no patterns of its own, so once the added words are gone the whole line is a
    // single plain token again.
    scanner.ResetKeywords();
    walk = ScanWalk();
    EXPECT_EQ(RenderTokens(line, scan_test::ScanLine(scanner, line, walk)), std::string("{0}") + line);
}

// Both entries match "if" as a whole word. The file alone would give class 8, so 13 shows that the
// added one is tried first.
TEST(KeywordScanner, AddedKeywordsComeBeforeTheFilesPatterns) {
    LoadedFile loaded = LoadText("order", kWholeWord);
    loaded.scanner->AddKeyword("if", FgUserKeyword2);
    ScanWalk walk;
    EXPECT_EQ(RenderTokens("if", scan_test::ScanLine(*loaded.scanner, "if", walk)), "{13}if");
}

// IdCharacters adds to the ASCII letters and digits and may hold escapes and double-byte
// characters. Those are passed as one value with the lead byte on top, so 0x815B is the bytes 81
// 5B.
TEST(KeywordScanner, WordCharactersAreAsciiAlphanumericsAndIdCharacters) {
    LoadedFile loaded = LoadText("word", "IdCharacters: '_$\\x41ー'\n");
    TxKeywordScanner& scanner = *loaded.scanner;
    EXPECT_TRUE(scanner.IsWordChar('a'));
    EXPECT_TRUE(scanner.IsWordChar('7'));
    EXPECT_TRUE(scanner.IsWordChar('_'));
    EXPECT_TRUE(scanner.IsWordChar('$'));
    EXPECT_TRUE(scanner.IsWordChar(0x815B));  // the long-vowel mark
    EXPECT_FALSE(scanner.IsWordChar('-'));
    EXPECT_FALSE(scanner.IsWordChar(0x8140));
}

// A pattern may carry a help text and, after @, a completion text in which \c is a marker.
// "print()" cannot match the regular expression because of its brackets, so its help is found
// through the completion text with the marker removed.
const char kHelpFile[] =
    "'if', FgKeyword, ' conditional '\n"
    "/pr[a-z]+/, FgKeyword, 'prints', @ 'print\\c()'\n"
    "Context 2: 'in2', FgKeyword, 'only in 2'\n";

struct HelpCase {
    const char* name;
    const char* word;
    int state;
    const char* help;  // null for none
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

// The word and the help text are both trimmed. A pattern has to cover the whole word, so "iff"
// finds nothing although it starts with "if".
const HelpCase kHelpCases[] = {
    {"whole_word", "if", 1, "conditional"},
    {"trimmed_word", "  if ", 1, "conditional"},
    {"longer_word", "iff", 1, nullptr},
    {"completion_text_without_markers", "print()", 1, "prints"},
    {"regex_matching_the_whole_word", "printf", 1, "prints"},
    {"context_of_the_pattern", "in2", 2, "only in 2"},
    {"outside_the_context", "in2", 1, nullptr},
    {"empty", "", 1, nullptr},
};

class KeywordHelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(KeywordHelpTest, HelpOfAWord) {
    const HelpCase& c = GetParam();
    LoadedFile loaded = LoadText("help", kHelpFile);
    const char* help = loaded.scanner->GetHelp(c.word, c.state);
    if (!c.help) {
        EXPECT_EQ(help, nullptr);
    } else {
        // This stops the test on null, so a lookup that finds nothing is reported as such before
        // the texts are compared.
        ASSERT_NE(help, nullptr);
        EXPECT_STREQ(help, c.help);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeywordHelpTest, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// A pattern is offered only if it stands for one fixed text. [x]yz, (col)lect and ^#define\b
// reduce to one; an optional letter, an alternation or a repeated group does not. Text after @
// replaces the pattern's own, @ False hides it, and a statement with only @ adds a word that
// colours nothing.
const char kCompletionFile[] =
    "\"colour\", FgKeyword\n"
    "/colou?r/, FgKeyword\n"
    "/foo|bar/, FgKeyword\n"
    "/(ab)+c/, FgKeyword\n"
    "/[x]yz/, FgKeyword\n"
    "/^#define\\b/, FgPreprocessor\n"
    "/(col)lect/, FgKeyword\n"
    "/co[a-z]+/, FgKeyword, @ 'count\\c'\n"
    "'cold', FgKeyword, @ False\n"
    "'COMMIT'i, FgKeyword\n"
    "@ 'colon'\n"
    "@ 'COLUMN'i\n"
    "Context 2: @ 'context2'\n";

struct CompletionCase {
    const char* name;
    const char* prefix;
    int state;
    std::vector<std::string> expected;
};

void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }

// Candidates come in file order, with \c turned into the byte 7F. Entries marked i ignore the
// prefix's case, so "co" also finds COMMIT, but "CO" does not find "colour". A word equal to the
// prefix is left out, as there is nothing to complete.
const CompletionCase kCompletionCases[] = {
    {"every_plain_pattern_and_word", "", 1,
     {"colour", "xyz", "#define", "collect", "count\x7F", "COMMIT", "colon", "COLUMN"}},
    {"prefix_with_case", "co", 1, {"colour", "collect", "count\x7F", "COMMIT", "colon", "COLUMN"}},
    {"prefix_exact_case", "CO", 1, {"COMMIT", "COLUMN"}},
    {"longer_than_the_prefix", "colour", 1, {}},
    {"context_words", "cont", 2, {"context2"}},
};

class KeywordCompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(KeywordCompletionTest, Candidates) {
    const CompletionCase& c = GetParam();
    LoadedFile loaded = LoadText("complete", kCompletionFile);
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    KeywordStringList list;
    int count = loaded.scanner->EnumKeywords(c.prefix, &list, c.state);
    EXPECT_EQ(list.items, c.expected);
    // The returned count has to equal the number of words handed to the list.
    EXPECT_EQ(count, static_cast<int>(list.items.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeywordCompletionTest, ::testing::ValuesIn(kCompletionCases),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

}  // namespace
