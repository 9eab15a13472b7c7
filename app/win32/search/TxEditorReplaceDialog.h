// The replace dialog: the find dialog with a replacement text, a replace-all range and buttons
// that undo and redo the replacements this run of the dialog made.
#pragma once

#include "app/search/DialogReplacementCounts.h"
#include "app/win32/search/TxEditorFindDialog.h"

class TxEditorDoc;

class TxEditorReplaceDialog : public TxEditorFindDialog {
public:
    // selectionTaken: the replace command made or kept a selection for the initial text.
    TxEditorReplaceDialog(UINT templateId, TxEditorView* view, const char* initialText, bool selectionTaken);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    void SetTargetView(TxEditorView* view) override;

protected:
    bool OnControl(UINT id) override;

private:
    void OnReplace();
    void OnReplaceAll();
    void OnUndoReplace();
    void OnRedoReplace();
    // Data exchange, histories and the find text check shared by Replace and Replace All.
    bool PrepareReplace();
    void UpdateUndoButtons();
    void DisableSelectionRange();
    void RecordDialogReplacement(TxEditorDoc* doc);
    // Selects what an undone or redone command covered and shows it.
    void ShowReplayed(class TxEditorCommand* command, bool undone);

    bool selectionTaken_;
    bool hasSelection_ = false;
    DialogReplacementCounts counts_;
};
