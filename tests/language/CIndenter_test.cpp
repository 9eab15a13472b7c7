// The C-family indenter over the C++ scanner: indent tables in the three modes and robustness.
#include "language/CIndenter.h"
#include "language/CppScanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Indents each line after the lines before it, the way the commands prime the engine; the input
// lines carry no indent of their own so every column comes from the indenter.
std::vector<int> IndentAll(IndentMode mode, const std::vector<std::string>& lines, const int* options = nullptr) {
    // For every target line the indenter is started afresh and fed all lines from the first up to
    // the target, and the answer for the target is kept. Earlier lines are replayed with the
    // columns already found, so a wrong column early in a table can push later ones off too. With
    // "if (a)", "b();", "else", the third pass feeds "if (a)", then "b();" with four blanks in
    // front, then a bare "else".
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, mode);
    std::vector<int> columns;
    for (std::size_t target = 0; target < lines.size(); ++target) {
        // The state must go back to that of a first line before each replay. Otherwise the frames
        // left from the previous pass would count twice. The 4 is the tab width and is separate
        // from the indent steps, which come from options or, when that is null, from the defaults.
        indenter.Init(kFirstLineState, 4, options);
        int column = 0;
        for (std::size_t i = 0; i <= target; ++i) {
            // columns holds exactly target entries here, so the size test fails just for i ==
            // target and that line goes in without blanks. The clamp to 0 matters because a
            // negative answer, cast to size_t, would ask for an enormous string.
            std::string text = std::string(static_cast<std::size_t>(std::max(columns.size() > i ? columns[i] : 0, 0)), ' ') + lines[i];
            column = indenter.AnalyzeLine(text.data(), static_cast<int>(text.size()));
        }
        // Answers for the replayed lines are overwritten in the loop, so just the target's answer
        // arrives here. The vector therefore grows by one per pass.
        columns.push_back(column);
    }
    return columns;
}

// One row of the table: columns has one entry per line. The comparison is of whole vectors, so a
// row with too few or too many columns fails as well.
struct IndentCase {
    const char* name;
    IndentMode mode;
    std::vector<std::string> lines;
    std::vector<int> columns;
};

class CIndenterTable : public ::testing::TestWithParam<IndentCase> {};

// No options are passed, so each row states the default steps of its mode.
TEST_P(CIndenterTable, IndentsEachLine) {
    const IndentCase& c = GetParam();
    EXPECT_EQ(IndentAll(c.mode, c.lines), c.columns);
}

