// The wrap-point newline command: breaks inserted bottom up, removed top down.
#include "document/commands/NewlineCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

TxEditorNewlineCommand::TxEditorNewlineCommand(int firstRow, int lastRow)
    : TxEditorCommand(false), firstRow(std::min(firstRow, lastRow)), lastRow(std::max(firstRow, lastRow)) {}

void TxEditorNewlineCommand::Prepare(TxEditorDoc* doc) {
    firstRow = std::clamp(firstRow, 0, doc->RowCount() - 1);
    lastRow = std::clamp(lastRow, firstRow, doc->RowCount() - 1);
    doc->DisplayToFilePos(TxDisplayPos{firstRow, 0}, &start);
    start.offset = 0;
    if (lastRow + 1 < doc->RowCount()) {
        doc->DisplayToFilePos(TxDisplayPos{lastRow + 1, 0}, &oldEnd);
    } else {
        doc->GetEndPosition(&oldEnd);
    }
    newEnd = oldEnd;
}

int TxEditorNewlineCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    breaks.clear();
    kind = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        int rowInLine = 0;
        int index = doc->RowToLine(row, &rowInLine);
        TxTextLine* line = doc->GetLine(index);
        if (!line->next && rowInLine == line->rows - 1) kind = 1;
        if (rowInLine == line->rows - 1) continue;
        int length = 0;
        const char* text = doc->GetRowText(line, rowInLine, &length);
        int offset = static_cast<int>(text - line->Text()) + length;
        // The row a full line hangs below its text has no text after it to move.
        if (offset > 0 && offset < line->length) breaks.push_back(TxFilePos{index, offset});
    }
    if (breaks.empty()) return 0;
    newline = doc->GetNewlineString();
    InsertBreaks(doc);
    int endLine = start.line + (lastRow - firstRow + 1);
    if (endLine < doc->LineCount()) {
        newEnd = TxFilePos{endLine, 0};
    } else {
        doc->GetEndPosition(&newEnd);
    }
    doc->SetSelectionHint(start, newEnd, false, 0);
    return 1;
}

void TxEditorNewlineCommand::InsertBreaks(TxEditorDoc* doc) {
    // Bottom up, so that the wrap points above keep their positions.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        TxFilePos end;
        doc->InsertText(*it, &end, static_cast<int>(newline.size()), newline.data());
    }
}

void TxEditorNewlineCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    InsertBreaks(doc);
    doc->SetSelectionHint(start, newEnd, false, 0);
}

void TxEditorNewlineCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // Top down: once the breaks above are joined again, each lies where it was found.
    for (const TxFilePos& at : breaks) doc->DeleteText(at, TxFilePos{at.line + 1, 0});
    doc->SetSelectionHint(start, oldEnd, false, 0);
}
