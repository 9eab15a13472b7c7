// The extension map and its "EM" archive.
#include "language/ExtensionMap.h"

#include "base/Sjis.h"
#include "base/ProfileStore.h"
#include "settings/BlobBaseline.h"

// Keeps the map from file extension to language and tab width, and saves it as one blob in the
// active profile store. Keys are folded by LowerExtension on every way in and on look-up, so the
// two sides agree. PersistExtensionMap hands one serializing function to the baseline for both
// loading and storing, and falls back to the default entries when a load fails.
std::string LowerExtension(const std::string& text) {
    std::string lower = text;
    const char* begin = lower.data();
    const char* end = begin + lower.size();
    for (const char* p = begin; p < end; p = sjis::NextChar(p, end)) {
        char& c = lower[static_cast<std::size_t>(p - begin)];
        // The trail byte of a double-byte character can fall in 'A' to 'Z': 0x83 0x41 is one
        // katakana. Only characters one byte long are folded, or such text would turn into another
        // character.
        if (sjis::CharLength(p, end) == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    }
    return lower;
}

namespace {

// The smallest stored entry: two empty strings and the tab byte.
constexpr std::size_t kSmallestEntry = 3;

BlobBaseline& ExtensionMapBaseline() {
    static BlobBaseline baseline("Workspace", "ExtMap");
    return baseline;
}

void SerializeExtensionMap(Archive& archive) { ExtensionMap().Serialize(archive); }

}  // namespace

// ".CPP" and "cpp" both look up "cpp". The pointer refers into the map and dies when RemoveAll or
// a load replaces the entries.
TxExtensionEntry* TxExtensionMap::Find(const std::string& extension) {
    std::string key = LowerExtension(!extension.empty() && extension[0] == '.' ? extension.substr(1) : extension);
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

// A leading dot is not dropped here, so pass "cpp", not ".cpp".
void TxExtensionMap::Set(const std::string& extension, const std::string& language, int tabWidth) {
    std::string key = LowerExtension(extension);
    entries_[key] = TxExtensionEntry{key, language, tabWidth};
}

void TxExtensionMap::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        archive.WriteU16(kMagic);
        archive.WriteU16(kVersion);
        archive.WriteU32(static_cast<std::uint32_t>(entries_.size()));
        // The map iterates in key order, so equal maps give equal bytes whatever the order of
        // insertion.
        for (const auto& item : entries_) {
            archive.WriteString(item.second.extension);
            archive.WriteString(item.second.language);
            // One byte holds the width, so only 0 to 255 survive a round trip.
            archive.WriteU8(static_cast<std::uint8_t>(item.second.tabWidth));
        }
        return;
    }
    if (archive.ReadU16() != kMagic) throw ArchiveException(ArchiveException::kBadIndex);
    if (archive.ReadU16() > kVersion) throw ArchiveException(ArchiveException::kBadIndex);
    // Dividing the remaining bytes avoids overflow in a multiplication: with 29 bytes left, 29 / 3
    // = 9, so a count of 10 is refused.
    std::uint32_t count = archive.ReadU32();
    // A count the image cannot hold is damage, not a reason to allocate.
    if (count > archive.Remaining() / kSmallestEntry) throw ArchiveException(ArchiveException::kEndOfFile);
    std::map<std::string, TxExtensionEntry> loaded;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Keys are lower-cased so that Find, which lower-cases, reaches every stored entry.
        std::string extension = LowerExtension(archive.ReadString());
        std::string language = archive.ReadString();
        int tabWidth = archive.ReadU8();
        // The extension is copied, not moved, because it is also the key. Of two entries with one
        // key, the later wins.
        loaded[extension] = TxExtensionEntry{extension, std::move(language), tabWidth};
    }
    entries_ = std::move(loaded);
}

TxExtensionMap& ExtensionMap() {
    static TxExtensionMap map;
    return map;
}

void ResetExtensionMap() {
    TxExtensionMap& map = ExtensionMap();
    map.RemoveAll();
    map.Set("c", "C", 4);
    map.Set("h", "C", 4);
    map.Set("cpp", "C++", 4);
    map.Set("txt", "MAIL", 8);
}

bool PersistExtensionMap(bool store) {
    ProfileStore& profile = ActiveProfileStore();
    BlobBaseline& baseline = ExtensionMapBaseline();
    if (store) return baseline.StoreIfNeeded(profile, SerializeExtensionMap);
    const bool loaded = baseline.Load(profile, SerializeExtensionMap);
    if (!loaded) ResetExtensionMap();
    // Runs after the fallback, so the baseline sees the map as it now stands, defaults included.
    baseline.Remember(SerializeExtensionMap);
    return loaded;
}

bool ExtensionMapLost() { return ExtensionMapBaseline().Lost(); }

void ForgetExtensionMapReading() { ExtensionMapBaseline() = BlobBaseline("Workspace", "ExtMap"); }
