// The indentation an analysed line should get, and the smallest edit that gives it.
#pragma once

#include <string>

class Indenter;
struct TxTextLine;

struct TxIndentPlan {
    int column = 0;        // wanted indent width
    int width = 0;         // present width of the first `codeOffset` bytes
    int codeOffset = 0;    // first code byte of the line
    std::string indent;    // the whole new indentation
    // The edit keeping the bytes old and new share at the start: replace `oldCount` bytes at
    // `keep` by `replacement`.
    int keep = 0;
    int oldCount = 0;
    std::string replacement;
};

// Tabs then spaces up to column, or spaces only.
std::string BuildIndentation(int column, int tabWidth, bool spacesOnly);

// Runs the indenter over the line and plans its re-indent; false when the line stays as it is
// (no code, the indenter leaves it, or it is already right).
bool PlanLineIndent(Indenter& indenter, const TxTextLine& line, int tabWidth, bool spacesOnly, TxIndentPlan* plan);
