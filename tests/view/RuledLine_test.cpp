// Ruled-line steps through the real document and undo list: golden drawings in every direction and
// type, the document's edges, padding, the line limit, the undo merge and its cap, and the NEC
// conversion with the output decoded by Python's cp932 codec.
#include "view/RuledLineCells.h"
#include "view/RuledLineStep.h"

#include "settings/OptionVariables.h"
#include "document/EditorDoc.h"
#include "document/commands/NecRuledLineCommand.h"
#include "document/commands/RuledLineCommand.h"
#include "document/DocTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using doctest_util::BytesOf;
using doctest_util::Load;

// Sets the two global options for one scope and puts the old values back on exit, also when a
// failed assertion leaves the test early.
class OptionScope {
public:
    // The old values are taken in the initialiser list, which runs before the body overwrites the
    // globals.
    OptionScope(int tabs, int smallUndo) : tabs_(g_optRuledLineTabs), smallUndo_(g_optRuledLineSmallUndo) {
        g_optRuledLineTabs = tabs;
        g_optRuledLineSmallUndo = smallUndo;
    }
    ~OptionScope() {
        g_optRuledLineTabs = tabs_;
        g_optRuledLineSmallUndo = smallUndo_;
    }

private:
    int tabs_;
    int smallUndo_;
};

// A document with a caret in display coordinates, stepped as the view steps it.
struct Board {
    TxEditorDoc doc;
    int row = 0;
    int column = 0;
    // The column limit given to the planner; edge tests lower it, and the line-length tests raise
    // it so that it does not stop the step first.
    int limit = 1000;

    explicit Board(const std::string& text) { Load(doc, text); }

    // One step; false when it did nothing (edge) or failed.
    bool Step(int type, char key, bool erase = false, bool* tooLong = nullptr) {
        // The position of the key is the direction number: L is 0, R is 1, U is 2 and D is 3.
        // Other letters are not valid here.
        static const std::string keys = "LRUD";
        TxRuledLineStep plan;
        // The planner only works out the step. When it refuses, no command is made, so text, caret
        // and undo list stay as they were.
        if (!PlanRuledLineStep(&doc, row, column, type, static_cast<int>(keys.find(key)), erase, limit, &plan)) {
            return false;
        }
        TxFilePos caret;
        // The file position has to be taken before the command runs, because the edit may change
        // the text it is computed from.
        doc.DisplayToFilePos(TxDisplayPos{row, column}, &caret);
        TxRuledLineOutcome outcome;
        // The command is handed over to the document and not deleted here. It reports through
        // outcome, which is therefore read only after ExecuteCommand has returned.
        auto* command = new TxEditorLineCommand(caret, plan.row, plan.column, plan.first, plan.second, plan.step,
                                                plan.direction, &outcome);
        doc.ExecuteCommand(command, nullptr);
        // Written only once a command has run; a step refused by the planner leaves the caller's
        // flag as it was.
        if (tooLong) *tooLong = outcome.tooLong;
        // A refused line returns before the caret is moved, so the board stays on its old cell.
        if (outcome.tooLong) return false;
        TxDisplayPos d;
        // The command gives its caret as a file position, but the next step is planned in display
        // columns, so it is converted back. Bytes and columns differ as soon as a line holds tabs.
        doc.FileToDisplayPos(outcome.caret, &d);
        row = d.row;
        column = d.column;
        return true;
    }
    // Results are ignored: a step that does nothing is skipped and the remaining keys still run.
    void Steps(int type, const std::string& keys, bool erase = false) {
        for (char key : keys) Step(type, key, erase);
    }
    std::string Text() { return BytesOf(doc); }
};

// A starting text and caret, the keys to replay, and the text and caret they should leave. Columns
// are display columns: a box step moves two of them sideways, an ASCII step one.
struct DrawCase {
    const char* name;
    int type;
    std::string text;
    int row;
    int column;
    std::string keys;
    bool erase;
    std::string expected;
    int caretRow;
    int caretColumn;
};

