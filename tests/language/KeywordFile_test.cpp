// Reading keyword-definition files: a table of (file text) -> (what was defined, errors), the
// expression values, includes, and one message box per file when no callback is given.
#include "tests/language/KeywordTestFile.h"

#include "base/ShowMessage.h"

#include <gtest/gtest.h>

namespace {

using namespace keyword_test;

// Each pattern as c<class>, with g<target> (+ or - when relative, p for PostGoTo), x<contexts>
// when it has a context set; end-of-line rules as eol.
std::string Summary(const TxKeywordDefinition& definition) {
    // All patterns come first and all end-of-line rules after them, whatever their order in the
    // file.
    std::string out;
    auto describe = [&](const TxKeywordPattern& pattern, bool endOfLine) {
        if (!out.empty()) out += " ";
        out += endOfLine ? "eol" : "c" + std::to_string(pattern.tokenClass);
        // A target of 0 is left out, which is why "GoTo +0" in the table gives a plain c8.
        if (pattern.target) {
            out += "g";
            if (pattern.flags & TxKeywordPattern::kRelativeUp) out += "+";
            if (pattern.flags & TxKeywordPattern::kRelativeDown) out += "-";
            out += std::to_string(pattern.target);
            if (pattern.flags & TxKeywordPattern::kPostGoTo) out += "p";
        }
        // Shows how many contexts are set, not which. "Context 1..3, 7, SubLang1" gives x5: 1, 2,
        // 3, 7 and 128.
        if (pattern.contexts) out += "x" + std::to_string(pattern.contexts->count());
    };
    for (const auto& pattern : definition.patterns) describe(*pattern, false);
    for (const auto& rule : definition.endOfLineRules) describe(*rule, true);
    return out;
}

struct FileCase {
    const char* name;
    // Null for the deep-nesting case, whose text the test builds itself.
    const char* text;
    const char* summary;
    // Messages in the order reported, each led by its line number in parentheses.
    std::vector<std::string> errors;
};

// Keeps failure output to the case name instead of a dump of the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// Out-of-range values are clamped: class 99 becomes 59, -4 becomes 0 and context 2000 becomes
// 1023. An overflowing expression is an error instead and drops its statement, while 2147483647
// still fits and is clamped to 59. A slash after an operand divides only on the same line: "8 / 2"
// gives c4, and the /b/ on the next line is a pattern. Division by zero reports an error but keeps
// the left value, so that pattern survives. The smallest int % -1 is 0 without an error, though
// the matching division is refused.
const FileCase kFileCases[] = {
    {"patterns_of_three_quotes", "'a', FgKeyword\n\"b\", FgString\n/c+/, 30\n", "c8 c2 c30", {}},
    {"class_names_and_reserved_names", "'a', FgAux20\n'b', FgReserved3\n'c', FgAuxString5\n'd', FGUSERKEYWORD4\n",
     "c49 c32 c59 c15", {}},
    {"first_class_counts_and_is_clamped", "'a', 99, 3\n'b', -4\n", "c59 c0", {}},
    {"switches", "'a', 8, GoTo 5\n'b', 8, PostGoTo 2000\n'c', 8, GoTo +2\n'd', 8, GoTo - 1\n'e', 8, GoTo +0\n",
     "c8g5 c8g1023p c8g+2 c8g-1 c8", {}},
    {"end_of_line_rule_needs_no_class", "Context 2: /$/, GoTo 1\n", "eolg1x1", {}},
    {"context_ranges", "Context 1..3, 7, SubLang1: 'a', 8\n", "c8x5", {}},
    {"context_block_then_all_contexts", "Context 2: {\n'a', 8\n'b', 8\n}\n'c', 8\n", "c8x1 c8x1 c8", {}},
    {"block_applies_to_one_statement", "Context 2: 'a', 8\n'b', 8\n", "c8x1 c8", {}},
    {"one_line_block_keeps_its_brace", "Context 2: { 'a', 8 }\n'b', 8\n", "c8x1 c8", {}},
    {"nested_braces_in_a_block", "Context 2: {\n{ 'a', 8 }\n'b', 8\n}\n'c', 8\n", "c8x1 c8x1 c8", {}},
    {"rest_of_line_skipped", "'a', 8 'b', 9\n'c', 10\n", "c8 c10", {}},
    {"items_over_lines", "'a',\n 8,\n 'help'\n", "c8", {}},
    {"division_on_the_line_pattern_on_the_next", "'a', 8 / 2\n/b/, 3\n", "c4 c3", {}},
    {"comments", "// line\n/* block\n 'x', 1 */ 'a', 8 // tail\n", "c8", {}},
    {"trail_byte_5c_before_the_quote", "'表', FgKeyword\n'ソ', FgString\n", "c8 c2", {}},
    {"escaped_backslash_before_the_quote", "'a\\\\', 8\n'b', 9\n", "c8 c9", {}},
    {"escaped_quote", "'it\\'s', 8\n", "c8", {}},
    {"number_constant", "Const K = 4 * 2\n'a', K\n", "c8", {}},
    {"string_constant", "Const S = \"word\"\nS, FgKeyword\n", "c8", {}},
    {"unknown_statement", "foo\n'a', 8\n", "c8", {"(1): 文法エラー."}},
    {"stray_closing_brace", "}\n", "", {"(1): 文法エラー."}},
    {"unclosed_block_at_the_end", "'a', 8\nContext 2: {\n'b', 8\n", "c8 c8x1",
     {"(2): コンテキストブロックの指定に誤りがあります."}},
    {"unclosed_plain_brace", "{\n'a', 8\n", "c8", {"(1): 文法エラー."}},
    {"repeated_header", "LineComment: '//'\nLineComment: '#'\n", "", {"(2): ヘッダの記述に誤りがあります."}},
    {"blank_block_comment", "BlockComment: '', '*/'\n", "", {"(1): ヘッダの記述に誤りがあります."}},
    {"header_without_colon", "IncludePattern /x/\n", "", {"(1): ヘッダの記述に誤りがあります."}},
    {"three_ifdef_patterns", "IfdefPattern: /a/, /b/, /c/\n", "", {"(1): ヘッダの記述に誤りがあります."}},
    {"background_needs_a_truth_value", "BgColoring: 1\n", "", {"(1): ヘッダの記述に誤りがあります."}},
    {"context_inside_braces", "{\nContext 2: 'a', 8\n}\n", "", {"(2): コンテキストブロックの指定に誤りがあります."}},
    {"context_without_colon", "Context 2 'a', 8\n'b', 8\n", "c8", {"(1): コンテキストブロックの指定に誤りがあります."}},
    {"default_outside_a_block", "Default, FgString\n", "", {"(1): デフォルト色指定に誤りがあります."}},
    {"default_without_a_class", "Context 2: Default, ]\n'a', 8\n", "c8", {"(1): デフォルト色指定に誤りがあります."}},
    {"default_with_an_unknown_class_name", "Context 2: Default, FgStrings\n", "",
     {"(1): デフォルト色指定に誤りがあります."}},
    {"default_with_a_broken_expression", "Context 2: Default, 8 *\n", "", {"(1): デフォルト色指定に誤りがあります."}},
    {"pattern_without_class", "'a'\n'b', 'help'\n", "", {"(1): 文法色の指定がありません.", "(2): 文法色の指定がありません."}},
    {"bad_regular_expression", "/a(/, 8\n/b/, 8\n", "c8", {"(1): 正規表現に誤りがあります."}},
    {"bad_item", "'a', 8, ]\n'b', 8\n", "c8", {"(1): 指定に誤りがあります."}},
    {"bad_completion_item", "'a', 8, @ 5\n", "", {"(1): 補完候補エラー."}},
    {"bad_completion_word", "@ 5\n@ /x/\n", "", {"(1): 補完候補の記述に誤りがあります.", "(2): 補完候補の記述に誤りがあります."}},
    {"bad_context_number", "'a', 8, GoTo ]\n", "", {"(1): <コンテキスト番号>に誤りがあります."}},
    {"bad_constant", "Const = 3\nConst A = 1\nConst A = 2\nConst B = ]\n", "",
     {"(1): 定数宣言に誤りがあります.", "(3): 定数宣言に誤りがあります.", "(4): 定数宣言に誤りがあります."}},
    {"hex_without_digits", "'a', 0x\n", "", {"(1): 16進定数が正しくありません."}},
    {"hex_constant", "'a', 0x1F\n", "c31", {}},
    {"division_by_zero_keeps_the_left_value", "'a', 8 / 0\n'b', 7 % 0\n", "c8 c7", {"(1): 0による除算", "(2): 0による除算"}},
    {"missing_parenthesis", "'a', (8\n", "", {"(1): カッコが一致していません"}},
    {"operand_missing", "'a', 8 *\n", "", {"(1): 式に誤りがあります"}},
    {"smallest_int_divided_by_minus_one", "'a', (-2147483647 - 1) / -1\n'b', (-2147483647 - 1) % -1\n", "c0",
     {"(1): 式に誤りがあります"}},
    {"overflowing_literal", "'a', 2147483648\n'b', 0x80000000\n'c', 2147483647\n", "c59",
     {"(1): 式に誤りがあります", "(2): 式に誤りがあります"}},
    {"overflowing_product", "'a', 65536 * 65536\n", "", {"(1): 式に誤りがあります"}},
    {"nesting_capped", nullptr, "", {"(1): 式に誤りがあります"}},
    {"include_without_name", "Include\n'a', 8\n", "c8", {"(1): インクルードファイルが指定されていません."}},
    {"include_missing_file", "Include 'nowhere.kwd'\n", "", {"(1): インクルードファイルが開けません."}},
};

class KeywordFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(KeywordFileTest, DefinitionAndErrors) {
    const FileCase& c = GetParam();
    // 200 nested parentheses around a 1. They balance, so the expected error comes from the
    // nesting limit and not from a mismatch.
    std::string text = c.text ? c.text : "'a', " + std::string(200, '(') + "1" + std::string(200, ')') + "\n";
    LoadedFile loaded = LoadText("file", text);
    ASSERT_TRUE(loaded.opened);
    EXPECT_EQ(Summary(loaded.scanner->Definition()), c.summary);
    EXPECT_EQ(loaded.errors, c.errors);
    // The scanner's own count must agree with the number of messages delivered.
    EXPECT_EQ(loaded.scanner->ErrorCount(), static_cast<int>(c.errors.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeywordFileTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// value is the full int result, not a clamped token class.
struct ValueCase {
    const char* expression;
    int value;
};

class KeywordExpressionTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(KeywordExpressionTest, Value) {
    // HeadingLabel serves as the probe because it gives back the value unclamped; a token class
    // would stop at 59 and hide results such as 896. TEN is declared for the one expression that
    // uses a constant.
    LoadedFile loaded = LoadText("expression", std::string("Const TEN = 10\nHeadingLabel: ") + GetParam().expression + "\n");
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    EXPECT_EQ(loaded.scanner->HeadingLabel(), GetParam().value);
}

// A leading zero doesn't mean octal: 0x10 - 010 is 16 - 10 = 6. Division truncates towards zero,
// so -7 / 2 is -3. SubLangN is N * 128, which makes SubLang2 + 3 equal 259. The smallest int is
// written as a subtraction because the literal 2147483648 would overflow before its sign is
// applied.
const ValueCase kValueCases[] = {
    {"7 % 3", 1}, {"8 / 2", 4}, {"SubLang2 + 3", 259}, {"-7 / 2", -3}, {"2 + 3 * 4", 14}, {"(2 + 3) * 4", 20},
    {"- -5", 5}, {"+FgKeyword", 8}, {"TEN * TEN - 1", 99}, {"0x10 - 010", 6}, {"SubLang7", 896},
    {"2147483647", 2147483647}, {"-2147483647 - 1", -2147483647 - 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeywordExpressionTest, ::testing::ValuesIn(kValueCases));

TEST(KeywordFileHeaderKeys, FillTheDescriptors) {
    // HeadingPattern appears twice on purpose: its patterns add up, whereas a second LineComment
    // is an error.
    LoadedFile loaded = LoadText("keys",
                                 "Id: 'KX'\n"
                                 "LineComment: '--'\n"
                                 "BlockComment: '{-', '-}'\n"
                                 "IncludePattern: /^import (.*)/\n"
                                 "IfdefPattern: /^#if/, /^#elif/, /^#else/, /^#endif/\n"
                                 "HeadingPattern: /^=/\n"
                                 "HeadingPattern: /^-/\n"
                                 "BgColoring: On\n"
                                 "BaseLanguage: 'java'\n");
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    TxKeywordScanner& scanner = *loaded.scanner;
    // The header keys apply to the whole file, so all eight descriptors must hold the same values.
    for (int i = 0; i < 8; ++i) {
        const LanguageDescriptor& d = scanner.descriptor[i];
        // The family comes from BaseLanguage and the language name from Id.
        EXPECT_STREQ(d.familyName, "java");
        EXPECT_STREQ(d.languageName, "KX");
        EXPECT_STREQ(d.lineComment, "--");
        EXPECT_STREQ(d.blockCommentOpen, "{-");
        EXPECT_STREQ(d.blockCommentClose, "-}");
        EXPECT_STREQ(d.includePattern, "^import (.*)");
        // The length is given because the list has NULs inside, where a plain C string comparison
        // would stop. The four patterns with their NULs take 5 + 7 + 7 + 8 = 27 bytes.
        EXPECT_EQ(std::string(d.ifdefPattern, 27), std::string("^#if\0^#elif\0^#else\0^#endif\0", 27));
        EXPECT_EQ(d.ifdefPattern[27], '\0');  // the empty entry that ends the list
        // Two patterns of 3 bytes each with their NULs, plus the empty entry that ends the list,
        // make 7.
        EXPECT_EQ(std::string(d.headingPattern, 7), std::string("^=\0^-\0\0", 7));
        EXPECT_EQ(d.subLanguageColoring, 1);
        EXPECT_EQ(d.caseFlag, 1);
    }
    EXPECT_EQ(scanner.caseSensitive, 1);
    EXPECT_EQ(scanner.lineIndependent, 0);
    // The base language decides case sensitivity: java sets it, Pascal clears it.
    EXPECT_EQ(LoadText("keys", "BaseLanguage: 'Pascal'\n").scanner->caseSensitive, 0);
}

TEST(KeywordFileHeaderKeys, WithoutHeaderTheDescriptorIsText) {
    LoadedFile loaded = LoadText("bare", "'a', 8\n");
    const LanguageDescriptor& d = *loaded.scanner->descriptor;
    EXPECT_STREQ(d.familyName, "TEXT");
    EXPECT_STREQ(d.languageName, "TEST");  // from lx_test.kwd
    // Keys that are absent leave null pointers, not empty strings, and the heading label stays at
    // -1.
    EXPECT_EQ(d.lineComment, nullptr);
    EXPECT_EQ(d.headingPattern, nullptr);
    EXPECT_EQ(loaded.scanner->HeadingLabel(), -1);
}

// A chain of includes: lx_test.kwd includes inc1.kwd, which includes inc2.kwd, and so on.
class KeywordIncludeTest : public ::testing::Test {
protected:
    // File number i defines one pattern of class i and then includes the next; the last one ends
    // with lastInclude, which may be empty. The classes in the summary therefore tell which files
    // were read and in what order.
    std::string WriteChain(int length, const std::string& lastInclude) {
        for (int i = 1; i <= length; ++i) {
            std::string next = i < length ? "Include 'inc" + std::to_string(i + 1) + ".kwd'\n" : lastInclude;
            folder.Write("inc" + std::to_string(i) + ".kwd", "'p" + std::to_string(i) + "', " + std::to_string(i) + "\n" + next);
        }
        // Class 20 comes after the include, so a closing c20 shows that reading returned to the
        // main file.
        return folder.Write("lx_test.kwd", "Include 'inc1.kwd'\n'main', 20\n");
    }
    KeywordFolder folder{"include"};
};

TEST_F(KeywordIncludeTest, FourNestedIncludesAreRead) {
    LoadedFile loaded = LoadFile(WriteChain(4, ""));
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    // An include is read in place: the nested patterns come before the c20 that follows the
    // Include statement.
    EXPECT_EQ(Summary(loaded.scanner->Definition()), "c1 c2 c3 c4 c20");
}

TEST_F(KeywordIncludeTest, TheFifthFileCannotIncludeAgain) {
    LoadedFile loaded = LoadFile(WriteChain(5, ""));
    // The main file and inc1 to inc4 make five open files, so the include of inc5 in inc4 is
    // refused. c5 is missing, yet c20 is there: the files already open are read to their end.
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("インクルードが深すぎます."), std::string::npos);
    EXPECT_EQ(Summary(loaded.scanner->Definition()), "c1 c2 c3 c4 c20");
}

TEST_F(KeywordIncludeTest, ACycleIsRefused) {
    // The name differs from inc1.kwd in case only. It must still count as the same file, and on a
    // case-sensitive file system the cycle must be noticed before an attempt to open it, or the
    // message would be that of a missing file.
    LoadedFile loaded = LoadFile(WriteChain(2, "Include 'INC1.kwd'\n"));
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_EQ(loaded.errors[0], "(2): インクルードが循環しています.");
    EXPECT_EQ(Summary(loaded.scanner->Definition()), "c1 c2 c20");
}

TEST_F(KeywordIncludeTest, ErrorsNameTheIncludedFile) {
    folder.Write("inc1.kwd", "\n\nbad\n");
    std::vector<std::string> texts;
    TxKeywordScanner scanner;
    std::string path = folder.Write("lx_test.kwd", "Include 'inc1.kwd'\n");
    // The scanner is called directly to see the message as the callback gets it, with the quoted
    // path and the newline that the errors of LoadFile don't show.
    scanner.LoadKeywordFile(path.c_str(), [&](const char* text) { texts.push_back(text); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "\"" + folder.In("inc1.kwd") + "\" (3): 文法エラー.\n");
}

class KeywordFileMessageTest : public ::testing::Test {
protected:
    // Stands in for the message box, noting the text and answering OK at once. It is static so
    // that its address can be passed as a plain function, and so shown has to be static too.
    static int Record(const char* text, unsigned) {
        shown.push_back(text);
        return mb::kIdOk;
    }
    void SetUp() override {
        // shown is shared by all tests of the fixture, so texts from an earlier test must go
        // first.
        shown.clear();
        saved = SetMessagePresenter(&Record);
    }
    // The presenter is global to the program; leaving Record in place would affect tests that run
    // afterwards.
    void TearDown() override { SetMessagePresenter(saved); }

    static std::vector<std::string> shown;
    MessagePresenter saved = nullptr;
    KeywordFolder folder{"message"};
};

std::vector<std::string> KeywordFileMessageTest::shown;

// The language binding loads without a callback: errors are counted, their statements skipped,
// and no box stops the start-up.
TEST_F(KeywordFileMessageTest, SyntaxErrorsAreSkippedWithoutABoxWithoutACallback) {
    // Three errors: the unknown statement, the pattern without a class and the second LineComment.
    // The good pattern between them is kept, and so is the first comment mark.
    std::string path = folder.Write("lx_test.kwd", "bad\n'a'\n'b', 8\nLineComment: '#'\nLineComment: ';'\n");
    TxKeywordScanner scanner;
    // Syntax errors don't fail the load; only ErrorCount tells of them.
    EXPECT_TRUE(scanner.LoadKeywordFile(path.c_str()));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(scanner.ErrorCount(), 3);
    EXPECT_EQ(Summary(scanner.Definition()), "c8");
    EXPECT_STREQ(scanner.descriptor->lineComment, "#");
}

TEST_F(KeywordFileMessageTest, ManyErrorsShowNothingAndAreCounted) {
    std::string text;
    // One error per line, enough to show that the count isn't cut off at some small limit and that
    // no box appears for a large number either.
    for (int i = 0; i < 100; ++i) text += "bad\n";
    std::string path = folder.Write("lx_test.kwd", text);
    TxKeywordScanner scanner;
    scanner.LoadKeywordFile(path.c_str());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(scanner.ErrorCount(), 100);
}

TEST_F(KeywordFileMessageTest, ACleanFileShowsNothing) {
    TxKeywordScanner scanner;
    EXPECT_TRUE(scanner.LoadKeywordFile(folder.Write("lx_test.kwd", "'a', 8\n").c_str()));
    EXPECT_TRUE(shown.empty());
}

TEST_F(KeywordFileMessageTest, AMissingFileFailsTheLoad) {
    TxKeywordScanner scanner;
    std::string path = folder.In("lx_none.kwd");
    // A file that can't be opened does fail the load, silently when there is no callback.
    EXPECT_FALSE(scanner.LoadKeywordFile(path.c_str()));
    EXPECT_TRUE(shown.empty());
    std::vector<std::string> texts;
    EXPECT_FALSE(scanner.LoadKeywordFile(path.c_str(), [&](const char* text) { texts.push_back(text); }));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "\"" + path + "\" (0): キーワードファイルが開けません.\n");
    EXPECT_TRUE(shown.empty());
}

TEST_F(KeywordFileMessageTest, ReloadingClearsTheEarlierFile) {
    TxKeywordScanner scanner;
    // The first file sets what the second doesn't mention, a context and a line comment, so
    // anything left over would show below.
    scanner.LoadKeywordFile(folder.Write("lx_a.kwd", "Context 2: 'a', 8\nLineComment: '#'\n").c_str());
    scanner.LoadKeywordFile(folder.Write("lx_b.kwd", "'b', 9\n").c_str());
    // No a pattern and no x1: the patterns and their contexts are replaced, not added to.
    EXPECT_EQ(Summary(scanner.Definition()), "c9");
    EXPECT_EQ(scanner.descriptor->lineComment, nullptr);
    EXPECT_EQ(scanner.lineIndependent, 1);
    // With no Id the name is taken from the file name, so it must follow the second file,
    // lx_b.kwd.
    EXPECT_STREQ(scanner.descriptor->languageName, "B");
}

}  // namespace
