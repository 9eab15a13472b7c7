// Moving a view's rows and positions over a change.
#include "document/commands/CommandUpdate.h"

#include "document/commands/EditorCommand.h"
#include "document/EditorDoc.h"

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

void TxCommandUpdate::AdjustPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const {
    if (!(command->start < *pos)) return;
    int delta = endRowAfter.row - endRowBefore.row;
    if (disp->row > endRowBefore.row) {
        disp->row += delta;
        pos->line += endAfter->line - endBefore->line;
        return;
    }
    if (disp->row > endRowAfter.row) disp->row = endRowAfter.row;
    doc->DisplayToFilePos(*disp, pos, &disp->column);
}

bool TxCommandUpdate::MovesInside(const TxFilePos& pos, const TxDisplayPos& disp, TxEditorDoc* doc) const {
    if (!(command->start < pos) || disp.row > endRowBefore.row) return false;
    TxFilePos found = pos;
    TxDisplayPos d = disp;
    AdjustPosition(&found, &d, doc);
    return found != pos;
}
