// Smart indent over the document: the indentation text, priming, the range command and its undo,
// lines inside continued strings and lines of blanks, and a real C file re-indented whole agreeing
// with each line re-indented on its own.
#include "DocTestUtil.h"
#include "document/SmartIndentLine.h"
#include "document/commands/SmartIndentCommand.h"
#include "language/CIndenter.h"
#include "language/CppScanner.h"
#include "settings/OptionVariables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class IndentedDoc : public TxEditorDoc {
public:
    explicit IndentedDoc(const std::string& bytes) : indenter_(&scanner_, IndentModeC) {
        doctest_util::Load(*this, bytes);
        SetTabWidth(4);
        language.scanner = &scanner_;
        language.indenter = &indenter_;
    }
    void DropIndenter() { language.indenter = nullptr; }

private:
    TxCppScanner scanner_;
    TxCIndenter indenter_;
};

bool ReadFixture(const char* name, std::string* bytes) {
    std::ifstream in(std::string(VELIN_TEST_DATA_DIR "/indent/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    *bytes = text.str();
    return static_cast<bool>(in);
}

struct SpacesOption {
    explicit SpacesOption(int value) : saved(g_optTabInsertsSpaces) { g_optTabInsertsSpaces = value; }
    ~SpacesOption() { g_optTabInsertsSpaces = saved; }
    int saved;
};

TEST(IndentationTest, TabsThenSpacesOrSpacesOnly) {
    EXPECT_EQ(BuildIndentation(6, 4, false), "\t  ");
    EXPECT_EQ(BuildIndentation(6, 4, true), "      ");
    EXPECT_EQ(BuildIndentation(8, 4, false), "\t\t");
    EXPECT_EQ(BuildIndentation(3, 4, false), "   ");
    EXPECT_EQ(BuildIndentation(0, 4, false), "");
}

TEST(SmartIndentCommandTest, ReindentsRangeAndUndoRestoresBytes) {
    SpacesOption tabs(0);
    const std::string original = "void f() {\r\nif (a) {\r\n      b();\r\n}\r\n  }\r\n";
    IndentedDoc doc(original);
    ASSERT_NE(doc.ExecuteCommand(new TxSmartIndentCommand(0, doc.LineCount() - 1, 1), nullptr), nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), "void f() {\r\n\tif (a) {\r\n\t\tb();\r\n\t}\r\n}\r\n");
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Undo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), original);
    doc.Redo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), "void f() {\r\n\tif (a) {\r\n\t\tb();\r\n\t}\r\n}\r\n");
}

TEST(SmartIndentCommandTest, RightLinesRecordNothing) {
    SpacesOption spaces(1);
    IndentedDoc doc("int x;\nvoid f() {\n    g();\n}\n");
    EXPECT_EQ(doc.ExecuteCommand(new TxSmartIndentCommand(0, 3, 1), nullptr), nullptr);
    EXPECT_EQ(doc.UndoCount(), 0);
}

TEST(SmartIndentCommandTest, NothingWithoutIndenter) {
    IndentedDoc doc("void f() {\ng();\n}\n");
    doc.DropIndenter();
    EXPECT_EQ(doc.GetIndenterForLine(1), nullptr);
    EXPECT_EQ(doc.ExecuteCommand(new TxSmartIndentCommand(0, 2, 1), nullptr), nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), "void f() {\ng();\n}\n");
}

// The rest of a string continued with a backslash is the string's bytes, and a line of blanks has
// no code: re-indenting the file again and again leaves both as they are, and only the first run,
// which mends the one misplaced statement, is recorded.
TEST(SmartIndentCommandTest, ContinuedStringsAndBlankLinesKeepTheirBytes) {
    std::string original;
    ASSERT_TRUE(ReadFixture("continued.c", &original)) << "fixture missing";
    SpacesOption tabs(0);
    IndentedDoc doc(original);
    doctest_util::Lines expected = doctest_util::LinesOf(doc);
    ASSERT_EQ(expected.size(), 21u);
    ASSERT_EQ(expected[17].first, "  return argv[0] == 0;");
    expected[17].first = "\treturn argv[0] == 0;";
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TxFilePos* hint = doc.ExecuteCommand(new TxSmartIndentCommand(0, doc.LineCount() - 1, 1), nullptr);
        EXPECT_EQ(hint != nullptr, run == 1);
        EXPECT_EQ(doc.UndoCount(), 1);
        EXPECT_EQ(doctest_util::LinesOf(doc), expected);
    }
    doc.Undo(nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), original);
}

