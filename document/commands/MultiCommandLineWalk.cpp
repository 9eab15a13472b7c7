// Walking the lines of a whole-line multi-line command.
#include "document/commands/MultiCommandLineWalk.h"

#include "document/EditorDoc.h"

#include <algorithm>

TxEditorLineWalkCommand::TxEditorLineWalkCommand(int firstLine, int lastLine, int direction, bool repairCrLf,
                                                 bool clearStates)
    : TxEditorMultiCommand(firstLine, lastLine, direction), repairCrLf(repairCrLf), clearStates(clearStates) {}

int TxEditorLineWalkCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // The range may reach past the end of the document, so it is cut to the last existing line.
    int last = std::min(oldEnd.line, doc->LineCount() - 1);
    TxTextLine* line = doc->GetLine(start.line);
    for (int index = start.line; index <= last && line; ++index) {
        if (EditLine(doc, index, line)) {
            // ExecuteResult is 0 until the first change, so unchanged lines above it keep their
            // scanner state and those below lose it.
            doc->LayoutLine(index, line);
        } else if (clearStates && ExecuteResult()) {
            line->SetScanState(0);
        }
        // The edit may have moved the line cache; the record itself stays.
        line = line->next;
    }
    if (!ExecuteResult()) return 0;
    // Folding removes lines, which would shift the indexes of a walk still under way, so it waits
    // until the loop is done.
    if (repairCrLf) JoinSplitCrLfPairs(doc);
    doc->SetSelectionHint(start, newEnd, true, caretAtStart ? 1 : 0);
    return ExecuteResult();
}
