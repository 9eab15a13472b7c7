// Byte offsets in edit controls: the text is Shift JIS bytes, but edit controls on Unicode
// systems count characters.
#pragma once

#include <windows.h>

// Whether edit controls count characters rather than bytes (asked once, then kept).
bool EditCountsCharacters();
// Turns each non-zero byte offset before the end of the control's text into the number of
// characters before it; offsets at or past the end stay as they are. Either may be null.
void ByteToCharOffsets(HWND edit, int* start, int* end);
// Selects the bytes start..end, then scrolls the caret into view unless noScroll.
void SetEditSelBytes(HWND edit, int start, int end, bool noScroll = false);
