// The undo list: executing, merging, recording, undoing and redoing commands, and the modified state.
#include "document/EditorDoc.h"

#include "base/ShowMessage.h"
#include "document/commands/CommandUpdate.h"
#include "document/commands/EditorCommand.h"

using namespace command_flags;

namespace {

const char kTooLargeToUndo[] = "この変更は非常に大きいので\n取り消すことができません.";

// An edit joined to what precedes it also affects the row above, so the update starts one row
// earlier unless it is already at row 0. Both callers do this after the command has run.
void RaiseFirstRowOverJoin(TxCommandUpdate* update) {
    if ((update->command->flags & (kInsertJoinedAtStart | kDeleteJoinedCrLf)) && update->firstRow.row > 0) {
        --update->firstRow.row;
    }
}

}  // namespace

bool TxEditorDoc::CoversText(const TxFilePos& first, const TxFilePos& last) {
    return IsCharPosition(first) && IsCharPosition(last) && !(last < first);
}

void TxEditorDoc::DropRedoTail() {
    if (undoPos == static_cast<int>(undoList.size())) return;
    while (static_cast<int>(undoList.size()) > undoPos) {
        TxEditorCommand* command = undoList.back().get();
        // The size has to be subtracted while the command still exists, and mergeCommand cleared
        // before pop_back frees its target, as it is a plain pointer into the list.
        undoBytes -= command->GetSize();
        if (mergeCommand == command) mergeCommand = nullptr;
        undoList.pop_back();
    }
    // The saved state lay in the dropped tail: no undo reaches it again.
    if (savedChangeCount > changeCount) savedChangeCount = -1;
}

// Drops the oldest commands until both the count and the byte limit hold. undoPos is an index into
// the list, so it moves down with each removal: 5 applied commands become 4.
void TxEditorDoc::TrimUndoList() {
    while (!undoList.empty() &&
           (static_cast<int>(undoList.size()) > kMaxUndoCommands || undoBytes > kMaxUndoBytes)) {
        TxEditorCommand* command = undoList.front().get();
        undoBytes -= command->GetSize();
        if (mergeCommand == command) mergeCommand = nullptr;
        undoList.pop_front();
        if (undoPos > 0) --undoPos;
    }
}

// Takes ownership of command at once, so a refused, failed or merged command is destroyed on
// return and the caller must not touch it again. Null means nothing was recorded; otherwise the
// result points at the document's own hintCaret.
const TxFilePos* TxEditorDoc::ExecuteCommand(TxEditorCommand* command, TxDocObserver* requester) {
    std::unique_ptr<TxEditorCommand> owned(command);
    if (editProhibited || executing) return nullptr;
    // A position a view kept from before an earlier change would make the edit read past a line.
    if (!CoversText(command->start, command->oldEnd)) return nullptr;
    command->Prepare(this);
    // Prepare may change the command's range, so the range is checked a second time before
    // anything uses it.
    if (!CoversText(command->start, command->oldEnd)) {
        mergeCommand = nullptr;
        return nullptr;
    }

    TxCommandUpdate update;
    update.command = command;
    update.view = requester;
    update.endBefore = &command->oldEnd;
    update.endAfter = &command->newEnd;
    // The rows before the edit have to be measured now, since Execute changes the text they are
    // computed from; endRowAfter is filled in afterwards.
    FirstChangedRow(command->start, &update.firstRow);
    LastRowOfLine(command->oldEnd, &update.endRowBefore);

    command->ClearErrorMessage();
    // While this is set, a nested ExecuteCommand, Undo or Redo is refused, so the undo list cannot
    // change under a running command.
    executing = true;
    int result = command->Execute(this);
    executing = false;
    if (result == 0) {
        if (!command->ErrorMessage().empty()) ShowMessage(mb::kOk, "%s", command->ErrorMessage().c_str());
        mergeCommand = nullptr;
        return nullptr;
    }
    // Only a command that did something replaces what could have been redone.
    DropRedoTail();

    RaiseFirstRowOverJoin(&update);
    LastRowOfLine(command->newEnd, &update.endRowAfter);
    bool warn = !command->ErrorMessage().empty();
    if (warn) update.view = nullptr;
    UpdateAllViews(nullptr, HINT_COMMAND, &update);
    if (warn) ShowMessage(mb::kOk, "%s", command->ErrorMessage().c_str());

    int size = command->GetSize();
    // The edit itself stays in place, but it cannot be recorded. The whole history goes with it,
    // because the older commands describe the text as it was before this edit.
    if (size > kMaxUndoBytes || !(command->flags & kUndoable)) {
        UpdateAllViews(nullptr, HINT_ALL, nullptr);
        {
            ModalScope modal;
            ShowMessage(mb::kOk, "%s", kTooLargeToUndo);
        }
        owned.reset();
        ClearUndoList();
        ++changeCount;
        SetModifiedFlag(true);
        return &hintCaret;
    }

    if (mergeCommand) {
        // A merged command adds no undo step: the list and changeCount stay as they are, undoBytes
        // grows only by what Merge reports, and the new command is freed on return. A negative
        // result means it needs an entry of its own.
        int grown = command->mergeable ? mergeCommand->Merge(command) : -1;
        if (grown >= 0) {
            undoBytes += grown;
            TrimUndoList();
            return &hintCaret;
        }
        mergeCommand = nullptr;
    }

    undoList.push_back(std::move(owned));
    undoPos = static_cast<int>(undoList.size());
    undoBytes += size;
    TrimUndoList();
    ++changeCount;
    SetModifiedFlag(true);
    if (command->mergeable) mergeCommand = command;
    return &hintCaret;
}

