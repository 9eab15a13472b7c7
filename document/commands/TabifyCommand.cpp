// The tabify command: blank runs that reach a tab stop rewritten as tabs and spaces.
#include "document/commands/TabifyCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/MultiCommandText.h"

#include <vector>

namespace {
// Edits of one line closer than this many bytes are recorded as one.
constexpr int kCombineGap = 9;
}  // namespace

TxEditorTabifyCommand::TxEditorTabifyCommand(int firstLine, int lastLine, int direction, int scope)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, false), scope(scope) {}

bool TxEditorTabifyCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    int tabWidth = doc->TabWidth();
    const char* text = line->Text();
    std::vector<multi_edit::Edit> edits;
    if (scope == 0) {
        int columns;
        int n = multi_edit::LeadingTabsAndSpaces(line, tabWidth, &columns);
        multi_edit::Edit edit{0, n, multi_edit::TabsAndSpaces(0, columns, tabWidth)};
        if (n > 0 && multi_edit::TrimToDifference(text, &edit)) edits.push_back(edit);
        return multi_edit::ApplyEdits(this, doc, index, edits, 0);
    }
    const char* end = text + line->length;
    int column = 0;
    for (const char* p = text; p < end;) {
        if (*p != ' ' && *p != '\t') {
            int bytes;
            column = multi_edit::AdvanceColumn(p, end, column, tabWidth, &bytes);
            p += bytes;
            continue;
        }
        const char* runStart = p;
        int startColumn = column;
        while (p < end && (*p == ' ' || *p == '\t')) {
            int bytes;
            column = multi_edit::AdvanceColumn(p, end, column, tabWidth, &bytes);
            p += bytes;
        }
        // A run that ends on the next stop crosses it; one that stays within its tab field is kept.
        if (column < (startColumn / tabWidth + 1) * tabWidth) continue;
        multi_edit::Edit edit{static_cast<int>(runStart - text), static_cast<int>(p - runStart),
                              multi_edit::TabsAndSpaces(startColumn, column, tabWidth)};
        if (multi_edit::TrimToDifference(text, &edit)) edits.push_back(edit);
    }
    return multi_edit::ApplyEdits(this, doc, index, edits, kCombineGap);
}
