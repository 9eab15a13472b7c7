// Horizontal extents of views.
#include "view/ViewExtent.h"

#include <algorithm>
#include <cstring>

#include "document/EditorDoc.h"
#include "settings/OptionVariables.h"

int WidestLineColumns(TxEditorDoc& doc) {
    if (doc.WrapColumn() > 0) return doc.WrapColumn();
    const int tab = std::max(doc.TabWidth(), 1);
    int widest = 0;
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        // Without a tab a line has as many columns as bytes (a double-byte character is two of
        // each); a tab byte never is a trail byte, so a byte search finds tabs safely.
        if (line->length * tab <= widest) continue;
        const bool hasTab = std::memchr(line->Text(), '\t', line->length) != nullptr;
        int columns = hasTab ? doc.MeasureColumns(line->Text(), line->length) : line->length;
        widest = std::max(widest, columns);
    }
    return widest;
}

int HorizontalExtent(TxEditorDoc& doc, int widestColumns) {
    if (doc.WrapColumn() > 0) return doc.WrapColumn() + 4;
    return std::max(widestColumns, g_maxWrapColumn) + 4;
}
