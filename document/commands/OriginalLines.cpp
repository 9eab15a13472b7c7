// Original positions follow the last replacement: on its line they move with its end, on later
// lines by the lines it added or took away.
#include "document/commands/OriginalLines.h"

#include "document/EditorDoc.h"

TxFilePos TxOriginalLines::Now(const TxFilePos& original) const {
    if (lastEnd.line < 0) return original;
    if (original.line == lastEnd.line) {
        return TxFilePos{lastEndNow.line, lastEndNow.offset + original.offset - lastEnd.offset};
    }
    return TxFilePos{original.line + lastEndNow.line - lastEnd.line, original.offset};
}

void TxOriginalLines::Replaced(const TxFilePos& end, const TxFilePos& nowEnd) {
    lastEnd = end;
    lastEndNow = nowEnd;
}

TxLineText TxOriginalLines::Copy(TxEditorDoc* doc, int line) {
    // Replacements before the line left its bytes and its break alone, at most moving them to
    // the end of another line.
    const TxFilePos at = Now(TxFilePos{line, 0});
    const TxTextLine* record = doc->GetLine(at.line);
    bytes.assign(record->Text() + at.offset, static_cast<std::size_t>(record->length - at.offset));
    return TxLineText{bytes.data(), static_cast<int>(bytes.size()), record->Terminator()};
}
