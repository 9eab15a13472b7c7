// The trailing-blank command: the run of spaces and tabs after the last other character.
#include "document/commands/KillSpaceCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"

TxEditorKillSpaceCommand::TxEditorKillSpaceCommand(int firstLine, int lastLine, int direction)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, true, false) {}

bool TxEditorKillSpaceCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    const char* text = line->Text();
    const char* end = text + line->length;
    // Stepping by characters: a trail byte is never taken for a blank.
    int keep = 0;
    for (const char* p = text; p < end; p = sjis::NextChar(p, end)) {
        if (*p != ' ' && *p != '\t') keep = static_cast<int>(sjis::NextChar(p, end) - text);
    }
    int count = line->length - keep;
    return count > 0 && ReplaceInLine(doc, index, keep, count, "", 0);
}
