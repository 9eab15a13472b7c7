// The module cache and its "DllMap" archive.
#include "language/LangModuleCache.h"

#include "language/ExtensionMap.h"
#include "settings/ProfileBlob.h"

namespace {

// Keeps the last-write time of each module file and moves the list to and from a settings blob.
// Stamping and finding fold the file name alike, and a load folds it again, so lookups ignore case
// whatever spelling was stored. Loading and storing go through the same serializer, where the
// archive's direction picks the branch.
constexpr const char* kSection = "LangDir";
constexpr const char* kBlobName = "DllMap";
// A name, two times and the empty text.
constexpr std::size_t kSmallestEntry = 1 + 4 + 4 + 1;

}  // namespace

void TxModuleCache::Stamp(const std::string& fileName, std::uint64_t writeTime) {
    TxModuleStamp& stamp = stamps[LowerExtension(fileName)];
    // The time is split into halves that Time() joins again: 0x200000001 gives timeLow 1 and
    // timeHigh 2.
    stamp.timeLow = static_cast<std::uint32_t>(writeTime);
    stamp.timeHigh = static_cast<std::uint32_t>(writeTime >> 32);
    stamp.text.clear();
}

const TxModuleStamp* TxModuleCache::Find(const std::string& fileName) const {
    auto found = stamps.find(LowerExtension(fileName));
    return found == stamps.end() ? nullptr : &found->second;
}

void TxModuleCache::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        archive.WriteHeader(kMagic, kVersion);
        archive.WriteU32(static_cast<std::uint32_t>(stamps.size()));
        for (const auto& item : stamps) {
            archive.WriteString(item.first);
            archive.WriteU32(item.second.timeLow);
            archive.WriteU32(item.second.timeHigh);
            archive.WriteString(item.second.text);
        }
        return;
    }
    archive.ReadHeader(kMagic, kVersion);
    const std::uint32_t count = archive.ReadU32();
    // An entry takes at least 10 bytes, so with 95 left a count of 10 is refused before the loop
    // starts.
    if (count > archive.Remaining() / kSmallestEntry) throw ArchiveException(ArchiveException::kEndOfFile);
    std::map<std::string, TxModuleStamp> loaded;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name = archive.ReadString();
        TxModuleStamp stamp;
        stamp.timeLow = archive.ReadU32();
        stamp.timeHigh = archive.ReadU32();
        stamp.text = archive.ReadString();
        // Names that differ only in case become one entry, the later one winning.
        loaded[LowerExtension(name)] = std::move(stamp);
    }
    stamps = std::move(loaded);
}

bool LoadModuleCache(TxModuleCache& cache) {
    return ProfileBlob(kBlobName, [&cache](Archive& archive) { cache.Serialize(archive); }, false, kSection);
}

bool StoreModuleCache(TxModuleCache& cache) {
    return ProfileBlob(kBlobName, [&cache](Archive& archive) { cache.Serialize(archive); }, true, kSection);
}
