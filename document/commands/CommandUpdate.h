// What the views are told about an executed, undone or redone command: the command and the changed rows.
#pragma once

#include "document/TextPosition.h"

class TxDocObserver;
class TxEditorCommand;
class TxEditorDoc;

struct TxCommandUpdate {
    TxEditorCommand* command = nullptr;
    TxDocObserver* view = nullptr;          // the view that asked; null when a message box follows
    const TxFilePos* endBefore = nullptr;   // the command's end before the change
    const TxFilePos* endAfter = nullptr;    // and after it
    TxDisplayPos firstRow;                  // first row to repaint
    TxDisplayPos endRowBefore;              // last row of endBefore's line, before the change
    TxDisplayPos endRowAfter;               // the same of endAfter, after it

    // Carries a view's own row over the change.
    void AdjustDisplayRow(int* row) const;
    // Carries a view's position over the change; positions inside it are found again by display position.
    void AdjustPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const;
    // Whether the position lies inside the change and is found again elsewhere: the text under it changed.
    bool MovesInside(const TxFilePos& pos, const TxDisplayPos& disp, TxEditorDoc* doc) const;
};
