// Removing one tab stop of leading tabs and spaces from whole lines.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorUnindentCommand : public TxEditorLineWalkCommand {
public:
    TxEditorUnindentCommand(int firstLine, int lastLine, int direction);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;
};
