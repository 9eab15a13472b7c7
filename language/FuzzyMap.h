// Equivalence maps of fuzzy search: for one combination of fuzzy bits, every character that has
// equivalents maps to the string of its whole class. Maps are built once per combination and cached.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TxFuzzyMap {
public:
    explicit TxFuzzyMap(std::uint32_t flags);

    // The equivalence string of a character code (first byte, or the two bytes of a double-byte
    // character or of a half-width kana with its voicing mark), or null when it has none.
    const char* Lookup(std::uint16_t code) const;

    std::uint64_t lastUse = 0;

private:
    std::unordered_map<std::uint16_t, std::size_t> classOf_;
    std::vector<std::string> classes_;
    bool useVariantMap_ = false;
};

// Null when flags hold no fuzzy bit; else the cached or newly built map for those bits.
const TxFuzzyMap* GetFuzzyMap(std::uint32_t flags);

// Frees every cached map and resets the variant map; at exit.
void FreeFuzzyMaps();
