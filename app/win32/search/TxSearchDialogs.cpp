// The host that runs the search dialogs for the editor view.
#include "app/win32/search/TxSearchDialogs.h"

#include "app/search/GotoLine.h"
#include "app/win32/search/TxEditorFindDialog.h"
#include "app/win32/search/TxEditorGotoDialog.h"
#include "app/win32/search/TxEditorReplaceDialog.h"
#include "app/win32/search/TxFindFuzzyDialog.h"
#include "resources/SearchResources.h"
#include "view/win32/SearchDialogHost.h"
#include "view/win32/TxEditorView.h"

namespace {

// Runs each search dialog modally for the editor view and, for go-to, turns the user's answer into
// an index. The dialogs are locals that end with the call, so this host keeps no state between
// runs. RegisterSearchDialogs installs one instance of it.
class TxSearchDialogs : public TxSearchDialogHost {
public:
    void RunFindDialog(TxEditorView& view, const std::string& initialText) override {
        TxEditorFindDialog dialog(IDD_FIND, &view, initialText.c_str(), view.GetScanTarget());
        dialog.DoModal();
    }
    void RunReplaceDialog(TxEditorView& view, const std::string& initialText, bool selectionTaken) override {
        TxEditorReplaceDialog dialog(IDD_REPLACE, &view, initialText.c_str(), selectionTaken, view.GetScanTarget());
        dialog.DoModal();
    }
    bool RunGotoDialog(int fileLine, int displayLine, int lineCount, int rowCount, bool countsDisplayRows,
                       bool* byDisplayRow, int* index) override {
        TxEditorGotoDialog dialog(fileLine, displayLine, countsDisplayRows);
        // A cancel returns before either output is written, so the caller may read them only after
        // true.
        if (dialog.DoModal() != IDOK) return false;
        *byDisplayRow = dialog.lineKind == TxEditorGotoDialog::kDisplayLine;
        *index = *byDisplayRow ? GotoLineIndex(dialog.displayLine, rowCount) : GotoLineIndex(dialog.fileLine, lineCount);
        return true;
    }
    // The leading :: picks the free function; without it the method would call itself without end.
    void RunFuzzyDialog() override { ::RunFuzzyDialog(); }
};

}  // namespace

void RegisterSearchDialogs() {
    // Static because SetSearchDialogHost is given its address, which has to stay valid after this
    // function returns.
    static TxSearchDialogs dialogs;
    SetSearchDialogHost(&dialogs);
}
