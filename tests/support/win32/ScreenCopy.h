// Copies what a device context shows, or what is drawn in memory, for tests that read pixels back.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// The width x height pixels of source from (left, top), one 0x00RRGGBB value each, rows top
// down; empty when no bitmap could be made.
std::vector<DWORD> CopyPixels(HDC source, int left, int top, int width, int height);

// The pixels of a fresh width x height bitmap in memory after draw drew on it, in the same form.
std::vector<DWORD> DrawPixels(int width, int height, const std::function<void(HDC)>& draw);
