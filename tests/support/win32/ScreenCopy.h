// Copies what a device context shows into memory, for tests that read drawn pixels back.
#pragma once

#include <windows.h>

#include <vector>

// The width x height pixels of source from (left, top), one 0x00RRGGBB value each, rows top
// down; empty when no bitmap could be made.
std::vector<DWORD> CopyPixels(HDC source, int left, int top, int width, int height);
