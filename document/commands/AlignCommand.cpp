// The align command: a line's leading blanks rewritten so that its text sits left, right or centred.
#include "document/commands/AlignCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiCommandText.h"
#include "settings/OptionVariables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes a space, a tab or the full-width space, 0x81 0x40. The two-byte test checks the remaining
// length first, so it does not read past the end.
bool IsLeadingBlank(const char* p, const char* end, int* bytes) {
    if (*p == ' ' || *p == '\t') {
        *bytes = 1;
        return true;
    }
    *bytes = 2;
    return end - p >= 2 && static_cast<unsigned char>(p[0]) == 0x81 && static_cast<unsigned char>(p[1]) == 0x40;
}

// The column where the text ends when it starts at column `from`.
int EndColumn(const char* p, const char* end, int from, int tabWidth) {
    // The text has to be measured again for each trial indent, because a tab's width depends on
    // the column it starts in.
    int column = from;
    while (p < end) {
        int bytes;
        column = multi_edit::AdvanceColumn(p, end, column, tabWidth, &bytes);
        p += bytes;
    }
    return column;
}

}  // namespace

TxEditorAlignCommand::TxEditorAlignCommand(int firstLine, int lastLine, int direction, int alignment,
                                           int windowColumns)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, false),
      alignment(alignment),
      windowColumns(windowColumns) {}

bool TxEditorAlignCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    int tabWidth = doc->TabWidth();
    // Without a wrap column the window decides, less two columns.
    int width = doc->WrapColumn() > 0 ? doc->WrapColumn() : windowColumns - 2;
    // Wrap columns reach g_maxWrapColumn, so the width does too.
    width = std::clamp(width, 10, std::max(10, g_maxWrapColumn));
    const char* text = line->Text();
    const char* end = text + line->length;
    const char* body = text;
    int indentColumns = 0;
    int bytes;
    while (body < end && IsLeadingBlank(body, end, &bytes)) {
        indentColumns = multi_edit::AdvanceColumn(body, end, indentColumns, tabWidth, &bytes);
        body += bytes;
    }
    // A line that is empty or holds nothing but blanks stays as it is.
    if (body >= end) return false;
    int textBytes = static_cast<int>(end - body);
    int indent = 0;
    if (alignment == 1) {
        // The first guess counts one column a byte; the loop then lowers it while tabs in the text
        // push the end past the width. 30 bytes in 80 columns start at 50.
        indent = std::max(0, width - textBytes);
        while (indent > 0 && EndColumn(body, end, indent, tabWidth) > width) --indent;
    } else if (alignment == 2) {
        // Lowered while the right margin is smaller than the indent. 31 bytes in 80 columns give
        // 24, leaving 25 on the right.
        indent = std::max(0, (width - textBytes) / 2);
        while (indent > 0 && width - EndColumn(body, end, indent, tabWidth) < indent) --indent;
    }
    // Compares columns, not bytes: a line already in place keeps its own mix of tabs and blanks.
    if (indent == indentColumns) return false;
    std::string blanks = doc->GetSpacesForTab() ? std::string(indent, ' ') : multi_edit::TabsAndSpaces(0, indent, tabWidth);
    multi_edit::Edit edit{0, static_cast<int>(body - text), blanks};
    // Only the part after the common leading bytes is replaced.
    int head = 0;
    while (head < edit.oldCount && head < static_cast<int>(blanks.size()) && text[head] == blanks[head]) ++head;
    // Four spaces growing to ten become an insertion of six at offset 4, with no bytes removed.
    edit.offset = head;
    edit.oldCount -= head;
    edit.newText = blanks.substr(head);
    std::vector<multi_edit::Edit> edits{edit};
    return multi_edit::ApplyEdits(this, doc, index, edits, 0);
}
