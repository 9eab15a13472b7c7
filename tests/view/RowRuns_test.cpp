// Splitting a row into runs, marks, the line-end cell, selection fills and search bars.
#include "view/RowRuns.h"

#include "PaintTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "T0+3" is a text run at column 0 over 3 columns; '*' marks a selected item. Kinds: T text,
// C control, t tab mark, W full-width space mark, S half-width space mark, E end cell, F fill,
// B search bar.
std::string Describe(const TxRowRuns& runs) {
    std::string out;
    for (const TxRowItem& item : runs.items) {
        // The letter is picked by the numeric value of item.kind, so the order of this string has
        // to match the order of the enumerators. A kind inserted in the middle would shift the
        // letters of those after it.
        static const char kinds[] = "TCtWSEFB";
        if (!out.empty()) out += ' ';
        out += kinds[static_cast<int>(item.kind)];
        out += std::to_string(item.column) + "+" + std::to_string(item.columns);
        if (item.selected) out += '*';
    }
    // The end column is printed even when there are no items, which is why the row left of the
    // clip reads " |3" with its leading blank.
    return out + " |" + std::to_string(runs.endColumn);
}

// One row and the items it should give. In the table, -1 pairs mean no selection and no rectangle,
// and the text is a std::string because its byte count becomes rowEnd.
struct RowCase {
    const char* name;
    std::string text;
    int endKind;
    int marks;
    int selBegin, selEnd;
    bool endSelected;
    int rectLeft, rectRight;
    int firstColumn, lastColumn;
    const char* expected;
};

class RowRunsTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowRunsTable, Items) {
    const RowCase& c = GetParam();
    // Colours are pinned before CurrentRowColors() is called below, so the input is built from the
    // fixed test colours.
    painttest::PinColors();
    TxRowInput in;
    in.text = c.text.data();
    in.rowEnd = static_cast<int>(c.text.size());
    // With tab stops every 4 columns, the tab in "a\tb" starts at column 1 and ends at 4. Its mark
    // is therefore t1+3, and b brings the row to 5 columns.
    in.tabWidth = 4;
    in.endKind = c.endKind;
    in.marks = c.marks;
    in.selBegin = c.selBegin;
    in.selEnd = c.selEnd;
    in.endSelected = c.endSelected;
    in.rectLeft = c.rectLeft;
    in.rectRight = c.rectRight;
    in.firstColumn = c.firstColumn;
    in.lastColumn = c.lastColumn;
    in.colors = CurrentRowColors();
    TxRowRuns runs;
    BuildRowRuns(in, runs);
    EXPECT_EQ(c.expected, Describe(runs));
}

constexpr int kAll = 0x1F;
// Serves both as a right clip that never cuts and as a selEnd beyond the text, for a selection
// that runs on into the next row.
constexpr int kMax = 0x7FFFFFFF;

