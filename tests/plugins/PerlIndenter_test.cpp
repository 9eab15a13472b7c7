// The Perl smart indenter through the provider of the Perl descriptor: a table of (lines, options)
// -> answers, the provider record, and the stack's limits.
#include "tests/support/ScannerHarness.h"

#include "plugins/perl5/PerlIndenter.h"
#include "plugins/perl5/PerlScanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace scan_test;

// The indenter is built from the scanner's raw pointer, so the scanner is declared first: members
// are built in that order and destroyed in reverse, and the indenter never outlives the scanner it
// was given.
struct PerlIndentFixture {
    ScannerPtr scanner = CreateScanner({"lx_perl5", "Perl5"});
    std::unique_ptr<Indenter> indenter{scanner->descriptor->indentProvider->create(scanner.get())};
};

// Indents each line after the lines before it, the way a request primes the engine. The input
// lines carry no indent: a line answered with a column gets that many blanks, a line left alone
// (-1, -2) keeps its text.
std::vector<int> IndentAll(const std::vector<std::string>& lines, const int* options = nullptr, int tabWidth = 4) {
    PerlIndentFixture f;
    std::vector<int> columns;
    std::vector<std::string> placed;
    for (std::size_t target = 0; target < lines.size(); ++target) {
        // Starting over for each target drops the frames left by the run before. The lines above
        // the target are then analysed again, so n lines cost about n * n / 2 calls and only the
        // last answer of each run counts.
        f.indenter->Init(kFirstLineState, tabWidth, options);
        int column = 0;
        for (std::size_t i = 0; i <= target; ++i) {
            // Earlier lines go in with the indent they were given, because later answers are
            // measured from real columns; only the target is still bare. In
            // CloseParenthesisAtItsOpener the third run reads "foo(", then "$a" behind four
            // blanks, then the bare ");", which gets 3.
            const std::string& text = i < target ? placed[i] : lines[i];
            column = f.indenter->AnalyzeLine(text.data(), static_cast<int>(text.size()));
        }
        columns.push_back(column);
        // The sign test has to come before the cast: -1 or -2 turned into a size would ask for a
        // huge string.
        placed.push_back(column >= 0 ? std::string(static_cast<std::size_t>(column), ' ') + lines[target] : lines[target]);
    }
    return columns;
}

struct IndentCase {
    const char* name;
    std::vector<std::string> lines;
    // The values stand in the row order of kPerlIndentOptions: step, brace, label, string
    // auto-indent. Only a pointer reaches Init, with no count, so a case that sets one option has
    // to spell out all four.
    std::vector<int> options;  // empty: the defaults
    std::vector<int> columns;
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const IndentCase& c, std::ostream* out) { *out << c.name; }

class PerlIndenterTable : public ::testing::TestWithParam<IndentCase> {};

TEST_P(PerlIndenterTable, IndentsEachLine) {
    const IndentCase& c = GetParam();
    // Whole vectors are compared, so a case with a column too few or too many fails as well.
    EXPECT_EQ(IndentAll(c.lines, c.options.empty() ? nullptr : c.options.data()), c.columns);
}

