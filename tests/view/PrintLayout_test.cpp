// Page layout of printing on a virtual A4 printer: margins, columns, wrapping, form feeds, block
// ends, line numbers, header, binding mark and the remembered pages.
#include "language/LangProperty.h"
#include "tests/view/PrintTestUtil.h"
#include "view/print/PrintHeaderText.h"
#include "view/print/TxPrintJob.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using printtest::LinesSource;
using printtest::RecordingSurface;

namespace {

// Big fonts keep the pages short: 100 wide and 1000 high, so an unmargined page without header
// holds 6 rows of 47 characters.
PrintSettings Plain() {
    PrintSettings s;
    s.header = false;
    s.bindingMark = false;
    // Zero millimetres lies inside the sheet's unprintable border, so the text area starts at the
    // edge of the printable area. Its 6828 dots of height hold 6 rows of 1000, and its 4773 dots
    // of width hold 47 characters of 100.
    s.margins = {0, 0, 0, 0};
    return s;
}

RecordingSurface BigFonts(int height = 1000) {
    RecordingSurface surface;
    // Every slot gets the same size, so row counts in the tests do not depend on which font a
    // piece of text uses.
    for (int slot = 0; slot < kPrintFontSlotCount; ++slot) surface.SetFont(slot, 100, height, height * 4 / 5);
    return surface;
}

std::vector<std::string> Repeat(const std::string& line, int count) { return std::vector<std::string>(count, line); }

// Prints every page; returns how many there were.
int CountPages(TxPrintJob& job, PrintSurface& surface) {
    // Begin comes before the first page because the job takes its measurements from the surface.
    job.Begin(surface);
    // The bound turns a job that never reports its end into a failed count instead of an endless
    // loop. Any result other than More ends the count on that page.
    for (int page = 1; page <= 1000; ++page)
        if (job.PrintPage(surface, page) != TxPrintJob::PageResult::More) return page;
    return -1;
}

// The text of each drawn row, top to bottom, of what the surface recorded.
std::vector<std::string> RowTexts(const RecordingSurface& surface, int slot = PrintFontTextOther) {
    // The page is 4773 dots wide, so x / 100000 is 0 and the key is in effect y alone. Pieces on
    // one row are joined in the order they were drawn, and the ordered map returns the rows from
    // top to bottom. Text in other slots, such as the double-byte font, is left out.
    std::map<std::pair<int, int>, std::string> rows;
    for (const auto& t : surface.texts)
        if (t.slot == slot) rows[{t.x / 100000, t.y}] += t.text;
    std::vector<std::string> out;
    for (auto& row : rows) out.push_back(row.second);
    return out;
}

// The header texts drawn on the first page of a short text printed on 17 December 2026.
std::vector<printtest::DrawnText> FirstPageHeader(const PrintSettings& s, PrintHeaderInfo info, RecordingSurface& surface) {
    // The year counts from 1900 and the month from 0, so 126 and 11 mean December 2026. A fixed
    // time keeps the date text predictable.
    info.now.tm_year = 126;
    info.now.tm_mon = 11;
    info.now.tm_mday = 17;
    // Twenty lines fit on one page with the default fonts, so the header is drawn once and the
    // callers can expect exactly two texts.
    LinesSource text(Repeat("x", 20));
    TxPrintJob job(s, nullptr, text, info, 0, true);
    job.Begin(surface);
    job.PrintPage(surface, 1);
    std::vector<printtest::DrawnText> header;
    for (const auto& t : surface.texts)
        if (t.slot == PrintFontHeader) header.push_back(t);
    return header;
}

// Gives the job a block depth without a real language: each opening brace adds one and each
// closing brace takes one away, and the depth stays in the scan context from line to line. The
// page-end tests need it to see where a function closes.
class BraceScanner : public TextScanner {
public:
    BraceScanner() : TextScanner(nullptr) { blockNavigation = 1; }
    int ScanToken(ScanContext* c) noexcept override {
        // The whole rest of the line is counted before the base class handles the token. A call
        // with cur already at the end adds nothing, so the closing call of a line does not disturb
        // the depth.
        for (const char* p = c->cur; p < c->end; ++p) c->depth += *p == '{' ? 1 : *p == '}' ? -1 : 0;
        return TextScanner::ScanToken(c);
    }
};

}  // namespace

TEST(PrintMargins, MillimetresOnThePrintableAreaAndShrunkInProportion) {
    struct Case {
        const char* name;
        std::array<int, 4> mm;
        PrintMargins expected;
    };
    // At 600 dpi, 20 mm is 472 dots; less the 94 dots of border that leaves 378, and 5 mm leaves
    // 118 - 94 = 24. In the last case 1497 + 983 = 2480, half of the 4961-dot sheet, so left and
    // right margins can never squeeze the text out completely.
    const Case cases[] = {
        // 20 mm less the 4 mm border: 16 mm of printable area.
        {"defaults", {20, 5, 5, 5}, {378, 24, 24, 24}},
        {"inside the border", {0, 0, 2, 0}, {0, 0, 0, 0}},
        // 150 + 100 mm take more than half the sheet: the excess goes in proportion 3449 : 2268.
        {"too wide", {150, 100, 5, 5}, {1497, 983, 24, 24}},
    };
    for (const Case& c : cases) {
        PrintMargins m = ComputePrintMargins(printtest::VirtualA4(), c.mm);
        EXPECT_EQ(m.left, c.expected.left) << c.name;
        EXPECT_EQ(m.right, c.expected.right) << c.name;
        EXPECT_EQ(m.top, c.expected.top) << c.name;
        EXPECT_EQ(m.bottom, c.expected.bottom) << c.name;
    }
    // Converts 378 dots back to millimetres, which ties the expected dots above to the 16 mm they
    // stand for.
    EXPECT_NEAR(378 * 25.4 / 600, 16.0, 0.01);
}

TEST(PrintMargins, ColumnsSplitTheTextWidthAfterTheHeaderGaps) {
    PrintSettings s;
    s.columns = 2;
    RecordingSurface surface;
    LinesSource text({"a"});
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    job.Begin(surface);
    PrintRect first = job.ColumnRect(0);
    PrintRect second = job.ColumnRect(1);
    // left margin, small gap, line-number gap, "12345" and another small gap.
    EXPECT_EQ(first.left, 378 + 6 + 24 + 50 + 6);
    // The top margin of 24, the header band of 240 and the gap of 45 below it put the first row at
    // 309.
    EXPECT_EQ(first.top, 24 + 240 + 45);
    EXPECT_EQ(first.bottom, 6828 - 24);
    // The distance between columns comes from the margins alone, 4371 / 2 = 2185 dots. The gaps
    // and the line-number width are then taken inside each column, so both columns lose the same
    // amount.
    EXPECT_EQ(second.left - first.left, (4773 - 24 - 378) / 2);
    // 6495 dots at 40 a row give 162 whole rows; the rest of the division stays blank at the foot.
    EXPECT_EQ(job.RowsPerColumn(), (6804 - 309) / 40);
}