TxEditorCommand* TxEditorDoc::Undo(TxDocObserver* requester) {
    // undoPos counts the commands now applied, so the one to undo is at undoPos - 1 and the one to
    // redo is at undoPos.
    if (editProhibited || undoPos == 0 || executing) return nullptr;
    // A command whose recorded range no longer fits the text is not replayed.
    if (!undoList[undoPos - 1]->FitsText(this, true)) return nullptr;
    TxEditorCommand* command = undoList[--undoPos].get();
    Replay(command, requester, true);
    return command;
}

TxEditorCommand* TxEditorDoc::Redo(TxDocObserver* requester) {
    if (editProhibited || executing || undoPos >= static_cast<int>(undoList.size())) return nullptr;
    if (!undoList[undoPos]->FitsText(this, false)) return nullptr;
    TxEditorCommand* command = undoList[undoPos++].get();
    Replay(command, requester, false);
    return command;
}

// Undo runs a command backwards, from its new end to its old one; redo runs it forwards again.
void TxEditorDoc::Replay(TxEditorCommand* command, TxDocObserver* requester, bool undo) {
    const TxFilePos& endBefore = undo ? command->newEnd : command->oldEnd;
    const TxFilePos& endAfter = undo ? command->oldEnd : command->newEnd;
    TxCommandUpdate update;
    update.command = command;
    update.view = requester;
    update.endBefore = &endBefore;
    update.endAfter = &endAfter;
    FirstChangedRow(command->start, &update.firstRow);
    LastRowOfLine(endBefore, &update.endRowBefore);
    if (undo) {
        command->Undo(this);
    } else {
        command->Redo(this);
    }
    // Merging ends here, or later typing could be added to a command that has just been replayed.
    mergeCommand = nullptr;
    RaiseFirstRowOverJoin(&update);
    LastRowOfLine(endAfter, &update.endRowAfter);
    UpdateAllViews(nullptr, undo ? HINT_UNDO : HINT_REDO, &update);
    // changeCount follows the position in the history. Saved at 5, one undo gives 4 and the
    // document counts as modified; a redo gives 5 and it does not.
    changeCount += undo ? -1 : 1;
    SetModifiedFlag(changeCount != savedChangeCount);
}

bool TxEditorDoc::CanUndo() const { return !editProhibited && undoPos > 0; }

bool TxEditorDoc::CanRedo() const { return !editProhibited && undoPos < static_cast<int>(undoList.size()); }

void TxEditorDoc::ClearUndoList() {
    undoList.clear();
    undoPos = 0;
    undoBytes = 0;
    mergeCommand = nullptr;
    // With the history gone no undo or redo can lead back to the saved text.
    savedChangeCount = -1;
}

void TxEditorDoc::SetSavePoint() {
    savedChangeCount = changeCount;
    // The next edit must become a command of its own. If it were merged, changeCount would still
    // equal savedChangeCount and undo could not return to the saved text.
    mergeCommand = nullptr;
    settingSavePoint = true;
    SetModifiedFlag(false);
    settingSavePoint = false;
}

void TxEditorDoc::SetCaretHint(const TxFilePos& pos) {
    hintKind = 1;
    hintCaret = hintOrigin = pos;
}

void TxEditorDoc::SetSelectionHint(const TxFilePos& first, const TxFilePos& second, bool wholeLines, int caretIndex) {
    TxFilePos a = first;
    TxFilePos b = second;
    if (wholeLines) {
        a.offset = 0;
        if (b.line + 1 < lineCount) {
            b = TxFilePos{b.line + 1, 0};
        } else {
            GetEndPosition(&b);
        }
    }
    hintKind = 2;
    hintCaret = caretIndex == 0 ? b : a;
    hintOrigin = caretIndex == 0 ? a : b;
}
