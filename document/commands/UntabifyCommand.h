// Rewriting tabs as spaces: in the leading run only (scope 0) or everywhere (other scopes).
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorUntabifyCommand : public TxEditorLineWalkCommand {
public:
    TxEditorUntabifyCommand(int firstLine, int lastLine, int direction, int scope);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    int scope;
};
