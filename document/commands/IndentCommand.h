// Indenting whole lines by one tab or a tab's width of spaces.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorIndentCommand : public TxEditorLineWalkCommand {
public:
    TxEditorIndentCommand(int firstLine, int lastLine, int direction);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;
};
