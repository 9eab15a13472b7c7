// The caret or selection a command left in the document's hint, applied to the view that ran it.
#pragma once

class TxEditorView;
class TxEditorDoc;

void ApplyDocumentHint(TxEditorView* view, TxEditorDoc* doc);
