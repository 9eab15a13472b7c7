#include "view/RuledLineStep.h"

#include "document/EditorDoc.h"
#include "view/RuledLineCells.h"

#include <array>
#include <cstring>

namespace ruled_line {

namespace {

// Each table: for a key of three weights, the cell for draw thin, draw thick, erase thin and
// erase thick; "_" is the empty cell (two half-width blanks).
// A: the step joins the cell's right side; key (below's up, above's down, left's right).
const char kTableA[] =
    "000 ─━__; 001 ─━__; 002 ─━__; 010 └┗__; 011 ┴┷┘┘; 012 ┴┷┘┛; 020 └┗__; 021 ┸┻┘┛; 022 ┸┻┛┛; "
    "100 ┌┏__; 101 ┬┯┐┐; 102 ┬┯┐┓; 110 ├┝││; 111 ┼┿┤┤; 112 ┼┿┥┥; 120 ├┣│┃; 121 ┼╋┤┨; 122 ┼╋┥┫; "
    "200 ┌┏__; 201 ┰┳┐┓; 202 ┰┳┓┓; 210 ├┣│┃; 211 ┼╋┤┨; 212 ┼╋┥┫; 220 ┠┣┃┃; 221 ╂╋┨┨; 222 ╂╋┫┫;";
// B: the step joins the cell's left side; key (below's up, above's down, right's left).
const char kTableB[] =
    "000 ─━__; 001 ─━__; 002 ─━__; 010 ┘┛__; 011 ┴┷└└; 012 ┴┷└┗; 020 ┘┛__; 021 ┸┻└┗; 022 ┸┻┗┗; "
    "100 ┐┓__; 101 ┬┯┌┌; 102 ┬┯┌┏; 110 ┤┥││; 111 ┼┿├├; 112 ┼┿┝┝; 120 ┤┫│┃; 121 ┼╋├┠; 122 ┼╋┝┣; "
    "200 ┐┓__; 201 ┰┳┌┏; 202 ┰┳┏┏; 210 ┤┫│┃; 211 ┼╋├┠; 212 ┼╋┝┣; 220 ┨┫┃┃; 221 ╂╋┠┠; 222 ╂╋┣┣;";
// C: the step joins the cell's lower side; key (right's left, left's right, above's down).
const char kTableC[] =
    "000 │┃__; 001 │┃__; 002 │┃__; 010 ┐┓__; 011 ┤┨┘┘; 012 ┤┨┘┛; 020 ┐┓__; 021 ┥┫┘┛; 022 ┥┫┛┛; "
    "100 ┌┏__; 101 ├┠└└; 102 ├┠└┗; 110 ┬┰──; 111 ┼╂┴┴; 112 ┼╂┸┸; 120 ┬┳─━; 121 ┼╋┴┷; 122 ┼╋┸┻; "
    "200 ┌┏__; 201 ┝┣└┗; 202 ┝┣┗┗; 210 ┬┳─━; 211 ┼╋┴┷; 212 ┼╋┸┻; 220 ┯┳━━; 221 ┿╋┷┷; 222 ┿╋┻┻;";
// D: the step joins the cell's upper side; key (right's left, left's right, below's up).
const char kTableD[] =
    "000 │┃__; 001 │┃__; 002 │┃__; 010 ┘┛__; 011 ┤┨┐┐; 012 ┤┨┐┓; 020 ┘┛__; 021 ┥┫┐┓; 022 ┥┫┓┓; "
    "100 └┗__; 101 ├┠┌┌; 102 ├┠┌┏; 110 ┴┸──; 111 ┼╂┬┬; 112 ┼╂┰┰; 120 ┴┻─━; 121 ┼╋┬┯; 122 ┼╋┰┳; "
    "200 └┗__; 201 ┝┣┌┏; 202 ┝┣┏┏; 210 ┴┻─━; 211 ┼╋┬┯; 212 ┼╋┰┳; 220 ┷┻━━; 221 ┿╋┯┯; 222 ┿╋┳┳;";

// The parsed table: 27 keys, four two-byte cells each.
using Table = std::array<std::array<std::array<char, 2>, 4>, 27>;

Table Parse(const char* source) {
    Table table{};
    const char* p = source;
    for (int entry = 0; entry < 27; ++entry) {
        while (*p == ' ' || *p == ';') ++p;
        int key = (p[0] - '0') * 9 + (p[1] - '0') * 3 + (p[2] - '0');
        p += 4;
        for (int mode = 0; mode < 4; ++mode) {
            if (*p == '_') {
                table[key][mode] = {' ', ' '};
                ++p;
            } else {
                table[key][mode] = {p[0], p[1]};
                p += 2;
            }
        }
    }
    return table;
}

const Table& TableOf(int which) {
    static const Table tables[4] = {Parse(kTableA), Parse(kTableB), Parse(kTableC), Parse(kTableD)};
    return tables[which];
}

enum { kA, kB, kC, kD };

// The cell the table gives for the key; an arrow instead of a plain line when drawing with no
// neighbour joining.
std::string BoxCell(int which, int a, int b, int c, int type, bool erase, const char* arrow) {
    int key = a * 9 + b * 3 + c;
    if (!erase && key == 0 && arrow) return arrow;
    const auto& cell = TableOf(which)[key][(erase ? 2 : 0) + (type == kThick ? 1 : 0)];
    return std::string(cell.data(), 2);
}

char AsciiCell(bool vertical, bool erase, bool beyond, bool sideA, bool sideB) {
    static const char kHorizontal[] = "- - + +++ +++|++";
    static const char kVertical[] = "| | + +++ +++-++";
    int index = (erase ? 1 : 0) + (beyond ? 2 : 0) + (sideA ? 4 : 0) + (sideB ? 8 : 0);
    return vertical ? kVertical[index] : kHorizontal[index];
}

bool PlanBox(TxEditorDoc* doc, int r, int c, int type, int direction, bool erase, int limit, TxRuledLineStep* out) {
    unsigned char above[3], middle[4], below[3], far[1];
    switch (direction) {
    case kStepLeft: {
        if (c < 2) return false;
        ReadBoxCells(doc, r - 1, c - 2, 2, above);  // above Y, above X
        ReadBoxCells(doc, r, c - 4, 4, middle);     // left of Y, Y, X, right of X
        ReadBoxCells(doc, r + 1, c - 2, 2, below);  // below Y, below X
        std::string y = BoxCell(kA, UpOf(below[0]), DownOf(above[0]), RightOf(middle[0]), type, erase, "←");
        std::string x = BoxCell(kB, UpOf(below[1]), DownOf(above[1]), LeftOf(middle[3]), type, erase, nullptr);
        out->row = r;
        out->column = c - 2;
        out->first = y + x;
        out->step = -2;
        return true;
    }
    case kStepRight: {
        if (c + 3 >= limit) return false;
        ReadBoxCells(doc, r - 1, c, 2, above);      // above X, above Y
        ReadBoxCells(doc, r, c - 2, 4, middle);     // left of X, X, Y, right of Y
        ReadBoxCells(doc, r + 1, c, 2, below);      // below X, below Y
        std::string x = BoxCell(kA, UpOf(below[0]), DownOf(above[0]), RightOf(middle[0]), type, erase, nullptr);
        std::string y = BoxCell(kB, UpOf(below[1]), DownOf(above[1]), LeftOf(middle[3]), type, erase, "→");
        out->row = r;
        out->column = c;
        out->first = x + y;
        out->step = 2;
        return true;
    }
    case kStepUp: {
        if (r <= 0) return false;
        ReadBoxCells(doc, r - 2, c, 1, far);        // above Y
        ReadBoxCells(doc, r - 1, c - 2, 3, above);  // left of Y, Y, right of Y
        ReadBoxCells(doc, r, c - 2, 3, middle);     // left of X, X, right of X
        ReadBoxCells(doc, r + 1, c, 1, below);      // below X
        std::string y = BoxCell(kC, LeftOf(above[2]), RightOf(above[0]), DownOf(far[0]), type, erase, "↑");
        std::string x = BoxCell(kD, LeftOf(middle[2]), RightOf(middle[0]), UpOf(below[0]), type, erase, nullptr);
        out->row = r - 1;
        out->column = c;
        out->first = y;
        out->second = x;
        out->step = -1;
        return true;
    }
    default: {
        if (r >= doc->RowCount() - 1) return false;
        ReadBoxCells(doc, r - 1, c, 1, above);      // above X
        ReadBoxCells(doc, r, c - 2, 3, middle);     // left of X, X, right of X
        ReadBoxCells(doc, r + 1, c - 2, 3, below);  // left of Y, Y, right of Y
        ReadBoxCells(doc, r + 2, c, 1, far);        // below Y
        std::string x = BoxCell(kC, LeftOf(middle[2]), RightOf(middle[0]), DownOf(above[0]), type, erase, nullptr);
        std::string y = BoxCell(kD, LeftOf(below[2]), RightOf(below[0]), UpOf(far[0]), type, erase, "↓");
        out->row = r;
        out->column = c;
        out->first = x;
        out->second = y;
        out->step = 1;
        return true;
    }
    }
}

bool PlanAscii(TxEditorDoc* doc, int r, int c, int direction, bool erase, int limit, TxRuledLineStep* out) {
    unsigned char above[3], middle[4], below[3], far[1];
    switch (direction) {
    case kStepLeft: {
        if (c <= 0) return false;
        ReadAsciiCells(doc, r - 1, c - 1, 2, above);
        ReadAsciiCells(doc, r, c - 2, 4, middle);
        ReadAsciiCells(doc, r + 1, c - 1, 2, below);
        char y = AsciiCell(false, erase, RightOf(middle[0]), DownOf(above[0]), UpOf(below[0]));
        char x = AsciiCell(false, erase, LeftOf(middle[3]), DownOf(above[1]), UpOf(below[1]));
        out->row = r;
        out->column = c - 1;
        out->first = {y, x};
        out->step = -1;
        return true;
    }
    case kStepRight: {
        if (c + 1 >= limit) return false;
        ReadAsciiCells(doc, r - 1, c, 2, above);
        ReadAsciiCells(doc, r, c - 1, 4, middle);
        ReadAsciiCells(doc, r + 1, c, 2, below);
        char x = AsciiCell(false, erase, RightOf(middle[0]), DownOf(above[0]), UpOf(below[0]));
        char y = AsciiCell(false, erase, LeftOf(middle[3]), DownOf(above[1]), UpOf(below[1]));
        out->row = r;
        out->column = c;
        out->first = {x, y};
        out->step = 1;
        return true;
    }
    case kStepUp: {
        if (r <= 0) return false;
        ReadAsciiCells(doc, r - 2, c, 1, far);
        ReadAsciiCells(doc, r - 1, c - 1, 3, above);
        ReadAsciiCells(doc, r, c - 1, 3, middle);
        ReadAsciiCells(doc, r + 1, c, 1, below);
        char y = AsciiCell(true, erase, DownOf(far[0]), RightOf(above[0]), LeftOf(above[2]));
        char x = AsciiCell(true, erase, UpOf(below[0]), RightOf(middle[0]), LeftOf(middle[2]));
        out->row = r - 1;
        out->column = c;
        out->first = std::string(1, y);
        out->second = std::string(1, x);
        out->step = -1;
        return true;
    }
    default: {
        if (r >= doc->RowCount() - 1) return false;
        ReadAsciiCells(doc, r - 1, c, 1, above);
        ReadAsciiCells(doc, r, c - 1, 3, middle);
        ReadAsciiCells(doc, r + 1, c - 1, 3, below);
        ReadAsciiCells(doc, r + 2, c, 1, far);
        char x = AsciiCell(true, erase, DownOf(above[0]), RightOf(middle[0]), LeftOf(middle[2]));
        char y = AsciiCell(true, erase, UpOf(far[0]), RightOf(below[0]), LeftOf(below[2]));
        out->row = r;
        out->column = c;
        out->first = std::string(1, x);
        out->second = std::string(1, y);
        out->step = 1;
        return true;
    }
    }
}

}  // namespace

}  // namespace ruled_line

bool PlanRuledLineStep(TxEditorDoc* doc, int row, int column, int type, int direction, bool erase, int limitColumn,
                       TxRuledLineStep* out) {
    using namespace ruled_line;
    if (!doc || !out || direction < kStepLeft || direction > kStepDown) return false;
    *out = TxRuledLineStep();
    bool planned = type == kAscii ? PlanAscii(doc, row, column, direction, erase, limitColumn, out)
                                  : PlanBox(doc, row, column, type, direction, erase, limitColumn, out);
    out->direction = direction + (erase ? 4 : 0);
    return planned;
}
