// Overwrite typing: counted characters, or columns when the columns are to be kept.
#include "view/OverwritePlan.h"

#include "base/Sjis.h"

namespace {
// Decides how many bytes of the line typed text replaces. Counting by characters swaps one for
// one, whatever their widths. Counting by columns works out the column where the typed text ends,
// then walks the old text until it reaches that column, with special handling for a tab or wide
// character that crosses it. Both walks start at the caret and stop at the line's end, so longer
// typed text simply extends the line.
int CharBytes(const char* p, const char* end) { return static_cast<int>(sjis::CharLength(p, end)); }

// The column after the character at p, which starts at column.
int AdvanceColumn(const char* p, const char* end, int column, int tabWidth) {
    // With stops every 8 columns, a tab at column 3 leads to 8 and one at column 8 leads to 16.
    if (*p == '\t') return (column / tabWidth + 1) * tabWidth;
    // A character takes as many columns as it has bytes, so a double-byte one takes two.
    return column + CharBytes(p, end);
}

int ColumnOf(const char* line, int offset, int tabWidth) {
    int column = 0;
    const char* end = line + offset;
    for (const char* p = line; p < end; p += CharBytes(p, end)) column = AdvanceColumn(p, end, column, tabWidth);
    return column;
}

TxOverwritePlan ByCharacters(const char* line, int lineLength, int caret, const char* bytes, int length) {
    int count = 0;
    for (const char* p = bytes; p < bytes + length; p += CharBytes(p, bytes + length)) ++count;
    const char* end = line + lineLength;
    const char* p = line + caret;
    for (; count > 0 && p < end; --count) p += CharBytes(p, end);
    return {false, static_cast<int>(p - line), -1};
}

TxOverwritePlan ByColumns(const char* line, int lineLength, int caret, const char* bytes, int length, int tabWidth) {
    // Columns are counted from the line's start because a tab's width depends on where it begins.
    const int start = ColumnOf(line, caret, tabWidth);
    int target = start;
    bool lineBreak = false;
    const char* typedEnd = bytes + length;
    for (const char* p = bytes; p < typedEnd; p += CharBytes(p, typedEnd)) {
        if (*p == '\r' || *p == '\n') {
            lineBreak = true;
            // Whatever follows the break lands on another line and covers nothing here.
            break;
        }
        target = AdvanceColumn(p, typedEnd, target, tabWidth);
    }
    const char* end = line + lineLength;
    const char* p = line + caret;
    int column = start;
    int padAt = 0;
    while (column < target && p < end) {
        const int next = AdvanceColumn(p, end, column, tabWidth);
        // The old character crosses the target column. Typing "a" over a wide character at column
        // 0 gives target 1 and next 2: both bytes are replaced, and if more text follows, a blank
        // after the "a" fills column 1.
        if (next > target) {
            if (*p == '\t') break;  // the tab still reaches its stop after the shorter text
            p += CharBytes(p, end);
            // A following tab absorbs the missing column unless it starts right on a stop.
            const bool tabAbsorbs = p < end && *p == '\t' && next % tabWidth != 0;
            if (p < end && !tabAbsorbs && !lineBreak) padAt = length;
            break;
        }
        column = next;
        p += CharBytes(p, end);
    }
    // Nothing was passed, as when the caret stands before a tab that reaches beyond the typed
    // text.
    if (p == line + caret) return {true, caret, -1};
    return {false, static_cast<int>(p - line), padAt};
}
}  // namespace

TxOverwritePlan PlanOverwrite(const char* line, int lineLength, int caret, const char* bytes, int length,
                              int tabWidth, bool keepColumns) {
    if (caret >= lineLength) return {true, caret, -1};
    // The column arithmetic divides by tabWidth, so it must not be 0.
    if (tabWidth < 1) tabWidth = 8;
    if (!keepColumns) return ByCharacters(line, lineLength, caret, bytes, length);
    return ByColumns(line, lineLength, caret, bytes, length, tabWidth);
}