TEST(SmartIndentLineTest, PlanKeepsTheSharedPrefix) {
    IndentedDoc doc("void f() {\nif (a) {\n\t  b();\n}\n}\n");
    Indenter* indenter = doc.GetIndenterForLine(2);
    ASSERT_NE(indenter, nullptr);
    TxIndentPlan plan;
    ASSERT_TRUE(PlanLineIndent(*indenter, *doc.GetLine(2), 4, false, &plan));
    EXPECT_EQ(plan.column, 8);
    EXPECT_EQ(plan.width, 6);
    EXPECT_EQ(plan.codeOffset, 3);
    EXPECT_EQ(plan.indent, "\t\t");
    EXPECT_EQ(plan.keep, 1);
    EXPECT_EQ(plan.oldCount, 2);
    EXPECT_EQ(plan.replacement, "\t");
}

// Deep in a file with no column-0 brace in the 1000 lines above, priming still starts (at the
// line 1000 back) instead of giving up, so the line is analysed at all.
TEST(SmartIndentLineTest, PrimesFromThousandLinesBackWithoutSyncLine) {
    std::string text = "class A {\n";
    for (int i = 0; i < 1200; ++i) text += "    int x" + std::to_string(i) + ";\n";
    text += "  int last;\n";
    IndentedDoc doc(text);
    Indenter* indenter = doc.GetIndenterForLine(1201);
    ASSERT_NE(indenter, nullptr);
    TxIndentPlan plan;
    ASSERT_TRUE(PlanLineIndent(*indenter, *doc.GetLine(1201), 4, true, &plan));
    EXPECT_GE(plan.column, 0);
    EXPECT_EQ(plan.width, 2);
}

TEST(SmartIndentLineTest, SyncLineTenBackBoundsThePriming) {
    // A column-0 brace exactly ten lines up is where priming starts: the unbalanced "(" above it
    // is not read, so the line gets the block's indent rather than an alignment.
    std::string text = "f(a,\n{\n";
    for (int i = 0; i < 9; ++i) text += "x;\n";
    text += "y;\n";
    IndentedDoc doc(text);
    Indenter* indenter = doc.GetIndenterForLine(11);
    ASSERT_NE(indenter, nullptr);
    TxIndentPlan plan;
    PlanLineIndent(*indenter, *doc.GetLine(11), 4, true, &plan);
    EXPECT_EQ(plan.column, 4);
}

TEST(SmartIndentRealFileTest, WholeFileAgreesWithEachLineAlone) {
    std::string bytes;
    ASSERT_TRUE(ReadFixture("fitblk.c", &bytes)) << "fixture missing";
    SpacesOption spaces(1);
    IndentedDoc doc(bytes);
    doc.ExecuteCommand(new TxSmartIndentCommand(0, doc.LineCount() - 1, 1), nullptr);
    const std::string whole = doctest_util::BytesOf(doc);
    int disagreements = 0;
    for (int line = 0; line < doc.LineCount(); ++line) {
        Indenter* indenter = doc.GetIndenterForLine(line);
        ASSERT_NE(indenter, nullptr);
        TxIndentPlan plan;
        if (PlanLineIndent(*indenter, *doc.GetLine(line), doc.TabWidth(), true, &plan)) {
            ADD_FAILURE() << "line " << line + 1 << " wants column " << plan.column << ", has " << plan.width;
            ++disagreements;
        }
    }
    EXPECT_EQ(disagreements, 0);
    // Indenting again changes nothing.
    EXPECT_EQ(doc.ExecuteCommand(new TxSmartIndentCommand(0, doc.LineCount() - 1, 1), nullptr), nullptr);
    EXPECT_EQ(doctest_util::BytesOf(doc), whole);
}

}  // namespace
