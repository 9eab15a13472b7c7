// The main frame's splitter of editor views.
#include "app/win32/TxEditorSplitter.h"

#include "view/win32/TxEditorView.h"

void TxEditorSplitter::DeleteRow(int row) {
    if (row == 0 && GetRowCount() == 2) {
        // The rest of the lower row follows its first pane.
        auto* upper = dynamic_cast<TxEditorView*>(GetPane(0, 0));
        auto* lower = dynamic_cast<TxEditorView*>(GetPane(1, 0));
        if (upper && lower) lower->ScrollTo(lower->TopRow() - upper->FullRows(), lower->LeftColumn());
    }
    TxSplitterWnd::DeleteRow(row);
}

bool TxEditorSplitter::SplitColumn(int widthBefore) {
    if (!TxSplitterWnd::SplitColumn(widthBefore)) return false;
    // A lower right pane would otherwise continue the pane above it.
    for (int row = 0; row < GetRowCount(); ++row) {
        auto* left = dynamic_cast<TxEditorView*>(GetPane(row, 0));
        auto* right = dynamic_cast<TxEditorView*>(GetPane(row, 1));
        if (left && right) right->CopyViewState(left);
    }
    return true;
}
