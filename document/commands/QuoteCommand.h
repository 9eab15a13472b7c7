// Putting a mail quote string in front of whole lines.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

#include <string>

class TxEditorQuoteCommand : public TxEditorLineWalkCommand {
public:
    TxEditorQuoteCommand(int firstLine, int lastLine, int direction, const std::string& quote);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    std::string quote;
};
