// The "Find" settings blob.
#include "document/FindSettings.h"

#include "base/StringListArchive.h"
#include "document/SearchHistory.h"
#include "document/SearchState.h"
#include "language/FuzzyVariantFile.h"

#include <algorithm>

// These start values repeat the initialisers of FindRecord below, which ResetFindSettings applies:
// a default changed in one place has to change in the other, or a reset gives a different state
// from a fresh start.
int g_searchIncremental = 0;
int g_closeWhenFound = 0;
int g_markKindIndex = 0;
int g_multiFileMode = 0;
int g_scanSkipTags = 1;
int g_scanShowItem = 1;
int g_scanUpdateScreen = 1;
int g_scanBackToSingle = 1;
std::string g_scanFilter;

namespace {

// Everything the blob holds, read whole before any of it is applied.
struct FindRecord {
    std::string findString;
    int word = 0, matchCase = 0, regex = 0, fuzzy = 0;
    std::uint32_t fuzzyBits = kDefaultFuzzyBits;
    int incremental = 0, closeWhenFound = 0, markKindIndex = 0, multiFileMode = 0;
    int skipTags = 1, showItem = 1, updateScreen = 1, backToSingle = 1;
    std::string variantFilePath;
    std::string scanFilter;
    SearchHistory findHistory;
    SearchHistory filterHistory;
};

// Takes a snapshot of the globals for Store. A field added to FindRecord but not copied here would
// be stored with its default, whatever the user had set.
FindRecord Current() {
    FindRecord r;
    r.findString = g_findString;
    r.word = g_searchWord;
    r.matchCase = g_searchCase;
    r.regex = g_searchRegex;
    r.fuzzy = g_searchFuzzy;
    r.fuzzyBits = g_fuzzyBits;
    r.incremental = g_searchIncremental;
    r.closeWhenFound = g_closeWhenFound;
    r.markKindIndex = g_markKindIndex;
    r.multiFileMode = g_multiFileMode;
    r.skipTags = g_scanSkipTags;
    r.showItem = g_scanShowItem;
    r.updateScreen = g_scanUpdateScreen;
    r.backToSingle = g_scanBackToSingle;
    r.variantFilePath = VariantFilePath();
    r.scanFilter = g_scanFilter;
    r.findHistory = g_findHistory;
    r.filterHistory = g_filterHistory;
    return r;
}

// Takes the record by value so that its strings and histories can be moved out. Load and
// ResetFindSettings both end here, so a setting missing from this list would stay unchanged
// through either.
void Apply(FindRecord r) {
    g_findString = std::move(r.findString);
    g_searchWord = r.word;
    g_searchCase = r.matchCase;
    g_searchRegex = r.regex;
    g_searchFuzzy = r.fuzzy;
    g_fuzzyBits = r.fuzzyBits;
    g_searchIncremental = r.incremental;
    g_closeWhenFound = r.closeWhenFound;
    g_markKindIndex = r.markKindIndex;
    g_multiFileMode = r.multiFileMode;
    g_scanSkipTags = r.skipTags;
    g_scanShowItem = r.showItem;
    g_scanUpdateScreen = r.updateScreen;
    g_scanBackToSingle = r.backToSingle;
    // Only a changed path resets the variant map; applying settings that name the current file
    // leaves the map as it stands.
    if (r.variantFilePath != VariantFilePath()) {
        ResetVariantMap();
        SetVariantFilePath(r.variantFilePath);
    }
    g_scanFilter = std::move(r.scanFilter);
    g_findHistory = std::move(r.findHistory);
    g_filterHistory = std::move(r.filterHistory);
}

// A non-zero byte reads as 1, so a stored 7 turns the option on without reaching the globals as 7.
int ReadSwitch(Archive& archive) { return archive.ReadU8() != 0 ? 1 : 0; }
// Tests the whole int before it becomes a byte: 256 is written as 1, where a plain cast would give
// 0.
void WriteSwitch(Archive& archive, int value) { archive.WriteU8(value != 0 ? 1 : 0); }

// Writes the fields without names, so Load must read them in this order and with these widths; a
// change here needs the same change there.
void Store(Archive& archive) {
    const FindRecord r = Current();
    archive.WriteHeader(kFindSettingsMagic, kFindSettingsVersion);
    archive.WriteString(r.findString);
    for (int value : {r.word, r.matchCase, r.regex, r.fuzzy}) WriteSwitch(archive, value);
    // Only the upper half of the bits is kept: 0x00050003 goes out as 0x0005, and Load shifts it
    // back to 0x00050000.
    archive.WriteU16(static_cast<std::uint16_t>(r.fuzzyBits >> 16));
    WriteSwitch(archive, r.incremental);
    WriteSwitch(archive, r.closeWhenFound);
    // Load clamps this byte to 0 through kHighestBookmarkKind - 1; with that constant at 1 it
    // comes back as 0.
    archive.WriteU8(static_cast<std::uint8_t>(r.markKindIndex));
    for (int value : {r.multiFileMode, r.skipTags, r.showItem, r.updateScreen, r.backToSingle})
        WriteSwitch(archive, value);
    archive.WriteString(r.variantFilePath);
    archive.WriteString(r.scanFilter);
    WriteStringList(archive, r.findHistory);
    WriteStringList(archive, r.filterHistory);
}

void Load(Archive& archive) {
    try {
        archive.ReadHeader(kFindSettingsMagic, kFindSettingsVersion);
    } catch (const ArchiveException&) {
        g_findHistory.clear();
        throw;
    }
    FindRecord r;
    r.findString = archive.ReadString();
    r.word = ReadSwitch(archive);
    r.matchCase = ReadSwitch(archive);
    r.regex = ReadSwitch(archive);
    r.fuzzy = ReadSwitch(archive);
    r.fuzzyBits = static_cast<std::uint32_t>(archive.ReadU16()) << 16;
    r.incremental = ReadSwitch(archive);
    r.closeWhenFound = ReadSwitch(archive);
    // A kind the document cannot keep would mark nothing.
    r.markKindIndex = std::clamp<int>(archive.ReadU8(), 0, kHighestBookmarkKind - 1);
    r.multiFileMode = ReadSwitch(archive);
    r.skipTags = ReadSwitch(archive);
    r.showItem = ReadSwitch(archive);
    r.updateScreen = ReadSwitch(archive);
    r.backToSingle = ReadSwitch(archive);
    r.variantFilePath = archive.ReadString();
    r.scanFilter = archive.ReadString();
    r.findHistory = ReadStringList(archive);
    r.filterHistory = ReadStringList(archive);
    // The stored lists may be longer than the limit, so they are cut before Apply hands them to
    // the globals.
    TrimHistory(r.findHistory);
    TrimHistory(r.filterHistory);
    Apply(std::move(r));
}

}  // namespace

void SerializeFindSettings(Archive& archive) {
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
}

void ResetFindSettings() { Apply(FindRecord{}); }

void RegisterFindSettings() {
    RegisterSettingsPart(SettingsSlot::kFind,
                         BlobSettingsPart("Workspace", "Find", SerializeFindSettings, ResetFindSettings));
}
