// Line terminators of a range: runs of lines that had the same old terminator are recorded and replayed.
#include "document/commands/LineTermCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

TxEditorLineTermCommand::TxEditorLineTermCommand(int firstLine, int lastLine, int lineEnd, int kanjiCode)
    : TxEditorCommand(false), newLineEnd(lineEnd), newKanjiCode(kanjiCode) {
    start = TxFilePos{std::min(firstLine, lastLine), 0};
    oldEnd = newEnd = TxFilePos{std::max(firstLine, lastLine), 0};
}

// Reads next without a null test, so call it only for a line that has a successor, as the loop in
// Execute does. Example: "a" CR stands before the range and its first line is empty; giving that
// line LF would make the bytes "a\r\n", one line instead of two.
bool TxEditorLineTermCommand::WouldJoinNeighbour(TxTextLine* line, int index, int last) const {
    if (newLineEnd == kLineEndLf && index == start.line && line->length == 0 && line->prev &&
        line->prev->Terminator() == kLineEndCr) {
        return true;
    }
    TxTextLine* next = line->next;
    return newLineEnd == kLineEndCr && index == last && next->length == 0 && next->Terminator() == kLineEndLf;
}

int TxEditorLineTermCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    int last = std::min(oldEnd.line, doc->LineCount() - 1);
    TxTextLine* line = doc->GetLine(start.line);
    std::uint32_t runFirst = 0, runCount = 0, runOld = 0;
    auto flush = [&] {
        if (runCount > 0) {
            runs.push_back(runFirst);
            runs.push_back(runCount * 4 + runOld);
        }
        runCount = 0;
    };
    // Stops at the line without a successor, so the document's last line never receives a
    // terminator.
    for (int index = start.line; line && line->next && index <= last; ++index, line = line->next) {
        std::uint32_t old = line->Terminator();
        // Lines at the edge of the range are left when the new terminator would fold them into
        // their neighbour outside it.
        if (old == static_cast<std::uint32_t>(newLineEnd) || WouldJoinNeighbour(line, index, last)) continue;
        line->SetTerminator(static_cast<LineEnd>(newLineEnd));
        // A skipped line leaves a gap in the indexes, so the next changed line starts a new run
        // even if its old terminator is the same.
        if (runCount > 0 && runFirst + runCount == static_cast<std::uint32_t>(index) && runOld == old) {
            ++runCount;
        } else {
            flush();
            runFirst = static_cast<std::uint32_t>(index);
            runCount = 1;
            runOld = old;
        }
    }
    // The last run is still pending when the loop ends; without this call Undo would miss it.
    flush();
    oldLineEndMode = doc->GetLineEndMode();
    modeChanged = oldLineEndMode != newLineEnd;
    doc->SetLineEndMode(newLineEnd);
    if (newKanjiCode != 0) {
        oldKanjiCode = doc->GetKanjiCode();
        codeChanged = oldKanjiCode != newKanjiCode;
        if (codeChanged) doc->SetKanjiCode(newKanjiCode);
    }
    // A change of mode or code alone still counts as an edit, even when no line was altered.
    return runs.empty() && !modeChanged && !codeChanged ? 0 : 1;
}

void TxEditorLineTermCommand::SetRunTerminators(TxEditorDoc* doc, bool toNew) const {
    // Entries go in pairs, and the low two bits hold the old terminator: 22 means 5 lines whose
    // old value was 2. Line numbers stay valid because the command changes terminators only, not
    // the number of lines.
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
        TxTextLine* line = doc->GetLine(static_cast<int>(runs[i]));
        auto lineEnd = static_cast<LineEnd>(toNew ? newLineEnd : static_cast<int>(runs[i + 1] & 3));
        for (std::uint32_t n = runs[i + 1] / 4; n > 0 && line; --n, line = line->next) line->SetTerminator(lineEnd);
    }
}

// Replays the recorded runs instead of scanning again, so lines that Execute left alone stay
// untouched. The code is set only if it changed, which also keeps a requested 0 from reaching the
// document.
void TxEditorLineTermCommand::Redo(TxEditorDoc* doc) {
    SetRunTerminators(doc, true);
    doc->SetLineEndMode(newLineEnd);
    if (codeChanged) doc->SetKanjiCode(newKanjiCode);
}

void TxEditorLineTermCommand::Undo(TxEditorDoc* doc) {
    SetRunTerminators(doc, false);
    doc->SetLineEndMode(oldLineEndMode);
    if (codeChanged) doc->SetKanjiCode(oldKanjiCode);
}

int TxEditorLineTermCommand::GetSize() const {
    return 68 + 4 * static_cast<int>(runs.size()) + (modeChanged ? 1 : 0) + (codeChanged ? 1 : 0);
}
