// The colour tables the view paints with, filled from the colour items by ApplyColors.
// Each entry is a 0x00BBGGRR colour; in g_classColors bit 24 asks for bold.
#pragma once

#include "settings/ColorItem.h"

#include <cstdint>

extern std::uint32_t g_classColors[64];           // by token class
extern std::uint32_t g_bookmarkColors[4];         // by bookmark kind
extern std::uint32_t g_lineMarkColors[8];         // by line mark; entry 0 is the text background
extern std::uint32_t g_subLangBackgrounds[8];     // by sub-language; entry 0 is set by the painter
extern int g_subLangBackgroundIndex[8];           // the background entry each sub-language uses

extern std::uint32_t g_colorSelText;
extern std::uint32_t g_colorSelBack;
extern std::uint32_t g_colorReadOnlyBack;
extern std::uint32_t g_colorCaretImeOff;
extern std::uint32_t g_colorCaretImeOn;
extern std::uint32_t g_colorLineCursor;
extern std::uint32_t g_colorMarkerArea;           // 0xFFFFFFFF: the marker area takes no colour of its own
extern std::uint32_t g_colorOuterArea;
extern std::uint32_t g_colorNewlineMark;
extern std::uint32_t g_colorTabMark;
extern std::uint32_t g_colorHalfSpaceMark;
extern std::uint32_t g_colorFullSpaceMark;
extern std::uint32_t g_colorRulerText;
extern std::uint32_t g_colorRulerBack;
extern std::uint32_t g_colorRulerShadow;
extern std::uint32_t g_colorChangedLineNumber;
extern std::uint32_t g_colorChangedLineBack;
extern std::uint32_t g_colorLineCursorBack;
extern std::uint32_t g_colorAccentText;
extern std::uint32_t g_colorAccentBack;

// System colour indices, with the values of the Win32 constants.
namespace sys_color {
constexpr int kWindow = 5, kWindowText = 8, kButtonFace = 15, kButtonShadow = 16, kGrayText = 17;
constexpr int kButtonText = 18, kDarkShadow3d = 21;
}  // namespace sys_color

// Answers a system colour; the platform installs the real one, portable code starts with the
// classic Windows colours.
using SystemColorSource = std::uint32_t (*)(int index);
SystemColorSource SetSystemColorSource(SystemColorSource source);
std::uint32_t SystemColor(int index);

// Fills every table above from the items and the system colours.
void ApplyColors(const ColorItems& items);
// The same from the loaded settings record, or from the built-in items when none is loaded.
void ApplyColors();
