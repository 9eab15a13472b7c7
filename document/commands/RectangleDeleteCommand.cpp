// The rectangle delete: spans resolved in Prepare, removed bottom up, emptied LF lines folded.
#include "document/commands/RectangleDeleteCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"

#include <algorithm>

using namespace command_flags;

// Removes the bytes between two columns from each row and can put them back. Prepare records where
// each span lies, and Execute removes them through DeleteRows while gathering the bytes into one
// text. Redo runs DeleteRows again without gathering, and Undo reads the gathered text row by row.
// The rectangle move uses the same records and text for its paste.
TxEditorBlockDeleteCommand::TxEditorBlockDeleteCommand(const TxRect& rect) : TxEditorCommand(false), rect(rect) {}

void TxEditorBlockDeleteCommand::Prepare(TxEditorDoc* doc) {
    rect = RectInDocument(doc, rect);
    doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    doc->DisplayToFilePos(TxDisplayPos{rect.bottom, rect.right}, &oldEnd);
    newEnd = oldEnd;
    records.clear();
    totalBytes = 0;
    for (int row = rect.top; row <= rect.bottom; ++row) {
        TxRowSpan span = ResolveRowSpan(doc, row, rect.left, rect.right);
        records.push_back(Record{span.line, span.offset, span.count, false});
        totalBytes += span.count;
    }
}

void TxEditorBlockDeleteCommand::DeleteRows(TxEditorDoc* doc, std::vector<std::string>* removed) {
    int folded = 0;
    // Going up keeps the remaining records valid: bytes to the left on the same line have not
    // moved, and a folded line only renumbers lines already done.
    for (int k = static_cast<int>(records.size()) - 1; k >= 0; --k) {
        Record& record = records[k];
        TxTextLine* line = doc->GetLine(record.line);
        if (removed) (*removed)[k].assign(line->Text() + record.offset, record.count);
        line->DeleteBytes(record.offset, record.count, nullptr);
        doc->LayoutLine(record.line, line);
        if (removed) {
            // This can be judged only once the bytes are gone, and Redo reuses the stored answer.
            // An empty LF line after a CR line would read as a single CR LF.
            record.folded = record.line > 0 && line->length == 0 && line->Terminator() == kLineEndLf &&
                            line->prev->Terminator() == kLineEndCr;
        }
        if (record.folded) {
            // The previous line takes over the LF, then the empty line goes: "ab" CR and an empty
            // LF line become "ab" CR LF, one line fewer.
            line_end_join::SetLineEnd(doc, record.line - 1, kLineEndCrLf);
            doc->DeleteText(TxFilePos{record.line, 0}, TxFilePos{record.line + 1, 0});
            ++folded;
        }
    }
    if (removed) {
        newEnd.line = oldEnd.line - folded;
        if (!records.empty() && records.front().folded) flags |= kInsertJoinedAtStart;
    }
}

int TxEditorBlockDeleteCommand::Execute(TxEditorDoc* doc) {
    if (totalBytes == 0) return 0;
    TxWaitCursorScope wait(doc, static_cast<int>(records.size()) >= 500);
    std::vector<std::string> removed(records.size());
    DeleteRows(doc, &removed);
    const char* newline = doc->GetNewlineString();
    // Undo steps through the deleted text by this length, so it has to belong to the newline the
    // text was built with.
    newlineLength = doc->GetNewlineLength();
    deleted.clear();
    for (const std::string& bytes : removed) {
        deleted += bytes;
        deleted += newline;
    }
    doc->SetCaretHint(start);
    return 1;
}

void TxEditorBlockDeleteCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, static_cast<int>(records.size()) >= 500);
    DeleteRows(doc, nullptr);
    doc->SetCaretHint(start);
}

void TxEditorBlockDeleteCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, static_cast<int>(records.size()) >= 500);
    std::size_t at = 0;
    for (const Record& record : records) {
        // Rows return top first, the reverse of DeleteRows. The folded line must exist again
        // before its bytes go in, and the line numbers of the later records count it.
        if (record.folded) {
            line_end_join::SetLineEnd(doc, record.line - 1, kLineEndCr);
            TxFilePos end;
            doc->InsertText(TxFilePos{record.line, 0}, &end, 1, "\n");
        }
        TxTextLine* line = doc->GetLine(record.line);
        line->InsertBytes(record.offset, record.count, deleted.data() + at);
        doc->LayoutLine(record.line, line);
        // With a two-byte newline, a row of 3 bytes moves on by 5 and an empty row by 2.
        at += record.count + newlineLength;
    }
    doc->SetCaretHint(start);
}
