// The replace dialog: the find dialog with a replacement text, a replace-all range and buttons
// that undo and redo the replacements this run of the dialog made.
#pragma once

#include "app/search/DialogReplacementCounts.h"
#include "app/win32/search/TxEditorFindDialog.h"

class TxEditorDoc;

class TxEditorReplaceDialog : public TxEditorFindDialog {
public:
    // selectionTaken: the replace command made or kept a selection for the initial text; the
    // dialog owns scanTarget (may be null).
    TxEditorReplaceDialog(UINT templateId, TxEditorView* view, const char* initialText, bool selectionTaken,
                          TxScanTarget* scanTarget);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    void SetTargetView(TxEditorView* view) override;

protected:
    bool OnControl(UINT id) override;
    void SetMultiFileMode(bool multiFile) override;

private:
    void OnReplace();
    void OnReplaceAll();
    // Replace all over the scan's items, asking for each file: the total, or a negative code.
    int ReplaceAcrossFiles();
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
