// Detecting the edits that split or join a CR LF pair across two line records.
#include "document/commands/LineEndJoin.h"

#include "document/EditorDoc.h"

namespace line_end_join {

bool LfCompletesPreviousCr(TxEditorDoc* doc, const TxFilePos& pos, const std::string& text) {
    // Only the start of a line after the first touches the terminator before it. Behind "a" CR,
    // inserting "\nb" there would put the LF right after that CR.
    if (text.empty() || text[0] != '\n' || pos.offset != 0 || pos.line == 0) return false;
    TxTextLine* previous = doc->GetLine(pos.line - 1);
    return previous && previous->Terminator() == kLineEndCr;
}

bool CrCompletesLineLf(TxEditorDoc* doc, const TxFilePos& pos, const std::string& text) {
    if (text.empty() || text.back() != '\r') return false;
    TxTextLine* line = doc->GetLine(pos.line);
    return line && pos.offset == line->length && line->Terminator() == kLineEndLf;
}

bool ExtendDeletion(TxEditorDoc* doc, const TxFilePos& start, TxFilePos* end) {
    if (start.offset != 0 || start.line == 0 || !(start < *end)) return false;
    TxTextLine* previous = doc->GetLine(start.line - 1);
    TxTextLine* last = doc->GetLine(end->line);
    if (!previous || !last || previous->Terminator() != kLineEndCr) return false;
    if (last->Terminator() != kLineEndLf || end->offset != last->length || !last->next) return false;
    *end = TxFilePos{end->line + 1, 0};
    return true;
}

void SetLineEnd(TxEditorDoc* doc, int line, int lineEnd) {
    if (TxTextLine* record = doc->GetLine(line)) record->SetTerminator(static_cast<LineEnd>(lineEnd));
}

}  // namespace line_end_join