TEST(PrintDuplex, BindingEdgeAndEvenPageOffset) {
    PrintMargins m{378, 24, 24, 24};
    struct Case {
        int deviceDuplex;
        bool portrait;
        int page;
        BindingEdge edge;
        PrintPoint evenOffset;
    };
    const Case cases[] = {
        {0, true, 1, BindingEdge::Left, {0, 0}},  // the left margin is the wider one
        {1, true, 2, BindingEdge::Left, {0, 0}},
        {2, true, 1, BindingEdge::Left, {24 - 378, 0}},  // portrait exchanges 2 and 3
        {2, true, 2, BindingEdge::Right, {24 - 378, 0}},
        {3, true, 1, BindingEdge::Top, {0, 0}},
        {3, true, 2, BindingEdge::Bottom, {0, 0}},
        {2, false, 2, BindingEdge::Bottom, {0, 0}},
        {3, false, 2, BindingEdge::Right, {24 - 378, 0}},
    };
    // The offset does not depend on the page number, so rows for odd pages also expect -354;
    // applying it to even pages only is left to the job. It brings the wide margin of 378 down to
    // 24, so the text mirrors on the back of the sheet.
    for (const Case& c : cases) {
        int mode = PrintDuplexMode(c.deviceDuplex, c.portrait);
        EXPECT_EQ(ChooseBindingEdge(mode, c.page, m), c.edge) << c.deviceDuplex << " page " << c.page;
        PrintPoint offset = EvenPageOffset(mode, m);
        EXPECT_EQ(offset.x, c.evenOffset.x) << c.deviceDuplex;
        EXPECT_EQ(offset.y, c.evenOffset.y) << c.deviceDuplex;
    }
    // Without duplex the mark goes to the side with the widest margin, which is the top here.
    PrintMargins tall{24, 24, 378, 24};
    EXPECT_EQ(ChooseBindingEdge(1, 1, tall), BindingEdge::Top);
}

TEST(PrintDuplex, BindingMarkTrianglePointsAtItsEdge) {
    auto d = printtest::VirtualA4();
    auto top = BindingMarkTriangle(d, BindingEdge::Top);
    // Positions count from the printable area, while the mark is centred on the whole sheet: 4961
    // / 2 = 2480, less the border of 94, gives 2386.
    EXPECT_EQ(top[0].x, 4961 / 2 - 94);
    EXPECT_EQ(top[0].y, 60);
    // The first point is the tip, 60 dots from the edge, and the other two form the base at 90.
    // The tip lies nearer the edge, which makes the triangle point at it.
    EXPECT_EQ(top[1].y, 90);
    EXPECT_EQ(top[2].x - top[1].x, 2 * 12);
    auto bottom = BindingMarkTriangle(d, BindingEdge::Bottom);
    // For the opposite edge the same distances are taken from the far side of the printable area,
    // so the tip again lies closer to the edge than the base.
    EXPECT_EQ(bottom[0].y, 6828 - 60);
    EXPECT_EQ(bottom[1].y, 6828 - 90);
    auto right = BindingMarkTriangle(d, BindingEdge::Right);
    EXPECT_EQ(right[0].x, 4773 - 60);
    EXPECT_EQ(right[0].y, 7016 / 2 - 94);
}

TEST(PrintHeaderText, FileNameDateAndPage) {
    std::tm file{};
    file.tm_year = 126;
    file.tm_mon = 0;
    file.tm_mday = 2;
    file.tm_hour = 3;
    file.tm_min = 4;
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 15;
    now.tm_hour = 19;
    now.tm_min = 30;
    const std::string path = "C:\\メモ\\表示.txt";  // 表 ends in a backslash byte
    EXPECT_EQ(HeaderFileName(0, path, "t"), "");
    EXPECT_EQ(HeaderFileName(1, path, "t"), "表示.txt");
    EXPECT_EQ(HeaderFileName(2, path, "t"), path);
    // Only real separators become slashes. A replacement made byte by byte would also change the
    // second byte of 表 and break the character.
    EXPECT_EQ(HeaderFileName(3, path, "t"), "C:/メモ/表示.txt");
    // A document without a path falls back to its title.
    EXPECT_EQ(HeaderFileName(1, "", "無題"), "無題");

    EXPECT_EQ(HeaderDate(0, file, now), "");
    // Odd kinds show the file's time and even kinds the current time; 3 and 4 add hours and
    // minutes.
    EXPECT_EQ(HeaderDate(1, file, now), "01/02/26");
    EXPECT_EQ(HeaderDate(2, file, now), "12/15/26");
    EXPECT_EQ(HeaderDate(3, file, now), "01/02/26 03:04");
    EXPECT_EQ(HeaderDate(4, file, now), "12/15/26 19:30");
    // Without a file time the date stays empty and does not fall back to the current time.
    EXPECT_EQ(HeaderDate(1, std::nullopt, now), "");

    EXPECT_EQ(HeaderPageText("Page %", 3), "Page 3");
    // Each percent sign becomes the number of the current page, so the second one is not a page
    // total.
    EXPECT_EQ(HeaderPageText("%/%頁", 12), "12/12頁");
    EXPECT_EQ(HeaderPageText("ー%", 2), "ー2");
}

// One row of either shortening test: the text, the room it has and what must remain, including the
// ellipsis when something was cut.
struct FitCase {
    const char* name;
    std::string text;
    int width;  // in bytes of ten units each
    std::string fitted;
};

TEST(PrintHeaderText, ALongFileNameGivesWayFromItsStart) {
    // "表" and "ソ" end in a backslash byte: a cut must never split them.
    const FitCase cases[] = {
        {"fits whole", "C:/a/十能.txt", 13, "C:/a/十能.txt"},
        {"one byte short", "C:/a/十能.txt", 12, ".../十能.txt"},
        {"cut before a double-byte character", "C:/予定表/十能.txt", 14, "...表/十能.txt"},
        {"a double-byte character does not fit by half", "C:/予定表/十能.txt", 13, ".../十能.txt"},
        {"nothing of the name", "表ソ", 3, "..."},
        {"not even the ellipsis", "表ソ", 2, ""},
        {"empty", "", 0, ""},
        // A half-width kana and its voicing mark read as one sound: cut before the pair or after it.
        {"a semi-voiced pair kept whole", "ﾊﾟﾊﾟﾊﾟｱ.txt", 9, "...ｱ.txt"},
        {"a voiced pair kept whole", "ﾃﾞｰﾀﾍﾞｰｽ.txt", 10, "...ｰｽ.txt"},
        {"ｳﾞ kept whole", "ｱﾋﾞｳﾞｧ.txt", 9, "...ｧ.txt"},
        {"a mark after no kana is a character of its own", "ﾞﾞﾞﾞﾞ.txt", 8, "...ﾞ.txt"},
    };
    // Ten units a byte make the widths easy to follow. "C:/a/十能.txt" is 13 bytes; with room for
    // 12, the three dots leave 9, which is exactly "/十能.txt". The first semi-voiced case leaves 6
    // bytes, but the sixth from the end is a voicing mark, so the cut moves on to "ｱ.txt".
    auto measure = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitHeaderFileName(c.text, c.width * 10, measure), c.fitted);
    }
}

