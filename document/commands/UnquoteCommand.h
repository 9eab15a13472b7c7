// Removing a mail quote mark from the start of whole lines.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

#include <string>

class TxEditorUnquoteCommand : public TxEditorLineWalkCommand {
public:
    TxEditorUnquoteCommand(int firstLine, int lastLine, int direction, const std::string& quote);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    std::string quote;
};
