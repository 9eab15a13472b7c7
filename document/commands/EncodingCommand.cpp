// The kanji-code change: the code the document is saved in, undoable like a text change.
#include "document/commands/EncodingCommand.h"

#include "document/EditorDoc.h"

int TxEditorEncodingCommand::Execute(TxEditorDoc* doc) {
    oldKanjiCode = doc->GetKanjiCode();
    if (oldKanjiCode == newKanjiCode) return 0;
    doc->SetKanjiCode(newKanjiCode);
    return 1;
}

void TxEditorEncodingCommand::Redo(TxEditorDoc* doc) { doc->SetKanjiCode(newKanjiCode); }

void TxEditorEncodingCommand::Undo(TxEditorDoc* doc) { doc->SetKanjiCode(oldKanjiCode); }