TEST(PrintHeaderText, ALongRightTextGivesWayFromItsEnd) {
    const FitCase cases[] = {
        {"fits whole", "12/17/26  1頁", 13, "12/17/26  1頁"},
        {"one byte short", "12/17/26  1頁", 12, "12/17/26 ..."},
        {"cut before a double-byte character", "1頁／全角表ソ", 12, "1頁／全角..."},
        {"a double-byte character does not fit by half", "1頁／全角表ソ", 11, "1頁／全..."},
        {"kept up to a trail backslash", "表ソ表ソ", 7, "表ソ..."},
        {"nothing of the text", "表ソ", 3, "..."},
        {"not even the ellipsis", "表ソ", 2, ""},
        {"empty", "", 0, ""},
        {"a semi-voiced pair kept whole", "1頁ｱﾊﾟﾊﾟﾊﾟﾊﾟ", 10, "1頁ｱﾊﾟ..."},
        {"a voiced pair kept whole", "1頁ｶﾞｶﾞｶﾞ", 7, "1頁..."},
        {"no pair fits before the ellipsis", "ｶﾞｶﾞｶﾞ", 4, "..."},
        {"ｳﾞ kept whole", "ｱｳﾞｧｲｵﾘﾝ", 5, "ｱ..."},
        {"a mark after no kana is a character of its own", "1ﾞﾞﾞﾞﾞ", 5, "1ﾞ..."},
    };
    // The same measure applied from the other end: with room for 12 bytes, 9 remain beside the
    // dots, which is the date and one blank. In the semi-voiced case 7 remain, but the seventh
    // byte is a kana whose mark would be lost, so only 6 are used.
    auto measure = [](const std::string& text) { return 10 * static_cast<int>(text.size()); };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitHeaderRightText(c.text, c.width * 10, measure), c.fitted);
    }
}

TEST(PrintLayout, PagesForSimpleDocuments) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int wrap;
        int columns;
        int lineSpacing;
        bool formFeed;
        int pages;
    };
    // Three rows a line when wrapped: two such lines fill the six rows of a page exactly, and a
    // third line needs a second page.
    const std::string longLine(100, 'a');  // 47 + 47 + 6 characters
    // Double spacing makes a row 2000 dots high, so 6828 dots hold 3 rows and the fourth line
    // moves on. At the lower limit of 50 percent a row takes 500 dots and 13 rows fit, which is
    // why 13 lines stay on one page.
    const Case cases[] = {
        {"one page", Repeat("x", 6), 2, 1, 100, false, 1},
        {"one line more", Repeat("x", 7), 2, 1, 100, false, 2},
        {"wrapped rows count", Repeat(longLine, 2), 2, 1, 100, false, 1},
        {"wrapped into a new page", Repeat(longLine, 3), 2, 1, 100, false, 2},
        {"cut lines take one row", Repeat(longLine, 6), 1, 1, 100, false, 1},
        {"unwrapped lines take one row", Repeat(longLine, 6), 0, 1, 100, false, 1},
        {"two columns", Repeat("x", 12), 2, 2, 100, false, 1},
        {"second column full", Repeat("x", 13), 2, 2, 100, false, 2},
        {"double spacing", Repeat("x", 4), 2, 1, 200, false, 2},
        {"spacing clamped to 50", Repeat("x", 13), 2, 1, 10, false, 1},
        {"form feed on", {"a\fb", "c"}, 2, 1, 100, true, 2},
        {"form feed off", {"a\fb", "c"}, 2, 1, 100, false, 1},
        {"form feeds at line starts", {"a", "\fb", "\fc"}, 2, 1, 100, true, 3},
    };
    for (const Case& c : cases) {
        // Settings, surface and job are built anew for each case, because a job remembers its
        // pages and would carry them into the next count.
        PrintSettings s = Plain();
        s.wrap = c.wrap;
        s.columns = c.columns;
        s.lineSpacing = c.lineSpacing;
        s.formFeed = c.formFeed;
        RecordingSurface surface = BigFonts();
        LinesSource text(c.lines);
        TxPrintJob job(s, nullptr, text, {}, 0, true);
        EXPECT_EQ(CountPages(job, surface), c.pages) << c.name;
    }
}

