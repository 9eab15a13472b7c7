// The editor font as stored in "EditorFont": a font record with LOGFONTA's 60-byte layout,
// then the point size in tenths: 64 bytes on every target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

class ProfileStore;

struct FontRecord {
    std::int32_t height;
    std::int32_t width;
    std::int32_t escapement;
    std::int32_t orientation;
    std::int32_t weight;
    std::uint8_t italic;
    std::uint8_t underline;
    std::uint8_t strikeOut;
    std::uint8_t charSet;
    std::uint8_t outPrecision;
    std::uint8_t clipPrecision;
    std::uint8_t quality;
    std::uint8_t pitchAndFamily;
    char faceName[32];
};
static_assert(sizeof(FontRecord) == 60, "FontRecord must keep LOGFONTA's layout");

struct EditorFontValue {
    FontRecord font;
    std::int32_t pointTenths;
};
static_assert(sizeof(EditorFontValue) == 64, "the stored editor font is 64 bytes");

// The stored value of key in section "Settings" when it is exactly 64 bytes; its face name is
// always NUL-terminated (a stored one that fills all 32 bytes loses its last byte).
std::optional<EditorFontValue> ReadEditorFont(ProfileStore& profile, const char* key);

bool WriteEditorFont(ProfileStore& profile, const char* key, const EditorFontValue& value);

// The sizes the options offer, in tenths of a point.
constexpr int kSmallestFontTenths = 40;
constexpr int kLargestFontTenths = 360;
// Whether a stored font lies within those sizes: its size in tenths, and its height not 0 and no
// more than 36 points take at 480 dots per inch, so a damaged height cannot fill the screen.
bool EditorFontSizeUsable(const EditorFontValue& value);

// round(number * numerator / denominator), halves away from zero, as Windows' MulDiv.
int MulDivRounded(int number, int numerator, int denominator);

// The character height of a size in tenths of a point at a resolution in dots per inch:
// -MulDiv(tenths, resolution, 720).
int FontHeightForSize(int pointTenths, int resolution);

// The layout page fits a font by trying sizes up to this many tenths of a point either side.
constexpr int kFontFitReach = 5;
// Whether the height is one the size gives at the resolution, as made or fitted: within the
// heights of the sizes kFontFitReach either side. A positive height (a cell height) is taken by
// its magnitude.
bool FontHeightFitsSize(const EditorFontValue& value, int resolution);

// A point font of face and size as a screen of 96 dots per inch makes it, in the form the
// stored value takes.
EditorFontValue MakePointFont(const char* face, int pointTenths);
