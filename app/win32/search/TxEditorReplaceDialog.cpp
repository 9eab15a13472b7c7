// The replace dialog.
#include "app/win32/search/TxEditorReplaceDialog.h"

#include "app/win32/EditOffsets.h"
#include "base/ShowMessage.h"
#include "document/EditorDoc.h"
#include "document/ReplaceSettings.h"
#include "document/SearchState.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "framework/DataExchange.h"
#include "framework/WaitCursor.h"
#include "resources/SearchResources.h"
#include "view/win32/TxEditorView.h"

namespace {

// The plain text edits: undo and redo from the dialog select what they touched.
bool IsTextCommand(const TxEditorCommand* command) {
    return dynamic_cast<const TxEditorInsertCommand*>(command) || dynamic_cast<const TxEditorDeleteCommand*>(command) ||
           dynamic_cast<const TxEditorReplaceCommand*>(command);
}

}  // namespace

TxEditorReplaceDialog::TxEditorReplaceDialog(UINT templateId, TxEditorView* view, const char* initialText,
                                             bool selectionTaken)
    : TxEditorFindDialog(templateId, view, initialText), selectionTaken_(selectionTaken) {
    isReplace_ = true;
}

void TxEditorReplaceDialog::DoDataExchange(CDataExchange* dx) {
    TxEditorFindDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_REPLACE_TEXT, g_replaceString);
    DDV_MaxChars(dx, g_replaceString, static_cast<int>(kSearchTextLimit));
    DDX_Check(dx, IDC_REPLACE_INIT_FROM_FIND, g_replaceInitFromFind);
    DDX_Radio(dx, IDC_REPLACE_RANGE_SELECTION, g_replaceAllRange);
}

