// Typing or pasting over a rectangle: each row's span replaced by one text line.
#pragma once

#include "document/commands/MultiCommand.h"
#include "document/commands/RectangleCommand.h"

#include <string>
#include <vector>

class TxEditorBlockReplaceCommand : public TxEditorMultiCommand {
public:
    TxEditorBlockReplaceCommand(const TxRect& rect, const std::string& text);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override { RedoRectangle(doc); }
    void Undo(TxEditorDoc* doc) override { UndoRectangle(doc); }

private:
    TxRect rect;
    std::string text;
    int lastRowTouched = 0;
    std::vector<std::string> lines;  // the text's lines
    std::vector<TxRowSpan> spans;    // the touched rows' spans, resolved before any row changes
};
