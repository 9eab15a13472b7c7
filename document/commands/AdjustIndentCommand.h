// Replacing one line's leading white space, with the caret placed within the new indent.
#pragma once

#include "document/commands/ReplaceCommand.h"

class TxEditorAdjustIndentCommand : public TxEditorReplaceCommand {
public:
    TxEditorAdjustIndentCommand(const TxFilePos& a, const TxFilePos& b, const std::string& newIndent, int caretOffset);

    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;

private:
    int caretOffset;
};