// Example for "rectangle past the text": columns 1 to 6 over "abc" give T1+2* for the text, E3+1*
// for the break cell and F4+2* for the rest, so the row ends at column 6. A selected break gets
// its E cell even with marks 0. Literals such as "\x1b" "b" are split because the hex escape would
// otherwise swallow the b.
const RowCase kRowCases[] = {
    {"plain", "abc", 2, 0, -1, -1, false, -1, -1, 0, kMax, "T0+3 |3"},
    {"line end mark", "abc", 3, kAll, -1, -1, false, -1, -1, 0, kMax, "T0+3 E3+1 |4"},
    {"tab mark after text", "a\tb", 0, kAll, -1, -1, false, -1, -1, 0, kMax, "T0+5 t1+3 |5"},
    {"control byte", "a\x1b" "b", 0, 0, -1, -1, false, -1, -1, 0, kMax, "T0+1 C1+1 T2+1 |3"},
    {"control run", "\x01\x02\x7f", 0, 0, -1, -1, false, -1, -1, 0, kMax, "C0+3 |3"},
    {"full-width space", "a\x81\x40" "b", 0, kAll, -1, -1, false, -1, -1, 0, kMax, "T0+4 W1+2 |4"},
    {"spaces as one run", "a   b", 0, kAll, -1, -1, false, -1, -1, 0, kMax, "T0+5 S1+3 |5"},
    {"first selected row", "abc", 2, 0, 1, kMax, true, -1, -1, 0, kMax, "T0+1 T1+2* E3+1* |4"},
    {"last selected row keeps its break", "abc", 2, 0, 0, 2, false, -1, -1, 0, kMax, "T0+2* T2+1 |3"},
    {"selected break with its mark", "ab", 2, kAll, 0, kMax, true, -1, -1, 0, kMax, "T0+2* E2+1* |3"},
    {"rectangle over text", "abcdefgh", 2, 0, -1, -1, false, 2, 4, 0, kMax, "T0+2 T2+2* T4+4 |8"},
    {"rectangle past the text", "abc", 2, kAll, -1, -1, false, 1, 6, 0, kMax, "T0+1 T1+2* E3+1* F4+2* |6"},
    {"text past the rectangle keeps its break mark", "abcdefgh", 2, kAll, -1, -1, false, 2, 4, 0, kMax,
     "T0+2 T2+2* T4+4 E8+1 |9"},
    {"text up to the right edge keeps its break mark", "abcd", 3, kAll, -1, -1, false, 1, 4, 0, kMax,
     "T0+1 T1+3* E4+1 |5"},
    {"row shorter than the rectangle", "ab", 2, 0, -1, -1, false, 5, 8, 0, kMax, "T0+2 F2+3 F5+3* |8"},
    {"short row with its break mark", "ab", 2, kAll, -1, -1, false, 5, 8, 0, kMax, "T0+2 E2+1 F3+2 F5+3* |8"},
    {"clip skips bytes on the left", "abcdefgh", 2, 0, -1, -1, false, -1, -1, 5, kMax, "T5+3 |8"},
    {"a tab straddling the clip stays", "ab\tcd", 2, 0, -1, -1, false, -1, -1, 3, kMax, "T2+4 |6"},
    {"clip stops on the right", "abcdefgh", 2, kAll, -1, -1, false, -1, -1, 0, 3, "T0+3 |3"},
    {"clip right of the text", "ab", 2, kAll, -1, -1, false, -1, -1, 10, kMax, " |3"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RowRunsTable, ::testing::ValuesIn(kRowCases), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold only letters, digits and underscores, so blanks and hyphens are
    // replaced. The cast matters because isalnum is undefined for negative char values.
    for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Sets only the text, tab width, marks and colours. Selection, rectangle, clip and end kind stay
// at the defaults of TxRowInput.
TxRowRuns Build(const std::string& text, int marks, int tabWidth) {
    painttest::PinColors();
    TxRowInput in;
    in.text = text.data();
    in.rowEnd = static_cast<int>(text.size());
    in.tabWidth = tabWidth;
    in.marks = marks;
    in.colors = CurrentRowColors();
    TxRowRuns runs;
    BuildRowRuns(in, runs);
    return runs;
}

}  // namespace

TEST(RowRuns, ThreeHundredSpacesMakeRunsOf240And60) {
    TxRowRuns runs = Build(std::string(300, ' '), show_marks::kSpaces, 8);
    // The text stays one run of 300 columns; only the mark over it is cut at 240, leaving 300 -
    // 240 = 60. Marks come after the text, so items[1] is the first mark.
    EXPECT_EQ("T0+300 S0+240 S240+60 |300", Describe(runs));
    EXPECT_EQ(g_colorHalfSpaceMark, runs.items[1].fore);
}

TEST(RowRuns, TabOfTwelveCellsIsOneMarkOverTwelveCells) {
    TxRowRuns runs = Build("\tx", show_marks::kTabs | show_marks::kTabDots, 12);
    // Setting both tab flags still gives a single mark. The tab fills columns 0 to 12 and x takes
    // the last one, hence 13.
    EXPECT_EQ("T0+13 t0+12 |13", Describe(runs));
    EXPECT_EQ(g_colorTabMark, runs.items[1].fore);
}

TEST(RowRuns, ControlBytesUseTheAccentColoursAndTheirGlyphs) {
    TxRowRuns runs = Build("\x1b", 0, 8);
    ASSERT_EQ(1u, runs.items.size());
    EXPECT_EQ(g_colorAccentText, runs.items[0].fore);
    EXPECT_EQ(g_colorAccentBack, runs.items[0].back);
    // The glyphs follow caret notation, the byte with bit 0x40 flipped: 0x1B becomes 0x5B '[', and
    // 0x7F becomes 0x3F '?'.
    EXPECT_EQ('[', ControlGlyph(0x1B));
    EXPECT_EQ('@', ControlGlyph(0x00));
    EXPECT_EQ('_', ControlGlyph(0x1F));
    EXPECT_EQ('?', ControlGlyph(0x7F));
}

TEST(RowRuns, SpansGiveColoursAndSelectionOverridesThem) {
    painttest::PinColors();
    std::string text = "int x;";
    // Each span is begin, end, text colour and background, with the end exclusive. The first one
    // uses kRowBackground, which resolves to rowBack, while the second brings its own background.
    std::vector<TxColorSpan> spans = {{0, 3, 0x111, kRowBackground}, {3, 6, 0x222, 0x333}};
    TxRowInput in;
    in.text = text.data();
    in.rowEnd = 6;
    in.spans = &spans;
    in.rowBack = 0xABCDEF;
    in.selBegin = 2;
    in.selEnd = 4;
    in.colors = CurrentRowColors();
    TxRowRuns runs;
    BuildRowRuns(in, runs);
    // The selection from 2 to 4 crosses the span border at 3 but stays one run, since both halves
    // take the same selection colours.
    ASSERT_EQ("T0+2 T2+2* T4+2 |6", Describe(runs));
    EXPECT_EQ(0x111u, runs.items[0].fore);
    EXPECT_EQ(0xABCDEFu, runs.items[0].back);
    EXPECT_EQ(g_colorSelText, runs.items[1].fore);
    EXPECT_EQ(g_colorSelBack, runs.items[1].back);
    EXPECT_EQ(0x222u, runs.items[2].fore);
    EXPECT_EQ(0x333u, runs.items[2].back);
    // With a fixed background the span's own 0x333 gives way to rowBack.
    in.fixedBack = true;
    BuildRowRuns(in, runs);
    EXPECT_EQ(0xABCDEFu, runs.items[2].back);
}

TEST(RowRuns, DoubleByteRunsSplitOnlyWhenAsked) {
    painttest::PinColors();
    // Two double-byte characters between two single bytes: 1 + 4 + 1 = 6 columns. The literal is
    // split so that b is not read as part of the hex escape.
    std::string text = "a\x82\xa0\x82\xa2" "b";
    TxRowInput in;
    in.text = text.data();
    in.rowEnd = static_cast<int>(text.size());
    in.colors = CurrentRowColors();
    TxRowRuns runs;
    BuildRowRuns(in, runs);
    EXPECT_EQ("T0+6 |6", Describe(runs));
    in.splitWide = true;
    // The same runs object is filled a second time, and the result must replace the earlier items
    // rather than follow them.
    BuildRowRuns(in, runs);
    EXPECT_EQ("T0+1 T1+4 T5+1 |6", Describe(runs));
    EXPECT_TRUE(runs.items[1].wide);
}

TEST(RowRuns, SearchBarsCoverTheHitsInsideTheRow) {
    painttest::PinColors();
    // The line "abcdefgh" wraps after "abcd"; the second row is painted.
    std::string text = "abcd\tfgh";
    // Hits are byte offsets in the whole line, while bars are in columns of the row. The hit from
    // 2 to 5 is cut to the row start at 4, leaving the tab at columns 0 to 4. Offset 6 is the g,
    // at column 5 after the tab and f.
    std::vector<std::pair<int, int>> hits = {{2, 5}, {6, 7}};
    TxRowInput in;
    in.text = text.data();
    in.rowBegin = 4;
    in.rowEnd = 8;
    in.tabWidth = 4;
    in.hits = &hits;
    in.colors = CurrentRowColors();
    TxRowRuns runs;
    BuildRowRuns(in, runs);
    EXPECT_EQ("T0+7 B0+4 B5+1 |7", Describe(runs));
}
