// The texts of the status panes the view fills: insert/overwrite and mode, line and column,
// and the character-code pane (code at the caret, line end, selection size).
#pragma once

#include <string>

// Pane 59140: "選択"/"矩選" under the selection lock, else "挿入"/"上書" or "矩形".
const char* ModePaneText(bool selectionLock, bool rectangle, bool inserts);

// Pane 35001: "%d 行 %d 列" with 1-based numbers.
std::string PositionPaneText(int line, int column);

// Pane 35002 with the caret on a character: its code as the document's kanji code writes it.
// at/length: the line's bytes from the caret to its end.
std::string CharCodeText(const char* at, int length, int kanjiCode, bool alwaysSjis);

// Pane 35002 with the caret at a line's end: its terminator, "CONT" for a line without one that
// is followed by another, "" for the last line.
const char* LineEndText(int terminator, bool hasNextLine);

// Pane 35002 with a rectangle: "%d x %d" with the column difference and the rows spanned.
std::string RectangleSizeText(int columns, int rows);
// Pane 35002 with a stream selection within one row or line: characters and bytes.
std::string SpanSizeText(int characters, int bytes);
// Pane 35002 with a stream selection over rows or lines: "%d 行".
std::string RowCountText(int rows);
// The rows a selection from (firstRow, firstColumn) to (lastRow, lastColumn), ordered, covers: an
// end at column 0 of a later row does not count that row.
int CoveredRows(int firstRow, int lastRow, int lastColumn);