// A box step to the right draws a line in the caret cell and an arrow in the next; the following
// step turns that arrow into line. So "R" gives "─→" with the caret at 2, and "RR" gives "──→"
// with the caret at 4. ASCII lines have no arrow. The box cases start with two line breaks because
// a step down needs an existing row.
const DrawCase kDrawCases[] = {
    {"ThinRightFromEmpty", ruled_line::kThin, "", 0, 0, "R", false, "─→", 0, 2},
    {"ThinRightTwice", ruled_line::kThin, "", 0, 0, "RR", false, "──→", 0, 4},
    {"ThickRight", ruled_line::kThick, "", 0, 0, "RR", false, "━━→", 0, 4},
    {"ThinLeft", ruled_line::kThin, "", 0, 6, "LL", false, "  ←──", 0, 2},
    {"ThinBox", ruled_line::kThin, "\n\n", 0, 0, "RRDDLLUU", false, "┌─┐\n│  │\n└─┘", 0, 0},
    {"ThickBox", ruled_line::kThick, "\n\n", 0, 0, "RRDDLLUU", false, "┏━┓\n┃  ┃\n┗━┛", 0, 0},
    {"DownFromTheMiddleOfALine", ruled_line::kThin, "────\n", 0, 2, "D", false, "─┬──\n  ↓", 1, 2},
    {"UpToALine", ruled_line::kThin, "────\n\n", 2, 2, "UU", false, "─┬──\n  │\n  │", 0, 2},
    {"EraseLeftOverTheRightArmOfACross", ruled_line::kThin, "  │\n─┼─\n  │", 1, 4, "L", true, "  │\n─┤  \n  │", 1,
     2},
    {"EraseRightOverALine", ruled_line::kThin, "────", 0, 0, "R", true, "    ──", 0, 2},
    {"ThickDownCrossesThin", ruled_line::kThick, "──────\n\n", 0, 4, "D", false, "──┰───\n    ↓\n", 1, 4},
    {"AsciiRight", ruled_line::kAscii, "", 0, 0, "RR", false, "---", 0, 2},
    {"AsciiDownFromTheMiddle", ruled_line::kAscii, "-----\n", 0, 2, "D", false, "--+--\n  |", 1, 2},
    {"AsciiBox", ruled_line::kAscii, "\n\n", 0, 0, "RRDDLLUU", false, "+-+\n| |\n+-+", 0, 0},
    {"AsciiEraseLeft", ruled_line::kAscii, "-----", 0, 4, "LL", true, "--   ", 0, 2},
};

class RuledLineDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RuledLineDraw, Draws) {
    // Tabs are off so that padding is made of blanks, and the small undo cap is off so that a run
    // of equal steps stays one entry.
    OptionScope options(0, 0);
    const DrawCase& c = GetParam();
    Board board(c.text);
    board.row = c.row;
    board.column = c.column;
    board.Steps(c.type, c.keys, c.erase);
    EXPECT_EQ(board.Text(), c.expected);
    EXPECT_EQ(board.row, c.caretRow);
    EXPECT_EQ(board.column, c.caretColumn);
    // Steps in one direction merged: one undo entry per run of them.
    int runs = 0;
    // Counts the changes of direction, with the first key starting a run: "RRDDLLUU" gives 4 and
    // "RR" gives 1.
    for (std::size_t i = 0; i < c.keys.size(); ++i) runs += i == 0 || c.keys[i] != c.keys[i - 1];
    EXPECT_EQ(board.doc.UndoCount(), runs);
    // Undoing every run must bring back the exact starting text, padding included, and redoing
    // them the finished drawing.
    for (int i = 0; i < runs; ++i) board.doc.Undo(nullptr);
    EXPECT_EQ(board.Text(), c.text);
    for (int i = 0; i < runs; ++i) board.doc.Redo(nullptr);
    EXPECT_EQ(board.Text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuledLineDraw, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RuledLineEdges, StepsAtTheEdgesDoNothing) {
    struct Case {
        int type;
        std::string text;
        int row;
        int column;
        char key;
        int limit;
    };
    // A box step left needs two free columns, so column 1 is already the edge, while ASCII stops
    // at 0. To the right, the drawn cell and the next must both fit: with limit 10, a box step at
    // 7 would reach 7 + 4 = 11, and an ASCII step at 9 would reach 9 + 2 = 11.
    const Case cases[] = {
        {ruled_line::kThin, "abc", 0, 1, 'L', 1000}, {ruled_line::kAscii, "abc", 0, 0, 'L', 1000},
        {ruled_line::kThin, "abc", 0, 0, 'U', 1000}, {ruled_line::kThin, "abc\nd", 1, 0, 'D', 1000},
        {ruled_line::kThin, "abc", 0, 7, 'R', 10},   {ruled_line::kAscii, "abc", 0, 9, 'R', 10},
    };
    for (const Case& c : cases) {
        Board board(c.text);
        board.row = c.row;
        board.column = c.column;
        board.limit = c.limit;
        EXPECT_FALSE(board.Step(c.type, c.key)) << c.key << " at " << c.row << "," << c.column;
        EXPECT_EQ(board.Text(), c.text);
        EXPECT_EQ(board.doc.UndoCount(), 0);
    }
    // The counterpart that just fits: 6 + 4 = 10 columns, equal to the limit. The caret may stand
    // past the end of "abc".
    Board board("abc");
    board.column = 6;
    board.limit = 10;
    EXPECT_TRUE(board.Step(ruled_line::kThin, 'R'));
}

TEST(RuledLineCells, OutsideTheDocumentReadsEmpty) {
    TxEditorDoc doc;
    Load(doc, "┼─\n+-");
    unsigned char cells[6];
    ruled_line::ReadBoxCells(&doc, 0, -4, 4, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 4), (std::vector<int>{0, 0, 0x55, 0x05}));
    // Rows before the first and after the last also read as zeros, so callers can look at
    // neighbouring rows without checking the range.
    ruled_line::ReadBoxCells(&doc, -1, 0, 2, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 2), (std::vector<int>{0, 0}));
    ruled_line::ReadBoxCells(&doc, 2, 0, 2, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 2), (std::vector<int>{0, 0}));
    // A box character at an odd distance from the start is no cell.
    ruled_line::ReadBoxCells(&doc, 0, 1, 2, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 2), (std::vector<int>{0, 0}));
    // ASCII cells are one column wide, so starting at -2 leaves two empty cells before '+' and
    // '-', which read as the same values as their box counterparts.
    ruled_line::ReadAsciiCells(&doc, 1, -2, 4, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 4), (std::vector<int>{0, 0, 0x55, 0x05}));
    // Box characters do not count as ASCII cells, so row 0 reads empty here.
    ruled_line::ReadAsciiCells(&doc, 0, 0, 2, cells);
    EXPECT_EQ(std::vector<int>(cells, cells + 2), (std::vector<int>{0, 0}));
}

TEST(RuledLinePadding, ShortLinesAndStraddlingCharacters) {
    struct Case {
        const char* name;
        int tabs;
        int tabWidth;
        std::string text;
        int column;
        std::string expected;
    };
    // Padding example with tab width 4: "ab" ends at 2, tabs reach 4 and 8, and two blanks lead to
    // 10. With width 8 and target 6, a tab would overshoot to 8, so blanks are used. A double-byte
    // character cut by either end of the drawn part is removed whole and its outer half becomes a
    // blank. A tab is replaced if it ends within the drawn columns 0 to 4; one reaching to 8
    // stays, which keeps x in its column.
    const Case cases[] = {
        {"Blanks", 0, 4, "ab", 10, "ab        ─→"},
        {"TabsAndBlanks", 1, 4, "ab", 10, "ab\t\t  ─→"},
        {"OneTabWide", 1, 8, "ab", 10, "ab\t  ─→"},
        {"NoTabFits", 1, 8, "ab", 6, "ab    ─→"},
        {"DoubleByteAtTheEndIsReplaced", 0, 8, "a漢字", 0, "─→ "},
        {"DoubleByteStraddlingTheStart", 0, 8, "a漢字b", 2, "a ─→"},
        {"TabPassingTheEndStays", 0, 8, "\tx", 0, "─→\tx"},
        {"TabInsideIsReplaced", 0, 4, "ab\tcdefg", 0, "─→cdefg"},
    };
    for (const Case& c : cases) {
        // Scoped to one pass of the loop, so each case starts from the restored options.
        OptionScope options(c.tabs, 0);
        Board board(c.text);
        // Set before the step, since the display columns of lines with tabs depend on it.
        board.doc.SetTabWidth(c.tabWidth);
        board.column = c.column;
        EXPECT_TRUE(board.Step(ruled_line::kThin, 'R')) << c.name;
        EXPECT_EQ(board.Text(), c.expected) << c.name;
    }
}

