// The indent command: a replacement whose caret lands at an offset from the replaced range's end.
#include "document/commands/AdjustIndentCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

// A negative caret offset becomes 0, so the caret is not placed before the end of the replaced
// range.
TxEditorAdjustIndentCommand::TxEditorAdjustIndentCommand(const TxFilePos& a, const TxFilePos& b,
                                                         const std::string& newIndent, int caretOffset)
    : TxEditorReplaceCommand(a, b, newIndent, false), caretOffset(std::max(0, caretOffset)) {}

int TxEditorAdjustIndentCommand::Execute(TxEditorDoc* doc) {
    int result = TxEditorReplaceCommand::Execute(doc);
    // Read after the base class has run; a failed replacement leaves no hint. An end offset of 4
    // with a caret offset of 2 gives 6.
    if (result) doc->SetCaretHint(TxFilePos{newEnd.line, newEnd.offset + caretOffset});
    return result;
}

void TxEditorAdjustIndentCommand::Redo(TxEditorDoc* doc) {
    TxEditorReplaceCommand::Redo(doc);
    doc->SetCaretHint(TxFilePos{newEnd.line, newEnd.offset + caretOffset});
}

// Counts from the old end, since the former indent is back.
void TxEditorAdjustIndentCommand::Undo(TxEditorDoc* doc) {
    TxEditorReplaceCommand::Undo(doc);
    doc->SetCaretHint(TxFilePos{oldEnd.line, oldEnd.offset + caretOffset});
}
