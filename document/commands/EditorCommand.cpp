// The command base: flags and the pending message.
#include "document/commands/EditorCommand.h"

#include "document/EditorDoc.h"

TxEditorCommand::TxEditorCommand(bool mergeable)
    : flags(command_flags::kUndoable), mergeable(mergeable), caretAtStart(false), kind(0) {}

TxEditorCommand::~TxEditorCommand() = default;

// An undo finds the text as the change left it, so it checks newEnd; a redo finds the earlier text
// and checks oldEnd.
bool TxEditorCommand::FitsText(TxEditorDoc* doc, bool undo) {
    const TxFilePos& end = undo ? newEnd : oldEnd;
    return start.line >= 0 && start.line < doc->LineCount() && end.line >= 0 && end.line < doc->LineCount();
}

// An empty range passes, since only an end before the start is refused.
bool TxEditorCommand::RangeFitsText(TxEditorDoc* doc, bool undo) const {
    const TxFilePos& end = undo ? newEnd : oldEnd;
    return doc->IsCharPosition(start) && doc->IsCharPosition(end) && !(end < start);
}
