// Rewriting runs of blanks as tabs: the leading run only (scope 0) or every run (other scopes).
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorTabifyCommand : public TxEditorLineWalkCommand {
public:
    TxEditorTabifyCommand(int firstLine, int lastLine, int direction, int scope);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    int scope;
};
