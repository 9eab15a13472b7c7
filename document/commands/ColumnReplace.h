// Writing text over a display row at a display column, as ruled-line drawing does.
#pragma once

#include <string>

class TxEditorDoc;
class TxEditorMultiCommand;

// Replaces the characters at the display row and column that cover the text's width (one column a
// byte) with the text, recorded as a change of the command, and lays the line out again. A row
// shorter than the column is padded first: with tabs and blanks when useTabs is set, else blanks.
// A tab that passes the text's end stays; a double-byte character that passes it is replaced and a
// blank added. Returns the byte offset of the text in its line; -1, with nothing changed, when the
// row does not exist or the line would grow past 64999 bytes.
int ReplaceAtColumn(TxEditorMultiCommand* command, TxEditorDoc* doc, int row, int column, const std::string& text,
                    bool useTabs);
