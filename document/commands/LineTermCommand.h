// Changing the line terminators of a range of lines, the document's line-end mode and optionally
// its kanji code, as one undo step.
#pragma once

#include "document/commands/EditorCommand.h"

#include <cstdint>
#include <vector>

struct TxTextLine;

class TxEditorLineTermCommand : public TxEditorCommand {
public:
    // kanjiCode 0 leaves the document's code alone.
    TxEditorLineTermCommand(int firstLine, int lastLine, int lineEnd, int kanjiCode);

    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override;

private:
    // Pairs {first line of a run, count * 4 + the run's old LineEnd}.
    std::vector<std::uint32_t> runs;
    int newLineEnd;
    int oldLineEndMode = 0;
    int newKanjiCode;
    int oldKanjiCode = 0;
    bool modeChanged = false;
    bool codeChanged = false;

    void SetRunTerminators(TxEditorDoc* doc, bool toNew) const;
    // Whether giving the first or last line of the range the new terminator would make a CR-only
    // line and an empty LF-only line outside the range meet, which a reader takes for one CR LF line.
    bool WouldJoinNeighbour(TxTextLine* line, int index, int last) const;
};