TEST(RuledLineLimit, ALineAtItsLimitRefusesTheStep) {
    OptionScope options(0, 0);
    // The step would add a line and an arrow of two bytes each: 64997 + 4 = 65001 bytes.
    const std::string text(64997, 'x');
    Board board(text);
    board.column = 64997;
    board.limit = 100000;
    bool tooLong = false;
    EXPECT_FALSE(board.Step(ruled_line::kThin, 'R', false, &tooLong));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(board.Text(), text);
    EXPECT_EQ(board.doc.UndoCount(), 0);
    // A vertical step whose second row fails leaves the first row as it was too.
    // The first row takes its cell after tabs; the second would need blanks up to the column.
    const std::string tabs(8125, '\t');
    const std::string longer(64998, 'x');
    // 8125 tabs of 8 columns reach column 65000 in few bytes, so the first row has room. The
    // second needs two blanks and a two-byte cell: 64998 + 4 = 65002 bytes.
    Board two(tabs + "\n" + longer);
    two.column = 65000;
    two.limit = 100000;
    EXPECT_FALSE(two.Step(ruled_line::kThin, 'D', false, &tooLong));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(two.Text(), tabs + "\n" + longer);
    EXPECT_EQ(two.doc.UndoCount(), 0);
}

TEST(RuledLineUndo, StepsMergeUntilTheSmallUndoCap) {
    {
        OptionScope options(0, 0);
        Board board("");
        board.Steps(ruled_line::kThin, "RRRRR");
        EXPECT_EQ(board.doc.UndoCount(), 1);
    }
    {
        OptionScope options(0, 1);
        Board board("");
        board.Steps(ruled_line::kThin, std::string(10, 'R'));
        // The first 8 steps share one entry and the last 2 open another. One undo therefore takes
        // back two steps and leaves eight lines and the arrow.
        EXPECT_EQ(board.doc.UndoCount(), 2);  // 8 changes, then a new entry
        board.doc.Undo(nullptr);
        EXPECT_EQ(board.Text(), "────────→");
    }
    {
        OptionScope options(0, 0);
        Board board("");
        board.Steps(ruled_line::kThin, "RR");
        // Both runs go to the right, so direction alone does not separate them; ending the merge
        // makes the thick steps an entry of their own.
        board.doc.EndCommandMerge();  // what a change of line type does
        board.Steps(ruled_line::kThick, "RR");
        EXPECT_EQ(board.doc.UndoCount(), 2);
        EXPECT_EQ(board.Text(), "──━━→");
        board.doc.Undo(nullptr);
        EXPECT_EQ(board.Text(), "──→");
        // The hint caret after the undo is a file position: two line characters of two bytes each
        // put it at byte 4, before the arrow.
        EXPECT_EQ(board.doc.HintCaret(), (TxFilePos{0, 4}));
    }
}

std::string Cp932ToUtf8(const std::string& bytes) {
#ifdef _WIN32
    return "";
#else
    // The bytes travel through a file rather than the command line, so the shell's quoting cannot
    // alter them.
    std::string path = std::string(VELIN_BUILD_DIR) + "/nec_ruled_output.txt";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        // Closing the file flushes it, which has to happen before the other process reads it.
        std::fclose(out);
    }
    // Python writes to the binary stdout buffer, so the UTF-8 output does not depend on the
    // locale.
    std::string command = "python3 -c \"import sys; sys.stdout.buffer.write(open(sys.argv[1],'rb').read()"
                          ".decode('cp932').encode('utf-8'))\" '" + path + "'";
    std::string text;
    // If the pipe cannot be opened the text stays empty, and the caller's comparison fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
#endif
}

