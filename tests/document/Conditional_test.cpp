// Conditional-compilation jumps with the C scanner's directive patterns.
#include "ScannedDoc.h"
#include "language/CScanner.h"
#include "language/LineRegex.h"

#include <gtest/gtest.h>

namespace {

using doctest_util::ScannedDoc;

// MatchConditional moves a position from its line to the next or previous conditional directive of
// the same nesting level, and the tests check where it lands or that it refuses. The table walks
// this nested sample in both directions. The single tests hide a directive in a long comment or a
// continued string, where the scanner's state must rule it out, and try a document that has no
// scanner.
const char kNested[] =
    "#if A\n"        // 0
    "#ifdef B\n"     // 1
    "x;\n"           // 2
    "#else\n"        // 3
    "#endif\n"       // 4
    "  # elif C\n"   // 5
    "y;\n"           // 6
    "#else\n"        // 7
    "#endif\n";      // 8

struct ConditionalCase {
    const char* name;
    int line;
    bool forward;
    bool found;
    // Read only when found is true; the refusing rows carry a placeholder 0.
    int to;
};

class ConditionalTest : public ::testing::TestWithParam<ConditionalCase> {};

TEST_P(ConditionalTest, JumpsOverNestedBlocks) {
    const ConditionalCase& c = GetParam();
    TxCScanner scanner;
    ScannedDoc doc(kNested, &scanner);
    // Starts at column 3 so that the column 0 expected afterwards shows that the jump sets the
    // column as well as the line.
    TxFilePos pos{c.line, 3};
    ASSERT_EQ(doc.MatchConditional(pos, c.forward), c.found);
    if (c.found) {
        EXPECT_EQ(pos, (TxFilePos{c.to, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConditionalTest, ::testing::Values(
    ConditionalCase{"IfPassesNestedBlockToElif", 0, true, true, 5},
    ConditionalCase{"ElifToElse", 5, true, true, 7},
    ConditionalCase{"ElseToEndif", 7, true, true, 8},
    ConditionalCase{"NestedIfToItsElse", 1, true, true, 3},
    ConditionalCase{"PlainLineToNextAtItsLevel", 2, true, true, 3},
    ConditionalCase{"EndifRefusesForward", 8, true, false, 0},
    ConditionalCase{"EndifBackToElse", 8, false, true, 7},
    ConditionalCase{"ElifBackPassesNestedBlockToIf", 5, false, true, 0},
    ConditionalCase{"IfRefusesBackward", 0, false, false, 0},
    ConditionalCase{"PlainLineBackToNestedElse", 4, false, true, 3}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ConditionalTest, DirectiveInsideLongCommentFarBelowIsIgnored) {
    // No line has a stored state yet, as just after opening: the comment began 3000 lines up.
    std::string text = "#if A\n/*\n";
    for (int i = 0; i < 3000; ++i) text += "  comment text\n";
    text += "#else\n*/\n#endif\n";
    TxCScanner scanner;
    ScannedDoc doc(text, &scanner);
    std::vector<TxLineRegex> patterns(4);
    patterns[2].Compile("^[ \t]*#[ \t]*else", regex_flags::kMatchCase, 0);
    EXPECT_EQ(doc.ClassifyConditional(3002, patterns), -1);

    // A new scanner and document keep the jump from profiting by line states that the call above
    // may have stored.
    TxCScanner fresh;
    ScannedDoc again(text, &fresh);
    TxFilePos pos{0, 0};
    ASSERT_TRUE(again.MatchConditional(pos, true));
    EXPECT_EQ(pos.line, 3004);
}

TEST(ConditionalTest, DirectiveInsideStringIsIgnored) {
    TxCScanner scanner;
    ScannedDoc doc("#if A\nconst char* s = \"\\\n#else\";\n#endif\n", &scanner);
    TxFilePos pos{0, 0};
    ASSERT_TRUE(doc.MatchConditional(pos, true));
    EXPECT_EQ(pos.line, 3);
}

TEST(ConditionalTest, NoPatternsWithoutScanner) {
    ScannedDoc doc(kNested);
    TxFilePos pos{0, 0};
    EXPECT_FALSE(doc.MatchConditional(pos, true));
}

}  // namespace
