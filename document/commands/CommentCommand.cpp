/*
 * Inserts comment markers into a stream range or a rectangle of display rows, as separate
 * insertions of one command. For a rectangle Prepare must run first: it turns rows into line
 * offsets and padding, which the length check and ExecuteRectangle then use. Execute checks the
 * lengths before the first insertion, so a refusal leaves the text unchanged. Both ways of
 * inserting set newEnd and the hint positions, which LeaveHint passes on after Execute and again
 * after Redo.
 */
#include "document/commands/CommentCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

const char kCommentLineTooLongMessage[] = "行が長すぎるためコメントにできません.";

TxEditorCommentCommand::TxEditorCommentCommand(const TxFilePos& a, const TxFilePos& b, int direction,
                                               const TxCommentMarkers& markers)
    : TxEditorMultiCommand(a, b, direction), markers(markers) {}

TxEditorCommentCommand::TxEditorCommentCommand(const TxRect& rect, int direction, const TxCommentMarkers& markers)
    : TxEditorMultiCommand(), markers(markers), rectangle(true), rect(rect) {
    caretAtStart = direction < 0;
}

namespace {

// Tabs, one per tab stop crossed, then blanks from a row's end column up to column.
std::string PaddingToColumn(int reached, int column, int tabWidth) {
    std::string padding;
    // From column 3 to 10 with tab width 4 two stops are crossed, so two tabs and two blanks
    // result. A row that already reaches the column gets an empty string.
    const int tabs = tabWidth > 0 ? column / tabWidth - reached / tabWidth : 0;
    if (tabs > 0) {
        padding.assign(tabs, '\t');
        padding.append(column % tabWidth, ' ');
    } else if (reached < column) {
        padding.assign(column - reached, ' ');
    }
    return padding;
}

}  // namespace

// Offsets are resolved against the text as it is before the change; a stream range already has its
// positions from the constructor.
void TxEditorCommentCommand::Prepare(TxEditorDoc* doc) {
    if (!rectangle) return;
    rect = RectInDocument(doc, rect);
    doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    doc->DisplayToFilePos(TxDisplayPos{rect.bottom, rect.right}, &oldEnd);
    newEnd = oldEnd;
    rows.clear();
    for (int row = rect.top; row <= rect.bottom; ++row) {
        const TxRowSpan span = ResolveRowSpan(doc, row, rect.left, rect.right);
        RowInsertion insertion{span.line, span.offset, span.count, std::string()};
        // The row ends left of the rectangle, so padding is needed to bring its marker to the left
        // edge.
        if (!span.reaches) {
            int rowInLine = 0;
            TxTextLine* line = doc->GetLine(doc->RowToLine(row, &rowInLine));
            int length = 0;
            const char* text = doc->GetRowText(line, rowInLine, &length);
            insertion.padding = PaddingToColumn(doc->MeasureColumns(text, length), rect.left, doc->TabWidth());
        }
        rows.push_back(insertion);
    }
}

// In block mode the opener lengthens the first line and the closer the last; when they are the
// same line, both count together. With line comments the opener is added to each line of the
// range.
bool TxEditorCommentCommand::InsertionsFit(TxEditorDoc* doc, int lastLine) const {
    const int open = static_cast<int>(markers.open.size());
    const int close = static_cast<int>(markers.close.size());
    if (markers.block) {
        const int first = doc->GetLine(start.line)->length + open + (lastLine == start.line ? close : 0);
        return first <= kMaxLineLength && doc->GetLine(lastLine)->length + close <= kMaxLineLength;
    }
    TxTextLine* line = doc->GetLine(start.line);
    for (int index = start.line; index <= lastLine && line; ++index, line = line->next) {
        if (line->length + open > kMaxLineLength) return false;
    }
    return true;
}

bool TxEditorCommentCommand::RowsFit(TxEditorDoc* doc) const {
    const int markerBytes = static_cast<int>(markers.open.size() + markers.close.size());
    // Rows of one line add up.
    int line = -1;
    int length = 0;
    for (const RowInsertion& row : rows) {
        // Relies on rows of one line being adjacent in the list, as Prepare stores them in row
        // order. A new line starts again from its own length.
        if (row.line != line) {
            line = row.line;
            length = doc->GetLine(line)->length;
        }
        length += static_cast<int>(row.padding.size()) + markerBytes;
        if (length > kMaxLineLength) return false;
    }
    return true;
}