TEST(NecRuledLines, EveryCodeConverts) {
    std::string line;
    // Bytes are appended high byte first, the lead and trail order of code page 932. This range
    // holds 76 codes and becomes the first line; the one below holds 77 and becomes the second.
    for (unsigned code = 0x86A2; code <= 0x86ED; ++code) {
        line += static_cast<char>(code >> 8);
        line += static_cast<char>(code & 0xFF);
    }
    line += "\r\n";
    for (unsigned code = 0x8643; code <= 0x868F; ++code) {
        line += static_cast<char>(code >> 8);
        line += static_cast<char>(code & 0xFF);
    }
    TxEditorDoc doc;
    Load(doc, line);
    const TxFilePos* done = doc.ExecuteCommand(new TxEditorLine98Command(0, 1, 1), nullptr);
    ASSERT_NE(done, nullptr);
    // The first range converts to two-byte box characters, the second to single-byte ones: 12 line
    // characters, then 0x867E - 0x864F + 1 = 48 plus signs, and 16 more at the end. Between them
    // 86 7F stays as it is, since 7F cannot be a trail byte in this code page.
    const std::string expected =
        "─━│┃‥…：：‥…：：┌┌┌┏┐┐┐┓└└└┗┘┘┘┛├┝┠┠┠┣┣┣┤┥┨┨┨┫┫┫┬┯┯┯┯┳┳┳┴┷┷┷┸┻┻┻┼┿┿┿╂╂╂╋╋╋╋╋╋╋╋╋\r\n"
        "--||\xA5\xA5::\xA5\xA5::" + std::string(0x867E - 0x864F + 1, '+') + "\x86\x7F" + std::string(16, '+');
    EXPECT_EQ(BytesOf(doc), expected);
#ifndef _WIN32
    // Only the first line is decoded, as Python's codec would raise an error on the 86 7F in the
    // second. The escapes in the expected text name the code points directly, independent of how
    // the narrow literals are encoded.
    const std::string decoded = Cp932ToUtf8(BytesOf(doc).substr(0, BytesOf(doc).find('\r')));
    EXPECT_EQ(decoded, u8"\u2500\u2501\u2502\u2503\u2025\u2026\uff1a\uff1a\u2025\u2026\uff1a\uff1a"
                       u8"\u250c\u250c\u250c\u250f\u2510\u2510\u2510\u2513\u2514\u2514\u2514\u2517"
                       u8"\u2518\u2518\u2518\u251b\u251c\u251d\u2520\u2520\u2520\u2523\u2523\u2523"
                       u8"\u2524\u2525\u2528\u2528\u2528\u252b\u252b\u252b\u252c\u252f\u252f\u252f\u252f"
                       u8"\u2533\u2533\u2533\u2534\u2537\u2537\u2537\u2538\u253b\u253b\u253b\u253c"
                       u8"\u253f\u253f\u253f\u2542\u2542\u2542\u254b\u254b\u254b\u254b\u254b\u254b"
                       u8"\u254b\u254b\u254b");
#endif
    EXPECT_EQ(doc.HintKind() != 0, true);
    // One undo restores both lines, so the whole conversion is a single entry.
    doc.Undo(nullptr);
    EXPECT_EQ(BytesOf(doc), line);
}

TEST(NecRuledLines, SpanKeepsOtherCharactersAndShortensTheLine) {
    TxEditorDoc doc;
    Load(doc, "a\x86\x43x漢\x86\xA2z\nplain");
    ASSERT_NE(doc.ExecuteCommand(new TxEditorLine98Command(0, 1, 1), nullptr), nullptr);
    // The code 86 43 shrinks from two bytes to '-', while 86 A2 keeps its length as a box
    // character; the text around them and the next line are unchanged.
    EXPECT_EQ(BytesOf(doc), "a-x漢─z\nplain");
    TxEditorDoc none;
    Load(none, "nothing to do\n漢字");
    // With nothing to convert the command returns null and leaves no undo entry.
    EXPECT_EQ(none.ExecuteCommand(new TxEditorLine98Command(0, 1, 1), nullptr), nullptr);
    EXPECT_EQ(none.UndoCount(), 0);
}

}  // namespace
