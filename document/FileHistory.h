// The program-wide file history: per file path the language name and tab width last used,
// the most recently opened first; kept as the "TXFH" archive in blob "FileHist" of "History".
#pragma once

#include "base/Archive.h"
#include "language/ExtensionMap.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class TxFileHistory {
public:
    static constexpr std::uint32_t kMagic = 0x48465854;  // 'T' 'X' 'F' 'H'
    static constexpr std::uint16_t kVersion = 1;
    static constexpr int kDefaultMaximum = 100;
    // A stored maximum beyond these is damage: it is clamped on load.
    static constexpr int kMinimumMaximum = 1;
    static constexpr int kLargestMaximum = 10000;

    // Entries hold the full path in TxExtensionEntry::extension.
    using Entries = std::list<TxExtensionEntry>;

    TxFileHistory() { ResetToDefaults(); }

    // Restore: the path's entry moves to the front and gives its values to language and tab;
    // otherwise an existing entry takes them in place. A path without entry gets a new front
    // entry (empty language, tab 0) unless noAdd; a new entry being stored takes the caller's
    // values. Returns true when an entry was used or made.
    bool Update(const std::string& path, std::string& language, int& tab, bool restore, bool noAdd);
    // The entry whose path equals path with letters in either case, or null.
    TxExtensionEntry* Find(const std::string& path);
    void TrimToMaximum();
    void ResetToDefaults();
    void RemoveAllEntries() { entries_.clear(); }

    // A different magic or a newer version empties the list and throws kBadIndex.
    void Serialize(Archive& archive);

    // Takes the entries as the ones read: none of them is this process's own yet.
    void MarkRead();
    // Another running copy of the program may have stored entries meanwhile: the entries used
    // since MarkRead come first, in this history's order, then the stored ones without them in
    // their order. A used entry whose values this process left as read takes the stored values.
    void MergeOver(const TxFileHistory& stored);

    const Entries& GetEntries() const { return entries_; }
    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum) { maximum_ = maximum; }

private:
    Entries::iterator Locate(const std::string& path);

    bool IsOwn(const std::string& path) const;

    Entries entries_;
    Entries readEntries_;               // as MarkRead found them
    std::vector<std::string> ownPaths_;  // used since MarkRead
    std::uint32_t displayOption1_ = 0;  // kept for the history display; not used by the editor
    std::uint32_t displayOption2_ = 0;
    int maximum_ = kDefaultMaximum;
};

// The program's one history.
TxFileHistory& FileHistory();

struct SettingsPart;

// The history's part of the settings: blob "FileHist" of section "History"; a blob that is
// missing or refused leaves the defaults. The save merges the history over the stored one and
// writes it when this process used an entry or the stored blob could not be read.
SettingsPart FileHistorySettingsPart();
// Enters that part in the settings' load and save.
void RegisterFileHistorySettings();