// Aligned columns can be checked by counting. In "foo(a," the parenthesis is at column 3, so the
// next line goes to 4, while a line that starts with the closing one goes to 3 itself. In the
// double-byte row the two characters take columns 3 to 6, the closing quote 7, and the parenthesis
// after g is at 11, which gives 12.
const IndentCase kCases[] = {
    {"IfStatementElse", IndentModeC, {"if (a)", "b();", "else", "c();", "d();"}, {0, 4, 0, 4, 0}},
    {"IfStatementElseJava", IndentModeJava, {"if (a)", "b();", "else", "c();"}, {0, 4, 0, 4}},
    {"IfBraces", IndentModeC, {"if (a) {", "b();", "} else {", "c();", "}", "d();"}, {0, 4, 0, 4, 0, 0}},
    {"BraceOnOwnLine", IndentModeC, {"int f()", "{", "return 1;", "}"}, {0, 0, 4, 0}},
    {"NestedBlocks", IndentModeC, {"void f() {", "while (x) {", "y();", "}", "}"}, {0, 4, 8, 4, 0}},
    {"SwitchBlock", IndentModeC,
     {"switch (x) {", "case 1:", "a = 1;", "break;", "default:", "b();", "}", "c();"}, {0, 0, 4, 4, 0, 4, 0, 0}},
    {"SwitchBlockJavaScript", IndentModeJavaScript, {"switch (x) {", "case 1:", "a = 1;", "}"}, {0, 0, 4, 0}},
    {"AccessLabelAtClassColumn", IndentModeC,
     {"class A {", "public:", "int x;", "private:", "int y;", "};"}, {0, 0, 4, 0, 4, 0}},
    {"LabelInCGoesToZero", IndentModeC, {"void f() {", "x();", "done:", "y();", "}"}, {0, 4, 0, 4, 0}},
    {"LabelInJavaIsAStatement", IndentModeJava, {"void f() {", "x();", "done:"}, {0, 4, 4}},
    {"ContinuationAlignsAfterParenthesis", IndentModeC, {"foo(a,", "b);", "c();"}, {0, 4, 0}},
    {"ContinuationOfAnExpression", IndentModeC, {"x = a", "+ b;", "y();"}, {0, 4, 0}},
    {"CloseParenthesisAtItsOpener", IndentModeC, {"foo(", "a", ");"}, {0, 4, 3}},
    {"DefineAtColumnZero", IndentModeC, {"void f() {", "#define X 1", "y();", "}"}, {0, 0, 4, 0}},
    {"ContinuedDirectiveKeepsItsFrame", IndentModeC, {"#define X(a) \\", "((a) + 1)", "int y;"}, {0, 4, 0}},
    {"DirectiveInsideIfBlock", IndentModeC,
     {"if (a) {", "#ifdef X", "b();", "#endif", "c();", "}"}, {0, 0, 4, 0, 4, 0}},
    {"BracketInJavaScriptIndentsLikeBrace", IndentModeJavaScript, {"x = [", "1,", "2", "];", "y();"}, {0, 4, 4, 0, 0}},
    {"BracketInJavaAligns", IndentModeJava, {"x = f[", "1];", "y();"}, {0, 6, 0}},
    {"ForWithoutBraces", IndentModeC, {"for (i = 0; i < n; i++)", "x();", "y();"}, {0, 4, 0}},
    {"DoWhile", IndentModeC, {"do {", "x();", "} while (a);", "y();"}, {0, 4, 0, 0}},
    {"ElseIf", IndentModeC, {"if (a)", "x();", "else if (b)", "y();", "else", "z();"}, {0, 4, 0, 4, 0, 4}},
    {"NestedIfElseBindsInner", IndentModeC, {"if (a)", "if (b)", "x();", "else", "y();", "z();"}, {0, 4, 8, 4, 8, 0}},
    {"BlockComment", IndentModeC, {"void f() {", "/*", "* text", "*/", "x();", "}"}, {0, 4, 5, 5, 4, 0}},
    {"BlockCommentInnerText", IndentModeC, {"/* first", "second", "*/"}, {0, 3, 1}},
    {"EmptyLineInBlockComment", IndentModeC, {"/*", "", "*/"}, {0, 3, 1}},
    {"LineCommentChangesNothing", IndentModeC, {"if (a) {", "// note", "x();", "}"}, {0, 4, 4, 0}},
    {"ExternCBlockAddsNoLevel", IndentModeC, {"extern \"C\" {", "int f();", "}"}, {0, 0, 0}},
    {"FunctionHeadAfterReturnType", IndentModeC, {"static int", "main(void)", "{", "return 0;", "}"}, {0, 0, 0, 4, 0}},
    {"EmptyLineTakesTheBase", IndentModeC, {"if (a) {", "", "x();", "}"}, {0, 4, 4, 0}},
    {"StrayCloseBrace", IndentModeC, {"}", "x();", "}", "}", "y();"}, {0, 0, 0, 0, 0}},
    {"DoubleByteCharactersCountTwoColumns", IndentModeC, {"f(\"漢字\", g(", "1));"}, {0, 12}},
};

// The row's name becomes the last part of the test name, so it must be unique in the table and
// made of letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Modes, CIndenterTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IndentCase>& info) { return std::string(info.param.name); });

TEST(CIndenter, OptionsChangeTheSteps) {
    // Braces indented with the block they hold, in steps of two.
    const int options[kCIndentOptionCount] = {2, 2, 4, 0, 0, 0, 3, 1, -100, 0};
    // The opening brace, the body and the closing brace share column 2, and the line after the
    // block returns to 0. The tab width is still 4 in this run, so the step of 2 can come from the
    // options alone.
    EXPECT_EQ(IndentAll(IndentModeC, {"if (a)", "{", "b();", "}", "c();"}, options), (std::vector<int>{0, 2, 2, 2, 0}));
}