TEST(PrintLayout, WrapModesBreakLongLines) {
    struct Case {
        const char* name;
        std::string line;
        int wrap;
        std::vector<std::string> rows;
    };
    // 44 characters and a blank leave room for two more of the 47, so the break falls after "ab"
    // unless the whole word is moved.
    const std::string x44(44, 'x');
    const std::string y60(60, 'y');
    const Case cases[] = {
        {"at a character", x44 + " abcdefgh", 2, {x44 + " ab", "cdefgh"}},
        // The cut word's part on the row is narrow: the word moves to the next row.
        {"at a word", x44 + " abcdefgh", 3, {x44 + " ", "abcdefgh"}},
        // Too much of the word is on the row: it breaks at the edge.
        {"long word", "x " + y60, 3, {"x " + y60.substr(0, 45), y60.substr(45)}},
        {"cut", x44 + " abcdefgh", 1, {x44 + " ab"}},
        {"none", x44 + " abcdefgh", 0, {x44 + " abcdefgh"}},
        {"double-byte kept whole", std::string(46, 'x') + "漢字", 2, {std::string(46, 'x'), "漢字"}},
    };
    for (const Case& c : cases) {
        PrintSettings s = Plain();
        s.wrap = c.wrap;
        RecordingSurface surface = BigFonts();
        LinesSource text({c.line});
        TxPrintJob job(s, nullptr, text, {}, 0, true);
        CountPages(job, surface);
        std::vector<std::string> rows;
        // Pieces are grouped by y over all fonts, unlike in RowTexts, because double-byte text is
        // drawn in a slot of its own and would otherwise be missing from its row.
        std::map<int, std::string> byY;
        for (const auto& t : surface.texts) byY[t.y] += t.text;
        for (auto& r : byY) rows.push_back(r.second);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(PrintLayout, FitWordMovesOnlyAWordBegunBeforeTheBreak) {
    struct Case {
        const char* text;
        int fit;
        int partWidth;
        int expected;
    };
    // The column is 100 wide in every case, so a part narrower than 50 moves with its word. With a
    // fit of 4 in "ab cdef" the break falls after the c, and the result 3 puts the whole word on
    // the next row.
    const Case cases[] = {
        {"ab cdef", 4, 10, 3},   // "c" before the break, narrow: to the word start
        {"ab cdef", 4, 60, 4},   // as wide as half the column: stays
        {"ab cdef", 3, 0, 3},    // the word begins at the break
        {"a_b_c d", 3, 10, 0},   // "_" joins words
        {"ab cd", 2, 10, 2},     // blank at the break
    };
    for (const Case& c : cases)
        EXPECT_EQ(TxPrintJob::FitWord(c.text, static_cast<int>(std::char_traits<char>::length(c.text)), c.fit,
                                      c.partWidth, 100),
                  c.expected)
            << c.text << " at " << c.fit;
}

TEST(PrintLayout, ARowTakesACharacterWhenNoneFits) {
    LangPrintBlock block;
    // The stored value is one less than the column count. Asking for 255 columns is held at
    // kMaxPrintColumns, so a damaged or extreme setting cannot divide the page without limit.
    block.values[5] = 254;  // 255 columns asked for
    block.values[12] = 0;
    block.margins = {150, 100, 5, 5};
    PrintSettings s = PrintSettings::FromBlock(block);
    EXPECT_EQ(s.columns, kMaxPrintColumns);
    s.bindingMark = false;
    RecordingSurface surface;
    // A character 2000 dots wide cannot fit a column here: the margins leave 4773 - 1497 - 983 =
    // 2293 dots before they are divided. Each row must still take one character, or the layout
    // would never advance.
    for (int slot = 0; slot < kPrintFontSlotCount; ++slot) surface.SetFont(slot, 2000, 1000, 800);
    LinesSource text({"abc", "漢字"});
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    EXPECT_EQ(CountPages(job, surface), 1);
    // Only the single-byte slot is counted here, so the three rows are a, b and c; the two
    // double-byte characters are checked separately below.
    EXPECT_EQ(RowTexts(surface).size(), 3u);
    EXPECT_EQ(surface.TextsIn(PrintFontTextWide), (std::vector<std::string>{"漢", "字"}));
}

// A 203 dpi label printer with a 2-inch page, three columns, header and line numbers leaves no
// width for text: each column is printed one cell wide, a character a row, and the job ends.
TEST(PrintLayout, AColumnWithoutWidthPrintsACharacterARow) {
    const PrintDeviceMetrics label{203, 203, 0, 0, 406, 406, 406, 406};
    PrintSettings s;
    s.columns = 3;
    s.bindingMark = false;
    RecordingSurface surface(label);
    for (int slot = 0; slot < kPrintFontSlotCount; ++slot) surface.SetFont(slot, 10, 20, 16);
    surface.SetFont(PrintFontLineNumber, 15, 20, 16);
    // The column is computed directly from the same inputs as the job uses. The 75 is the room for
    // five digits of 15 dots, already more than the third of the text width that one column gets.
    const PrintColumnFrame frame{ComputePrintMargins(label, s.margins), ComputePrintGaps(label), 3, true, 75, 0, 0};
    const PrintRect column = PrintColumnRect(label, frame, 0);
    // Asserted first so that the test really runs with a negative width; if the margins or gaps
    // changed, the rest could pass without touching this case.
    ASSERT_EQ(column.right - column.left, -18);
    LinesSource text({"abc", "漢字"});
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    EXPECT_EQ(CountPages(job, surface), 1);
    EXPECT_EQ(surface.TextsIn(PrintFontTextOther), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(surface.TextsIn(PrintFontTextWide), (std::vector<std::string>{"漢", "字"}));
    // Collecting the left positions shows that each character starts its row at the same place: a
    // second value in the set would mean two characters on one row or a move to another column.
    std::set<int> lefts;
    for (const auto& t : surface.texts)
        if (t.slot == PrintFontTextOther || t.slot == PrintFontTextWide) lefts.insert(t.x);
    EXPECT_EQ(lefts, std::set<int>{column.left});
}

TEST(PrintLayout, TabsAndLeadingBlanksMoveToTheirColumn) {
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts();
    // With a tab width of 4 the a stands in column 2, at x = 200, and the tab after it moves on to
    // column 4, at x = 400. Blanks at the start of the row and tabs only move the position, while
    // the blank inside "b c" is drawn with its text.
    LinesSource text({"  a\tb c"}, 4);
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    CountPages(job, surface);
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_EQ(surface.texts[0].text, "a");
    EXPECT_EQ(surface.texts[0].x, 200);
    EXPECT_EQ(surface.texts[1].text, "b c");
    EXPECT_EQ(surface.texts[1].x, 400);
}

TEST(PrintLayout, CellWidthsPlaceEachCharacterOnItsCells) {
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts();
    // With these two further arguments the characters can no longer be drawn as one run, since the
    // font's own steps might not match the cells. Each is placed alone: single-byte characters
    // take 100 dots and double-byte ones 200, so 漢 starts at 200, 字 at 400 and c at 600.
    surface.SetFont(PrintFontTextWide, 90, 1000, 800, 20, 100);
    surface.SetFont(PrintFontTextOther, 100, 1000, 800, 0, 100);
    LinesSource text({"ab漢字c"});
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    CountPages(job, surface);
    std::vector<std::pair<std::string, int>> drawn;
    for (const auto& t : surface.texts) drawn.emplace_back(t.text, t.x);
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 100}, {"漢", 200}, {"字", 400}, {"c", 600}}));
}

TEST(PrintLayout, AdjustPageEndKeepsABlockTogether) {
    // Each case: end depths of 20 full rows that each start a line ("" marks a blank line).
    struct Case {
        const char* name;
        std::vector<int> depths;
        std::set<int> blank;
        int expected;
    };
    std::vector<int> flat(20, 0);
    std::vector<int> fn = flat;
    // The depth falls to 0 on row 17, the closing brace, and row 18 may be blank. The page then
    // ends after 19 rows if it is blank and after 18 if it is text, so the next function, begun on
    // row 19, moves to the next page.
    fn[15] = 1, fn[16] = 1, fn[17] = 0, fn[18] = 0, fn[19] = 1;
    std::vector<int> nested(20, 2);
    nested[17] = 1;
    nested[18] = 1;
    nested[19] = 1;
    // The fall from 2 to 1 comes one row sooner than in the nested case, on row 16 instead of 17.
    // That is enough to leave the page full even though a blank line follows.
    std::vector<int> early = nested;
    early[16] = 1;
    const Case cases[] = {
        {"no block end", flat, {}, 20},
        {"after the brace and the blank line", fn, {18}, 19},
        {"brace without a blank line after it", fn, {}, 18},
        // A fall that does not reach depth 0 counts only late and before a blank line.
        {"inner fall late, before a blank line", nested, {18}, 19},
        {"inner fall late, before text", nested, {}, 20},
        {"inner fall too early", early, {17}, 20},
    };
    for (const Case& c : cases) {
        std::vector<PrintRow> rows;
        // Each row is a document line of its own, numbered from 1, so the depth at its end is the
        // only thing besides the blank mark that differs between rows.
        for (int i = 0; i < 20; ++i)
            rows.push_back({i + 1, 0, true, c.blank.count(i) > 0, 0, 1, 0, c.depths[static_cast<std::size_t>(i)], {}});
        EXPECT_EQ(TxPrintJob::AdjustPageEnd(rows, 20), c.expected) << c.name;
    }
}

