// The delete command: the CR LF completion when an emptied LF line would follow a CR line, merge runs.
#include "document/commands/DeleteCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"
#include "document/commands/TypingMerge.h"

using namespace command_flags;

namespace {
const char kDeleteRefused[] = "行の長さが制限を越えてしまうため\n文字を削除することができません.";
}  // namespace

TxEditorDeleteCommand::TxEditorDeleteCommand(const TxFilePos& a, const TxFilePos& b, bool mergeable)
    : TxEditorCommand(mergeable) {
    start = a;
    oldEnd = b;
    OrderPositions(&start, &oldEnd);
    newEnd = start;
}

// Has to run before Execute, because it settles the final oldEnd and the join flag that Execute,
// Redo and Undo all rely on.
void TxEditorDeleteCommand::Prepare(TxEditorDoc* doc) {
    if (line_end_join::ExtendDeletion(doc, start, &oldEnd)) {
        flags |= kDeleteJoinedCrLf;
        mergeable = false;
    }
}

int TxEditorDeleteCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    if (!doc->CutRange(start, oldEnd, text)) {
        SetErrorMessage(kDeleteRefused);
        return 0;
    }
    if (flags & kDeleteJoinedCrLf) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCrLf);
    // Only short deletions stay mergeable: 40 bytes still qualify, 41 do not.
    if (text.size() > 40) mergeable = false;
    doc->SetCaretHint(newEnd);
    return 1;
}

void TxEditorDeleteCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    doc->DeleteText(start, oldEnd);
    if (flags & kDeleteJoinedCrLf) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCrLf);
    doc->SetCaretHint(newEnd);
}

void TxEditorDeleteCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // The line before start gets its plain CR back before the text returns. With the join flag the
    // caret then goes one character before the end of the reinserted text.
    if (flags & kDeleteJoinedCrLf) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCr);
    TxFilePos end;
    doc->InsertText(start, &end, static_cast<int>(text.size()), text.data());
    if (flags & kDeleteJoinedCrLf) doc->PrevCharPos(&end);
    doc->SetCaretHint(end);
}

// Two patterns merge. Forward delete removes again at the same start, so the new bytes are
// appended and oldEnd grows: "a" then "b" at offset 5 gives "ab" with oldEnd at 7. Backspace
// removes up to this start, so the bytes go in front and start moves back, while oldEnd stays,
// being a position in the text before either deletion.
int TxEditorDeleteCommand::Merge(TxEditorCommand* next) {
    auto* deletion = dynamic_cast<TxEditorDeleteCommand*>(next);
    if (!deletion) return -1;
    if (deletion->start == start && CanMergeTyping(GetLastChar(text), deletion->text, 0)) {
        text += deletion->text;
        oldEnd.offset += static_cast<int>(deletion->text.size());
        return static_cast<int>(deletion->text.size());
    }
    if (deletion->oldEnd == start && CanMergeTyping(GetFirstChar(text), deletion->text, 0)) {
        text.insert(0, deletion->text);
        start = newEnd = deletion->start;
        return static_cast<int>(deletion->text.size());
    }
    return -1;
}