TEST(CIndenter, NegativeFirstOptionMeansDefaults) {
    // The nines after the -1 are there to be ignored: the expected columns are those of a null
    // options pointer, with a step of 4.
    const int options[kCIndentOptionCount] = {-1, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(IndentAll(IndentModeC, {"if (a) {", "b();", "}"}, options), (std::vector<int>{0, 4, 0}));
}

TEST(CIndenter, JavaReadsOnlyItsEightRows) {
    // A Java caller passes eight values; the label and function-head rows keep their defaults.
    const int options[8] = {4, 0, 4, 0, 0, 0, 3, 1};
    EXPECT_EQ(IndentAll(IndentModeJava, {"if (a)", "b();"}, options), (std::vector<int>{0, 4}));
}

// The brackets balance, so "y();" must be back at 0 however many of the 200 were remembered. The
// lone "}" and ")" that follow close nothing, and "z();" shows that the indenter still has a base
// to work from.
TEST(CIndenter, DeepParenthesesNeverPopTheSentinel) {
    std::string open(200, '(');
    std::string close(200, ')');
    std::vector<int> columns = IndentAll(IndentModeC, {"x = " + open + "a", close + ";", "y();", "}", ")", "z();"});
    // Stops the test before the indexing below if a column is absent. Columns 1, 3 and 4 are left
    // unchecked.
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[2], 0);
    EXPECT_EQ(columns[5], 0);
}

// The lines go through a single Init here. IndentAll would replay them for every target, 401 * 402
// / 2 = 80601 calls for these 401 lines. Just the last answer counts: after 200 openings and 200
// closings, the statement must stand at column 0 again, even if the deepest blocks were not
// remembered one by one.
TEST(CIndenter, DeepBracesKeepTheFirstFrames) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) lines.push_back("if (a) {");
    for (int i = 0; i < 200; ++i) lines.push_back("}");
    lines.push_back("x();");
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, IndentModeC);
    indenter.Init(kFirstLineState, 4, nullptr);
    int column = 0;
    for (const std::string& line : lines) column = indenter.AnalyzeLine(line.data(), static_cast<int>(line.size()));
    EXPECT_EQ(column, 0);
}

// Lines of a literal continued with a backslash, each line taken as it stands: the answer for the last.
struct StringLineCase {
    const char* name;
    std::vector<std::string> lines;
    // Either a column or kIndentInString, the answer for a line that begins inside a literal and
    // has to stay where it is, since blanks put before it would become part of the text.
    int answer;
};

class CIndenterStringLines : public ::testing::TestWithParam<StringLineCase> {};

// Unlike IndentAll, this feeds the lines once and does not apply the answers to them, so blanks
// written in a row's lines reach the indenter as they are.
TEST_P(CIndenterStringLines, AnswerForTheLastLine) {
    const StringLineCase& c = GetParam();
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, IndentModeC);
    indenter.Init(kFirstLineState, 4, nullptr);
    int answer = 0;
    for (const std::string& line : c.lines) answer = indenter.AnalyzeLine(line.data(), static_cast<int>(line.size()));
    EXPECT_EQ(answer, c.answer);
}

// What counts is the state at the start of the last line. After a backslash even an empty line is
// still in the string, but a string cut off without one ends with its line, and the next line is a
// plain continuation at 4. In the bracket row the parenthesis after g is at column 7 of the
// closing line, so the line below aligns at 8.
const StringLineCase kStringLineCases[] = {
    {"GoesOnPastTheLine", {"s = \"abc\\", "def\\"}, kIndentInString},
    {"EndsOnTheLine", {"s = \"abc\\", "def\";"}, kIndentInString},
    {"EndsAfterBlanksOfItsOwn", {"f(\"abc\\", "   def\");"}, kIndentInString},
    {"CharacterEndsOnTheLine", {"c = '\\", "a';"}, kIndentInString},
    {"NothingAfterTheOpener", {"s = \"abc\\", ""}, kIndentInString},
    {"BlanksAfterTheOpener", {"s = \"abc\\", "  \t"}, kIndentInString},
    {"NothingAfterAContinuedMiddleLine", {"s = \"abc\\", "def\\", ""}, kIndentInString},
    {"NothingAfterACharacterOpener", {"c = '\\", ""}, kIndentInString},
    {"NothingAfterAClosedString", {"s = \"abc\";", ""}, 0},
    {"NothingAfterAStringCutAtTheLineEnd", {"s = \"abc", ""}, 4},
    {"NothingAfterAContinuedComment", {"/* abc", ""}, 3},
    {"LineAfterTheString", {"s = \"abc\\", "def\";", "x();"}, 0},
    {"StringOpeningTheLine", {"f(a,", "\"text\");"}, 2},
    // The closing line stays where it is, so a bracket opened on it keeps its own column.
    {"BracketOnTheClosingLine", {"x = f(\"abc\\", "def\", g(a,", "b));"}, 8},
};

