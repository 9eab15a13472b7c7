// The untabify command: tabs rewritten as the spaces of their width.
#include "document/commands/UntabifyCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/MultiCommandText.h"

#include <string>
#include <vector>

namespace {
// Edits of one line closer than this many bytes are recorded as one.
constexpr int kCombineGap = 9;
}  // namespace

TxEditorUntabifyCommand::TxEditorUntabifyCommand(int firstLine, int lastLine, int direction, int scope)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, true, false), scope(scope) {}

bool TxEditorUntabifyCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    int tabWidth = doc->TabWidth();
    const char* text = line->Text();
    const char* end = text + line->length;
    std::vector<multi_edit::Edit> edits;
    // The column is carried along the line because a tab's width depends on where it starts.
    int column = 0;
    if (scope == 0) {
        int columns;
        int n = multi_edit::LeadingTabsAndSpaces(line, tabWidth, &columns);
        // The edit reaches from the first tab to the last, including spaces between them, while
        // spaces outside stay untouched. At width 4, space, tab, space, tab gives an edit at byte
        // 1 of length 3, replaced by the 7 spaces from column 1 to 8.
        int first = -1, last = -1, firstColumn = 0, lastColumn = 0;
        for (int i = 0; i < n; ++i) {
            int bytes;
            int next = multi_edit::AdvanceColumn(text + i, end, column, tabWidth, &bytes);
            if (text[i] == '\t') {
                if (first < 0) {
                    first = i;
                    firstColumn = column;
                }
                last = i;
                lastColumn = next;
            }
            column = next;
        }
        // An indent without tabs is already in its final form.
        if (first < 0) return false;
        edits.push_back({first, last + 1 - first, std::string(lastColumn - firstColumn, ' ')});
        return multi_edit::ApplyEdits(this, doc, index, edits, 0);
    }
    for (const char* p = text; p < end;) {
        if (*p != '\t') {
            int bytes;
            column = multi_edit::AdvanceColumn(p, end, column, tabWidth, &bytes);
            p += bytes;
            continue;
        }
        const char* runStart = p;
        int startColumn = column;
        // At width 8, a run of two tabs from column 3 adds 5 and then 8, reaching column 16, so 13
        // spaces replace it.
        for (; p < end && *p == '\t'; ++p) column += tabWidth - column % tabWidth;
        edits.push_back({static_cast<int>(runStart - text), static_cast<int>(p - runStart),
                         std::string(column - startColumn, ' ')});
    }
    // The line is changed only here, so the offsets collected above all refer to the original
    // text.
    return multi_edit::ApplyEdits(this, doc, index, edits, kCombineGap);
}
