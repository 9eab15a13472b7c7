// The rectangle move: the insertion point follows the deleted bytes before it.
#include "document/commands/RectangleMoveCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

// Runs a delete and a paste as one command, the paste taking the text the delete gathered. Its
// target is known only after the delete, so the paste is prepared inside Execute and not in
// Prepare. Undo takes the two steps back in reverse order.
TxEditorBlockMoveCommand::TxEditorBlockMoveCommand(const TxRect& rect, int targetRow, int targetColumn)
    : TxEditorCommand(false), deletion(rect), insertion(std::string(), targetRow, targetColumn),
      target{targetRow, targetColumn} {}

int TxEditorBlockMoveCommand::GetSize() const {
    // Both parts hold the moved text, so one copy's size is taken off again.
    return deletion.GetSize() + insertion.GetSize() - static_cast<int>(deletion.DeletedText().size()) + 32;
}

void TxEditorBlockMoveCommand::Prepare(TxEditorDoc* doc) {
    deletion.Prepare(doc);
    TxFilePos insertAt;
    doc->DisplayToFilePos(target, &insertAt);
    start = std::min(deletion.start, insertAt);
    doc->GetEndPosition(&oldEnd);
    newEnd = oldEnd;
}

TxFilePos TxEditorBlockMoveCommand::FollowDeletion(TxEditorDoc* doc, const TxFilePos& pos) const {
    TxFilePos result = pos;
    const auto& records = deletion.Records();
    // Bottom up: each record's offset is compared before the records left of it moved the point.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->line == pos.line) {
            if (it->folded) {
                // The line itself is gone; its number now names the line that followed, and the
                // point goes to that line's start.
                result.offset = 0;
            } else if (it->offset <= result.offset) {
                // For a span at 5 of 10 bytes, a point at 20 moves to 10, while a point at 12,
                // inside the span, stops at 5.
                result.offset = std::max(it->offset, result.offset - it->count);
            }
        } else if (it->line < pos.line && it->folded) {
            --result.line;
        }
    }
    result.line = std::clamp(result.line, 0, doc->LineCount() - 1);
    result.offset = std::clamp(result.offset, 0, static_cast<int>(doc->GetLine(result.line)->length));
    return result;
}

int TxEditorBlockMoveCommand::Execute(TxEditorDoc* doc) {
    TxFilePos insertAt;
    // The target counts display rows of the layout before the deletion, so it is turned into a
    // file position first and back into a row and column afterwards.
    doc->DisplayToFilePos(target, &insertAt);
    if (!deletion.Execute(doc)) return 0;
    flags |= deletion.flags & command_flags::kInsertJoinedAtStart;
    TxDisplayPos moved;
    doc->FileToDisplayPos(FollowDeletion(doc, insertAt), &moved);
    insertion.SetTarget(deletion.DeletedText(), moved.row, moved.column);
    insertion.Prepare(doc);
    inserted = insertion.Execute(doc) != 0;
    if (!insertion.ErrorMessage().empty()) SetErrorMessage(insertion.ErrorMessage().c_str());
    doc->GetEndPosition(&newEnd);
    doc->SetCaretHint(insertion.start);
    // The deletion has changed the document, so the command counts as done even when nothing was
    // inserted; Redo and Undo then skip the paste.
    return 1;
}

void TxEditorBlockMoveCommand::Redo(TxEditorDoc* doc) {
    deletion.Redo(doc);
    if (inserted) insertion.Redo(doc);
    doc->SetCaretHint(insertion.start);
}

void TxEditorBlockMoveCommand::Undo(TxEditorDoc* doc) {
    if (inserted) insertion.Undo(doc);
    deletion.Undo(doc);
    doc->SetCaretHint(deletion.start);
}
