// The leading white space a new line gets from Enter: copied from a reference line (auto
// indent) or built up to the column the smart indenter asks for.
#pragma once

#include <string>

struct TxIndentStyle {
    int tabWidth = 8;
    bool copyWhitespace = false;  // the reference line's blanks and tabs are copied as they are
    bool spacesOnly = false;      // Tab inserts spaces
};

// Appends the indentation of the reference line text[0..length) to out and returns its width in
// columns: the leading half-width blanks and tabs (a full-width blank ends them).
int AppendAutoIndent(std::string& out, const char* text, int length, const TxIndentStyle& style);

// Appends white space up to column (> 0); with copyWhitespace the current line's leading blanks
// and tabs that end at or before column come first.
void AppendSmartIndent(std::string& out, int column, const char* text, int length, const TxIndentStyle& style);