TEST(PrintLayout, PageEndsAfterAFunctionAndItsBlankLine) {
    // The 15 fillers put the brace of f on row 18, the blank line on row 19 and "g() {" on row 20,
    // the last of the page. A page filled to the end would therefore tear g apart.
    std::vector<std::string> lines = Repeat("x;", 15);
    for (const char* l : {"f() {", "a;", "}", "", "g() {", "b;", "}"}) lines.push_back(l);
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts(340);  // 20 rows
    LinesSource text(lines);
    BraceScanner scanner;
    TxPrintJob job(s, &scanner, text, {}, 0, true);
    job.Begin(surface);
    ASSERT_EQ(job.RowsPerColumn(), 20);
    EXPECT_EQ(job.PrintPage(surface, 1), TxPrintJob::PageResult::More);
    // The page ends with the blank line on row 19, but a blank line draws no text, so the last
    // text recorded is the brace before it.
    EXPECT_EQ(RowTexts(surface).back(), "}");
    surface.Clear();
    EXPECT_EQ(job.PrintPage(surface, 2), TxPrintJob::PageResult::Last);
    EXPECT_EQ(RowTexts(surface), (std::vector<std::string>{"g() {", "b;", "}"}));

    // The same text without block keeping fills all 20 rows, which shows that the shorter page
    // above came from this setting and not from the row count.
    s.keepBlocks = false;
    TxPrintJob plain(s, &scanner, text, {}, 0, true);
    RecordingSurface other = BigFonts(340);
    plain.Begin(other);
    plain.PrintPage(other, 1);
    EXPECT_EQ(RowTexts(other).back(), "g() {");
}

