// Dragging a rectangle: a rectangle delete and a rectangle paste of its text as one undo step.
#pragma once

#include "document/commands/RectangleDeleteCommand.h"
#include "document/commands/RectangleInsertCommand.h"

class TxEditorBlockMoveCommand : public TxEditorCommand {
public:
    TxEditorBlockMoveCommand(const TxRect& rect, int targetRow, int targetColumn);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override;

private:
    TxEditorBlockDeleteCommand deletion;
    TxEditorBlockInsertCommand insertion;
    TxDisplayPos target;
    bool inserted = false;

    // Where the insertion point lies once the deletion's rows lost their bytes.
    TxFilePos FollowDeletion(TxEditorDoc* doc, const TxFilePos& pos) const;
};
