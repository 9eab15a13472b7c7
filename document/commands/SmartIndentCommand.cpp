/*
 * Re-indents a range of lines through the base class's line walk, with the indenter the document
 * gives for the starting line. Execute sets the indenter member only for the duration of the walk,
 * because EditLine dereferences it without a check.
 */
#include "document/commands/SmartIndentCommand.h"

#include "document/EditorDoc.h"
#include "document/SmartIndentLine.h"

TxSmartIndentCommand::TxSmartIndentCommand(int firstLine, int lastLine, int direction)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, false) {}

int TxSmartIndentCommand::Execute(TxEditorDoc* doc) {
    indenter = doc->GetIndenterForLine(start.line);
    if (!indenter) return 0;
    const int result = TxEditorLineWalkCommand::Execute(doc);
    indenter = nullptr;
    return result;
}

bool TxSmartIndentCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    TxIndentPlan plan;
    if (!PlanLineIndent(*indenter, *line, doc->TabWidth(), doc->GetSpacesForTab(), &plan)) return false;
    return ReplaceInLine(doc, index, 0, plan.codeOffset, plan.indent);
}