TEST(PrintLayout, LineNumbersSparseAndEveryLine) {
    struct Case {
        int mode;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {1, {"1", "+", "-", "10"}},
        {2, {"1", "+", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const Case& c : cases) {
        PrintSettings s;
        s.lineNumbers = c.mode;
        RecordingSurface surface;
        std::vector<std::string> lines = Repeat("x", 11);
        // A row has 4749 - 464 = 4285 dots, or 428 characters, so 500 characters take two rows and
        // give exactly one plus.
        lines[0] = std::string(500, 'a');
        LinesSource text(lines);
        TxPrintJob job(s, nullptr, text, {}, 0, true);
        CountPages(job, surface);
        EXPECT_EQ(surface.TextsIn(PrintFontLineNumber), c.numbers) << c.mode;
    }
}

TEST(PrintLayout, BookmarkCapsuleBehindTheNumber) {
    PrintSettings s;
    s.lineNumbers = 2;
    RecordingSurface surface;
    LinesSource text(Repeat("x", 4));
    text.bookmarks = {{1, 1}, {2, 2}};
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    CountPages(job, surface);
    ASSERT_EQ(surface.roundRects.size(), 2u);
    EXPECT_EQ(surface.roundRects[0].color, 0x800000u);
    // The radius is a third of the 40-dot row, and the width of 40 is that of four digits,
    // whatever the length of the number itself.
    EXPECT_EQ(surface.roundRects[0].radius, 40 / 3);
    EXPECT_EQ(surface.roundRects[0].rect.right - surface.roundRects[0].rect.left, 40);  // "9999"
    // Colours are looked up by the printed number, since text colour has to follow the capsule
    // behind it: the dark one needs white, the light one behind 3 keeps black, and 1 has none.
    std::map<std::string, std::uint32_t> colors;
    for (const auto& t : surface.texts)
        if (t.slot == PrintFontLineNumber) colors[t.text] = t.color;
    EXPECT_EQ(colors["1"], 0x000000u);
    EXPECT_EQ(colors["2"], 0xFFFFFFu);  // white on the dark colour
    EXPECT_EQ(colors["3"], 0x000000u);
    // With bookmarks switched off the source still reports them, so an empty list shows that the
    // setting alone suppresses the capsules.
    s.bookmarks = false;
    RecordingSurface off;
    TxPrintJob plain(s, nullptr, text, {}, 0, true);
    CountPages(plain, off);
    EXPECT_TRUE(off.roundRects.empty());
}

TEST(PrintLayout, HeaderBandNamesFileDateAndPage) {
    PrintSettings s;
    s.date = 2;
    // The blank after the percent sign does not reach the page: the text ends with the number, and
    // two blanks separate it from the date.
    s.pageText = " Page % ";
    s.text = "社外秘";
    PrintHeaderInfo info;
    info.path = "C:\\work\\a.txt";
    info.now.tm_year = 126;
    info.now.tm_mon = 11;
    info.now.tm_mday = 15;
    RecordingSurface surface;
    // At 162 rows a page, 200 lines give a second page, where the header must be drawn again with
    // the new number.
    LinesSource text(Repeat("x", 200));
    TxPrintJob job(s, nullptr, text, info, 0, true);
    job.Begin(surface);
    job.PrintPage(surface, 1);
    job.PrintPage(surface, 2);
    EXPECT_EQ(surface.TextsIn(PrintFontHeader),
              (std::vector<std::string>{"a.txt", "12/15/26  Page 1", "a.txt", "12/15/26  Page 2"}));
    std::vector<std::string> background = surface.TextsIn(PrintFontHeaderText);
    ASSERT_EQ(background.size(), 2u);
    // Only the first 8 bytes are compared: three double-byte characters and the two blanks after
    // them.
    EXPECT_EQ(background[0].substr(0, 8), "社外秘  ");
    // The band: from the margin past the line numbers to the right margin, 0.4 inch high.
    bool band = false;
    // The result is gathered over all rectangles, as other ones may be drawn too. The band runs
    // from 434 to 4749 and is 240 dots high.
    for (const auto& r : surface.rects)
        band |= r.rect.left == 378 + 6 + 50 && r.rect.right == 4773 - 24 && r.rect.top == 24 &&
                r.rect.bottom == 264 && r.color == 0xDCDCDC;
    EXPECT_TRUE(band);
    // The right text ends at the inset.
    for (const auto& t : surface.texts)
        if (t.slot == PrintFontHeader && t.text != "a.txt") {
            // Each byte of the header font is 10 dots wide, so the start plus the length must give
            // 4704 on both pages, however long the number is.
            EXPECT_EQ(t.x + 10 * static_cast<int>(t.text.size()), 4749 - 45);
        }
}

TEST(PrintLayout, AFileNameLongerThanTheBandEndsBeforeTheDateAndPage) {
    struct Case {
        const char* name;
        std::string path;
        std::string nameStart;
        std::string nameEnd;
    };
    // Eighty folders make more than 700 bytes, over 7000 dots, while the whole text area of the
    // band is 4225 dots wide. The name must therefore be cut in every case.
    std::string folders = "Z:\\";
    for (int i = 0; i < 80; ++i) folders += "予定表" + std::to_string(i) + "\\";
    std::string voiced;
    for (int i = 0; i < 300; ++i) voiced += "ﾊﾟ";
    const Case cases[] = {
        {"folders", folders + "十能.txt", "...", "十能.txt"},
        // The name is cut before a voiced pair or after it, never between ﾊ and ﾟ.
        {"voiced pairs", "Z:\\" + voiced + ".txt", "...ﾊﾟ", "ﾊﾟ.txt"},
        {"voiced pairs before a byte character", "Z:\\" + voiced + "ｱ.txt", "...ﾊﾟ", "ﾊﾟｱ.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings s;
        s.fileName = 3;
        s.date = 4;
        s.pageText = "%頁／全%頁";
        PrintHeaderInfo info;
        info.path = c.path;
        RecordingSurface surface;
        const std::vector<printtest::DrawnText> header = FirstPageHeader(s, info, surface);
        ASSERT_EQ(header.size(), 2u);
        const printtest::DrawnText& name = header[0];
        const printtest::DrawnText& right = header[1];
        // Both percent signs give page 1. These 26 bytes take 260 dots, so the text starts at 4444
        // and the name has to end by 4424, two blanks before it.
        EXPECT_EQ(right.text, "12/17/26 00:00  1頁／全1頁");
        // The right text keeps its place at the inset; the name keeps its end and two blanks' room.
        EXPECT_EQ(right.x + surface.TextWidth(PrintFontHeader, right.text.c_str(), static_cast<int>(right.text.size())),
                  4749 - 45);
        // Start and end are compared separately because the number of folders or kana left between
        // them depends on the room.
        EXPECT_EQ(name.text.substr(0, c.nameStart.size()), c.nameStart);
        EXPECT_EQ(name.text.substr(name.text.size() - c.nameEnd.size()), c.nameEnd);
        const int nameRight = name.x + surface.TextWidth(PrintFontHeader, name.text.c_str(), static_cast<int>(name.text.size()));
        EXPECT_LE(nameRight, right.x - 20);
        // The longest end that fits: one more character, or pair, would not.
        EXPECT_GT(nameRight + 20, right.x - 20);
    }
}

// A page text far wider than the band: both texts stay inside the band's text area (from 479 to
// 4704 on this page), the name keeps at least its ellipsis and the right text gives way two
// blanks after it.
TEST(PrintLayout, APageTextLongerThanTheBandGivesWayInsideIt) {
    struct Case {
        const char* name;
        std::string path;
        std::string title;
        int date;
        std::string pageText;
        std::string fileName;
        std::string rightStart;
        std::string rightEnd;
    };
    std::string longText = "ページ % ／ 第%頁 ";
    std::string voiced;
    std::string kanaAndVoiced;
    // Forty repeats of 28 bytes make over 11000 dots, far more than the band holds, so the right
    // text has to be cut too.
    for (int i = 0; i < 40; ++i) longText += "印刷確認用の長いページ文字列";
    for (int i = 0; i < 300; ++i) {
        voiced += "ﾊﾟ";
        kanaAndVoiced += "あﾊﾟ";
    }
    // After the ellipsis of the name and two blanks, the right text has 4704 - 529 = 4175 dots, or
    // 417 bytes. "1頁" and its own dots take 6, and 205 pairs take 410 of the other 411, so one
    // byte is left over and the name grows to "...t". With ｱ in front the sum is exactly 417 and
    // the name stays at "...".
    const Case cases[] = {
        {"the page text alone", "C:\\work\\a.txt", "a.txt", 0, longText, "...", "ページ 1 ／ 第1頁 印刷確認用の", "..."},
        {"after the date", "C:\\work\\a.txt", "a.txt", 2, longText, "...", "12/17/26  ページ 1 ／ 第1頁 印刷", "..."},
        {"a name narrower than the ellipsis", "", "a", 0, longText, "a", "ページ 1 ／ 第1頁 印刷確認用の", "..."},
        // Cut before a voiced pair or after it, never between ﾊ and ﾟ; the name takes what that leaves.
        {"voiced pairs", "C:\\work\\a.txt", "a.txt", 0, "%頁" + voiced, "...t", "1頁ﾊﾟ", "ﾊﾟ..."},
        {"voiced pairs after a byte character", "C:\\work\\a.txt", "a.txt", 0, "%頁ｱ" + voiced, "...", "1頁ｱﾊﾟ", "ﾊﾟ..."},
        {"voiced pairs after double-byte characters", "C:\\work\\a.txt", "a.txt", 0, "%頁" + kanaAndVoiced, "...t",
         "1頁あﾊﾟ", "ﾟあ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings s;
        s.date = c.date;
        s.pageText = c.pageText;
        PrintHeaderInfo info;
        info.path = c.path;
        info.title = c.title;
        RecordingSurface surface;
        const std::vector<printtest::DrawnText> header = FirstPageHeader(s, info, surface);
        ASSERT_EQ(header.size(), 2u);
        const printtest::DrawnText& name = header[0];
        const printtest::DrawnText& right = header[1];
        // Measured with the surface's own width function, as the job's texts are placed by font
        // width and not by character count.
        auto rightEdge = [&](const printtest::DrawnText& t) {
            return t.x + surface.TextWidth(PrintFontHeader, t.text.c_str(), static_cast<int>(t.text.size()));
        };
        EXPECT_EQ(name.text, c.fileName);
        // The left inset mirrors the right one: the band starts at 434 and the text 45 dots
        // further in.
        EXPECT_EQ(name.x, 479);
        EXPECT_EQ(right.text.substr(0, c.rightStart.size()), c.rightStart);
        EXPECT_EQ(right.text.substr(right.text.size() - c.rightEnd.size()), c.rightEnd);
        EXPECT_EQ(rightEdge(right), 4704);
        // The name is served first and the right text gives way, so the gap has to hold even when
        // both are cut.
        EXPECT_GE(right.x - 20, rightEdge(name)) << "two blanks between the texts";
        // The longest start that fits: one more double-byte character, or pair, would not.
        EXPECT_LT(right.x - 20 - 20, rightEdge(name));
    }
}

TEST(PrintLayout, BindingMarkAndDuplexOffsetOnEvenPages) {
    PrintSettings s;
    RecordingSurface surface;
    // 400 lines at 162 a page give three pages, so page 2 exists and is full.
    LinesSource text(Repeat("x", 400));
    TxPrintJob job(s, nullptr, text, {}, 2, true);  // long-edge binding of a portrait page
    job.Begin(surface);
    job.PrintPage(surface, 1);
    // Both pages begin with the same kind of text at the same place, so the difference between
    // their first positions is the offset alone. The 0 only guards the index when nothing was
    // drawn.
    int oddX = surface.TextsIn(PrintFontTextOther).empty() ? 0 : surface.texts[0].x;
    ASSERT_EQ(surface.polygons.size(), 1u);
    EXPECT_EQ(surface.polygons[0][0].x, 60);  // left edge
    surface.Clear();
    job.PrintPage(surface, 2);
    // The text moves 354 dots to the left, which puts the wide margin on the right, next to the
    // binding of the back page.
    EXPECT_EQ(surface.texts[0].x - oddX, 24 - 378);
    ASSERT_EQ(surface.polygons.size(), 1u);
    // The mark is not moved with the text: it sits exactly 60 dots from the right edge of the
    // printable area.
    EXPECT_EQ(surface.polygons[0][0].x, 4773 - 60);  // right edge
}

TEST(PrintLayout, RememberedPagesDrawTheSameAndAreNotLaidOutAgain) {
    std::vector<std::string> lines;
    // Lengths run from 30 to 79 characters, so some lines take one row and others two, and page
    // breaks can fall inside a line. The letter changes with the line, so text from a wrong page
    // would show.
    for (int i = 0; i < 30; ++i) lines.push_back(std::string(static_cast<std::size_t>(30 + i * 7 % 50), 'a' + i % 26));
    PrintSettings s = Plain();
    LinesSource text(lines);
    RecordingSurface first = BigFonts();
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    int pages = CountPages(job, first);
    ASSERT_GT(pages, 3);
    // Each page alone in a fresh job draws what it drew in order.
    for (int page = 1; page <= pages; ++page) {
        RecordingSurface inOrder = BigFonts();
        TxPrintJob a(s, nullptr, text, {}, 0, true);
        a.Begin(inOrder);
        // The pages before are printed first so that this one starts from the state the layout
        // carried along, which is the reference for both comparisons below.
        for (int p = 1; p < page; ++p) a.PrintPage(inOrder, p);
        inOrder.Clear();
        a.PrintPage(inOrder, page);
        // The counter is read just before the repeat, so the difference covers only the lines laid
        // out for that one page.
        int before = a.LinesLaidOut();
        RecordingSurface again = BigFonts();
        a.PrintPage(again, page);  // back to a remembered page
        EXPECT_EQ(RowTexts(again), RowTexts(inOrder)) << page;
        // A page has 6 rows and so at most 6 lines; one more is allowed beyond them. Starting
        // again from page 1 would exceed this on later pages.
        EXPECT_LE(a.LinesLaidOut() - before, 7) << "page " << page << " laid out only its own lines";
        RecordingSurface direct = BigFonts();
        TxPrintJob b(s, nullptr, text, {}, 0, true);
        b.Begin(direct);
        // A new job asked straight for a later page has to find the starts of the pages before it
        // first. The drawing is then cleared and repeated, so what is compared comes from the
        // remembered start.
        b.PrintPage(direct, page);
        direct.Clear();
        b.PrintPage(direct, page);
        EXPECT_EQ(RowTexts(direct), RowTexts(inOrder)) << page;
    }
    EXPECT_EQ(job.PrintPage(first, pages + 1), TxPrintJob::PageResult::BeyondEnd);
}

TEST(PrintLayout, StartPageBeyondTheEnd) {
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts();
    LinesSource text(Repeat("x", 15));  // 3 pages of 6 rows
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    job.Begin(surface);
    // The layout runs to the end of the text while looking for page 5. It draws nothing, but the
    // last page is known afterwards, and an earlier page can still be printed from the same job.
    EXPECT_EQ(job.PrintPage(surface, 5), TxPrintJob::PageResult::BeyondEnd);
    EXPECT_EQ(job.LastPage(), 3);
    EXPECT_TRUE(surface.texts.empty());
    EXPECT_EQ(job.PrintPage(surface, 3), TxPrintJob::PageResult::Last);
    EXPECT_EQ(RowTexts(surface).size(), 3u);
}

TEST(PrintLayout, LineRangePrintsTheSelectedLinesWithTheirState) {
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts();
    LinesSource text({"a", "b", "c", "d"});
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    job.Begin(surface);
    // Lines count from 0 and both ends are included, so 1 and 2 select b and c. The range is set
    // after Begin and before the first page, and page 1 then means the first page of the range.
    job.SetLineRange(1, 2);
    EXPECT_EQ(job.PrintPage(surface, 1), TxPrintJob::PageResult::Last);
    EXPECT_EQ(RowTexts(surface), (std::vector<std::string>{"b", "c"}));
}

TEST(PrintSettings, DeviceModeValuesFromTheBlock) {
    // The position in this table is the setting's own index and the entry is what the device
    // receives. Index 9 lies past the last named choice and gives 0, the same as index 0.
    const int papers[] = {0, 8, 9, 11, 12, 13, 1, 5, 4, 0};
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(DevicePaperSize(i), papers[i]) << i;
    EXPECT_EQ(DeviceDuplexValue(2, false), 2);
    // Landscape exchanges 2 and 3 and leaves 1 alone, while PrintDuplexMode makes the exchange in
    // portrait. Both conversions have to keep their own orientation rule, or text and binding
    // would end up on different edges.
    EXPECT_EQ(DeviceDuplexValue(2, true), 3);
    EXPECT_EQ(DeviceDuplexValue(3, true), 2);
    EXPECT_EQ(DeviceDuplexValue(1, true), 1);
    // Written in landscape and read back in landscape, the binding mode is the one asked for.
    EXPECT_EQ(PrintDuplexMode(DeviceDuplexValue(3, true), false), 2);
    EXPECT_EQ(PrintDuplexMode(DeviceDuplexValue(3, false), true), 2);

    LangPrintBlock block;
    // A block nobody has changed must give usable settings: wrapping at a character, one column, a
    // page text and line numbers shown.
    PrintSettings s = PrintSettings::FromBlock(block);
    EXPECT_EQ(s.wrap, 2);
    EXPECT_EQ(s.columns, 1);
    EXPECT_EQ(s.pageText, "Page %");
    EXPECT_EQ(s.fontBits, 0x345);
    EXPECT_TRUE(s.LineNumbersShown());
}

TEST(PrintSettings, FontFallbacks) {
    PrintSettings s;  // bits 0x345: records 0, 2, 6, 8 and 9
    struct Case {
        int slot;
        PrintFontChoice expected;
    };
    // A choice names either a font record or another slot to follow, and -1 marks the one not
    // used. The line-number record is missing from the bits, so that slot follows the ordinary
    // text; the header text has its record 9, but without any text to print it follows the header.
    const Case cases[] = {
        {PrintFontTextWide, {0, -1}},          {PrintFontTextOther, {-1, PrintFontTextWide}},
        {PrintFontKeywordWide, {2, -1}},       {PrintFontKeywordOther, {-1, PrintFontKeywordWide}},
        {PrintFontStringWide, {-1, 0}},        {PrintFontCommentWide, {6, -1}},
        {PrintFontHeader, {8, -1}},            {PrintFontHeaderText, {-1, PrintFontHeader}},
        {PrintFontLineNumber, {-1, PrintFontTextOther}},
    };
    for (const Case& c : cases) {
        PrintFontChoice choice = ChoosePrintFont(c.slot, s);
        EXPECT_EQ(choice.record, c.expected.record) << c.slot;
        EXPECT_EQ(choice.sameAs, c.expected.sameAs) << c.slot;
    }
    // 0x400 is bit 10, the record of the line-number font, which now replaces the fallback.
    s.fontBits |= 0x400;
    EXPECT_EQ(ChoosePrintFont(PrintFontLineNumber, s).record, 10);
    // A set bit is not enough: with line numbers off the slot gives up its record again.
    s.lineNumbers = 0;
    EXPECT_EQ(ChoosePrintFont(PrintFontLineNumber, s).record, -1);
    s.text = "  ";
    EXPECT_EQ(ChoosePrintFont(PrintFontHeaderText, s).record, -1);  // a blank print text uses no font of its own
    s.text = "x";
    EXPECT_EQ(ChoosePrintFont(PrintFontHeaderText, s).record, 9);
}

TEST(PrintLayout, ReachPageLaysOutWithoutDrawing) {
    PrintSettings s = Plain();
    RecordingSurface surface = BigFonts();
    LinesSource text(Repeat("x", 15));
    TxPrintJob job(s, nullptr, text, {}, 0, true);
    job.Begin(surface);
    // The 15 lines make pages of 6, 6 and 3 rows, so page 3 is the last that can be reached.
    // Failing on page 4 also settles the page count, still without any drawing.
    EXPECT_TRUE(job.ReachPage(3));
    EXPECT_TRUE(surface.texts.empty());
    EXPECT_FALSE(job.ReachPage(4));
    EXPECT_EQ(job.LastPage(), 3);
}

// The page table against a model of the row and page arithmetic written in Python
// (tests/data/print/make-page-model.py).
TEST(PrintLayout, PageTableAgreesWithThePythonModel) {
    std::ifstream file(VELIN_TEST_DATA_DIR "/print/page-model.txt");
    ASSERT_TRUE(file.good());
    std::string word, name;
    int columns = 1, cases = 0;
    std::vector<std::string> lines;
    std::string row;
    // The file holds three kinds of rows: "case" starts a new text and gives its column count,
    // "line" adds one line, and "expect" gives the page count and page starts and runs the
    // comparison. The order matters, since "expect" uses whatever has been collected since the
    // last "case".
    while (std::getline(file, row)) {
        std::istringstream in(row);
        in >> word;
        if (word == "case") {
            in >> name >> columns;
            lines.clear();
        } else if (word == "line") {
            // Lines are written as hexadecimal so that tabs, form feeds and double-byte text
            // survive in a plain text file. The string starts empty on each row, so a "line"
            // without digits stands for an empty line.
            std::string hex, bytes;
            in >> hex;
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            lines.push_back(bytes);
        } else if (word == "expect") {
            int pages;
            in >> pages;
            std::vector<std::string> expected, actual;
            // Reads to the end of the row, so the number of starts is not fixed; a missing or
            // additional page shows up as a different list.
            for (std::string start; in >> start;) expected.push_back(start);
            PrintSettings s = Plain();
            s.columns = columns;
            RecordingSurface surface = BigFonts();
            LinesSource text(lines);
            TxPrintJob job(s, nullptr, text, {}, 0, true);
            EXPECT_EQ(CountPages(job, surface), pages) << name;
            // The job counts lines from 0 and the model from 1. The offset after the colon is not
            // zero where a page begins inside a line.
            for (const PrintPageStart& start : job.PageTable())
                actual.push_back(std::to_string(start.line + 1) + ":" + std::to_string(start.offset));
            EXPECT_EQ(actual, expected) << name;
            ++cases;
        }
    }
    // Without this count a file that was cut short or had no "expect" rows would pass with nothing
    // compared.
    EXPECT_EQ(cases, 10);
}

namespace {

// Every piece of text a page drew, with its font and place.
std::vector<std::string> DrawnRuns(const RecordingSurface& surface) {
    // Stricter than RowTexts: slot and position are part of each entry, so the same words drawn in
    // another font, split differently or moved by a dot make a difference.
    std::vector<std::string> out;
    for (const auto& t : surface.texts)
        out.push_back(std::to_string(t.slot) + " " + std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return out;
}

}  // namespace

// A form feed in the middle of a line: the page after it begins with the rest of the line at the
// column's left edge, the same whether it follows the page before in one pass or is drawn again
// from where it was remembered to begin.
TEST(PrintLayout, ThePageAfterAMidLineFormFeedIsTheSameInSequenceAndResumed) {
    // Blanks after the form feed are drawn as part of the text, while a tab there is not drawn and
    // adds no distance. In the wrapped case 50 characters take rows of 47 and 3 before the form
    // feed, so page 2 begins in the third part of one line.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::string first;  // the first text page 2 draws
    } cases[] = {
        {"text", {"ab\fcd efg", "next"}, "cd efg"},
        {"blanks after the form feed", {"ab\f  cd", "next"}, "  cd"},
        {"a tab after the form feed", {"ab\f\tcd", "next"}, "cd"},
        {"a second form feed", {"ab\fcd\fef", "next"}, "cd"},
        {"after a wrapped row", {std::string(50, 'w') + "\fxy", "next"}, "xy"},
        {"double-byte text", {"漢字\fかな", "next"}, "かな"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings s = Plain();
        s.formFeed = true;
        LinesSource text(c.lines);
        TxPrintJob job(s, nullptr, text, {}, 0, true);
        RecordingSurface sequence = BigFonts();
        job.Begin(sequence);
        // Page 1 has to end with More, otherwise there would be no second page to compare.
        ASSERT_EQ(job.PrintPage(sequence, 1), TxPrintJob::PageResult::More);
        sequence.Clear();
        job.PrintPage(sequence, 2);
        RecordingSurface resumed = BigFonts();
        // Prints page 2 a second time from the same job, which now has to start from the
        // remembered position inside the line instead of the state left by page 1.
        job.PrintPage(resumed, 2);
        // Stops here when nothing was drawn, because the checks below read the first text.
        ASSERT_FALSE(sequence.texts.empty());
        EXPECT_EQ(DrawnRuns(resumed), DrawnRuns(sequence));
        EXPECT_EQ(sequence.texts[0].text, c.first);
        // The rest of the line starts at the edge of the column and not at the place where the
        // form feed stood on the page before.
        EXPECT_EQ(sequence.texts[0].x, job.ColumnRect(0).left);
    }
}
