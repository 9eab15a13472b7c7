// The cached list of language module files and their last-write times, stored as the "DllMap"
// archive in section "LangDir"; it lets the start-up skip the module scan when nothing changed.
#pragma once

#include "base/Archive.h"

#include <cstdint>
#include <map>
#include <string>

struct TxModuleStamp {
    std::uint32_t timeLow = 0;
    std::uint32_t timeHigh = 0;
    std::string text;  // always empty

    std::uint64_t Time() const { return static_cast<std::uint64_t>(timeHigh) << 32 | timeLow; }
};

class TxModuleCache {
public:
    static constexpr std::uint32_t kMagic = 0x52447789;
    static constexpr std::uint16_t kVersion = 1;

    // Keyed by the lower-case file name without its folder.
    std::map<std::string, TxModuleStamp> stamps;

    void Stamp(const std::string& fileName, std::uint64_t writeTime);
    // The stamp of a file name (any case), or null.
    const TxModuleStamp* Find(const std::string& fileName) const;

    // Stores or loads the archive; a load replaces the whole cache only when it read it all.
    void Serialize(Archive& archive);
};

// Loads blob "DllMap" of section "LangDir"; false when it is missing, damaged or refused.
bool LoadModuleCache(TxModuleCache& cache);
// Stores the blob; a damaged or newer one is written over.
bool StoreModuleCache(TxModuleCache& cache);