bool TxEditorReplaceDialog::OnInitDialog() {
    if (g_replaceInitFromFind) g_replaceString = g_findString;
    if (view_) {
        hasSelection_ = view_->SelOriginPos() != view_->CaretPos();
        if (view_->SelOriginPos().line != view_->CaretPos().line) g_replaceAllRange = replace_range::kSelection;
    }
    HWND replacements = GetDlgItem(IDC_REPLACE_TEXT);
    for (const std::string& text : g_replaceHistory)
        ::SendMessageA(replacements, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    TxEditorFindDialog::OnInitDialog();
    if (!hasSelection_) DisableSelectionRange();
    if (selectionTaken_) {
        ::SendMessageA(m_hWnd, DM_SETDEFID, IDC_REPLACE_ONE, 0);
        ::SendMessageA(GetDlgItem(IDC_FIND_NEXT), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        ::SendMessageA(GetDlgItem(IDC_REPLACE_ONE), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    EnableControl(IDC_REPLACE_PATTERN_MENU, g_searchRegex != 0);
    UpdateUndoButtons();
    return true;
}

void TxEditorReplaceDialog::SetTargetView(TxEditorView* view) {
    TxEditorFindDialog::SetTargetView(view);
    if (m_hWnd) UpdateUndoButtons();
}

bool TxEditorReplaceDialog::OnControl(UINT id) {
    switch (id) {
    case IDC_FIND_REGEX:
        EnableControl(IDC_FIND_PATTERN_MENU, IsChecked(IDC_FIND_REGEX));
        EnableControl(IDC_REPLACE_PATTERN_MENU, IsChecked(IDC_FIND_REGEX));
        return true;
    case IDC_FIND_TEXT_START:
        OnTextStart();
        DisableSelectionRange();
        return true;
    case IDC_REPLACE_ONE: OnReplace(); return true;
    case IDC_REPLACE_ALL: OnReplaceAll(); return true;
    case IDC_REPLACE_UNDO: OnUndoReplace(); return true;
    case IDC_REPLACE_REDO: OnRedoReplace(); return true;
    case IDC_REPLACE_PATTERN_MENU:
        RunPatternMenu(IDC_REPLACE_PATTERN_MENU, IDC_REPLACE_TEXT, ReplacementPatternMenu());
        return true;
    default: return TxEditorFindDialog::OnControl(id);
    }
}

void TxEditorReplaceDialog::DisableSelectionRange() {
    if (g_replaceAllRange == replace_range::kSelection) {
        g_replaceAllRange = replace_range::kWholeFile;
        ::CheckRadioButton(m_hWnd, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, IDC_REPLACE_RANGE_FILE);
    }
    EnableControl(IDC_REPLACE_RANGE_SELECTION, false);
}

void TxEditorReplaceDialog::UpdateUndoButtons() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc) {
        EnableControl(IDC_REPLACE_UNDO, false);
        EnableControl(IDC_REPLACE_REDO, false);
        return;
    }
    const bool editable = !doc->IsEditProhibited();
    EnableControl(IDC_REPLACE_ONE, editable);
    EnableControl(IDC_REPLACE_ALL, editable);
    EnableControl(IDC_REPLACE_UNDO, editable && counts_.CanUndo(doc) && doc->CanUndo());
    EnableControl(IDC_REPLACE_REDO, editable && counts_.CanRedo(doc) && doc->CanRedo());
}

void TxEditorReplaceDialog::RecordDialogReplacement(TxEditorDoc* doc) {
    if (!doc->CanUndo()) return;
    counts_.Record(doc);
    EnableControl(IDC_REPLACE_UNDO, true);
    EnableControl(IDC_REPLACE_REDO, false);
}

bool TxEditorReplaceDialog::PrepareReplace() {
    if (!view_ || !view_->GetEditorDoc() || !UpdateData(true)) return false;
    if (g_findString.empty()) {
        ShowStatusError(kNoFindTextMessage);
        return false;
    }
    AddToHistory(g_findHistory, IDC_FIND_TEXT, g_findString);
    AddToHistory(g_replaceHistory, IDC_REPLACE_TEXT, g_replaceString);
    return true;
}

void TxEditorReplaceDialog::OnReplace() {
    if (!PrepareReplace()) return;
    TxEditorDoc* doc = view_->GetEditorDoc();
    CWaitCursor wait;
    const int mode = GetSearchMode();
    const int changesBefore = doc->ChangeCount();
    const bool replaced = view_->ReplaceCurrentMatch(g_findString, g_replaceString, g_searchCase != 0, mode,
                                                     GetFuzzyFlags());
    const bool changed = doc->ChangeCount() > changesBefore;
    if (changed) RecordDialogReplacement(doc);
    const int result = view_->FindAndSelectForward(g_findString, g_searchCase != 0, mode, nullptr, true, GetFuzzyFlags());
    if (result < 0) {
        view_->OnJumpResult(false);
        if (replaced) {
            BeepIfAllowed();
            ShowMessage(mb::kOk | mb::kIconInformation, "%s", kAllReplacedMessage);
        } else {
            ReportNotFound(true);
        }
        return;
    }
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    ::UpdateWindow(view_->m_hWnd);
}

void TxEditorReplaceDialog::OnReplaceAll() {
    if (!PrepareReplace()) return;
    TxEditorDoc* doc = view_->GetEditorDoc();
    int result = 0;
    {
        CWaitCursor wait;
        const int mode = GetSearchMode();
        const int changesBefore = doc->ChangeCount();
        const bool matchCase = g_searchCase != 0;
        switch (g_replaceAllRange) {
        case replace_range::kSelection:
            result = view_->ReplaceAllInSelection(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        case replace_range::kFromCaret:
            result = view_->ReplaceAllFromCaret(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        default:
            result = view_->ReplaceAllInFile(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        }
        if (doc->ChangeCount() > changesBefore) RecordDialogReplacement(doc);
    }
    ::UpdateWindow(view_->m_hWnd);
    Present(ReplaceAllReport(result, g_findString));
}

void TxEditorReplaceDialog::ShowReplayed(TxEditorCommand* command, bool undone) {
    if (command && IsTextCommand(command)) view_->SetSelection(command->start, undone ? command->oldEnd : command->newEnd);
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    ::UpdateWindow(view_->m_hWnd);
}

void TxEditorReplaceDialog::OnUndoReplace() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc || !doc->CanUndo() || !counts_.StepUndo(doc)) return;
    ShowReplayed(doc->Undo(view_), true);
    EnableControl(IDC_REPLACE_REDO, true);
    if (!counts_.CanUndo(doc)) {
        EnableControl(IDC_REPLACE_UNDO, false);
        ::SetFocus(GetDlgItem(IDC_REPLACE_REDO));
    }
}

void TxEditorReplaceDialog::OnRedoReplace() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc || !doc->CanRedo() || !counts_.StepRedo(doc)) return;
    ShowReplayed(doc->Redo(view_), false);
    EnableControl(IDC_REPLACE_UNDO, true);
    if (!counts_.CanRedo(doc)) {
        EnableControl(IDC_REPLACE_REDO, false);
        ::SetFocus(GetDlgItem(IDC_REPLACE_UNDO));
    }
}
