// Hit tests inside one display row and column arithmetic over a line's bytes.
#pragma once

struct TxRowHit {
    int offset = 0;  // byte offset in the row of the position chosen
    int pixel = 0;   // pixels from the row's start to that position
};

// The position a pixel offset from the row's start picks: before a character when the point
// lies in its left half (a tab: left of its last half cell). Past the end of a row that is not
// its line's last, the position before the row's last character.
TxRowHit HitTestRow(const char* text, int length, int pixelOffset, int charWidth, int tabWidth, bool lastRowOfLine);

// Display column of a byte offset in a line, the offset clamped to the line and moved back to
// the start of a double-byte character it points into.
int OffsetToColumn(const char* text, int length, int* offset, int tabWidth);

// Widens a column span of a row to whole characters (a span never cuts a double-byte
// character or a tab); columns past the text stay as they are.
void SnapColumnSpan(const char* text, int length, int tabWidth, int* left, int* right);
