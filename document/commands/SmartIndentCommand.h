// Re-indenting a range of whole lines with the language's indenter.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class Indenter;

class TxSmartIndentCommand : public TxEditorLineWalkCommand {
public:
    TxSmartIndentCommand(int firstLine, int lastLine, int direction);

    // 0 when nothing changed or the language has no indenter.
    int Execute(TxEditorDoc* doc) override;

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    Indenter* indenter = nullptr;
};
