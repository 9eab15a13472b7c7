// Recording per-line changes within their limits, replaying them, and the CR LF folds of emptied lines.
#include "document/commands/MultiCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

using namespace command_flags;

TxEditorMultiCommand::TxEditorMultiCommand() : TxEditorCommand(false) {}

TxEditorMultiCommand::TxEditorMultiCommand(int firstLine, int lastLine, int direction) : TxEditorCommand(false) {
    flags |= kWholeLines;
    start = TxFilePos{std::min(firstLine, lastLine), 0};
    oldEnd = newEnd = TxFilePos{std::max(firstLine, lastLine), 0};
    caretAtStart = direction < 0;
}

// The ends may come in either order and are sorted here. newEnd begins equal to oldEnd; a command
// that changes the length of the range has to move newEnd itself, since Redo selects up to it and
// Undo up to oldEnd.
TxEditorMultiCommand::TxEditorMultiCommand(const TxFilePos& a, const TxFilePos& b, int direction)
    : TxEditorCommand(false) {
    start = a;
    oldEnd = b;
    OrderPositions(&start, &oldEnd);
    newEnd = oldEnd;
    caretAtStart = direction < 0;
}

int TxEditorMultiCommand::GetSize() const {
    if (crLfFolds.Count() == 0) return changeBytes + 68;
    // Folds cost a fixed 20 bytes more plus 4 for each line number: 100 change bytes with 3 folds
    // give 100 + 88 + 12 = 200.
    return changeBytes + 88 + 4 * crLfFolds.Count();
}

TxLineChange* TxEditorMultiCommand::AddLineChange(int line, int column) {
    if (!(flags & kUndoable)) return nullptr;
    // The byte limit is tested before the new change is counted, so the last accepted change may
    // carry the total past it. Once the flag is cleared, every later call returns null at the
    // first test.
    if (static_cast<int>(changes.size()) >= kMaxChanges || changeBytes > kMaxChangeBytes) {
        flags &= ~kUndoable;
        changes.clear();
        changes.shrink_to_fit();
        return nullptr;
    }
    // Adding at the end of a deque leaves references to its other elements valid, so a caller may
    // keep the returned pointer across further calls, until the limits free the changes.
    changes.emplace_back();
    changes.back().line = line;
    changes.back().column = column;
    return &changes.back();
}

void TxEditorMultiCommand::CountChange(int oldLength, int newLength) {
    // Replacing 3 bytes by 5 adds 3 + 5 + 16 = 24. The sum goes on growing after the undo data was
    // given up.
    changeBytes += oldLength + newLength + kChangeOverhead;
    changed = true;
}

int TxEditorMultiCommand::ExecuteResult() const {
    if (!changed) return 0;
    return std::max(1, changeBytes);
}

bool TxEditorMultiCommand::ReplaceInLine(TxEditorDoc* doc, int line, int column, int oldCount, const char* bytes,
                                         int newCount) {
    TxTextLine* record = doc->GetLine(line);
    // The length is checked before anything is recorded, so a refused edit leaves neither a change
    // nor a count behind.
    if (!record || record->length - oldCount + newCount > kMaxLineLength) return false;
    // The old bytes must be copied before ReplaceBytes overwrites them. With a null change the
    // edit is still made and counted, only not recorded.
    if (TxLineChange* change = AddLineChange(line, column)) {
        change->oldText.assign(record->Text() + column, oldCount);
        change->newText.assign(bytes, newCount);
    }
    record->ReplaceBytes(column, newCount, bytes, oldCount, nullptr);
    CountChange(oldCount, newCount);
    return true;
}

void ClearScanStatesBetween(TxEditorDoc* doc, int a, int b) {
    if (a > b) std::swap(a, b);
    if (b - a < 2) return;
    TxTextLine* line = doc->GetLine(a + 1);
    for (int index = a + 1; index < b && line; ++index, line = line->next) line->SetScanState(0);
}

// Replays one change in either direction by swapping the roles of its two texts. The column is
// valid only if the line is in the state it had when the change was recorded, which the replay
// order of the callers ensures.
void TxEditorMultiCommand::Apply(TxEditorDoc* doc, const TxLineChange& change, bool forward, int* currentLine) {
    const std::string& removed = forward ? change.oldText : change.newText;
    const std::string& added = forward ? change.newText : change.oldText;
    TxFilePos at{change.line, change.column};
    if (!(flags & kSpansLines)) {
        if (TxTextLine* line = doc->GetLine(change.line)) {
            line->ReplaceBytes(change.column, static_cast<int>(added.size()), added.data(),
                               static_cast<int>(removed.size()), nullptr);
        }
        return;
    }
    if (!removed.empty()) {
        TxFilePos end = at;
        // Only the start and the byte count are stored, so the end of the text to remove is found
        // by stepping that many bytes on from the start.
        if (doc->OffsetPosition(&end, static_cast<int>(removed.size()))) doc->DeleteText(at, end);
    }
    if (!added.empty()) {
        TxFilePos end;
        // Inserted text may end on a later line. Passing that line back makes the caller lay it
        // out and compare the next change with it.
        doc->InsertText(at, &end, static_cast<int>(added.size()), added.data());
        *currentLine = end.line;
    }
}

void TxEditorMultiCommand::ReplayForward(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    int current = -1;
    // Each change was recorded against the text left by the ones before it, so they run in
    // recorded order. A line is laid out once, when the replay moves to another line, however many
    // changes it has.
    for (const TxLineChange& change : changes) {
        if (change.line != current) {
            if (current >= 0) {
                doc->LayoutLine(current, nullptr);
                ClearScanStatesBetween(doc, current, change.line);
            }
            current = change.line;
        }
        Apply(doc, change, true, &current);
    }
    if (current >= 0) doc->LayoutLine(current, nullptr);
    crLfFolds.Refold(doc);
}

void TxEditorMultiCommand::ReplayBackward(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // The folds were made after all the changes, so they are taken back first; the line numbers in
    // the changes count the lines as they were before folding.
    crLfFolds.Split(doc);
    int current = -1;
    // Last to first, because a column includes the shifts of earlier changes. If "a" became "xx"
    // at column 0 and then "b" became "y" at column 2, undoing the first one first would move "y"
    // to column 1.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (it->line != current) {
            if (current >= 0) {
                doc->LayoutLine(current, nullptr);
                ClearScanStatesBetween(doc, current, it->line);
            }
            current = it->line;
        }
        Apply(doc, *it, false, &current);
    }
    if (current >= 0) doc->LayoutLine(current, nullptr);
}

void TxEditorMultiCommand::Redo(TxEditorDoc* doc) {
    ReplayForward(doc);
    doc->SetSelectionHint(start, newEnd, (flags & kWholeLines) != 0, caretAtStart ? 1 : 0);
}

void TxEditorMultiCommand::Undo(TxEditorDoc* doc) {
    ReplayBackward(doc);
    doc->SetSelectionHint(start, oldEnd, (flags & kWholeLines) != 0, caretAtStart ? 1 : 0);
}

void TxEditorMultiCommand::RedoRectangle(TxEditorDoc* doc) {
    ReplayForward(doc);
    doc->SetCaretHint(start);
}

void TxEditorMultiCommand::UndoRectangle(TxEditorDoc* doc) {
    ReplayBackward(doc);
    doc->SetCaretHint(start);
}

void TxEditorMultiCommand::JoinSplitCrLfPairs(TxEditorDoc* doc) { crLfFolds.Fold(doc, start, newEnd, flags); }
