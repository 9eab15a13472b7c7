// Moving a view's rows and positions over a change.
#include "document/commands/CommandUpdate.h"

#include "document/commands/EditorCommand.h"
#include "document/EditorDoc.h"

// Rows up to the first changed row stay. With a first row of 3 and an end row going from 8 to 5,
// row 10 becomes 7, row 7 is clamped to 5 and row 4 is kept.
void TxCommandUpdate::AdjustDisplayRow(int* row) const {
    if (*row <= firstRow.row) return;
    int delta = endRowAfter.row - endRowBefore.row;
    if (delta == 0) return;
    if (*row > endRowBefore.row) {
        *row += delta;
    } else if (*row > endRowAfter.row) {
        *row = endRowAfter.row;
    }
}

// A position at the change's start or before it is not moved.
void TxCommandUpdate::AdjustPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const {
    if (!(command->start < *pos)) return;
    if (EndsAtOrBefore(*pos)) {
        ShiftPosition(pos, disp, doc);
        return;
    }
    RefindByDisplay(pos, disp, doc);
}

void TxCommandUpdate::RefindByDisplay(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const {
    if (disp->row > endRowAfter.row) disp->row = endRowAfter.row;
    doc->DisplayToFilePos(*disp, pos, &disp->column);
}

void TxCommandUpdate::ShiftPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const {
    if (disp->row > endRowBefore.row) {
        // Rows below the change's last row keep their layout: only their number moves.
        disp->row += endRowAfter.row - endRowBefore.row;
        pos->line += endAfter->line - endBefore->line;
        return;
    }
    // The text after the change's end on its line follows that end.
    if (pos->line == endBefore->line) pos->offset += endAfter->offset - endBefore->offset;
    // Comes after the offset step, which compares the old line number.
    pos->line += endAfter->line - endBefore->line;
    doc->FileToDisplayPos(*pos, disp);
}

bool TxCommandUpdate::ChangesInside(const TxFilePos& first, const TxFilePos& last) const {
    // Both tests are strict: a change that merely touches either end is not inside, but an
    // insertion between them is.
    return command->start < last && first < *endBefore;
}

bool TxCommandUpdate::MovesInside(const TxFilePos& pos, const TxDisplayPos& disp, TxEditorDoc* doc) const {
    if (!(command->start < pos) || disp.row > endRowBefore.row) return false;
    // Works on copies, so the caller's position is left alone; a different file position at the
    // same display position means that other text is shown there.
    TxFilePos found = pos;
    TxDisplayPos d = disp;
    RefindByDisplay(&found, &d, doc);
    return found != pos;
}
