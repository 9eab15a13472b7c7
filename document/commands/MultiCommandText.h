// Line edits shared by the multi-line commands: blank runs and their columns, edits trimmed to the
// bytes that differ, nearby edits of one line combined.
#pragma once

#include <string>
#include <vector>

class TxEditorDoc;
class TxEditorMultiCommand;
struct TxTextLine;

namespace multi_edit {

// One replacement in a line, in the line's bytes before any edit of it.
struct Edit {
    int offset = 0;
    int oldCount = 0;
    std::string newText;
};

// The column after the character at p (a tab advances to the next stop); *bytes its length.
int AdvanceColumn(const char* p, const char* end, int column, int tabWidth, int* bytes);

// Bytes of the leading tabs and spaces of the line, and their width in *columns.
int LeadingTabsAndSpaces(const TxTextLine* line, int tabWidth, int* columns);

// Blanks made of tabs then spaces from column `from` to column `to`.
std::string TabsAndSpaces(int from, int to, int tabWidth);

// The edit without the leading and trailing bytes that the old and new text share; false when they
// are equal.
bool TrimToDifference(const char* oldBytes, Edit* edit);

// Combines edits less than `gap` bytes apart (the bytes between go into the new text), then applies
// them left to right through the command; true when any changed the line. Not laid out.
bool ApplyEdits(TxEditorMultiCommand* command, TxEditorDoc* doc, int index, std::vector<Edit> edits, int gap);

}  // namespace multi_edit
