// The search dialogs as the view reaches them: the program registers one host at start-up
// (the dialogs belong to the shell, above the view).
#pragma once

#include <string>

class TxEditorView;

class TxSearchDialogHost {
public:
    // The modal find and replace dialogs on view, starting with initialText as the find text.
    virtual void RunFindDialog(TxEditorView& view, const std::string& initialText) = 0;
    virtual void RunReplaceDialog(TxEditorView& view, const std::string& initialText, bool selectionTaken) = 0;
    // The go-to dialog for 1-based lines; false when cancelled. byDisplayRow tells which kind was
    // chosen and index the 0-based target, already within lineCount (or rowCount).
    virtual bool RunGotoDialog(int fileLine, int displayLine, int lineCount, int rowCount, bool countsDisplayRows,
                               bool* byDisplayRow, int* index) = 0;
    // The fuzzy settings on the program-wide search state.
    virtual void RunFuzzyDialog() = 0;

protected:
    ~TxSearchDialogHost() = default;
};

// The host in use (null: the search commands that need a dialog do nothing).
TxSearchDialogHost* SearchDialogHost();
void SetSearchDialogHost(TxSearchDialogHost* host);
