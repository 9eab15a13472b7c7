// The built-in table of fuzzy-equivalent characters: every row names one character, its group
// and the fuzzy bits that set it apart from the plain form of that group.
#pragma once

#include <cstdint>
#include <vector>

struct FuzzyCharEntry {
    char text[4];        // one byte, a double-byte character, or a half-width kana with its voicing mark
    std::uint32_t word;  // group number in the low 16 bits, distinguishing fuzzy bits above

    // The map code: the first byte, or the first two bytes as one 16-bit code.
    std::uint16_t Code() const;
    int Group() const { return static_cast<int>(word & 0xFFFF); }
};

// The 1343 rows (row 0 empty), in table order.
const std::vector<FuzzyCharEntry>& FuzzyCharTable();

// Whether a half-width kana followed by this voicing or semi-voicing mark is one voiced sound
// of the table (ｶﾞ, ﾊﾟ), which fuzzy search reads as one character under every bit.
bool IsVoicedKanaPair(unsigned char kana, unsigned char mark);
