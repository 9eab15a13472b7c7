// Blank runs, trimmed and combined edits of one line for the multi-line commands.
#include "document/commands/MultiCommandText.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiCommand.h"

namespace multi_edit {

// The caller must make sure that p is before end, as the byte is read without a test. Columns
// count bytes, so a two-byte character takes two of them.
int AdvanceColumn(const char* p, const char* end, int column, int tabWidth, int* bytes) {
    if (*p == '\t') {
        *bytes = 1;
        // With stops every 4 columns, a tab at column 5 leads to 5 + 4 - 1 = 8, and one at column
        // 8 leads to 12.
        return column + tabWidth - column % tabWidth;
    }
    *bytes = static_cast<int>(sjis::CharLength(p, end));
    return column + *bytes;
}

int LeadingTabsAndSpaces(const TxTextLine* line, int tabWidth, int* columns) {
    const char* text = line->Text();
    int column = 0;
    int n = 0;
    for (; n < line->length && (text[n] == ' ' || text[n] == '\t'); ++n) {
        // For a space and a tab with stops every 4 columns, the column goes from 1 to 4, and the
        // result is 2 bytes.
        column = text[n] == '\t' ? column + tabWidth - column % tabWidth : column + 1;
    }
    *columns = column;
    return n;
}

// Tabs are added as long as the next stop does not pass the target, and spaces fill the rest. From
// 3 to 10 with stops at 4 and 8 this gives two tabs and two spaces. The target must not lie before
// the start, or the count of spaces would be negative.
std::string TabsAndSpaces(int from, int to, int tabWidth) {
    std::string blanks;
    int column = from;
    while ((column / tabWidth + 1) * tabWidth <= to) {
        blanks += '\t';
        column = (column / tabWidth + 1) * tabWidth;
    }
    blanks.append(to - column, ' ');
    return blanks;
}

// Turning "abcd" into "abXd" has a head of 2 and a tail of 1, so the edit shrinks to one byte at
// offset + 2, replaced by "X".
bool TrimToDifference(const char* oldBytes, Edit* edit) {
    const char* old = oldBytes + edit->offset;
    int oldCount = edit->oldCount;
    std::string& text = edit->newText;
    int head = 0;
    while (head < oldCount && head < static_cast<int>(text.size()) && old[head] == text[head]) ++head;
    int tail = 0;
    // The tail may use only bytes that the head left over, or they would be counted twice. From
    // "aa" to "aaa" the head takes 2 and the tail 0, leaving one "a" to insert.
    while (tail < oldCount - head && tail < static_cast<int>(text.size()) - head &&
           old[oldCount - 1 - tail] == text[text.size() - 1 - tail]) {
        ++tail;
    }
    if (head == oldCount && head == static_cast<int>(text.size())) return false;
    edit->offset += head;
    edit->oldCount = oldCount - head - tail;
    text = text.substr(head, text.size() - head - tail);
    return true;
}

// The edits must be sorted by offset and must not overlap, because each is compared only with the
// end of the one before it.
bool ApplyEdits(TxEditorMultiCommand* command, TxEditorDoc* doc, int index, std::vector<Edit> edits, int gap) {
    TxTextLine* line = doc->GetLine(index);
    if (!line || edits.empty()) return false;
    const std::string original(line->Text(), line->length);
    std::vector<Edit> combined;
    for (Edit& edit : edits) {
        if (!combined.empty()) {
            Edit& previous = combined.back();
            int previousEnd = previous.offset + previous.oldCount;
            // With a gap of 4, edits of 2 bytes at offset 0 and 1 byte at offset 4 are 2 apart.
            // They become one edit of 5 old bytes, whose new text carries the 2 bytes between
            // them.
            if (edit.offset - previousEnd < gap) {
                previous.newText += original.substr(previousEnd, edit.offset - previousEnd);
                previous.newText += edit.newText;
                previous.oldCount = edit.offset + edit.oldCount - previous.offset;
                continue;
            }
        }
        combined.push_back(std::move(edit));
    }
    int delta = 0;
    bool changed = false;
    for (const Edit& edit : combined) {
        // Offsets refer to the line before any edit, so delta adds the growth so far: after 1 byte
        // became 3, an edit at offset 5 goes to 7. A refused edit leaves delta as it is.
        if (command->ReplaceInLine(doc, index, edit.offset + delta, edit.oldCount, edit.newText)) {
            delta += static_cast<int>(edit.newText.size()) - edit.oldCount;
            changed = true;
        }
    }
    return changed;
}

}  // namespace multi_edit
