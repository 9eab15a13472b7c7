// Converting the characters of a rectangle: case, width and kana, one change per row.
#pragma once

#include "document/commands/ConvertCommand.h"
#include "document/commands/RectangleCommand.h"

#include <vector>

class TxEditorBlockConvertCommand : public TxEditorConvertCommand {
public:
    TxEditorBlockConvertCommand(const TxRect& rect, int kind);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override { RedoRectangle(doc); }
    void Undo(TxEditorDoc* doc) override { UndoRectangle(doc); }

private:
    TxRect rect;
    std::vector<TxRowSpan> spans;  // resolved before any row changes
};
