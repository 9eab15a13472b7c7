// What the rectangle commands share: the rectangle of display columns and rows, and each row's span
// of bytes between two columns, resolved before any row changes.
#pragma once

#include <string>

class TxEditorDoc;

// Display columns left..right (right excluded) over display rows top..bottom.
struct TxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Left not after right and top not below bottom.
TxRect NormalizeRect(const TxRect& rect);

// Normalized, with its rows clamped to the document's rows.
TxRect RectInDocument(TxEditorDoc* doc, const TxRect& rect);

// The bytes of one display row between two columns: a character is inside when it starts at or after
// the left column; the span ends at the first character boundary at or after the right column.
struct TxRowSpan {
    int line = 0;
    int offset = 0;        // in the line; the row's end when the row does not reach the left column
    int count = 0;
    bool reaches = false;  // a character starts at or after the left column
};

TxRowSpan ResolveRowSpan(TxEditorDoc* doc, int row, int left, int right);

// Bytes of the whole characters of [p, p + count) that fit in room.
int WholeCharBytes(const char* p, int count, int room);

// The document's newline for text appended after its end; CR LF where a lone LF would complete the CR of
// an empty last line's predecessor (a stream cannot hold an empty LF-only line after a CR-only line).
std::string AppendNewline(TxEditorDoc* doc);

// Shown when a rectangle row could not take all of its text.
extern const char kRectangleLineTooLong[];
