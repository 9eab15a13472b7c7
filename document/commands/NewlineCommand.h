// Turning the wrap points of a range of display rows into line breaks.
#pragma once

#include "document/commands/EditorCommand.h"

#include <string>
#include <vector>

class TxEditorNewlineCommand : public TxEditorCommand {
public:
    TxEditorNewlineCommand(int firstRow, int lastRow);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override { return 2 * (lastRow - firstRow) + 50; }

private:
    int firstRow;
    int lastRow;
    std::vector<TxFilePos> breaks;  // wrap points, top first
    std::string newline;

    void InsertBreaks(TxEditorDoc* doc);
};
