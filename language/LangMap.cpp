// The language map, its "LM" archive and the built-in languages.
#include "language/LangMap.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "language/ExtensionMap.h"
#include "language/TextScanner.h"
#include "base/ProfileStore.h"
#include "settings/BlobBaseline.h"
#include "settings/Settings.h"

#include <cassert>

namespace {

// Keeps one property per language name and moves the list of names to and from the settings store.
// Rows from the built-in table or a module are merged in, while a load replaces the map with
// unloaded properties that read their own settings when a lookup reaches them. A count of document
// holds guards deletion: pruning, clearing and loading check it before they destroy a property.
// Load and store share one baseline, so a load must come first for a store to tell whether the map
// needs writing.
const LanguageRecord kBuiltinLanguages[] = {
    {"C", "C", "c h", 4},
    {"C++", "C++", "cpp hpp h", 4},
    {"MAIL", "メール", "txt", 8},
    {"TEXT", "テキスト", "txt", 8},
    {nullptr, nullptr, nullptr, 0},
};

// The number of live TxLangMapHold objects; properties may be destroyed only while it is 0.
int documentHolds = 0;

// The code of the character at p with single-byte letters folded to lower case.
unsigned FoldedCode(const char*& p, const char* end) {
    std::size_t length = sjis::CharLength(p, end);
    unsigned code = static_cast<unsigned char>(p[0]);
    // The lead byte goes into the high half, so a trail byte in the range 'A' to 'Z' is not
    // folded: 0x83 0x41 gives 0x8341, while a lone 'A' gives 0x61.
    if (length == 2) code = code << 8 | static_cast<unsigned char>(p[1]);
    else if (code >= 'A' && code <= 'Z') code += 0x20;
    p += length;
    return code;
}

// Names are the same when neither sorts before the other, which is also how the map recognises a
// duplicate key.
bool SameName(const std::string& a, const char* b) { return !LangNameLess()(a, b) && !LangNameLess()(b, a); }

// Deleting properties while a document points at one would leave it dangling.
bool MayDeleteProperties() {
    // With NDEBUG the assert is gone, and the false below is what keeps a caller from deleting.
    assert(documentHolds == 0 && "a document still holds a language property");
    return documentHolds == 0;
}

std::string FirstWord(const char* list) {
    std::string word;
    NextWordToken(list, word);
    return word;
}

}  // namespace

bool LangNameLess::operator()(const std::string& a, const std::string& b) const {
    const char* p = a.data();
    const char* pEnd = p + a.size();
    const char* q = b.data();
    const char* qEnd = q + b.size();
    while (p < pEnd && q < qEnd) {
        unsigned x = FoldedCode(p, pEnd);
        unsigned y = FoldedCode(q, qEnd);
        if (x != y) return x < y;
    }
    // When one name begins the other, the shorter sorts first. Equal names give false both ways,
    // as std::map requires of its ordering.
    return p == pEnd && q < qEnd;
}

bool IsUsableLanguageName(const std::string& name) { return !name.empty() && !SameName(name, kLangMapBlobName); }

int TxLangMap::MergeLanguageTable(const LanguageRecord* rows, const char* modulePath, FirstExtension firstExtension) {
    if (!rows) return 0;
    const std::string module = modulePath ? modulePath : "";
    for (const LanguageRecord* row = rows; row->id; ++row) {
        const std::string id = row->id;
        if (!IsUsableLanguageName(id)) continue;
        const std::string title = row->title ? row->title : "";
        const std::string extensions = row->extensions ? row->extensions : "";
        // A row's 0 becomes 2 and its 40 becomes 32.
        const int tabWidth = Clamp(row->tabWidth, 2, 32);
        const auto enterFirstExtension = [&] {
            const std::string first = FirstWord(extensions.c_str());
            // The first claim stays: where "txt" has no entry yet, the built-in MAIL row takes it
            // and the TEXT row after it finds it taken.
            if (!first.empty() && !ExtensionMap().Find(first)) ExtensionMap().Set(first, id, tabWidth);
        };
        auto found = properties_.find(id);
        // An existing property is updated in place, so pointers to it stay valid, and its tab
        // width is left alone. It may still be unloaded: its later Load lays these three fields,
        // where not empty, over the stored ones.
        if (found != properties_.end()) {
            if (firstExtension == FirstExtension::kOfEveryLanguage) enterFirstExtension();
            TxLangProperty& property = *found->second;
            if (sjis::CompareNoCase(property.modulePath.c_str(), module.c_str()) != 0) {
                property.modulePath = module;
                property.MarkChanged();
            }
            if (property.title != title) {
                property.title = title;
                property.MarkChanged();
            }
            if (property.extensions != extensions) {
                property.extensions = extensions;
                property.MarkChanged();
            }
            continue;
        }
        auto property = std::make_unique<TxLangProperty>(id);
        property->title = title;
        property->extensions = extensions;
        property->tabWidth = tabWidth;
        property->modulePath = module;
        // Settings stored earlier (the map itself may have been lost) are read on first use
        // rather than written over with the row's defaults.
        if (!property->HasStoredSettings()) {
            // Left unloaded, the property would find nothing to read on first use and fall back to
            // defaults, losing the row's tab width.
            property->MarkLoaded();
            property->MarkChanged();
        }
        properties_.emplace(id, std::move(property));
        enterFirstExtension();
    }
    return 1;
}

