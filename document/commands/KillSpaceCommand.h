// Removing the trailing spaces and tabs of whole lines.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorKillSpaceCommand : public TxEditorLineWalkCommand {
public:
    TxEditorKillSpaceCommand(int firstLine, int lastLine, int direction);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;
};
