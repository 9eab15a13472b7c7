// Old NEC ruled-line codes of whole lines turned into the standard box characters and ASCII.
#pragma once

#include "document/commands/MultiCommandLineWalk.h"

#include <string>

// The replacement of one NEC code (0x86A2-0x86ED to a box character, 0x8643-0x868F to one byte),
// empty for any other code.
std::string NecRuledLineReplacement(unsigned code);

class TxEditorLine98Command : public TxEditorLineWalkCommand {
public:
    TxEditorLine98Command(int firstLine, int lastLine, int direction);

protected:
    bool EditLine(TxEditorDoc* doc, int index, TxTextLine* line) override;
};
