/*
 * A hint of kind 2 with two different ends becomes a selection; any other just moves the caret,
 * before scrolling there.
 */
#include "view/win32/ViewCommandHints.h"

#include "document/EditorDoc.h"
#include "view/win32/TxEditorView.h"

void ApplyDocumentHint(TxEditorView* view, TxEditorDoc* doc) {
    if (doc->HintKind() == 2 && doc->HintOrigin() != doc->HintCaret()) {
        view->SetSelection(doc->HintOrigin(), doc->HintCaret());
    } else {
        view->MoveCaretTo(doc->HintCaret(), false, true);
    }
    view->ScrollToSelection();
}
