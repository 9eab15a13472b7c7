// Aligning whole lines left, right or centred within the wrap column or the window width.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

class TxEditorAlignCommand : public TxEditorLineWalkCommand {
public:
    TxEditorAlignCommand(int firstLine, int lastLine, int direction, int alignment, int windowColumns);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;

private:
    int alignment;  // 0 left, 1 right, 2 centre
    int windowColumns;
};
