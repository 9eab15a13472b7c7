// Bookmarks and changed-line marks kept in each line's flags.
#include "document/EditorDoc.h"

#include "document/DocObserver.h"
#include "document/commands/CommandUpdate.h"

namespace {

// A negative row stands for no particular row: observers then get HINT_BOOKMARK with a null
// update. Otherwise both ends of the range are the same row.
void SendBookmarkHint(TxEditorDoc& doc, int row) {
    TxCommandUpdate update;
    update.firstRow.row = row;
    update.endRowAfter.row = row;
    doc.UpdateAllViews(nullptr, HINT_BOOKMARK, row < 0 ? nullptr : &update);
}

}  // namespace

int TxEditorDoc::GetBookmark(int line) {
    TxTextLine* record = GetLine(line);
    return record ? record->Bookmark() : 0;
}

// Kinds run from 0, unmarked, up to kMaxBookmarkKind; stepping past the last one returns to 0.
bool TxEditorDoc::CycleBookmark(int line) {
    TxTextLine* record = GetLine(line);
    if (!record) return false;
    const int kind = record->Bookmark() + 1;
    return SetBookmark(line, kind > kMaxBookmarkKind ? 0 : kind);
}

bool TxEditorDoc::SetBookmark(int line, int kind) {
    TxTextLine* record = GetLine(line);
    if (!record || kind < 0 || kind > kMaxBookmarkKind) return false;
    // Setting the kind a line already has still succeeds, but sends no hint.
    if (record->Bookmark() != kind) {
        record->SetBookmark(kind);
        SendBookmarkHint(*this, LineToRow(line));
    }
    return true;
}

int TxEditorDoc::CountBookmarks() const {
    int count = 0;
    for (const TxTextLine* line = Head(); line; line = line->next) {
        if (line->Bookmark() != 0) ++count;
    }
    return count;
}

void TxEditorDoc::ClearBookmarks() {
    for (TxTextLine* line = Head(); line; line = line->next) line->SetBookmark(0);
    SendBookmarkHint(*this, -1);
}

void TxEditorDoc::ClearChangedMarks(bool sendHint, int first, int last) {
    const int lastLine = LineCount() - 1;
    if (first < 0) first = 0;
    if (last < 0 || last > lastLine) last = lastLine;
    if (last < first) return;
    int firstRow = -1;
    int lastRow = -1;
    TxTextLine* line = GetLine(first);
    for (int index = first; line && index <= last; ++index, line = line->next) {
        if (!line->IsChanged()) continue;
        line->flags &= ~line_flags::kChanged;
        const int row = LineToRow(index);
        if (firstRow < 0) firstRow = row;
        // A line can fill several rows, so the range must reach its last one: a line at row 8 with
        // 3 rows ends at row 10.
        lastRow = row + line->rows - 1;
    }
    // firstRow is still -1 when no line in the range carried the flag, so nothing needs redrawing.
    if (firstRow < 0 || !sendHint) return;
    TxCommandUpdate update;
    update.firstRow.row = firstRow;
    update.endRowAfter.row = lastRow;
    UpdateAllViews(nullptr, HINT_MARKSCLEARED, &update);
}
