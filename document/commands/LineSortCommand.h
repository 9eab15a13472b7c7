// Sorting a range of whole lines, ascending or descending, as one undo step.
#pragma once

#include "document/commands/LineReverseCommand.h"

#include <vector>

// Leading tabs, blanks and line-control bytes are skipped when lines are compared.
extern int g_sortIgnoreBlanks;

class TxEditorLineSortCommand : public TxEditorLineReverseCommand {
public:
    TxEditorLineSortCommand(int firstLine, int lastLine, int direction, int ascending);

    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override;

private:
    int ascending;
    std::vector<int> permutation;  // for each new position the old one
};

// The order of two lines' texts: negative, 0 or positive. Characters compare by code; without
// matchCase an ASCII letter compares as its upper case, and equal folded characters go on.
int CompareSortLines(const char* a, int aLength, const char* b, int bLength, bool matchCase, bool ignoreBlanks);