int TxEditorCommentCommand::Execute(TxEditorDoc* doc) {
    if (!doc->GetLine(start.line) || !doc->GetLine(oldEnd.line) || markers.open.empty()) return 0;
    // A range ending at a line's start does not change that line, so its length is not checked.
    if (rectangle ? !RowsFit(doc) : !InsertionsFit(doc, EndsAtLineStart() ? oldEnd.line - 1 : oldEnd.line)) {
        SetErrorMessage(kCommentLineTooLongMessage);
        return 0;
    }
    if (rectangle) ExecuteRectangle(doc);
    else ExecuteStream(doc);
    LeaveHint(doc);
    return ExecuteResult() + kExtraBytes;
}

void TxEditorCommentCommand::ExecuteRectangle(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, static_cast<int>(rows.size()) >= 2500);
    // Bottom up, so that the rows above on the same line keep the offsets Prepare found.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The closer goes in first because the opener would shift its place. With offset 4 and
        // count 6 the closer is put at 10, then the opener at 4.
        if (markers.block) ReplaceInLine(doc, it->line, it->offset + it->count, 0, markers.close);
        ReplaceInLine(doc, it->line, it->offset, 0, it->padding + markers.open);
        doc->LayoutLine(it->line, nullptr);
    }
    const RowInsertion& top = rows.front();
    // The caret goes behind the top row's padding and opener. Rows below on the same line do not
    // disturb this offset, since their insertions lie after it.
    hintStart = hintEnd =
        TxFilePos{top.line, top.offset + static_cast<int>(top.padding.size() + markers.open.size())};
    newEnd = oldEnd;
    if (TxTextLine* line = doc->GetLine(newEnd.line)) newEnd.offset = std::min(newEnd.offset, static_cast<int>(line->length));
}

void TxEditorCommentCommand::ExecuteStream(TxEditorDoc* doc) {
    const int open = static_cast<int>(markers.open.size());
    // A range that ends at a line's start leaves that line alone.
    const bool wholeLines = EndsAtLineStart();
    const int lastLine = wholeLines ? oldEnd.line - 1 : oldEnd.line;
    newEnd = oldEnd;
    if (markers.block) {
        // Of whole lines, the closer ends the last one.
        TxFilePos close = wholeLines ? TxFilePos{lastLine, doc->GetLine(lastLine)->length} : oldEnd;
        ReplaceInLine(doc, start.line, start.offset, 0, markers.open);
        // The opener has already moved the rest of its line. With a range from offset 2 to 8 and
        // two-byte markers, the closer goes to 10 and newEnd becomes 12.
        if (close.line == start.line) close.offset += open;
        ReplaceInLine(doc, close.line, close.offset, 0, markers.close);
        if (wholeLines) {
            // The lines stay selected, as with line comments, so that the next line can follow.
            hintStart = start;
            hintEnd = newEnd;
        } else {
            hintStart = TxFilePos{start.line, start.offset + open};
            // The selection lies between the markers, while newEnd takes in the closer.
            hintEnd = close;
            newEnd.offset = close.offset + static_cast<int>(markers.close.size());
        }
        // Laid out after both insertions, so one pass is enough when they share a line.
        doc->LayoutLine(start.line, doc->GetLine(start.line));
        if (close.line != start.line) doc->LayoutLine(close.line, doc->GetLine(close.line));
    } else {
        TxTextLine* line = doc->GetLine(start.line);
        for (int index = start.line; index <= lastLine && line; ++index) {
            // The first line takes its marker where the range starts, later ones at their
            // beginning.
            ReplaceInLine(doc, index, index == start.line ? start.offset : 0, 0, markers.open);
            doc->LayoutLine(index, line);
            line = line->next;
        }
        // The end moves only if its own line received a marker, which is not so when the range
        // ends at a line's start.
        if (newEnd.line <= lastLine) newEnd.offset += open;
        hintStart = start;
        hintEnd = newEnd;
        // An empty range on one line: the caret goes after the marker.
        if (start == oldEnd) hintStart = hintEnd;
    }
}

// The line test keeps an empty range at offset 0 from counting as whole lines, which would put the
// last line above the first.
bool TxEditorCommentCommand::EndsAtLineStart() const { return oldEnd.offset == 0 && oldEnd.line > start.line; }

void TxEditorCommentCommand::LeaveHint(TxEditorDoc* doc) {
    doc->SetSelectionHint(hintStart, hintEnd, false, caretAtStart ? 1 : 0);
}

// The hint positions are kept from Execute, so they need no second calculation once the same
// changes are replayed.
void TxEditorCommentCommand::Redo(TxEditorDoc* doc) {
    ReplayForward(doc);
    LeaveHint(doc);
}
