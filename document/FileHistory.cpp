// The file history and its "TXFH" archive.
#include "document/FileHistory.h"

#include "base/SjisCompare.h"
#include "settings/BlobBaseline.h"
#include "settings/Settings.h"

#include <algorithm>
#include <memory>

namespace {

// The smallest stored entry: two empty strings and the tab byte.
constexpr std::size_t kSmallestEntry = 3;

}  // namespace

// Paths are compared without regard to case. In this class the entry's extension field holds the
// full path.
TxFileHistory::Entries::iterator TxFileHistory::Locate(const std::string& path) {
    return std::find_if(entries_.begin(), entries_.end(), [&path](const TxExtensionEntry& entry) {
        return sjis::CompareNoCase(entry.extension.c_str(), path.c_str()) == 0;
    });
}

TxExtensionEntry* TxFileHistory::Find(const std::string& path) {
    auto found = Locate(path);
    return found == entries_.end() ? nullptr : &*found;
}

// With restore the stored values are copied out to the caller; without it the caller's values are
// stored. A new path goes to the front either way, or is refused under noAdd.
bool TxFileHistory::Update(const std::string& path, std::string& language, int& tab, bool restore, bool noAdd) {
    auto found = Locate(path);
    if (found == entries_.end()) {
        if (noAdd) return false;
        entries_.push_front(TxExtensionEntry{path, std::string(), 0});
        found = entries_.begin();
        if (restore) {
            language.clear();
            tab = 0;
        } else {
            found->language = language;
            found->tabWidth = tab;
        }
    } else if (restore) {
        // splice moves the existing list node, so found stays valid for the two reads below.
        // Storing into an existing entry leaves its place unchanged.
        entries_.splice(entries_.begin(), entries_, found);
        language = found->language;
        tab = found->tabWidth;
    } else {
        found->language = language;
        found->tabWidth = tab;
    }
    // Each path handled here is remembered, so that MergeOver can tell this session's entries from
    // those merely loaded.
    if (!IsOwn(path)) ownPaths_.push_back(path);
    TrimToMaximum();
    return true;
}

bool TxFileHistory::IsOwn(const std::string& path) const {
    return std::any_of(ownPaths_.begin(), ownPaths_.end(),
                       [&path](const std::string& own) { return sjis::CompareNoCase(own.c_str(), path.c_str()) == 0; });
}

// Makes the present entries the reference for later merges and forgets which paths were touched,
// so it belongs directly after a load or a successful store.
void TxFileHistory::MarkRead() {
    readEntries_ = entries_;
    ownPaths_.clear();
}

// Puts this session's own entries first, in their order, followed by the stored entries for all
// other paths. Entries that were loaded but not touched are taken from the stored list instead.
void TxFileHistory::MergeOver(const TxFileHistory& stored) {
    auto findIn = [](const Entries& entries, const std::string& path) -> const TxExtensionEntry* {
        for (const TxExtensionEntry& entry : entries) {
            if (sjis::CompareNoCase(entry.extension.c_str(), path.c_str()) == 0) return &entry;
        }
        return nullptr;
    };
    Entries merged;
    for (const TxExtensionEntry& entry : entries_) {
        if (!IsOwn(entry.extension)) continue;
        const TxExtensionEntry* read = findIn(readEntries_, entry.extension);
        const TxExtensionEntry* theirs = findIn(stored.entries_, entry.extension);
        // An own entry still as it was read gives way to the stored values. Read with tab 4 and
        // unchanged here, it takes a stored 8; changed here to 2, it keeps 2.
        const bool leftAsRead = read && read->language == entry.language && read->tabWidth == entry.tabWidth;
        merged.push_back(leftAsRead && theirs ? TxExtensionEntry{entry.extension, theirs->language, theirs->tabWidth}
                                              : entry);
    }
    for (const TxExtensionEntry& entry : stored.entries_) {
        if (!IsOwn(entry.extension)) merged.push_back(entry);
    }
    entries_ = std::move(merged);
    TrimToMaximum();
}

void TxFileHistory::TrimToMaximum() {
    // A negative maximum converted straight to size_t would become huge and switch trimming off,
    // so it is raised to 0 first.
    const std::size_t keep = static_cast<std::size_t>(std::max(0, maximum_));
    while (entries_.size() > keep) entries_.pop_back();
}

void TxFileHistory::ResetToDefaults() {
    entries_.clear();
    maximum_ = kDefaultMaximum;
    displayOption1_ = displayOption2_ = 0;
}

// Reading and writing must keep the same field order.
void TxFileHistory::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        archive.WriteHeader(kMagic, kVersion);
        archive.WriteU32(displayOption1_);
        archive.WriteU32(displayOption2_);
        archive.WriteI32(maximum_);
        archive.WriteU32(static_cast<std::uint32_t>(entries_.size()));
        for (const TxExtensionEntry& entry : entries_) {
            archive.WriteString(entry.extension);
            archive.WriteString(entry.language);
            archive.WriteU8(static_cast<std::uint8_t>(entry.tabWidth));
        }
        return;
    }
    try {
        archive.ReadHeader(kMagic, kVersion);
    } catch (const ArchiveException&) {
        // A failed header leaves an empty list, not the earlier entries, and the exception still
        // reaches the caller.
        entries_.clear();
        throw;
    }
    entries_.clear();
    displayOption1_ = archive.ReadU32();
    displayOption2_ = archive.ReadU32();
    maximum_ = std::clamp(archive.ReadI32(), kMinimumMaximum, kLargestMaximum);
    // Each entry takes at least 3 bytes, so with 30 bytes left a count above 10 is refused.
    const std::uint32_t count = archive.ReadU32();
    // A count the image cannot hold is damage, not a reason to allocate.
    if (count > archive.Remaining() / kSmallestEntry) throw ArchiveException(ArchiveException::kEndOfFile);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string path = archive.ReadString();
        std::string language = archive.ReadString();
        const int tab = archive.ReadU8();
        entries_.push_back(TxExtensionEntry{std::move(path), std::move(language), tab});
    }
}

TxFileHistory& FileHistory() {
    static TxFileHistory history;
    return history;
}

SettingsPart FileHistorySettingsPart() {
    // Both callbacks capture this shared baseline, so it outlives the function and what load
    // remembers is there for save.
    auto baseline = std::make_shared<BlobBaseline>("History", "FileHist");
    const ProfileSerializer serializer = [](Archive& archive) { FileHistory().Serialize(archive); };
    SettingsPart part;
    part.load = [=](ProfileStore& store) {
        if (!baseline->Load(store, serializer)) FileHistory().ResetToDefaults();
        // This runs after a failed load too, so the defaults then become the state that was
        // remembered.
        baseline->Remember(serializer);
        FileHistory().MarkRead();
    };
    part.save = [=](ProfileStore& store) {
        if (!baseline->NeedsWrite(store, serializer)) return;
        TxFileHistory stored;
        // The store is read again just before writing, so entries put there since the load are
        // merged and not overwritten. If that read fails, the merge runs against an empty history.
        if (!ProfileBlob("FileHist", [&stored](Archive& archive) { stored.Serialize(archive); }, false, "History",
                         &store)) {
            stored.ResetToDefaults();
        }
        FileHistory().MergeOver(stored);
        // Only a successful write resets the merge reference; after a failure the touched paths
        // stay marked for the next save.
        if (baseline->Store(store, serializer)) FileHistory().MarkRead();
    };
    return part;
}

void RegisterFileHistorySettings() { RegisterSettingsPart(SettingsSlot::kFileHistory, FileHistorySettingsPart()); }
