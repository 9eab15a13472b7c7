// Multi-line commands that edit each line of a whole-line range on its own: the walk, layout and hint.
#pragma once

#include "document/commands/MultiCommand.h"

struct TxTextLine;

class TxEditorLineWalkCommand : public TxEditorMultiCommand {
public:
    // repairCrLf: fold emptied LF-only lines into the CR-only lines before them. clearStates: once a line
    // changed, the stored scanner state of every later line of the range is cleared too.
    TxEditorLineWalkCommand(int firstLine, int lastLine, int direction, bool repairCrLf, bool clearStates);

    int Execute(TxEditorDoc* doc) override;

protected:
    // Changes one line through ReplaceInLine; true when it changed.
    virtual bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) = 0;

private:
    bool repairCrLf;
    bool clearStates;
};