// An answer of -1 leaves the line alone and -2 marks a line inside a string. With the defaults 4,
// 0, -2, 1, LabelOutdentedInsideBlock gives the label 4 - 2 = 2, yet "last;" gets 8, since the
// loop body counts from 4 and not from the moved label. At file level 0 - 2 stays at 0. In
// DoubleByteCharactersCountTwoColumns the two kanji fill columns 3 to 6, the second parenthesis
// stands at 11 and the next line goes to 12.
const IndentCase kCases[] = {
    {"IfBlockElseBlock", {"if ($a) {", "print 1;", "} else {", "print 2;", "}", "done();"}, {}, {0, 4, 0, 4, 0, 0}},
    {"IfWithoutBraceIndentsOneStatement", {"if ($a)", "b();", "c();"}, {}, {0, 4, 0}},
    {"ElseWithoutBraces", {"if ($a)", "b();", "else", "c();", "d();"}, {}, {0, 4, 0, 4, 0}},
    {"ElsifChain", {"if ($a) {", "x();", "} elsif ($b) {", "y();", "}", "z();"}, {}, {0, 4, 0, 4, 0, 0}},
    {"LabelOutdentedInsideBlock", {"sub f {", "LINE: while (1) {", "last;", "}", "}"}, {}, {0, 2, 8, 4, 0}},
    {"LabelAtFileLevelStaysAtZero", {"LINE: while (1) {", "last;", "}"}, {}, {0, 4, 0}},
    {"PackageSeparatorIsNoLabel", {"sub f {", "Foo::bar();", "}"}, {}, {0, 4, 0}},
    {"ParenthesisAtColumnEight", {"my @a = ($x,", "$y);", "z();"}, {}, {0, 9, 0}},
    {"CloseParenthesisAtItsOpener", {"foo(", "$a", ");"}, {}, {0, 4, 3}},
    {"ContinuationOfAnExpression", {"my $x = $a +", "$b;", "c();"}, {}, {0, 4, 0}},
    {"AnonymousHashBlock", {"my $h = {", "a => 1,", "b => 2,", "};", "x();"}, {}, {0, 4, 4, 0, 0}},
    {"DoWhile", {"do {", "x();", "} while ($a);", "y();"}, {}, {0, 4, 0, 0}},
    {"ForeachBlock", {"foreach my $x (@list) {", "print $x;", "}"}, {}, {0, 4, 0}},
    {"StatementModifierAddsNoLevel", {"sub f {", "print 1 if $x;", "y();", "}"}, {}, {0, 4, 4, 0}},
    {"CommentTakesTheFrameIndent", {"sub f {", "# note", "x();", "}"}, {}, {0, 4, 4, 0}},
    {"EmptyLineTakesTheFrameIndent", {"sub f {", "", "x();", "}"}, {}, {0, 4, 4, 0}},
    {"MultiLineStringFirstLineThenAutoIndent", {"$s = \"abc", "def", "ghi\";", "x();"}, {}, {0, -2, -1, 0}},
    {"MultiLineStringWithoutAutoIndent", {"$s = \"abc", "def", "ghi\";", "x();"}, {4, 0, -2, 0}, {0, -2, -2, 0}},
    {"HereDocumentBodyAndTerminator", {"print <<EOT;", "  body", "EOT", "x();"}, {}, {0, -2, -1, 0}},
    {"PodLinesLeftAlone", {"=head1 NAME", "text", "=cut", "x();"}, {}, {-1, -1, -1, 0}},
    {"DataLinesLeftAlone", {"__END__", "data {"}, {}, {-1, -1}},
    {"QuoteLikeBodyLeftAlone", {"my @w = qw(", "a b", ");"}, {}, {0, -1, -1}},
    {"BraceOptionMovesBraceLines", {"if ($a) {", "b();", "}"}, {4, 2, -2, 1}, {0, 4, 2}},
    {"BraceOnItsOwnLine", {"sub f", "{", "x();", "}"}, {}, {0, 0, 4, 0}},
    {"StepOfTwo", {"sub f {", "if ($a) {", "x();", "}", "}"}, {2, 0, -2, 1}, {0, 2, 4, 2, 0}},
    {"NegativeFirstOptionMeansDefaults", {"sub f {", "x();", "}"}, {-1, 9, 9, 0}, {0, 4, 0}},
    {"StrayClosingBraces", {"}", "}", "x();", "if ($a) {", "y();", "}"}, {}, {0, 0, 0, 0, 4, 0}},
    {"DoubleByteCharactersCountTwoColumns", {"f(\"漢字\", g(", "1));"}, {}, {0, 12}},
};

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, PerlIndenterTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IndentCase>& info) { return std::string(info.param.name); });

TEST(PerlIndenter, ProviderRecord) {
    ScannerPtr scanner = CreateScanner({"lx_perl5", "Perl5"});
    // The shift binds tighter than the comparison, so the loop runs up to and including the
    // descriptor index of the last Perl state.
    for (int index = 0; index <= kPerlLastState >> kSubLanguageShift; ++index)
        EXPECT_EQ(scanner->descriptor[index].indentProvider, &kPerlIndentProvider) << index;
    const SmartIndentProvider& provider = kPerlIndentProvider;
    EXPECT_EQ(provider.size, static_cast<int>(sizeof(SmartIndentProvider)));
    EXPECT_EQ(provider.rowCount, 4);
    EXPECT_EQ(provider.rows, kPerlIndentOptions);
    EXPECT_EQ(provider.minPrimeLines, 10);
    EXPECT_EQ(provider.maxPrimeLines, 1000);
    EXPECT_EQ(provider.defaultPrimeLines, 100);
    EXPECT_STREQ(provider.electricChars, "{};");
    EXPECT_STREQ(kPerlIndentOptions[2].label, "ラベル(&L)");
    // Each row is minimum, maximum, default. The last column, 4, 0, -2, 1, is what the table cases
    // with empty options rely on, so changing a default here changes their columns too.
    const int defaults[][3] = {{0, 32, 4}, {0, 32, 0}, {-32, 32, -2}, {0, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kPerlIndentOptions[i].minimum, defaults[i][0]) << i;
        EXPECT_EQ(kPerlIndentOptions[i].maximum, defaults[i][1]) << i;
        EXPECT_EQ(kPerlIndentOptions[i].defaultValue, defaults[i][2]) << i;
    }
    std::unique_ptr<Indenter> indenter(provider.create(scanner.get()));
    ASSERT_TRUE(indenter);
    for (int c : {int('{'), int('}'), int(';')}) EXPECT_TRUE(indenter->IsElectricChar(c)) << c;
    // Zero is asked as well because a plain strchr over the electric characters would find the
    // terminating null and answer yes.
    for (int c : {int(':'), int('('), int(')'), int('#'), 0}) EXPECT_FALSE(indenter->IsElectricChar(c)) << c;
}

