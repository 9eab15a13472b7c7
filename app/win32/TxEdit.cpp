// The drop target and edit commands of the program's edit control.
#include "app/win32/TxEdit.h"

#include <string>

#include "app/win32/DropFiles.h"
#include "framework/Clipboard.h"
#include "framework/CmdUI.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"

namespace {

// The editor's own undo and redo keys, which reach a focused edit control too.
constexpr UINT kEditorUndo = 35272;
// Makes an edit control take dropped files as its text and answer the edit commands itself while
// commands are routed to it. One function decides whether a command is enabled and another carries
// it out; the command handler uses the first both for the interface state and as a gate before
// running.
constexpr UINT kEditorRedo = 35273;

bool IsEditCommand(UINT id) {
    // The range test relies on the standard edit ids being consecutive. An id in the range without
    // a case of its own is reported as disabled and does not reach the base class.
    return (id >= ID_EDIT_CLEAR && id <= ID_EDIT_REDO) || id == kEditorUndo || id == kEditorRedo;
}

}  // namespace

void TxEdit::SetDropFlags(int flags) {
    dropFlags = flags;
    // The mask 3 is kFiles | kFolders: with neither, nothing could be accepted, so dropping is
    // switched off.
    DragAcceptFiles((flags & 3) != 0);
}

void TxEdit::OnDropFiles(HDROP drop) {
    std::string text;
    // With nothing accepted the old text stays; the drop handle is already finished either way.
    if (DropFilesToText(drop, text, dropFlags) > 0) SetWindowText(text.c_str());
}

bool TxEdit::IsCommandEnabled(UINT id) const {
    switch (id) {
    case ID_EDIT_UNDO:
    // The control keeps a single undo step, and undoing twice brings the change back, so redo
    // shares undo's test and action.
    case ID_EDIT_REDO: return CanUndo();
    case kEditorUndo:
    case kEditorRedo:
    case ID_EDIT_COPY:
    // The editor's undo keys stay enabled even with nothing to undo, so that they reach the beep
    // in RunCommand.
    case ID_EDIT_SELECT_ALL: return true;
    case ID_EDIT_CLEAR:
    case ID_EDIT_CLEAR_ALL:
    case ID_EDIT_CUT: return !IsReadOnly();
    case ID_EDIT_PASTE: return !IsReadOnly() && ClipboardOffersText();
    default: return false;
    }
}

void TxEdit::RunCommand(UINT id) {
    switch (id) {
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: Undo(); break;
    case kEditorUndo:
    case kEditorRedo:
        if (CanUndo()) {
            Undo();
        } else {
            Ui().messageBeep(MB_OK);
        }
        break;
    case ID_EDIT_COPY: Copy(); break;
    case ID_EDIT_SELECT_ALL: SetSel(0, -1); break;
    case ID_EDIT_CLEAR: Clear(); break;
    case ID_EDIT_CLEAR_ALL: SetWindowText(""); break;
    case ID_EDIT_CUT: Cut(); break;
    case ID_EDIT_PASTE: Paste(); break;
    default: break;
    }
}

bool TxEdit::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    if (!IsEditCommand(id)) return CEdit::HandleCommand(id, call, ui);
    switch (call) {
    case CmdCall::Update: ui->Enable(IsCommandEnabled(id)); return true;
    case CmdCall::HasHandler: return true;
    case CmdCall::Run:
        // Tested again because a key can run a command without an update before it. A disabled
        // command still counts as handled, so it does not travel on to another target.
        if (IsCommandEnabled(id)) RunCommand(id);
        return true;
    }
    return false;
}
