// Line reversal: the range's records take each other's places, the missing terminator stays on the last
// line, and emptied LF-only lines that land after CR-only lines are folded into CR LF.
#include "document/commands/LineReverseCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

using namespace command_flags;

std::vector<int> ReversedOrder(int count) {
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = count - 1 - i;
    return order;
}

TxEditorLineReverseCommand::TxEditorLineReverseCommand(int firstLine, int lastLine, int direction)
    : TxEditorCommand(false) {
    start = TxFilePos{std::min(firstLine, lastLine), 0};
    oldEnd = newEnd = TxFilePos{std::max(firstLine, lastLine), 0};
    caretAtStart = direction < 0;
}

void TxEditorLineReverseCommand::Prepare(TxEditorDoc* doc) {
    int last = std::min(oldEnd.line, doc->LineCount() - 1);
    start.line = std::min(start.line, last);
    lineCount = last - start.line + 1;
    oldEnd = newEnd = TxFilePos{last, 0};
    if (lineCount >= 2 && last < doc->LineCount() - 1) {
        oldEnd = newEnd = TxFilePos{last + 1, 0};
        flags |= kRangeExtended;
    }
}

void TxEditorLineReverseCommand::Relink(TxEditorDoc* doc, const std::vector<int>& order, int firstCleared) {
    const int count = static_cast<int>(order.size());
    // The first line's record keeps its place in the list, so the cursor cache stays on it and
    // its first row stays right.
    TxTextLine* first = doc->GetLine(start.line);
    std::vector<TxTextLine*> records(count);
    std::vector<TxTextLine> contents(count);
    TxTextLine* line = first;
    for (int i = 0; i < count; ++i, line = line->next) {
        records[i] = line;
        contents[i] = *line;
    }
    if (!records[count - 1]->next) {
        TxTextLine& oldLast = contents[count - 1];
        TxTextLine& newLast = contents[order[count - 1]];
        if (&oldLast != &newLast) {
            oldLast.SetTerminator(newLast.Terminator());
            newLast.SetTerminator(kLineEndNone);
        }
    }
    for (int i = 0; i < count; ++i) {
        TxTextLine* record = records[i];
        TxTextLine* next = record->next;
        TxTextLine* prev = record->prev;
        *record = contents[order[i]];
        record->next = next;
        record->prev = prev;
        if (order[i] != i) record->flags |= line_flags::kChanged;
        if (i >= firstCleared) record->SetScanState(0);
    }
    // Rows travel with their lines; only what is cached per record position is dropped.
    doc->LinesReordered();
}

void TxEditorLineReverseCommand::SetDoneHint(TxEditorDoc* doc) {
    TxFilePos end = newEnd;
    if ((flags & kRangeExtended) && !(flags & kJoinedAtEndLine)) --end.line;
    doc->SetSelectionHint(start, end, true, caretAtStart ? 1 : 0);
}

void TxEditorLineReverseCommand::SetUndoneHint(TxEditorDoc* doc) {
    TxFilePos end = oldEnd;
    if (flags & kRangeExtended) --end.line;
    doc->SetSelectionHint(start, end, true, caretAtStart ? 1 : 0);
}

int TxEditorLineReverseCommand::Execute(TxEditorDoc* doc) {
    if (lineCount < 2) return 0;
    TxWaitCursorScope wait(doc, IsLong(2500));
    Relink(doc, ReversedOrder(lineCount), 0);
    FoldCrLfPairs(doc);
    SetDoneHint(doc);
    return 1;
}

void TxEditorLineReverseCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    Relink(doc, ReversedOrder(lineCount), 0);
    RefoldCrLfPairs(doc);
    SetDoneHint(doc);
}

void TxEditorLineReverseCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    SplitCrLfPairs(doc);
    Relink(doc, ReversedOrder(lineCount), 0);
    SetUndoneHint(doc);
}

int TxEditorLineReverseCommand::GetSize() const {
    return FoldedPairCount() == 0 ? 40 : 60 + 4 * FoldedPairCount();
}
