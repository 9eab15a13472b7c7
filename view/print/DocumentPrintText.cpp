// Document lines for printing.
#include "view/print/DocumentPrintText.h"

#include "document/EditorDoc.h"
#include "settings/ColorTable.h"

// Serves a document's lines, bookmarks and tab width to a print job by asking the document anew on
// each call.
int DocumentPrintText::LineCount() const { return doc_.LineCount(); }

void DocumentPrintText::Line(int index, const char** text, int* length) const {
    TxTextLine* line = doc_.GetLine(index);
    *text = line ? line->Text() : "";
    *length = line ? line->Length() : 0;
}

int DocumentPrintText::Bookmark(int index) const {
    TxTextLine* line = doc_.GetLine(index);
    return line ? line->Bookmark() : 0;
}

std::uint32_t DocumentPrintText::BookmarkColor(int kind) const {
    // Kinds outside 1 to 3 give 0 without touching the table. The mask keeps the low 24 bits of
    // the colour.
    return kind >= 1 && kind <= 3 ? g_bookmarkColors[kind] & 0xFFFFFF : 0;
}

int DocumentPrintText::TabWidth() const { return doc_.TabWidth(); }
