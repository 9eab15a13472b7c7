// The "Replace" settings blob.
#include "document/ReplaceSettings.h"

#include "base/StringListArchive.h"
#include "document/SearchHistory.h"
#include "settings/Settings.h"

#include <algorithm>

std::string g_replaceString;
int g_replaceInitFromFind = 0;
int g_replaceAllRange = replace_range::kWholeFile;

namespace {

constexpr std::uint32_t kInitFromFindBit = 0x1;
constexpr int kRangeShift = 8;

// The reads must follow the order in which Store writes: header, string, flags, list.
void Load(Archive& archive) {
    try {
        archive.ReadHeader(kReplaceSettingsMagic, kReplaceSettingsVersion);
    } catch (const ArchiveException&) {
        // Only the history is emptied here; the string, the option and the range keep their
        // values.
        g_replaceHistory.clear();
        throw;
    }
    std::string replacement = archive.ReadString();
    const std::uint32_t flags = archive.ReadU32();
    SearchHistory history = ReadStringList(archive);
    // A longer stored list is cut to the limit, as the find history is.
    TrimHistory(history);
    // Assigning only now, after the last read, means that an exception thrown by one of those
    // reads leaves all four globals as they were.
    g_replaceString = std::move(replacement);
    g_replaceInitFromFind = (flags & kInitFromFindBit) != 0 ? 1 : 0;
    // The two bits can hold 3, which is no range value, so the clamp turns it into kWholeFile.
    // Flags 0x201 give option 1 and range 2.
    g_replaceAllRange = std::clamp<int>((flags >> kRangeShift) & 3, replace_range::kSelection,
                                        replace_range::kWholeFile);
    g_replaceHistory = std::move(history);
}

void Store(Archive& archive) {
    archive.WriteHeader(kReplaceSettingsMagic, kReplaceSettingsVersion);
    archive.WriteString(g_replaceString);
    // Bit 0 carries the option and bits 8 and 9 the range: the option on with kFromCaret is stored
    // as 0x101.
    archive.WriteU32((g_replaceInitFromFind ? kInitFromFindBit : 0) |
                     (static_cast<std::uint32_t>(g_replaceAllRange & 3) << kRangeShift));
    WriteStringList(archive, g_replaceHistory);
}

}  // namespace

void SerializeReplaceSettings(Archive& archive) {
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
}

void ResetReplaceSettings() {
    g_replaceString.clear();
    g_replaceInitFromFind = 0;
    g_replaceAllRange = replace_range::kWholeFile;
    g_replaceHistory.clear();
}

void RegisterReplaceSettings() {
    RegisterSettingsPart(SettingsSlot::kReplace,
                         BlobSettingsPart("Workspace", "Replace", SerializeReplaceSettings, ResetReplaceSettings));
}
