// The extension map: file extension (lower case, no dot) to language and tab width, stored as the
// "EM" archive in blob "ExtMap" of section "Workspace".
#pragma once

#include "base/Archive.h"

#include <map>
#include <string>

struct TxExtensionEntry {
    std::string extension;  // lower case, no dot
    std::string language;
    int tabWidth = 0;  // 0: the language's own
};

// Single-byte letters folded to lower case; double-byte characters kept whole.
std::string LowerExtension(const std::string& text);

class TxExtensionMap {
public:
    static constexpr std::uint16_t kMagic = 0x4D45;  // 'E' 'M'
    static constexpr std::uint16_t kVersion = 1;

    // A leading '.' is dropped and the rest lower-cased before the look-up; null when absent.
    TxExtensionEntry* Find(const std::string& extension);
    // Adds or replaces the entry of an extension (lower-cased).
    void Set(const std::string& extension, const std::string& language, int tabWidth);
    void RemoveAll() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    const std::map<std::string, TxExtensionEntry>& Entries() const { return entries_; }

    // Stores or loads the "EM" archive; a load that throws leaves the map as it was.
    void Serialize(Archive& archive);

private:
    std::map<std::string, TxExtensionEntry> entries_;
};

// The program-wide extension map.
TxExtensionMap& ExtensionMap();

// c and h to "C", cpp to "C++" (tab 4), txt to "MAIL" (tab 8).
void ResetExtensionMap();

// Loads or stores blob "ExtMap" of section "Workspace". A load that fails resets the map. A store
// writes only when the map differs from the one loaded, or when the blob could not be read and
// the store still holds what was read (see BlobBaseline). Returns false on a failure.
bool PersistExtensionMap(bool store);
// The last load found no "ExtMap" it could read, and no store has written one since.
bool ExtensionMapLost();

// Forgets what the last load read, so that the next store writes, as at the start of a run.
void ForgetExtensionMapReading();
