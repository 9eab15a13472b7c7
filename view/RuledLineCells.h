// The cells ruled-line drawing reads: box characters two columns wide, ASCII rules one column
// wide, each known by the weights of its four sides (0 none, 1 thin, 2 thick).
#pragma once

class TxEditorDoc;

namespace ruled_line {

constexpr int kAscii = 0;
constexpr int kThin = 1;
constexpr int kThick = 2;

// Connection byte: bits 0-1 left, 2-3 right, 4-5 up, 6-7 down.
constexpr int LeftOf(unsigned c) { return c & 3; }
constexpr int RightOf(unsigned c) { return (c >> 2) & 3; }
constexpr int UpOf(unsigned c) { return (c >> 4) & 3; }
constexpr int DownOf(unsigned c) { return (c >> 6) & 3; }

// The connection byte of a box character (a double-byte code), 0 for any other character.
unsigned char BoxConnection(unsigned code);

// count cells of the display row from the start column: box cells (two columns) or ASCII cells
// (one column). Cells left of column 0 and rows outside the document read as empty.
void ReadBoxCells(TxEditorDoc* doc, int row, int startColumn, int count, unsigned char* out);
void ReadAsciiCells(TxEditorDoc* doc, int row, int startColumn, int count, unsigned char* out);

}  // namespace ruled_line