void TxLangMap::PruneLanguages(const LangNameSet& names) {
    if (!MayDeleteProperties()) return;
    for (auto it = properties_.begin(); it != properties_.end();) {
        const std::string& name = it->first;
        const bool kept = names.count(name) || SameName(name, "C") || SameName(name, "C++") ||
                          SameName(name, "MAIL") || SameName(name, "TEXT") || name[0] == '_';
        // name refers to the key inside the element, so the decision is complete before the erase
        // destroys it.
        it = kept ? std::next(it) : properties_.erase(it);
    }
}

void TxLangMap::GetAllLanguages(std::vector<TxLangProperty*>& out) {
    for (auto& item : properties_) {
        item.second->Load();
        out.push_back(item.second.get());
    }
}

TxLangProperty* TxLangMap::FindLanguage(const std::string& name) {
    auto found = properties_.find(name);
    if (found == properties_.end()) return nullptr;
    found->second->Load();
    return found->second.get();
}

TxLangProperty* TxLangMap::FindByExtension(const std::string& extension) {
    // Each property is loaded on the way, so a miss reads the settings of the whole map. With "h"
    // listed by both C and C++, C is returned, since it sorts first.
    for (auto& item : properties_) {
        item.second->Load();
        if (item.second->HasExtension(extension)) return item.second.get();
    }
    return nullptr;
}

void TxLangMap::RemoveAll() {
    if (MayDeleteProperties()) properties_.clear();
}

void TxLangMap::Serialize(Archive& archive) {
    // Only the names are written, in map order; each language's settings have a blob of their own.
    if (archive.IsStoring()) {
        archive.WriteU16(kMagic);
        archive.WriteU16(kVersion);
        archive.WriteU32(static_cast<std::uint32_t>(properties_.size()));
        for (const auto& item : properties_) archive.WriteString(item.first);
        return;
    }
    if (archive.ReadU16() != kMagic) throw ArchiveException(ArchiveException::kBadIndex);
    const int version = archive.ReadU16();
    if (version > kVersion) throw ArchiveException(ArchiveException::kBadIndex);
    const std::uint32_t count = archive.ReadU32();
    // Every name takes at least its length byte.
    if (count > archive.Remaining()) throw ArchiveException(ArchiveException::kEndOfFile);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) names.push_back(archive.ReadString());
    // A held property turns the load into a failure instead of leaving a document's pointer
    // dangling.
    if (!MayDeleteProperties()) throw ArchiveException(ArchiveException::kGeneric);
    properties_.clear();
    bool namesMail = false;
    for (const std::string& name : names) {
        if (!IsUsableLanguageName(name)) continue;
        namesMail = namesMail || SameName(name, "MAIL");
        // emplace ignores a name already present, so "Text" followed by "TEXT" leaves one property
        // under the first spelling.
        properties_.emplace(name, std::make_unique<TxLangProperty>(name));
    }
    // Languages already named keep their properties and take the rows' titles and extensions; the
    // missing ones are added.
    if (version == 1 && !namesMail) MergeLanguageTable(kBuiltinLanguages, "");
}

TxLangMap& LanguageMap() {
    static TxLangMap map;
    return map;
}

namespace {

BlobBaseline& LanguageMapBaseline() {
    static BlobBaseline baseline(kLangModeSection, kLangMapBlobName);
    return baseline;
}

void SerializeLanguageMap(Archive& archive) { LanguageMap().Serialize(archive); }

}  // namespace

void ResetLanguageMap() {
    TxLangMap& map = LanguageMap();
    // While a document holds a property this removes nothing, and the merge then only updates or
    // adds.
    map.RemoveAll();
    map.MergeLanguageTable(kBuiltinLanguages, "");
}

bool PersistLanguageMap(bool store) {
    ProfileStore& profile = ActiveProfileStore();
    BlobBaseline& baseline = LanguageMapBaseline();
    if (store) {
        bool stored = baseline.StoreIfNeeded(profile, SerializeLanguageMap);
        // SaveIfChanged stands before the && so that it runs for every language, even after an
        // earlier store has failed.
        for (const auto& item : LanguageMap().All()) stored = item.second->SaveIfChanged() && stored;
        return stored;
    }
    if (!MayDeleteProperties()) return false;
    const bool loaded = baseline.Load(profile, SerializeLanguageMap);
    if (!loaded) ResetLanguageMap();
    // Comes after the reset, so that what is remembered is the map as the run really starts with
    // it.
    baseline.Remember(SerializeLanguageMap);
    return loaded;
}

bool LanguageMapLost() { return LanguageMapBaseline().Lost(); }

void ForgetLanguageMapReading() { LanguageMapBaseline() = BlobBaseline(kLangModeSection, kLangMapBlobName); }

void RegisterLanguageSettings() {
    // The results are dropped here; a failed load can still be seen later through LanguageMapLost.
    RegisterSettingsPart(SettingsSlot::kLanguages,
                         {[](ProfileStore&) { PersistLanguageMap(false); }, [](ProfileStore&) { PersistLanguageMap(true); }});
    RegisterSettingsPart(SettingsSlot::kExtensionMap, {[](ProfileStore&) { PersistExtensionMap(false); },
                                                       [](ProfileStore&) { PersistExtensionMap(true); }});
}

TxLangMapHold::TxLangMapHold() { ++documentHolds; }
TxLangMapHold::~TxLangMapHold() { --documentHolds; }
int TxLangMapHold::Count() { return documentHolds; }
