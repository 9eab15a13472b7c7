// The layout page's font arithmetic: a typed point size into tenths and height, and the choice
// of the size offset at which a fixed Shift JIS face draws two half-width letters as wide as
// one full-width character.
#pragma once

#include "settings/EditorFont.h"

#include <functional>

// The size in tenths of a point, truncated toward zero (one-decimal sizes held as a float
// land on their own tenth).
int PointsToTenths(float points);

// The stored tenths and the font height -MulDiv(tenths, resolution, 720) follow a typed size
// when its tenths differ from the stored ones.
void ApplyPoints(EditorFontValue& value, float points, int resolution);

// The offsets in tenths of a point tried in turn, out to kFontFitReach.
constexpr int kFitOffsets[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5};
static_assert(kFitOffsets[sizeof kFitOffsets / sizeof kFitOffsets[0] - 1] == -kFontFitReach,
              "the fitting reaches as far as a stored height is taken to fit its size");

// What one trial at an offset found.
struct FontTrial {
    bool created = false;   // false ends the trials
    bool accepted = false;  // the font is taken as it is (no fitting asked, not fixed Shift JIS, equal widths)
    int difference = 0;     // width of the half-width pair minus the full-width character
};

struct FontFitChoice {
    enum Kind { kTaken, kRemembered, kNone } kind = kNone;
    int offset = 0;
};

// Runs the trials: the first accepted offset is taken; otherwise the remembered one is the
// smallest positive difference, or while none was positive the negative one nearest zero (the
// earlier offset on a tie); kNone when nothing was measured.
FontFitChoice ChooseFontOffset(const std::function<FontTrial(int offset)>& trial);
