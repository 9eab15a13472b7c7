// Hit tests and column arithmetic inside display rows.
#include "view/RowHitTest.h"

#include <algorithm>

#include "base/Sjis.h"

namespace {
// Width in columns of the character at p (a tab reaches the next stop from column).
int CellsAt(const char* p, const char* end, int column, int tabWidth, int* bytes) {
    // With stops every 8 columns, a tab at column 5 fills 3 cells and one at column 8 fills 8.
    // tabWidth must be above 0.
    if (*p == '\t') {
        *bytes = 1;
        return tabWidth - column % tabWidth;
    }
    *bytes = static_cast<int>(sjis::CharLength(p, end));
    return *bytes;
}
}  // namespace

// Walks the row and returns the first character whose pick point is not left of pixelOffset, as
// its byte offset and left pixel. With 8-pixel characters and "abc", offset 12 hits the pick point
// of "b" and gives {1, 8}, while 13 gives {2, 16}. A negative offset gives the first character.
TxRowHit HitTestRow(const char* text, int length, int pixelOffset, int charWidth, int tabWidth, bool lastRowOfLine) {
    const char* end = text + length;
    const int tabPixels = charWidth * std::max(tabWidth, 1);
    int p = 0;
    const char* last = text;
    int lastPixel = 0;
    for (const char* c = text; c < end;) {
        int bytes = static_cast<int>(sjis::CharLength(c, end));
        int next;
        int pick;
        if (*c == '\t') {
            next = (p / tabPixels + 1) * tabPixels;
            // A tab switches half a character before its end, not at its middle, so a click on
            // most of its width lands in front of it.
            pick = next - charWidth / 2;
        } else if (bytes == 2) {
            next = p + 2 * charWidth;
            pick = p + charWidth;
        } else {
            next = p + charWidth;
            pick = p + charWidth / 2;
        }
        if (pixelOffset <= pick) return {static_cast<int>(c - text), p};
        last = c;
        lastPixel = p;
        p = next;
        c += bytes;
    }
    if (!lastRowOfLine && length > 0) {
        // The position after the row's last character shows on the next row.
        return {static_cast<int>(last - text), lastPixel};
    }
    return {length, p};
}

// The offset is rewritten as well: it is clamped to the row and moved back to the start of a
// character it falls inside. Offset 1 within a leading double-byte character becomes 0, with
// column 0.
int OffsetToColumn(const char* text, int length, int* offset, int tabWidth) {
    int target = std::clamp(*offset, 0, length);
    const char* end = text + length;
    int column = 0;
    const char* c = text;
    while (c < end && c - text < target) {
        int bytes;
        int cells = CellsAt(c, end, column, tabWidth, &bytes);
        if (c - text + bytes > target) break;  // inside a double-byte pair
        column += cells;
        c += bytes;
    }
    *offset = static_cast<int>(c - text);
    return column;
}

// Widens the span to whole characters. With wide characters at columns 2 and 4, a span from 3 to 5
// becomes 2 to 6. Edges beyond the row's text stay as they are.
void SnapColumnSpan(const char* text, int length, int tabWidth, int* left, int* right) {
    const char* end = text + length;
    int column = 0;
    for (const char* c = text; c < end && column < *right;) {
        int bytes;
        int cells = CellsAt(c, end, column, tabWidth, &bytes);
        if (column < *left && column + cells > *left) *left = column;
        // Once widened, right equals the next column and the loop ends.
        if (column < *right && column + cells > *right) *right = column + cells;
        column += cells;
        c += bytes;
    }
}
