// GDI steps the view's painters share: the routine that draws text runs, solid fills and the
// dotted frames of the line and column cursors.
#pragma once

#include <windows.h>

// Chooses how text runs are drawn: TabbedTextOut as it is, or (fillBackground) measured first,
// the measured box filled with the background and the text drawn over it, for systems whose
// opaque text output leaves gaps.
void SelectTextOutRoutine(bool fillBackground);

// Draws text at (x, y) in the DC's colours and background mode, with a tab stop every
// tabPixels from tabOrigin, by the chosen routine.
void DrawTabbedText(HDC dc, int x, int y, const char* text, int length, int tabPixels, int tabOrigin);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// A one-pixel dotted frame XORed onto the DC: every other pixel is XORed with xorColor (so a
// pixel of colour c becomes c ^ xorColor), the rest stay; oddPhase moves the dots by one pixel.
// The dots follow the DC's brush origin.
void DrawDottedFrame(HDC dc, const RECT& rect, COLORREF xorColor, bool oddPhase);
