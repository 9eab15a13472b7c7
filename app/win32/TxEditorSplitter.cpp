// The main frame's splitter of editor views.
#include "app/win32/TxEditorSplitter.h"

#include "view/win32/TxEditorView.h"

void TxEditorSplitter::DeleteRow(int row) {
    if (row == 0 && GetRowCount() == 2) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            auto* upper = dynamic_cast<TxEditorView*>(GetPane(0, column));
            auto* lower = dynamic_cast<TxEditorView*>(GetPane(1, column));
            if (upper && lower) lower->ScrollTo(lower->TopRow() - upper->FullRows(), lower->LeftColumn());
        }
    }
    TxSplitterWnd::DeleteRow(row);
}
