// Line sort and reverse: orders, the missing terminator of the last line, CR LF folds, undo and redo.
#include "document/commands/LineReverseCommand.h"
#include "document/commands/LineSortCommand.h"
#include "document/SearchState.h"

#include "CommandTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using command_test::RunAndCheckUndo;
using doctest_util::BytesOf;
using doctest_util::Load;

struct SortCase {
    const char* name;
    std::string text;
    int first, last;
    bool ascending, matchCase, ignoreBlanks;
    std::string expected;  // equal to text: nothing recorded
};

class LineSortTest : public ::testing::TestWithParam<SortCase> {
protected:
    void TearDown() override {
        g_searchCase = 0;
        g_sortIgnoreBlanks = 0;
    }
};

TEST_P(LineSortTest, SortsAndUndoes) {
    const SortCase& c = GetParam();
    g_searchCase = c.matchCase;
    g_sortIgnoreBlanks = c.ignoreBlanks;
    TxEditorDoc doc;
    Load(doc, c.text);
    bool recorded = RunAndCheckUndo(doc, new TxEditorLineSortCommand(c.first, c.last, 1, c.ascending));
    EXPECT_EQ(BytesOf(doc), c.expected);
    EXPECT_EQ(recorded, c.expected != c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineSortTest,
    ::testing::Values(
        SortCase{"NoCaseEqualKeepOrder", "b\nB\na", 0, 2, true, false, false, "a\nb\nB"},
        SortCase{"NoCaseDescendingIsReverse", "b\nB\na", 0, 2, false, false, false, "B\nb\na"},
        SortCase{"MatchCaseByCode", "b\nB\na", 0, 2, true, true, false, "B\na\nb"},
        SortCase{"FoldedEqualGoesOn", "ac\nAb", 0, 1, true, false, false, "Ab\nac"},
        SortCase{"AlreadySortedNotRecorded", "Ab\nac\n", 0, 1, true, false, false, "Ab\nac\n"},
        SortCase{"DoubleByteAfterAscii", "あ\nz", 0, 1, true, false, false, "z\nあ"},
        SortCase{"HalfWidthKanaAfterLetters", "ｱ\nz\n漢", 0, 2, true, false, false, "z\nｱ\n漢"},
        SortCase{"TrailByteNotALetter", "ソ\nソa", 0, 1, false, false, false, "ソa\nソ"},
        SortCase{"PrefixFirst", "ab\na", 0, 1, true, false, false, "a\nab"},
        SortCase{"BlanksCount", "  b\na", 0, 1, true, false, false, "  b\na"},
        SortCase{"BlanksIgnored", "  b\na", 0, 1, true, false, true, "a\n  b"},
        SortCase{"LastLineGivesTerminator", "c\r\nb\r\na", 0, 2, true, false, false, "a\r\nb\r\nc"},
        SortCase{"RangeBeforeLastLine", "b\r\na\nc", 0, 1, true, false, false, "a\nb\r\nc"},
        SortCase{"MiddleRange", "z\nc\rb\na\ny", 1, 3, true, false, false, "z\na\nb\nc\ry"},
        // "" (LF) sorts first and lands after the CR-only line before the range: folded into CR LF.
        SortCase{"EmptyLfFoldsAfterCr", "x\rb\n\nc", 1, 2, true, false, false, "x\r\nb\nc"},
        SortCase{"SingleLineNothing", "b\na", 0, 0, true, false, false, "b\na"}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(LineSortOrder, CaseInsensitiveGoesOnPastEqualLetters) {
    EXPECT_LT(CompareSortLines("Ab", 2, "ac", 2, false, false), 0);
    EXPECT_GT(CompareSortLines("ac", 2, "Ab", 2, false, false), 0);
    EXPECT_EQ(CompareSortLines("aB", 2, "Ab", 2, false, false), 0);
    EXPECT_LT(CompareSortLines("Ab", 2, "ab", 2, true, false), 0);
}

// The comparison starts near the first differing byte; these differ where a byte that could
// lead a character is a trail, after a run of such bytes, or at a lead before the end.
struct CompareCase {
    const char* name;
    std::string a, b;
    int expected;
};

class LineSortCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(LineSortCompareTest, OrdersByCharacterCodes) {
    const CompareCase& c = GetParam();
    const int a = CompareSortLines(c.a.data(), static_cast<int>(c.a.size()), c.b.data(), static_cast<int>(c.b.size()), false, false);
    const int b = CompareSortLines(c.b.data(), static_cast<int>(c.b.size()), c.a.data(), static_cast<int>(c.a.size()), false, false);
    EXPECT_EQ(a, c.expected);
    EXPECT_EQ(b, -c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineSortCompareTest,
    ::testing::Values(
        // ソ (835C) against デ (8366): the trail byte decides, and is never folded as a letter.
        CompareCase{"TrailBytesCompareUnfolded", "x\x83\x5C", "x\x83\x66", -1},
        // 8A81 8A 81 vs 8A81 8A 9F: lead-range bytes run back to the start of the pair.
        CompareCase{"RunOfLeadRangeBytes", "\x8A\x81\x8A\x81", "\x8A\x81\x8A\x9F", -1},
        // Half-width kana (B1) is one byte: it comes before every double-byte character.
        CompareCase{"KanaBeforeDoubleByte", "a\xB1", "a\x88\x9F", -1},
        CompareCase{"LeadAtTheEndIsOneByte", "a\x88", "a\x88\x9F", -1},
        CompareCase{"SameTrailDifferentLead", "\x88\x9F", "\x89\x9F", -1},
        CompareCase{"FoldedLettersAfterKanji", "\x88\x9F" "ab", "\x88\x9F" "AB", 0},
        CompareCase{"PrefixIsFirst", "\x88\x9F", "\x88\x9F\x88\x9F", -1}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

// The sort's order against a stable sort by CompareSortLines alone, over lines made of pieces
// that meet at every byte of a long shared start: the keys the sort compares first must agree.
TEST(LineSortOrder, AgreesWithTheComparisonOverTrickyLines) {
    const std::string pieces[] = {"a", "A", "z", "[", " ", "\t", std::string(1, '\0'), "\xB1", "\xDF", "\x88\x9F",
                                  "\x83\x5C", "\x83\x66", "\x81\x40", "\xFC\xFC", "\x88", "msgstr \"", "\x82\xA0\x82\xA2"};
    std::mt19937 random(17);
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i) {
        std::string line = i % 3 == 0 ? "" : "msgid \"\x88\x9F";
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    for (int matchCase = 0; matchCase < 2; ++matchCase) {
        for (int ignoreBlanks = 0; ignoreBlanks < 2; ++ignoreBlanks) {
            std::vector<std::string> expected = lines;
            std::stable_sort(expected.begin(), expected.end(), [&](const std::string& x, const std::string& y) {
                return CompareSortLines(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()),
                                        matchCase != 0, ignoreBlanks != 0) < 0;
            });
            std::string text, sorted;
            for (const std::string& line : lines) text += line + "\n";
            for (const std::string& line : expected) sorted += line + "\n";
            g_searchCase = matchCase;
            g_sortIgnoreBlanks = ignoreBlanks;
            TxEditorDoc doc;
            Load(doc, text);
            doc.ExecuteCommand(new TxEditorLineSortCommand(0, doc.LineCount() - 2, 1, 1), nullptr);
            g_searchCase = 0;
            g_sortIgnoreBlanks = 0;
            EXPECT_EQ(BytesOf(doc), sorted) << "match case " << matchCase << ", ignore blanks " << ignoreBlanks;
        }
    }
}

struct ReverseCase {
    const char* name;
    std::string text;
    int first, last;
    std::string expected;
};

class LineReverseTest : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(LineReverseTest, ReversesAndUndoes) {
    const ReverseCase& c = GetParam();
    TxEditorDoc doc;
    Load(doc, c.text);
    bool recorded = RunAndCheckUndo(doc, new TxEditorLineReverseCommand(c.first, c.last, 1));
    EXPECT_EQ(BytesOf(doc), c.expected);
    EXPECT_EQ(recorded, c.expected != c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineReverseTest,
    ::testing::Values(
        ReverseCase{"LastTwoLines", "a\r\nb\r\nc", 1, 2, "a\r\nc\r\nb"},
        ReverseCase{"WholeDocumentMixedEnds", "a\rb\nc", 0, 2, "c\rb\na"},
        ReverseCase{"BeforeLastLine", "a\nb\r\nc", 0, 1, "b\r\na\nc"},
        ReverseCase{"OddCountMiddleStays", "1\n2\n3\n", 0, 2, "3\n2\n1\n"},
        // The emptied LF-only line lands after "a\r" and is folded into it.
        ReverseCase{"FoldsEmptyLfAfterCr", "\na\rc\nz", 0, 2, "c\na\r\nz"},
        ReverseCase{"OneLineNothing", "a\nb", 1, 1, "a\nb"}),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return std::string(info.param.name); });

TEST(LineReverse, SelectionHintCoversTheLines) {
    TxEditorDoc doc;
    Load(doc, "a\nb\nc\nd");
    doc.ExecuteCommand(new TxEditorLineReverseCommand(0, 1, 1), nullptr);
    EXPECT_EQ(BytesOf(doc), "b\na\nc\nd");
    EXPECT_EQ(doc.HintOrigin(), (TxFilePos{0, 0}));
    EXPECT_EQ(doc.HintCaret(), (TxFilePos{2, 0}));
}

// Under wrapping each line keeps its own row count wherever it moves, and the row of every line
// stays right for the cursor cache; the row bookkeeping is checked after each step.
TEST(LineOrderWrapped, RowsTravelWithTheirLines) {
    TxEditorDoc doc;
    Load(doc, "zzzzzzzzzzzzzzzzzzzzzzzzz\nb\naaaaaaaaaaaaaaa\nc\r\nyyyyyyyyyyyyyyyyyyyyyy\nd");
    doc.Relayout(0, 10);
    ASSERT_GT(doc.RowCount(), doc.LineCount());
    doc.GetLine(4);  // the cursor cache inside the range
    EXPECT_TRUE(RunAndCheckUndo(doc, new TxEditorLineSortCommand(0, 5, 1, 1)));
    EXPECT_EQ(BytesOf(doc), "aaaaaaaaaaaaaaa\nb\nc\r\nd\nyyyyyyyyyyyyyyyyyyyyyy\nzzzzzzzzzzzzzzzzzzzzzzzzz");
    doc.GetLine(3);
    EXPECT_TRUE(RunAndCheckUndo(doc, new TxEditorLineReverseCommand(1, 4, 1)));
}

}  // namespace
