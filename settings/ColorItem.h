// The colour items of the colour settings: name, registry key, colour and switches, in the
// fixed order the stored "ItemColor" image and the colour page use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct TxColorItem {
    const char* displayName;
    const char* key;
    std::uint32_t color;        // 0x00BBGGRR; bit 24 bold
    std::uint8_t enabled;       // the item's own colour is used; else it takes its fallback
    std::uint8_t boldAllowed;   // the colour page may toggle bit 24
};

constexpr std::size_t kColorItemCount = 74;
constexpr std::uint32_t kColorBold = 0x01000000;
constexpr std::uint32_t kColorRgbMask = 0x00FFFFFF;

using ColorItems = std::array<TxColorItem, kColorItemCount>;

// Items by the role they play where code names one.
namespace color_item {
constexpr std::size_t kText = 0, kBackground = 1, kReadOnlyBack = 2, kSelText = 3, kSelBack = 4;
constexpr std::size_t kCaretImeOff = 5, kCaretImeOn = 6, kLineCursor = 7, kOuterArea = 8, kMarkerArea = 9;
constexpr std::size_t kComment = 10, kString = 11, kFirstSyntax = 10, kLastSyntax = 61;
constexpr std::size_t kFirstAuxComment = 52, kFirstAuxString = 57;
constexpr std::size_t kFirstSubLanguage = 62, kSubLanguageCount = 7;
constexpr std::size_t kBookmark = 69, kNewline = 70, kTab = 71, kHalfSpace = 72, kFullSpace = 73;
}  // namespace color_item

// The built-in items with their default colours and switches.
const ColorItems& BuiltinColorItems();