INSTANTIATE_TEST_SUITE_P(Continued, CIndenterStringLines, ::testing::ValuesIn(kStringLineCases),
                         [](const ::testing::TestParamInfo<StringLineCase>& info) { return std::string(info.param.name); });

// The offset is counted in bytes while the indent is counted in columns: the leading tab is one
// byte but eight columns wide.
TEST(CIndenter, FirstNonBlankOffsetAndTabs) {
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, IndentModeC);
    indenter.Init(kFirstLineState, 8, nullptr);
    std::string head = "\tfoo(a,";
    std::string next = "  b);";
    // With tabs of eight the parenthesis is at column 8 + 3 = 11 and its contents start at 12. The
    // head itself belongs at column 0, eight to the left, so the next line is expected at 12 - 8 =
    // 4, not at 12.
    indenter.AnalyzeLine(head.data(), static_cast<int>(head.size()));
    EXPECT_EQ(indenter.FirstNonBlankOffset(), 1);
    // The head moves from column 8 to 0, so the bracket's column moves with it.
    EXPECT_EQ(indenter.AnalyzeLine(next.data(), static_cast<int>(next.size())), 4);
    EXPECT_EQ(indenter.FirstNonBlankOffset(), 2);
}

TEST(CIndenter, ElectricCharactersByMode) {
    TxCppScanner scanner;
    // The three indenters can share one scanner because they are asked just about their mode and
    // analyze no line.
    TxCIndenter c(&scanner, IndentModeC), java(&scanner, IndentModeJava), script(&scanner, IndentModeJavaScript);
    EXPECT_TRUE(c.IsElectricChar('#'));
    EXPECT_FALSE(java.IsElectricChar('#'));
    EXPECT_FALSE(java.IsElectricChar(']'));
    EXPECT_TRUE(script.IsElectricChar(']'));
    // The list of electric characters is a zero-terminated string, and a strchr search for 0 would
    // find the terminator, so 0 needs a refusal of its own.
    EXPECT_FALSE(c.IsElectricChar(0));
    EXPECT_STREQ(kCIndentProvider.electricChars, "{}:;#");
    EXPECT_EQ(kCIndentProvider.size, static_cast<int>(sizeof(SmartIndentProvider)));
    EXPECT_EQ(kJavaScriptIndentProvider.rowCount, 9);
}

// The number and the first byte decide together. With 10 a line starting with "}" is accepted, but
// a blank before the brace is enough to refuse it. With 1001 even an empty line will do, while
// with 500 it will not.
TEST(CIndenter, SyncLines) {
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, IndentModeC);
    EXPECT_TRUE(indenter.IsSyncLine(1001, "", 0));
    EXPECT_TRUE(indenter.IsSyncLine(10, "}", 1));
    EXPECT_FALSE(indenter.IsSyncLine(9, "{", 1));
    EXPECT_FALSE(indenter.IsSyncLine(10, " {", 2));
    EXPECT_FALSE(indenter.IsSyncLine(500, "", 0));
}

TEST(CIndenter, ProviderFactoryMakesAnIndenter) {
    TxCppScanner scanner;
    // The caller owns what the factory returns. The scanner is only pointed to, so it is declared
    // first and outlives the indenter.
    std::unique_ptr<Indenter> indenter(kCIndentProvider.create(&scanner));
    ASSERT_NE(indenter, nullptr);
    EXPECT_EQ(indenter->scanner, &scanner);
}

}  // namespace
