// The variant-character file of fuzzy search: lines of double-byte characters that count as equal.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

using FuzzyVariantMap = std::unordered_map<std::uint16_t, std::string>;

// The file's path, kept by the fuzzy-search settings.
void SetVariantFilePath(const std::string& path);
const std::string& VariantFilePath();

// Loads the variant map from path once until ResetVariantMap; null when the file gives no class.
const FuzzyVariantMap* LoadVariantFile(const std::string& path);

// The variant map loaded so far, or null.
const FuzzyVariantMap* VariantMap();

// After a load was tried, whether it produced a map; before, whether the configured path is
// non-blank and names an existing file (the answer is kept until ResetVariantMap).
bool HasVariantFile();

// Forgets the variant map and both flags, so that the next use loads again.
void ResetVariantMap();

// The classes of one file's text (exposed for the reader's tests).
FuzzyVariantMap ParseVariantText(const std::string& text);
