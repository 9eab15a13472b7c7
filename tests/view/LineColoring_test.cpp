// Token colours of a line, stored line states and the planner's rows over a C document.
#include "view/LineColoring.h"
#include "view/LineStates.h"
#include "view/TextRowPlanner.h"

#include "PaintTestUtil.h"
#include "language/CScanner.h"
#include "language/Regex.h"
#include "settings/OptionVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each span as its colour less 0x100, a colon and its text. The colours checked here are
// 0x100 plus the token class, so the number printed is the class. A span's end is the offset after
// its last byte.
std::string SpanText(const std::string& line, const std::vector<TxColorSpan>& spans) {
    std::string out;
    for (const TxColorSpan& span : spans) {
        if (!out.empty()) out += ' ';
        out += std::to_string(span.color - 0x100) + ":" + line.substr(span.begin, span.end - span.begin);
    }
    return out;
}

}  // namespace

// The end state of one line is the start state of the next, which is how a comment stays open
// across lines. Blanks belong to spans too: " s" carries the blank before it and "; " the one
// after it, so two blanks in an expected string are a span's last character and the separator.
TEST(LineColoring, CLineWithCommentAndString) {
    painttest::PinColors();
    TxCScanner scanner;
    const struct {
        const char* name;
        std::string line;
        int startState;
        const char* expected;
        int endState;
    } cases[] = {
        {"keyword, string, comment", "int s = \"ab\"; /* c */", 1, "8:int 7: s 0: =  2:\"ab\" 0:;  1:/* c */", 1},
        {"comment left open", "x /* open", 1, "7:x 1: /* open", TxCScanner::kBlockComment},
        {"comment closed from the line before", "still */ y", TxCScanner::kBlockComment, "1:still */ 7: y", 1},
        {"empty line keeps the state", "", TxCScanner::kBlockComment, "", TxCScanner::kBlockComment},
    };
    for (const auto& c : cases) {
        std::vector<TxColorSpan> spans;
        TxLineEnd end = ColorLine(&scanner, c.line.data(), static_cast<int>(c.line.size()), c.startState, false, spans);
        EXPECT_EQ(c.expected, SpanText(c.line, spans)) << c.name;
        EXPECT_EQ(c.endState, end.state) << c.name;
    }
}

// With no scanner the line is a single span of class 0, and the start state is ignored: 7 goes in,
// 1 comes out.
TEST(LineColoring, WithoutAScannerTheLineIsPlainText) {
    painttest::PinColors();
    std::vector<TxColorSpan> spans;
    std::string line = "int x; /* y */";
    TxLineEnd end = ColorLine(nullptr, line.data(), static_cast<int>(line.size()), 7, false, spans);
    EXPECT_EQ("0:int x; /* y */", SpanText(line, spans));
    EXPECT_EQ(1, end.state);
}

// Hits are byte ranges with an exclusive end. In "xababx ab" the matches 1-3 and 3-5 touch and
// become 1-5, while 7-9 stays apart. An empty match gives no hit but must still move the search
// forward, or "x*" would stay at offset 0 of "axxbx" for good.
TEST(LineColoring, AdjacentSearchHitsMergeIntoOne) {
    const struct {
        const char* name;
        const char* pattern;
        std::string line;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"adjacent matches join", "ab", "xababx ab", {{1, 5}, {7, 9}}},
        {"empty matches step on", "x*", "axxbx", {{1, 3}, {4, 5}}},
        {"double-byte text", "\x82\xa0", "\x82\xa0\x82\xa0" "a\x82\xa0", {{0, 4}, {5, 7}}},
        {"no match", "zz", "abc", {}},
    };
    for (const auto& c : cases) {
        TxRegex pattern(c.pattern, regex_flags::kMatchCase, 0);
        ASSERT_TRUE(pattern.IsCompiled()) << c.name;
        std::vector<std::pair<int, int>> hits;
        FindSearchHits(pattern, c.line.data(), static_cast<int>(c.line.size()), hits);
        EXPECT_EQ(c.expected, hits) << c.name;
    }
}

