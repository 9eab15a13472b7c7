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
    // Carries a view's position over the change: positions after it move with their text, those
    // inside it are found again by display position.
    void AdjustPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const;
    // Whether the change touched the text from first to last (ordered): a selection there lost it.
    bool ChangesInside(const TxFilePos& first, const TxFilePos& last) const;
    // Whether the change lies wholly before pos or ends there (an insertion at pos included).
    bool EndsAtOrBefore(const TxFilePos& pos) const { return !(pos < *endBefore); }
    // Moves a position at or after the change's end with its text, whatever the change's start.
    void ShiftPosition(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const;
    // Whether a position after the change's start, in its rows, shows other text at its display
    // position now: the asking view's selection there is gone.
    bool MovesInside(const TxFilePos& pos, const TxDisplayPos& disp, TxEditorDoc* doc) const;

private:
    // The position at the same display position in the change's rows, clamped to them.
    void RefindByDisplay(TxFilePos* pos, TxDisplayPos* disp, TxEditorDoc* doc) const;
};
