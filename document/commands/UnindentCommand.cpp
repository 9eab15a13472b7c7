// The unindent command: leading tabs and spaces up to one tab stop; a tab always ends the removal.
#include "document/commands/UnindentCommand.h"

#include "document/EditorDoc.h"

TxEditorUnindentCommand::TxEditorUnindentCommand(int firstLine, int lastLine, int direction)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, true, false) {}

bool TxEditorUnindentCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    const char* text = line->Text();
    int tabWidth = doc->TabWidth();
    int width = 0;
    int n = 0;
    while (n < line->length && width < tabWidth) {
        if (text[n] == '\t') {
            ++n;
            break;
        }
        if (text[n] != ' ') break;
        ++width;
        ++n;
    }
    return n > 0 && ReplaceInLine(doc, index, 0, n, "", 0);
}
