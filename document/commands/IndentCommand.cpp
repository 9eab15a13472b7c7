// The indent command: blank and empty lines keep their text.
#include "document/commands/IndentCommand.h"

#include "document/EditorDoc.h"

#include <string>

TxEditorIndentCommand::TxEditorIndentCommand(int firstLine, int lastLine, int direction)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, false) {}

// Returning false leaves the line out of the change. Otherwise the indent is inserted at offset 0,
// replacing nothing: four spaces for a tab width of 4, or a single tab byte.
bool TxEditorIndentCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    if (line->length == 0 || line->IsBlank(0)) return false;
    std::string indent = doc->GetSpacesForTab() ? std::string(doc->TabWidth(), ' ') : std::string("\t");
    return ReplaceInLine(doc, index, 0, 0, indent);
}
