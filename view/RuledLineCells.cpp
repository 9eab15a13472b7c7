/*
 * Turns the characters of a display row into connection bytes, one per cell, which tell which
 * sides of the cell carry a line and how thick it is. Both readers clear the caller's buffer,
 * fetch the row from the document and walk it from column 0, since tabs and double-byte characters
 * make a cell's place in the bytes depend on what comes before it. Box characters get their
 * weights from a table, ASCII rules from a small switch. No state is kept between calls.
 */
#include "view/RuledLineCells.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"

namespace ruled_line {

namespace {

// Side weights L R U D of the box characters 0x849F-0x84BE in code order, then the arrows
// 0x81A8-0x81AB (→ ← ↑ ↓).
constexpr unsigned char kBoxWeights[][4] = {
    {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 1, 0}, {0, 1, 1, 1},
    {1, 1, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}, {2, 2, 0, 0}, {0, 0, 2, 2}, {0, 2, 0, 2},
    {2, 0, 0, 2}, {2, 0, 2, 0}, {0, 2, 2, 0}, {0, 2, 2, 2}, {2, 2, 0, 2}, {2, 0, 2, 2}, {2, 2, 2, 0},
    {2, 2, 2, 2}, {0, 1, 2, 2}, {2, 2, 0, 1}, {1, 0, 2, 2}, {2, 2, 1, 0}, {2, 2, 1, 1}, {0, 2, 1, 1},
    {1, 1, 0, 2}, {2, 0, 1, 1}, {1, 1, 2, 0}, {1, 1, 2, 2},
    {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0},
};

// Weights go up to 2, so two bits a side are enough: {1, 0, 0, 1} packs to 0x41.
constexpr unsigned char Pack(const unsigned char* w) {
    return static_cast<unsigned char>(w[0] | (w[1] << 2) | (w[2] << 4) | (w[3] << 6));
}

unsigned char AsciiConnection(unsigned char c) {
    switch (c) {
    case '-':
        return 0x05;  // left 1, right 1
    case '|':
        return 0x50;  // up 1, down 1
    case '+':
        return 0x55;
    default:
        return 0;
    }
}

// The row's text, or false when the row lies outside the document.
bool RowText(TxEditorDoc* doc, int row, const char** text, int* length) {
    if (!doc || row < 0 || row >= doc->RowCount()) return false;
    int rowInLine = 0;
    int index = doc->RowToLine(row, &rowInLine);
    TxTextLine* line = index >= 0 ? doc->GetLine(index) : nullptr;
    if (!line) return false;
    *text = doc->GetRowText(line, rowInLine, length);
    return true;
}

// Walks the row and calls visit(column, p, bytes) for each character until visit says stop.
template <typename Visit>
void WalkRow(const char* text, int length, int tabWidth, Visit visit) {
    const char* end = text + length;
    int column = 0;
    for (const char* p = text; p < end;) {
        int bytes = static_cast<int>(sjis::CharLength(p, end));
        // A tabWidth of 0 or less counts a tab as one column and avoids a division by zero.
        int width = *p == '\t' ? (tabWidth > 0 ? tabWidth - column % tabWidth : 1) : bytes;
        if (!visit(column, p, bytes)) return;
        column += width;
        p += bytes;
    }
}

}  // namespace

unsigned char BoxConnection(unsigned code) {
    if (code >= 0x849F && code <= 0x84BE) return Pack(kBoxWeights[code - 0x849F]);
    // The 32 box characters fill entries 0-31, so the arrows start at 32.
    if (code >= 0x81A8 && code <= 0x81AB) return Pack(kBoxWeights[32 + code - 0x81A8]);
    return 0;
}

void ReadBoxCells(TxEditorDoc* doc, int row, int startColumn, int count, unsigned char* out) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    const char* text;
    int length;
    if (!RowText(doc, row, &text, &length)) return;
    const int endColumn = startColumn + 2 * count;
    WalkRow(text, length, doc->TabWidth(), [&](int column, const char* p, int bytes) {
        if (column >= endColumn) return false;
        int distance = column - startColumn;
        // A box character must start on a cell boundary. With startColumn 4, one at column 6 fills
        // out[1] and one at column 7 is ignored. A startColumn of -2 leaves out[0] empty and puts
        // column 0 in out[1].
        if (bytes == 2 && distance >= 0 && distance % 2 == 0) {
            unsigned code = (static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]);
            out[distance / 2] = BoxConnection(code);
        }
        return true;
    });
}

void ReadAsciiCells(TxEditorDoc* doc, int row, int startColumn, int count, unsigned char* out) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    const char* text;
    int length;
    if (!RowText(doc, row, &text, &length)) return;
    const int endColumn = startColumn + count;
    WalkRow(text, length, doc->TabWidth(), [&](int column, const char* p, int bytes) {
        if (column >= endColumn) return false;
        // The test above keeps column below endColumn, so the index stays under count.
        if (bytes == 1 && column >= startColumn) out[column - startColumn] = AsciiConnection(static_cast<unsigned char>(*p));
        return true;
    });
}

}  // namespace ruled_line
