// Building the fuzzy equivalence maps from the built-in table, and the cache of built maps.
#include "language/FuzzyMap.h"

#include <map>
#include <memory>

#include "language/FuzzyFlags.h"
#include "language/FuzzyTable.h"
#include "language/FuzzyVariantFile.h"

namespace {

// Turns a combination of fuzzy bits into a map from a character code to the string of its
// equivalents. GetFuzzyMap builds a map on first request and keeps it in a bounded cache. Lookup
// asks the variant-character map first, when that bit is set, and then the built-in classes. The
// variant map is shared by all cached maps and lives outside them.
constexpr std::size_t kMaxCachedMaps = 64;

struct FuzzyMapCache {
    std::map<std::uint32_t, std::unique_ptr<TxFuzzyMap>> maps;
    std::uint64_t useClock = 0;
};

FuzzyMapCache& Cache() {
    static FuzzyMapCache cache;
    return cache;
}

}  // namespace

std::uint32_t FuzzyOptionFromLetter(char letter) {
    switch (letter) {
    case 'I': return fuzzy::kCase;
    case 'Z': return fuzzy::kWidth;
    case 'K': return fuzzy::kKana;
    case 'S': return fuzzy::kSmallKana;
    case 'P': return fuzzy::kPunctuation;
    case 'M': return fuzzy::kMinus;
    case 'O': return fuzzy::kOldKana;
    case 'E': return fuzzy::kIbmKanji;
    case 'J': return fuzzy::kVariant;
    case 'A': return fuzzy::kAll;
    default: return 0;
    }
}

TxFuzzyMap::TxFuzzyMap(std::uint32_t flags) {
    std::uint32_t requested = flags & fuzzy::kBuiltIn;
    if (requested != 0) {
        // Rows whose words agree once the requested bits are cleared form one class, in table order.
        const std::vector<FuzzyCharEntry>& table = FuzzyCharTable();
        std::map<std::uint32_t, std::vector<std::size_t>> members;
        // With kCase alone, 'A' (34 | kCase) and 'a' (34) both become 34 and share a class; their
        // full-width forms both become 34 | kWidth and form a second one. Row 0 is the empty
        // placeholder.
        for (std::size_t row = 1; row < table.size(); ++row) members[table[row].word & ~requested].push_back(row);
        for (const auto& entry : members) {
            if (entry.second.size() < 2) continue;
            std::string text;
            for (std::size_t row : entry.second) text += table[row].text;
            // The index is taken before the push, so it names the string about to be added.
            // Indices stay valid when the vector grows.
            for (std::size_t row : entry.second) classOf_[table[row].Code()] = classes_.size();
            classes_.push_back(std::move(text));
        }
    }
    if (flags & fuzzy::kVariant) {
        useVariantMap_ = true;
        LoadVariantFile(VariantFilePath());
    }
}

const char* TxFuzzyMap::Lookup(std::uint16_t code) const {
    if (useVariantMap_) {
        // Loads again after the variant file was changed (the maps themselves are cached).
        if (const FuzzyVariantMap* variants = LoadVariantFile(VariantFilePath())) {
            auto found = variants->find(code);
            // A variant class replaces the built-in class for this character; the two are not
            // merged.
            if (found != variants->end()) return found->second.c_str();
        }
    }
    auto found = classOf_.find(code);
    return found == classOf_.end() ? nullptr : classes_[found->second].c_str();
}

// The cache owns the result. A later call that needs room may free it, and FreeFuzzyMaps frees
// them all.
const TxFuzzyMap* GetFuzzyMap(std::uint32_t flags) {
    std::uint32_t bits = flags & fuzzy::kAll;
    if (bits == 0) return nullptr;
    FuzzyMapCache& cache = Cache();
    std::uint32_t key = bits >> 16;
    auto found = cache.maps.find(key);
    if (found == cache.maps.end()) {
        if (cache.maps.size() >= kMaxCachedMaps) {
            // Evicts the least recently used map before the new one goes in, since a new map's
            // lastUse is still 0 and would look oldest.
            auto oldest = cache.maps.begin();
            for (auto it = cache.maps.begin(); it != cache.maps.end(); ++it) {
                if (it->second->lastUse < oldest->second->lastUse) oldest = it;
            }
            cache.maps.erase(oldest);
        }
        found = cache.maps.emplace(key, std::make_unique<TxFuzzyMap>(bits)).first;
    }
    found->second->lastUse = ++cache.useClock;
    return found->second.get();
}

void FreeFuzzyMaps() {
    Cache().maps.clear();
    ResetVariantMap();
}
