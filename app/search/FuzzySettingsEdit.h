// What the fuzzy settings dialog edits: nine equivalence checks (bits 16-24 of the fuzzy bits)
// and the variant-character file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kFuzzyCheckCount = 9;
constexpr int kFuzzyFirstBit = 16;
// The longest variant-file path the dialog accepts, in bytes.
constexpr std::size_t kVariantPathLimit = 260;

struct FuzzySettingsEdit {
    std::array<bool, kFuzzyCheckCount> checks{};
    std::string variantFilePath;
};

// The program-wide settings as the dialog starts them.
FuzzySettingsEdit CurrentFuzzySettings();
// OK: the checks become the fuzzy bits; a changed path forgets the loaded variant map so that
// the next fuzzy search reads the new file.
void ApplyFuzzySettings(const FuzzySettingsEdit& edit);

std::uint32_t FuzzyBitsFromChecks(const std::array<bool, kFuzzyCheckCount>& checks);
