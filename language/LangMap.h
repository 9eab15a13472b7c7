// The language map: language name to its property, stored as the "LM" archive in blob "Langs"
// of section "LangMode". Names differing only in case are one language, since registry value
// names ignore case; a language may not take the map's own blob name.
#pragma once

#include "base/Archive.h"
#include "language/LangProperty.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct LanguageRecord;

// Orders names with ASCII letters folded (Shift JIS characters kept whole).
struct LangNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using LangNameSet = std::set<std::string, LangNameLess>;

// The blob name of the map itself, which no language may use.
constexpr const char* kLangMapBlobName = "Langs";
constexpr const char* kLangModeSection = "LangMode";

// False for an empty name and for "Langs" in any case.
bool IsUsableLanguageName(const std::string& name);

class TxLangMap {
public:
    static constexpr std::uint16_t kMagic = 0x4D4C;  // 'L' 'M'
    static constexpr std::uint16_t kVersion = 2;

    using Properties = std::map<std::string, std::unique_ptr<TxLangProperty>, LangNameLess>;

    // Which rows' first extension may enter the extension map: a new language's only, or every
    // row's, for an extension map that was lost and stands at its built-in entries.
    enum class FirstExtension { kOfNewLanguages, kOfEveryLanguage };

    // Adds the rows up to the null id: an existing language takes the row's module path, title
    // and extensions where they differ; a new one is made loaded and changed (or, when its
    // settings are stored, left to read them), and its first extension enters the extension map
    // when that has no entry for it. Rows with an unusable name are skipped. Returns 1, or 0 for
    // null rows.
    int MergeLanguageTable(const LanguageRecord* rows, const char* modulePath,
                           FirstExtension firstExtension = FirstExtension::kOfNewLanguages);
    // Deletes every language not in names except "C", "C++", "MAIL", "TEXT" and names starting
    // with '_'. Only while no document holds a property.
    void PruneLanguages(const LangNameSet& names);
    // Every property, each loaded, in map order.
    void GetAllLanguages(std::vector<TxLangProperty*>& out);
    // The property of a name (any case), loaded; null when absent.
    TxLangProperty* FindLanguage(const std::string& name);
    // The first property, in map order and loaded, whose extension list holds the extension.
    TxLangProperty* FindByExtension(const std::string& extension);
    // Deletes every property. Only while no document holds a property.
    void RemoveAll();

    // Stores or loads the "LM" archive. A load reads every name first and changes nothing when
    // it throws; then the map holds one unloaded property per usable name.
    void Serialize(Archive& archive);

    const Properties& All() const { return properties_; }
    std::size_t Count() const { return properties_.size(); }

private:
    Properties properties_;
};

// The program-wide language map.
TxLangMap& LanguageMap();

// C, C++, MAIL and TEXT from the program itself.
void ResetLanguageMap();

// Loads or stores blob "Langs"; a store also stores every changed property. A failed load
// resets to the built-in languages. A store writes the map only when it differs from the one
// loaded, or when the blob could not be read and is still what was read (see BlobBaseline).
bool PersistLanguageMap(bool store);
// The last load found no "Langs" it could read, and no store has written one since.
bool LanguageMapLost();
// Forgets what the last load read, so that the next store writes, as at the start of a run.
void ForgetLanguageMapReading();

// Registers the language and extension maps with the settings load and save.
void RegisterLanguageSettings();

// Documents hold pointers to properties; while one of these holds lives (one per document),
// nothing may delete a property.
class TxLangMapHold {
public:
    TxLangMapHold();
    ~TxLangMapHold();
    TxLangMapHold(const TxLangMapHold&) = delete;
    TxLangMapHold& operator=(const TxLangMapHold&) = delete;

    static int Count();
};
