// The 256-entry ASCII character-class table read by word wrap, sorting, patterns and scanners.
#pragma once

namespace char_class {
constexpr unsigned char kUpper = 0x01;
constexpr unsigned char kLower = 0x02;
constexpr unsigned char kBlank = 0x04;       // tab, space
constexpr unsigned char kDigit = 0x08;
constexpr unsigned char kHexLetter = 0x10;
constexpr unsigned char kUnderscore = 0x20;
constexpr unsigned char kMarkup = 0x40;      // " # ' . / <
constexpr unsigned char kLineControl = 0x80; // LF, VT, FF, CR
constexpr unsigned char kLetter = kUpper | kLower;
constexpr unsigned char kWord = kLetter | kDigit | kUnderscore;
}  // namespace char_class

// Bytes 0x80 and above have no bits.
extern const unsigned char (&CharClassTable)[256];

inline bool IsAsciiWordByte(unsigned char c) { return (CharClassTable[c] & char_class::kWord) != 0; }
