// Reading and writing the stored editor font.
#include "settings/EditorFont.h"

#include "base/ProfileStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSection = "Settings";

void SetFace(FontRecord& font, const char* face) {
    // Clears all 32 bytes first; the copy writes at most 31, so the last stays NUL and a longer
    // name is cut.
    std::memset(font.faceName, 0, sizeof font.faceName);
    std::strncpy(font.faceName, face, sizeof font.faceName - 1);
}

}  // namespace

std::optional<EditorFontValue> ReadEditorFont(ProfileStore& profile, const char* key) {
    const auto bytes = profile.GetBinary(kSection, key);
    // The size is checked before the copy, so a value of another length is treated as absent
    // rather than read in part.
    if (!bytes || bytes->size() != sizeof(EditorFontValue)) return std::nullopt;
    EditorFontValue value;
    std::memcpy(&value, bytes->data(), sizeof value);
    value.font.faceName[sizeof value.font.faceName - 1] = '\0';
    return value;
}

bool WriteEditorFont(ProfileStore& profile, const char* key, const EditorFontValue& value) {
    return profile.SetBinary(kSection, key, &value, sizeof value);
}

bool EditorFontSizeUsable(const EditorFontValue& value) {
    // 360 * 480 / 720 = 240, so heights from -240 to 240 pass, except 0.
    constexpr std::int32_t kLargestHeight = kLargestFontTenths * 480 / 720;
    const std::int32_t height = value.font.height;
    return value.pointTenths >= kSmallestFontTenths && value.pointTenths <= kLargestFontTenths && height != 0 &&
           height >= -kLargestHeight && height <= kLargestHeight;
}

int MulDivRounded(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // Widened to 64 bits, since the product of two ints may not fit in 32.
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Half the divisor is added to the magnitude and the sign put back afterwards, so 5 / 2 gives
    // 3 and -5 / 2 gives -3.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Negative, because LOGFONT reads a negative height as character height: 100 tenths at 96 dots per
// inch give -13.
int FontHeightForSize(int pointTenths, int resolution) { return -MulDivRounded(pointTenths, resolution, 720); }

bool FontHeightFitsSize(const EditorFontValue& value, int resolution) {
    // Widened before taking the magnitude, as the lowest 32-bit value has no positive counterpart.
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(value.font.height));
    // For 100 tenths at 96 dots per inch the bounds come from 95 and 105 tenths, so a height of 13
    // or 14 fits.
    return height >= -FontHeightForSize(value.pointTenths - kFontFitReach, resolution) &&
           height <= -FontHeightForSize(value.pointTenths + kFontFitReach, resolution);
}

EditorFontValue MakePointFont(const char* face, int pointTenths) {
    EditorFontValue value{};
    value.font.height = FontHeightForSize(pointTenths, 96);
    value.font.weight = 400;
    value.font.charSet = 1;  // the default character set
    SetFace(value.font, face);
    value.pointTenths = pointTenths;
    return value;
}
