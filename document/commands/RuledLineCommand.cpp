/*
 * Writes one or two text fragments at a display column on neighbouring rows and records them as a
 * single undo entry. Prepare turns the display position into a file range, and Execute relies on
 * the end of that range when it works out the new end and the caret. Redo and Undo replay the
 * recorded changes and then hint the caret after or before the step. Merge takes over a following
 * step's changes when that step starts where this one left the caret.
 */
#include "document/commands/RuledLineCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/ColumnReplace.h"
#include "settings/OptionVariables.h"

#include <algorithm>

namespace {

// A step that would make an entry hold more changes than this starts a new one under the
// small-undo option.
constexpr int kSmallUndoChanges = 8;

TxFilePos EndOfLine(TxEditorDoc* doc, int index) {
    TxTextLine* line = doc->GetLine(index);
    return TxFilePos{index, line ? line->Length() : 0};
}

}  // namespace

TxEditorLineCommand::TxEditorLineCommand(const TxFilePos& caret, int row, int column, const std::string& first,
                                         const std::string& second, int step, int direction,
                                         TxRuledLineOutcome* outcome)
    : caretBefore(caret),
      caretAfter(caret),
      row(row),
      column(column),
      first(first),
      second(second),
      step(step),
      direction(direction),
      outcome(outcome) {
    mergeable = true;
}

void TxEditorLineCommand::Prepare(TxEditorDoc* doc) {
    doc->DisplayToFilePos(TxDisplayPos{row, column}, &start);
    int lastRow = second.empty() ? row : row + 1;
    int lastLine = doc->RowToLine(std::min(lastRow, doc->RowCount() - 1), nullptr);
    oldEnd = newEnd = EndOfLine(doc, std::max(lastLine, start.line));
}

int TxEditorLineCommand::Execute(TxEditorDoc* doc) {
    TxRuledLineOutcome* report = outcome;
    // The member is cleared before any work, so the command keeps no pointer to the caller's
    // struct after Execute returns.
    outcome = nullptr;
    const bool tabs = g_optRuledLineTabs != 0;
    int firstAt = ReplaceAtColumn(this, doc, row, column, first, tabs);
    // A failure in the first row skips the second, and an empty second copies firstAt, so one
    // check below covers both.
    int secondAt = firstAt < 0 || second.empty() ? firstAt : ReplaceAtColumn(this, doc, row + 1, column, second, tabs);
    if (firstAt < 0 || secondAt < 0) {
        // The first row may already be rewritten when the second fails, so the recorded changes
        // are played back before 0 is returned.
        ReplayBackward(doc);
        if (report) report->tooLong = true;
        return 0;
    }
    const int firstLine = doc->RowToLine(row, nullptr);
    if (!second.empty() && step > 0) {
        caretAfter = TxFilePos{doc->RowToLine(row + 1, nullptr), secondAt};
    } else {
        // Only a step to the right moves the caret along the line: firstAt 10 with step 2 gives
        // offset 12. Steps left or up leave it at firstAt.
        caretAfter = TxFilePos{firstLine, firstAt + (second.empty() && step > 0 ? step : 0)};
    }
    newEnd = EndOfLine(doc, std::max(oldEnd.line, caretAfter.line));
    doc->SetCaretHint(caretAfter);
    if (report) report->caret = caretAfter;
    return ExecuteResult();
}

void TxEditorLineCommand::Redo(TxEditorDoc* doc) {
    ReplayForward(doc);
    doc->SetCaretHint(caretAfter);
}

void TxEditorLineCommand::Undo(TxEditorDoc* doc) {
    ReplayBackward(doc);
    doc->SetCaretHint(caretBefore);
}

int TxEditorLineCommand::Merge(TxEditorCommand* next) {
    auto* other = dynamic_cast<TxEditorLineCommand*>(next);
    if (!other || other->step != step || other->second.empty() != second.empty()) return -1;
    if (other->caretBefore != caretAfter) return -1;
    if (g_optRuledLineSmallUndo && static_cast<int>(Changes().size()) >= kSmallUndoChanges) return -1;
    if (!(flags & command_flags::kUndoable) || !(other->flags & command_flags::kUndoable)) return -1;
    const int before = GetSize();
    for (const TxLineChange& change : other->Changes()) {
        if (TxLineChange* copy = AddLineChange(change.line, change.column)) {
            copy->oldText = change.oldText;
            copy->newText = change.newText;
        }
        CountChange(static_cast<int>(change.oldText.size()), static_cast<int>(change.newText.size()));
    }
    caretAfter = other->caretAfter;
    start = std::min(start, other->start);
    oldEnd = std::max(oldEnd, other->oldEnd);
    newEnd = std::max(newEnd, other->newEnd);
    // The result is the growth in size, while -1 means the steps stay separate entries.
    return GetSize() - before;
}
