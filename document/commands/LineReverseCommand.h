// Reversing the order of a range of whole lines; the base of line sorting.
#pragma once

#include "document/commands/CrLfFolds.h"
#include "document/commands/EditorCommand.h"

#include <vector>

class TxEditorLineReverseCommand : public TxEditorCommand {
public:
    TxEditorLineReverseCommand(int firstLine, int lastLine, int direction);

    // Counts the lines and, when the range ends before the document's last line, extends the
    // range to the start of the next line.
    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override;

protected:
    int FirstLine() const { return start.line; }
    int RangeLines() const { return lineCount; }

    // Puts the range's lines into the order given (order[i]: the range index of the line that goes to
    // position i); a line that moves gets the changed bit, and lines from firstCleared on lose their
    // scanner state. When the range ends at the document's last line, the missing terminator stays on
    // the last line: the line that was last takes the terminator of the line that becomes last.
    void Relink(TxEditorDoc* doc, const std::vector<int>& order, int firstCleared);
    // Folds emptied LF-only lines into the CR-only lines before them, and replays or undoes the folds.
    void FoldCrLfPairs(TxEditorDoc* doc) { crLfFolds.Fold(doc, start, newEnd, flags); }
    void RefoldCrLfPairs(TxEditorDoc* doc) { crLfFolds.Refold(doc); }
    void SplitCrLfPairs(TxEditorDoc* doc) { crLfFolds.Split(doc); }
    // The whole-line selection after the command, or after its undo.
    void SetDoneHint(TxEditorDoc* doc);
    void SetUndoneHint(TxEditorDoc* doc);
    int FoldedPairCount() const { return crLfFolds.Count(); }

private:
    int lineCount = 0;
    TxCrLfFolds crLfFolds;
};

// The order that reverses count lines.
std::vector<int> ReversedOrder(int count);
