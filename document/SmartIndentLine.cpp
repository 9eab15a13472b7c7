// The indentation an analysed line should get, and the smallest edit of its leading blanks that gives it.
#include "document/SmartIndentLine.h"

#include "document/TextLine.h"
#include "document/commands/MultiCommandText.h"
#include "language/SmartIndent.h"

#include <algorithm>

std::string BuildIndentation(int column, int tabWidth, bool spacesOnly) {
    if (column <= 0) return std::string();
    return spacesOnly ? std::string(column, ' ') : multi_edit::TabsAndSpaces(0, column, tabWidth);
}

bool PlanLineIndent(Indenter& indenter, const TxTextLine& line, int tabWidth, bool spacesOnly, TxIndentPlan* plan) {
    const char* text = line.Text();
    plan->column = indenter.AnalyzeLine(text, line.length);
    plan->codeOffset = indenter.FirstNonBlankOffset();
    if (plan->column < 0 || plan->codeOffset >= line.length) return false;
    // A line of blanks has no code to place: the engine answers offset 0 for it.
    int blankColumns = 0;
    if (multi_edit::LeadingTabsAndSpaces(&line, tabWidth, &blankColumns) == line.length) return false;
    int width = 0;
    for (const char* p = text; p < text + plan->codeOffset;) {
        int bytes;
        width = multi_edit::AdvanceColumn(p, text + line.length, width, tabWidth, &bytes);
        p += bytes;
    }
    plan->width = width;
    if (plan->column == width) return false;
    plan->indent = BuildIndentation(plan->column, tabWidth, spacesOnly);
    int keep = 0;
    const int shared = std::min<int>(plan->codeOffset, static_cast<int>(plan->indent.size()));
    while (keep < shared && text[keep] == plan->indent[keep]) ++keep;
    plan->keep = keep;
    plan->oldCount = plan->codeOffset - keep;
    plan->replacement = plan->indent.substr(keep);
    return true;
}