TEST(LineStates, SeedWalksAtMost9999Lines) {
    std::string text;
    for (int i = 0; i < 12001; ++i) text += "x\n";
    painttest::CountingScanner scanner;
    painttest::ScannedDoc doc(text, &scanner);
    // This state lies beyond the limit, so the walk must give up before it gets there.
    doc.GetLine(0)->SetScanState(1);
    int scanned = 0;
    EXPECT_EQ(1, SeedLineState(doc, scanner, 12000, &scanned));
    EXPECT_EQ(kMaxSeedLines, scanned);
    EXPECT_EQ(kMaxSeedLines, scanner.linesEnded);
    EXPECT_EQ(0, doc.GetLine(12000 - kMaxSeedLines)->ScanState());
    EXPECT_EQ(1, doc.GetLine(12000 - kMaxSeedLines + 1)->ScanState());
    // A stored state nearer than the limit is where the walk stops.
    doc.GetLine(11990)->SetScanState(0);
    scanner.linesEnded = 0;
    EXPECT_EQ(1, SeedLineState(doc, scanner, 11990, &scanned));
    EXPECT_EQ(1, scanned);
}

TEST(LineStates, ASeedFromTheFirstLineScansEveryLineUpToTheWantedOne) {
    TxCScanner scanner;
    painttest::ScannedDoc doc("a /*\nb\nc */ d\ne\n", &scanner);
    int scanned = 0;
    EXPECT_EQ(TxCScanner::kBlockComment, SeedLineState(doc, scanner, 1, &scanned));
    EXPECT_EQ(2, scanned);
    EXPECT_EQ(TxCScanner::kBlockComment, doc.GetLine(0)->ScanState());
    EXPECT_EQ(0, doc.GetLine(2)->ScanState());
}

namespace {

// The two display options are globals shared by the whole test program. They are saved and
// switched off before each test and put back after it, so a test may set them freely.
class Planner : public ::testing::Test {
protected:
    void SetUp() override {
        painttest::PinColors();
        savedLineCursor_ = g_optLineCursor;
        savedChanged_ = g_changedLineMode;
        g_optLineCursor = 0;
        g_changedLineMode = 0;
    }
    void TearDown() override {
        g_optLineCursor = savedLineCursor_;
        g_changedLineMode = savedChanged_;
    }

    // Collects the stored states along the line list. Text that ends in a line break has an empty
    // last line, so four breaks give five states.
    static std::vector<int> States(TxEditorDoc& doc) {
        std::vector<int> states;
        for (TxTextLine* line = doc.Head(); line; line = line->next) states.push_back(line->ScanState());
        return states;
    }

    static TxPaintSetup Setup(TxEditorDoc& doc) {
        TxPaintSetup setup;
        setup.doc = &doc;
        setup.background = 0xFFFFFF;
        return setup;
    }

    // A member, because the documents keep a pointer to it: those are locals of the test bodies
    // and are gone before the fixture is.
    TxCScanner scanner;

private:
    int savedLineCursor_ = 0;
    int savedChanged_ = 0;
};

}  // namespace

// Planning a row scans its line and stores the end state; a line whose state differs from the
// stored one widens the reported range. Rows 3 and 4 are not planned and stay 0. A second planner
// finds the same states and reports -1.
TEST_F(Planner, PaintingStoresEndStatesAndReportsTheChangedRange) {
    painttest::ScannedDoc doc("int a;\n/* b\nc */\nd\n", &scanner);
    {
        TxTextRowPlanner planner(Setup(doc));
        TxRowPlan plan;
        for (int row = 0; row < 3; ++row) ASSERT_TRUE(planner.PlanRow(row, plan));
        EXPECT_EQ(0, planner.FirstChangedLine());
        EXPECT_EQ(2, planner.LastChangedLine());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0, 0}), States(doc));
    // Painting again changes nothing.
    {
        TxTextRowPlanner planner(Setup(doc));
        TxRowPlan plan;
        for (int row = 0; row < 3; ++row) planner.PlanRow(row, plan);
        EXPECT_EQ(-1, planner.FirstChangedLine());
    }
}