TEST(PerlIndenter, FirstCodeOffset) {
    PerlIndentFixture f;
    f.indenter->Init(kFirstLineState, 4, nullptr);
    const std::string lines[] = {"sub f {", "  \tx();", "   ", "=pod", "=cut"};
    // Offsets count bytes, not columns: two blanks and a tab give 3, although the tab reaches
    // column 4. A line of blanks alone gives its full length.
    const int offsets[] = {0, 3, 3, 0, 0};
    for (int i = 0; i < 5; ++i) {
        f.indenter->AnalyzeLine(lines[i].data(), static_cast<int>(lines[i].size()));
        EXPECT_EQ(f.indenter->FirstNonBlankOffset(), offsets[i]) << lines[i];
    }
}

// Each request starts its count of string lines afresh: a request that begins inside a string
// answers -2 for its first line whatever the previous request left.
TEST(PerlIndenter, StringLineCountStartsWithEachRequest) {
    PerlIndentFixture f;
    f.indenter->Init(kFirstLineState, 4, nullptr);
    for (const std::string line : {"$s = \"a", "b", "c"}) f.indenter->AnalyzeLine(line.data(), static_cast<int>(line.size()));
    // The first run has already answered for two string lines, and a later string line gets -1 by
    // default, as MultiLineStringFirstLineThenAutoIndent shows. A count kept across Init would
    // therefore give -1 here.
    f.indenter->Init(kPerlDoubleQuoted, 4, nullptr);
    const std::string line = "more";
    EXPECT_EQ(f.indenter->AnalyzeLine(line.data(), static_cast<int>(line.size())), kIndentInString);
}

// Columns beyond the 16-bit range are clamped, never wrapped into the special answers.
TEST(PerlIndenter, ColumnsClampBelowTheSixteenBitLimit) {
    for (std::size_t at : {32765u, 32766u, 32767u, 40000u, 65000u}) {
        std::vector<int> columns = IndentAll({std::string(at, 'x') + "(", "1);"});
        // The parenthesis stands at column "at", so the next line belongs one further: 32765 asks
        // for 32766, and larger values stop at kMaxColumn.
        EXPECT_EQ(columns[1], std::min<int>(static_cast<int>(at) + 1, TxPerlIndenter::kMaxColumn)) << at;
        // Here tabs make the width: 40000 / 8 = 5000 tabs reach column 40000 in few bytes, so the
        // clamp must work on columns and not on the line length.
        columns = IndentAll({std::string(at / 8, '\t') + "f(", "1);"}, nullptr, 8);
        EXPECT_GE(columns[1], 0) << at;
        EXPECT_LE(columns[1], TxPerlIndenter::kMaxColumn) << at;
    }
}

// Past 128 open constructs further pushes are ignored; closing them all never pops the sentinel.
TEST(PerlIndenter, DeepNestingKeepsTheFirstFrames) {
    PerlIndentFixture f;
    f.indenter->Init(kFirstLineState, 4, nullptr);
    std::vector<int> opened;
    for (int i = 0; i < 100; ++i) {
        const std::string line = "if ($a) {";
        opened.push_back(f.indenter->AnalyzeLine(line.data(), static_cast<int>(line.size())));
    }
    // Each level holds an if frame and a block frame: 64 levels fill the stack.
    EXPECT_EQ(opened[63], 63 * 4);
    for (int i = 64; i < 100; ++i) EXPECT_EQ(opened[i], opened[64]) << i;
    // Three hundred closing braces against a hundred opened ones carry on well after the stack is
    // empty.
    for (int i = 0; i < 300; ++i) {
        const std::string line = "}";
        int column = f.indenter->AnalyzeLine(line.data(), static_cast<int>(line.size()));
        ASSERT_GE(column, 0);
    }
    const std::string last = "x();";
    EXPECT_EQ(f.indenter->AnalyzeLine(last.data(), static_cast<int>(last.size())), 0);
}

TEST(PerlIndenter, HostileLines) {
    PerlIndentFixture f;
    for (const NastyLine& line : NastyLines()) {
        for (int state : {0, 1, 4, 5, 8, 16, 216, 346, 375, 1023}) {
            f.indenter->Init(state, 4, nullptr);
            // The second pass starts from whatever state and frames the first one left, which Init
            // alone would not produce.
            for (int repeat = 0; repeat < 2; ++repeat) {
                int column = f.indenter->AnalyzeLine(line.bytes.data(), static_cast<int>(line.bytes.size()));
                ASSERT_GE(column, kIndentInString) << line.name << " from state " << state;
                ASSERT_LE(column, TxPerlIndenter::kMaxColumn) << line.name;
                ASSERT_LE(f.indenter->FirstNonBlankOffset(), static_cast<int>(line.bytes.size())) << line.name;
            }
        }
    }
    // A tab width of 0 must be accepted, and a null line answers 0 even though its length says 5.
    f.indenter->Init(kFirstLineState, 0, nullptr);
    EXPECT_EQ(f.indenter->AnalyzeLine(nullptr, 5), 0);
}

}  // namespace
