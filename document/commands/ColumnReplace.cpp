/*
 * Overwrites part of a display row in one replacement. One walk over the row finds the character
 * where the column falls, a second finds how many characters the text covers, and padding is built
 * in front where the first walk stopped short. Both walks measure columns from the row's start,
 * while the edit itself uses byte offsets in the line.
 */
#include "document/commands/ColumnReplace.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiCommand.h"

#include <cstring>

namespace {

constexpr int kMaxDrawnLineLength = 64999;

int WidthAt(const char* p, int bytes, int column, int tabWidth) {
    if (*p != '\t') return bytes;
    // A tab reaches to the next stop: from column 5 with tab width 4 it is 3 wide.
    return tabWidth > 0 ? tabWidth - column % tabWidth : 1;
}

}  // namespace

int ReplaceAtColumn(TxEditorMultiCommand* command, TxEditorDoc* doc, int row, int column, const std::string& text,
                    bool useTabs) {
    if (!doc || row < 0 || row >= doc->RowCount() || column < 0) return -1;
    int rowInLine = 0;
    const int index = doc->RowToLine(row, &rowInLine);
    TxTextLine* line = index >= 0 ? doc->GetLine(index) : nullptr;
    if (!line) return -1;
    int rowLength = 0;
    const char* rowText = doc->GetRowText(line, rowInLine, &rowLength);
    const char* rowEnd = rowText + rowLength;
    const int tabWidth = doc->TabWidth();

    const char* p = rowText;
    int reached = 0;
    while (p < rowEnd) {
        int bytes = static_cast<int>(sjis::CharLength(p, rowEnd));
        int width = WidthAt(p, bytes, reached, tabWidth);
        // Stops before a character that would pass the column. A double-byte character lying
        // across it is therefore replaced, with a blank for its first half.
        if (reached + width > column) break;
        reached += width;
        p += bytes;
    }
    std::string replacement;
    if (reached < column) {
        // One tab per stop crossed. From column 2 to 9 with tab width 4 that is two tabs, to 4 and
        // 8, and then one blank.
        int tabs = useTabs && tabWidth > 0 ? column / tabWidth - reached / tabWidth : 0;
        if (tabs > 0) {
            replacement.assign(tabs, '\t');
            replacement.append(column % tabWidth, ' ');
        } else {
            replacement.assign(column - reached, ' ');
        }
    }
    const int padding = static_cast<int>(replacement.size());
    replacement += text;

    // The characters under the text: from where the walk stopped up to the text's end column.
    const int endColumn = column + static_cast<int>(text.size());
    const char* q = p;
    int at = reached;
    while (q < rowEnd && at < endColumn) {
        int bytes = static_cast<int>(sjis::CharLength(q, rowEnd));
        int width = WidthAt(q, bytes, at, tabWidth);
        if (at + width > endColumn) {
            // The tab that stays still ends at its old stop, so the text behind it keeps its
            // column.
            if (*q == '\t') break;
            if (bytes == 2) replacement += ' ';
        }
        at += width;
        q += bytes;
    }

    const int offset = static_cast<int>(p - line->Text());
    const int oldCount = static_cast<int>(q - p);
    const int newCount = static_cast<int>(replacement.size());
    if (line->Length() - oldCount + newCount > kMaxDrawnLineLength) return -1;
    // The row already shows this text, so no change is recorded, yet the call succeeds.
    if (oldCount == newCount && std::memcmp(p, replacement.data(), newCount) == 0) return offset + padding;
    if (!command->ReplaceInLine(doc, index, offset, oldCount, replacement)) return -1;
    doc->LayoutLine(index, nullptr);
    return offset + padding;
}
