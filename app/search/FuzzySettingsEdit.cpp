// The fuzzy settings dialog's values.
#include "app/search/FuzzySettingsEdit.h"

#include "document/SearchState.h"
#include "language/FuzzyVariantFile.h"

// Copies the global fuzzy bits and variant path into an editable value and writes them back, with
// check i standing for bit 16 + i in both directions.
FuzzySettingsEdit CurrentFuzzySettings() {
    FuzzySettingsEdit edit;
    for (std::size_t i = 0; i < kFuzzyCheckCount; ++i) edit.checks[i] = (g_fuzzyBits >> (kFuzzyFirstBit + i)) & 1;
    edit.variantFilePath = VariantFilePath();
    return edit;
}

std::uint32_t FuzzyBitsFromChecks(const std::array<bool, kFuzzyCheckCount>& checks) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kFuzzyCheckCount; ++i)
        if (checks[i]) bits |= 1u << (kFuzzyFirstBit + i);
    return bits;
}

void ApplyFuzzySettings(const FuzzySettingsEdit& edit) {
    // The whole word is replaced, so bits outside 16-24 become 0; checks 0 and 2 alone give
    // 0x50000.
    g_fuzzyBits = FuzzyBitsFromChecks(edit.checks);
    if (edit.variantFilePath != VariantFilePath()) {
        ResetVariantMap();
        SetVariantFilePath(edit.variantFilePath);
    }
}
