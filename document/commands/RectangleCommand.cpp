// Rectangle rows and spans, the whole-character cut and the newline for appended rows.
#include "document/commands/RectangleCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"

#include <algorithm>

// Turns rectangles of display rows and columns into byte positions within lines. A command that
// owns a rectangle puts it through RectInDocument, asks ResolveRowSpan for each row, and then
// works on the line offsets it gets back. WholeCharBytes and AppendNewline serve the commands that
// insert text.
const char kRectangleLineTooLong[] = "行が長すぎて文字が挿入できない部分がありました.";

TxRect NormalizeRect(const TxRect& rect) {
    TxRect r = rect;
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    return r;
}

TxRect RectInDocument(TxEditorDoc* doc, const TxRect& rect) {
    TxRect r = NormalizeRect(rect);
    const int lastRow = doc->RowCount() - 1;
    r.top = std::clamp(r.top, 0, lastRow);
    r.bottom = std::clamp(r.bottom, 0, lastRow);
    return r;
}

TxRowSpan ResolveRowSpan(TxEditorDoc* doc, int row, int left, int right) {
    TxRowSpan span;
    int rowInLine = 0;
    span.line = doc->RowToLine(std::clamp(row, 0, doc->RowCount() - 1), &rowInLine);
    TxTextLine* line = doc->GetLine(span.line);
    int length = 0;
    const char* text = doc->GetRowText(line, rowInLine, &length);
    // A wrapped line has several rows, so offsets within the row are shifted to the line: a row
    // starting at byte 80 with a span from 4 to 10 gives offset 84, count 6.
    int rowStart = static_cast<int>(text - line->Text());
    int startColumn = left;
    int endColumn = right;
    int startOffset = 0;
    int endOffset = 0;
    span.reaches = doc->ColumnRangeToBytes(text, text + length, &startColumn, &endColumn, &startOffset, &endOffset);
    if (!span.reaches) {
        span.offset = rowStart + length;
        return span;
    }
    span.offset = rowStart + startOffset;
    span.count = endOffset - startOffset;
    return span;
}

int WholeCharBytes(const char* p, int count, int room) {
    const char* end = p + count;
    int taken = 0;
    for (const char* q = p; q < end;) {
        int n = static_cast<int>(sjis::CharLength(q, end));
        // Stopping at the first character that does not fit keeps the result a prefix: three
        // two-byte characters with room 5 give 4, and a negative room gives 0.
        if (taken + n > room) break;
        taken += n;
        q += n;
    }
    return taken;
}

std::string AppendNewline(TxEditorDoc* doc) {
    std::string newline = doc->GetNewlineString();
    TxFilePos end;
    doc->GetEndPosition(&end);
    if (line_end_join::LfCompletesPreviousCr(doc, end, newline)) newline = "\r\n";
    return newline;
}