TEST_F(Planner, AnEditAboveMakesStoredStatesStale) {
    painttest::ScannedDoc doc("a\nb\nc\n", &scanner);
    // Each paint takes a new planner, so its changed range starts out empty.
    auto paint = [&](int first, int last, int* changedFirst, int* changedLast) {
        TxTextRowPlanner planner(Setup(doc));
        TxRowPlan plan;
        for (int row = first; row <= last; ++row) planner.PlanRow(row, plan);
        *changedFirst = planner.FirstChangedLine();
        *changedLast = planner.LastChangedLine();
    };
    int first = 0, last = 0;
    paint(0, 3, &first, &last);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), States(doc));
    TxFilePos end;
    // The insertion clears the state of the edited line alone. The lines below keep states that no
    // longer hold, now that a comment opens above them.
    doc.InsertText(TxFilePos{0, 0}, &end, 2, "/*");
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1}), States(doc));
    // Only row 1 is painted: line 0 is seeded (not a change), line 1's stored state was stale.
    paint(1, 1, &first, &last);
    EXPECT_EQ(1, first);
    EXPECT_EQ(1, last);
    EXPECT_EQ((std::vector<int>{2, 2, 1, 1}), States(doc));
    // Rows 0 and 1 already have the right state, so the range starts at 2. The open comment
    // reaches the empty last line, row 3, which changes too.
    paint(0, 3, &first, &last);
    EXPECT_EQ(2, first);
    EXPECT_EQ(3, last);
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2}), States(doc));
}

// The selection's end is exclusive: it stops at column 0 of row 1, so it takes in row 0's line end
// but not the x.
TEST_F(Planner, RowsCarryTokenColoursSelectionAndLineEnds) {
    painttest::ScannedDoc doc("int a; // c\nx\n", &scanner);
    TxPaintSetup setup = Setup(doc);
    setup.selection.kind = TxPaintSelection::kStream;
    setup.selection.first = {0, 4};
    setup.selection.last = {1, 0};
    setup.selection.firstRow = 0;
    setup.selection.lastRow = 1;
    setup.marks = show_marks::kLineEnds;
    TxTextRowPlanner planner(setup);
    TxRowPlan plan;
    ASSERT_TRUE(planner.PlanRow(0, plan));
    // This refers into the plan, which the next PlanRow call fills again, so row 0 has to be
    // checked before row 1 is planned.
    const std::vector<TxRowItem>& items = plan.runs.items;
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(0x100u + FgKeyword, items[0].fore);
    // This item is the blank at column 3, which takes the colour of the name after it. It is cut
    // off from the name because the selection begins at column 4.
    EXPECT_EQ(0x100u + FgIdentifier, items[1].fore);
    EXPECT_FALSE(items[1].selected);
    EXPECT_EQ(4, items[2].column);
    EXPECT_TRUE(items[2].selected);
    // The text has 11 columns, so the selected part is 11 - 4 = 7 wide, one item in spite of its
    // several token colours.
    EXPECT_EQ(7, items[2].columns) << "the selection runs over token boundaries";
    EXPECT_EQ(RowItemKind::EndCell, items[3].kind);
    EXPECT_TRUE(items[3].selected);
    EXPECT_EQ(kLineEndLf, items[3].glyph);
    ASSERT_TRUE(planner.PlanRow(1, plan));
    ASSERT_EQ(2u, plan.runs.items.size());
    EXPECT_FALSE(plan.runs.items[0].selected);
    EXPECT_FALSE(plan.runs.items[1].selected);
    ASSERT_TRUE(planner.PlanRow(2, plan));
    ASSERT_EQ(1u, plan.runs.items.size());
    EXPECT_EQ(4, plan.runs.items[0].glyph) << "the document's end";
    EXPECT_FALSE(planner.PlanRow(3, plan));
}

// Each row removes one reason: row 0 has the caret, row 1 the mark, row 2 just its changed flag,
// and row 3 nothing, which leaves the plain background.
TEST_F(Planner, RowBackgroundTakesLineCursorThenMarkThenChangedLine) {
    painttest::ScannedDoc doc("a\nb\nc\nd\n");
    doc.GetLine(1)->SetLineMark(3);
    g_changedLineMode = 2;
    g_optLineCursor = 3;
    TxPaintSetup setup = Setup(doc);
    setup.caretRow = 0;
    setup.lineCursorShown = true;
    TxTextRowPlanner planner(setup);
    TxRowPlan plan;
    // Lines inserted with the text count as changed, so the flag is taken off to get a row without
    // any marking.
    doc.GetLine(3)->flags &= ~line_flags::kChanged;
    const std::uint32_t expected[] = {g_colorLineCursorBack, g_lineMarkColors[3], g_colorChangedLineBack, 0xFFFFFF};
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(planner.PlanRow(row, plan));
        EXPECT_EQ(expected[row], plan.runs.restBack) << row;
    }
}
