#include "document/commands/CommentCommand.h"

#include "document/EditorDoc.h"

const char kCommentLineTooLongMessage[] = "行が長すぎるためコメントにできません.";

TxEditorCommentCommand::TxEditorCommentCommand(const TxFilePos& a, const TxFilePos& b, int direction,
                                               const TxCommentMarkers& markers)
    : TxEditorMultiCommand(a, b, direction), markers(markers) {}

bool TxEditorCommentCommand::InsertionsFit(TxEditorDoc* doc, int lastLine) const {
    const int open = static_cast<int>(markers.open.size());
    const int close = static_cast<int>(markers.close.size());
    if (markers.block) {
        const int first = doc->GetLine(start.line)->length + open + (oldEnd.line == start.line ? close : 0);
        return first <= kMaxLineLength && doc->GetLine(oldEnd.line)->length + close <= kMaxLineLength;
    }
    TxTextLine* line = doc->GetLine(start.line);
    for (int index = start.line; index <= lastLine && line; ++index, line = line->next) {
        if (line->length + open > kMaxLineLength) return false;
    }
    return true;
}

int TxEditorCommentCommand::Execute(TxEditorDoc* doc) {
    if (!doc->GetLine(start.line) || !doc->GetLine(oldEnd.line) || markers.open.empty()) return 0;
    const int open = static_cast<int>(markers.open.size());
    // A range that ends at a line's start leaves that line alone.
    const int lastLine = oldEnd.offset == 0 && oldEnd.line > start.line ? oldEnd.line - 1 : oldEnd.line;
    if (!InsertionsFit(doc, lastLine)) {
        SetErrorMessage(kCommentLineTooLongMessage);
        return 0;
    }
    newEnd = oldEnd;
    if (markers.block) {
        ReplaceInLine(doc, start.line, start.offset, 0, markers.open);
        if (newEnd.line == start.line) newEnd.offset += open;
        ReplaceInLine(doc, newEnd.line, newEnd.offset, 0, markers.close);
        hintStart = TxFilePos{start.line, start.offset + open};
        hintEnd = newEnd;
        newEnd.offset += static_cast<int>(markers.close.size());
        doc->LayoutLine(start.line, doc->GetLine(start.line));
        if (newEnd.line != start.line) doc->LayoutLine(newEnd.line, doc->GetLine(newEnd.line));
    } else {
        TxTextLine* line = doc->GetLine(start.line);
        for (int index = start.line; index <= lastLine && line; ++index) {
            ReplaceInLine(doc, index, index == start.line ? start.offset : 0, 0, markers.open);
            doc->LayoutLine(index, line);
            line = line->next;
        }
        if (newEnd.line <= lastLine) newEnd.offset += open;
        hintStart = start;
        hintEnd = newEnd;
        // An empty range on one line: the caret goes after the marker.
        if (start == oldEnd) hintStart = hintEnd;
    }
    LeaveHint(doc);
    return ExecuteResult() + kExtraBytes;
}

void TxEditorCommentCommand::LeaveHint(TxEditorDoc* doc) {
    doc->SetSelectionHint(hintStart, hintEnd, false, caretAtStart ? 1 : 0);
}

void TxEditorCommentCommand::Redo(TxEditorDoc* doc) {
    ReplayForward(doc);
    LeaveHint(doc);
}
