// Indentation strings of a new line.
#include "view/IndentText.h"

#include <algorithm>

namespace {
// The first tab stop after column, even when column is on one: with width 4, 5 gives 8 and 8 gives
// 12. tabWidth must be above 0.
int NextTabStop(int column, int tabWidth) { return (column / tabWidth + 1) * tabWidth; }

void AppendTabsAndSpaces(std::string& out, int from, int to, const TxIndentStyle& style) {
    int column = from;
    if (!style.spacesOnly) {
        // A tab is used only while a whole one fits: 0 to 10 with width 4 gives two tabs, and two
        // spaces follow below.
        while (NextTabStop(column, style.tabWidth) <= to) {
            out += '\t';
            column = NextTabStop(column, style.tabWidth);
        }
    }
    if (to > column) out.append(to - column, ' ');
}
}  // namespace

int AppendAutoIndent(std::string& out, const char* text, int length, const TxIndentStyle& style) {
    // A tab width below 1 counts as 1, since NextTabStop divides by it.
    const int tabWidth = std::max(style.tabWidth, 1);
    int width = 0;
    int bytes = 0;
    while (bytes < length && (text[bytes] == ' ' || text[bytes] == '\t')) {
        width = text[bytes] == '\t' ? NextTabStop(width, tabWidth) : width + 1;
        ++bytes;
    }
    if (style.copyWhitespace) {
        out.append(text, bytes);
    } else {
        TxIndentStyle fixed = style;
        fixed.tabWidth = tabWidth;
        AppendTabsAndSpaces(out, 0, width, fixed);
    }
    return width;
}

void AppendSmartIndent(std::string& out, int column, const char* text, int length, const TxIndentStyle& style) {
    TxIndentStyle fixed = style;
    fixed.tabWidth = std::max(style.tabWidth, 1);
    int width = 0;
    if (style.copyWhitespace) {
        for (int i = 0; i < length && (text[i] == ' ' || text[i] == '\t'); ++i) {
            const int next = text[i] == '\t' ? NextTabStop(width, fixed.tabWidth) : width + 1;
            // A tab that would pass column ends the copy. For column 6, width 4 and two leading
            // tabs, one tab is copied and the call below fills columns 4 to 6.
            if (next > column) break;
            out += text[i];
            width = next;
        }
    }
    AppendTabsAndSpaces(out, width, column, fixed);
}
