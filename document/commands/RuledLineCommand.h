// One ruled-line step: the cells of one row, or of two rows for a vertical step, rewritten at a
// display column. Consecutive steps in the same direction merge into one undo entry.
#pragma once

#include "document/commands/MultiCommand.h"

#include <string>

// What a step's Execute found, for the view that ran it.
struct TxRuledLineOutcome {
    bool tooLong = false;  // a line would have grown past its limit
    TxFilePos caret;       // where the caret goes when the step did not fail
};

class TxEditorLineCommand : public TxEditorMultiCommand {
public:
    // caret: the caret's file position before the step. second is empty for a horizontal step.
    // step: -2 or -1 left, +2 or +1 right, -1 up, +1 down; direction 0-7 (4-7 erase).
    TxEditorLineCommand(const TxFilePos& caret, int row, int column, const std::string& first,
                        const std::string& second, int step, int direction, TxRuledLineOutcome* outcome);

    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int Merge(TxEditorCommand* next) override;

    const TxFilePos& CaretBefore() const { return caretBefore; }
    const TxFilePos& CaretAfter() const { return caretAfter; }

private:
    TxFilePos caretBefore;
    TxFilePos caretAfter;
    int row;
    int column;
    std::string first;
    std::string second;
    int step;
    int direction;
    TxRuledLineOutcome* outcome;  // only during Execute
};
