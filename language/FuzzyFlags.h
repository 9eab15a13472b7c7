// The nine fuzzy-equivalence bits of a search and their option letters.
#pragma once

#include <cstdint>

namespace fuzzy {
constexpr std::uint32_t kCase = 0x10000;         // I: upper and lower case
constexpr std::uint32_t kWidth = 0x20000;        // Z: full and half width
constexpr std::uint32_t kKana = 0x40000;         // K: hiragana and katakana
constexpr std::uint32_t kSmallKana = 0x80000;    // S: small kana and their normal size
constexpr std::uint32_t kPunctuation = 0x100000; // P: kana and Latin comma and full stop
constexpr std::uint32_t kMinus = 0x200000;       // M: minus sign and long-vowel mark
constexpr std::uint32_t kOldKana = 0x400000;     // O: wi, we and i, e
constexpr std::uint32_t kIbmKanji = 0x800000;    // E: the two code points of IBM extended characters
constexpr std::uint32_t kVariant = 0x1000000;    // J: the variant-character file
constexpr std::uint32_t kAll = 0x1FF0000;
constexpr std::uint32_t kBuiltIn = kAll & ~kVariant;
}  // namespace fuzzy

// The bit of an option letter ("A" is all nine), 0 for any other character.
std::uint32_t FuzzyOptionFromLetter(char letter);
