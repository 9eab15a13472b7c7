// The module scan and the start-up step around it.
#include "language/LangModuleScan.h"

#include "base/FileSystem.h"
#include "base/KeyProbe.h"
#include "base/PathUtil.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "language/ExtensionMap.h"
#include "language/LangEnvironment.h"
#include "language/LangKeywordFile.h"
#include "language/LangMap.h"
#include "language/LangModuleCache.h"
#include "language/LangProperty.h"
#include "language/TextScanner.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

enum class ModuleKind { kNone, kPlugin, kKeywordFile };

ModuleKind KindOf(const std::string& fileName) {
    const char* extension = PathExtension(fileName.c_str());
    if (sjis::CompareNoCase(extension, ".dll") == 0) return ModuleKind::kPlugin;
    if (sjis::CompareNoCase(extension, ".kwd") == 0) return ModuleKind::kKeywordFile;
    return ModuleKind::kNone;
}

bool Unchanged(const std::vector<os::FoundFile>& found, const TxModuleCache& cache) {
    std::size_t modules = 0;
    for (const os::FoundFile& file : found) {
        if (KindOf(file.name) == ModuleKind::kNone) continue;
        const TxModuleStamp* stamp = cache.Find(file.name);
        if (!stamp || stamp->Time() != file.status.writeTime) return false;
        ++modules;
    }
    return modules == cache.stamps.size();
}

// What a visit learned, copied out of the module before it is freed.
struct ScanNotes {
    LangNameSet provided;
    // Language name to "<tab> <extension list>".
    std::map<std::string, std::string, LangNameLess> extensions;

    void Provide(const std::string& id) {
        if (IsUsableLanguageName(id)) provided.insert(id);
    }
    void Note(const std::string& id, int tabWidth, const std::string& list) {
        if (IsUsableLanguageName(id)) extensions[id] = std::to_string(tabWidth) + " " + list;
    }
};

void VisitKeywordFile(const std::string& share, const std::string& fileName, TxLangMap::FirstExtension first,
                      ScanNotes& notes) {
    std::string path;
    PathJoin(path, {share.c_str(), fileName.c_str()});
    KeywordFileHeader header;
    if (!ReadKeywordHeader(path, header)) return;
    const LanguageRecord rows[] = {
        {header.id.c_str(), header.title.c_str(), header.extensions.c_str(), header.tabWidth},
        {nullptr, nullptr, nullptr, 0},
    };
    LanguageMap().MergeLanguageTable(rows, fileName.c_str(), first);
    notes.Provide(header.id);
    if (header.tabWidth != 0 && !IsBlank(header.extensions.c_str()))
        notes.Note(header.id, header.tabWidth, header.extensions);
}

void VisitPlugin(const std::string& share, const std::string& fileName, TxLangMap::FirstExtension first,
                 ScanNotes& notes) {
    TxLangModule module;
    if (!module.Bind(fileName, share)) return;
    const LanguageRecord* table = module.GetLangTable();
    if (!table) return;
    LanguageMap().MergeLanguageTable(table, fileName.c_str(), first);
    for (const LanguageRecord* row = table; row->id; ++row) {
        notes.Provide(row->id);
        if (row->extensions && !IsBlank(row->extensions)) notes.Note(row->id, row->tabWidth, row->extensions);
    }
}

// The second and later extensions of each noted list, where the extension map has none yet.
void AddNotedExtensions(const ScanNotes& notes) {
    for (const auto& item : notes.extensions) {
        const char* cursor = item.second.c_str();
        std::string token;
        if (!NextListToken(cursor, token)) continue;
        const int tabWidth = Clamp(std::atoi(token.c_str()), 2, 32);
        if (!NextListToken(cursor, token)) continue;
        while (NextListToken(cursor, token)) {
            if (token.empty() || ExtensionMap().Find(token)) continue;
            ExtensionMap().Set(token, item.first, tabWidth);
        }
    }
}

}  // namespace

const TxDllBinder::ProcRow* TxLangModule::GetProcTable() const {
    static const ProcRow kRows[] = {
        {"_LxGetLangTable@0", Member(&TxLangModule::getLangTable_)},
        {"_LxCreateTextScanner@4", Member(&TxLangModule::createTextScanner_)},
        {nullptr, nullptr},
    };
    return kRows;
}

const LanguageRecord* TxLangModule::GetLangTable() const {
    if (!getLangTable_) return nullptr;
    // A plug-in of another interface version gives no languages.
    auto getVersion = reinterpret_cast<LxGetVersionFn>(Symbol("_LxGetVersion@0"));
    if (!getVersion || getVersion() != TxLangProperty::kInterfaceVersion) return nullptr;
    return reinterpret_cast<LxGetLangTableFn>(getLangTable_)();
}

bool ScanLanguageModules(TxModuleCache& cache, bool extensionMapLost) {
    const std::string share = ShareDirectory();
    std::string pattern;
    PathJoin(pattern, {share.c_str(), "lx_*.*"});
    const std::vector<os::FoundFile> found = os::Files().Find(pattern);
    if (Unchanged(found, cache)) return false;

    cache.stamps.clear();
    ScanNotes notes;
    const auto first = extensionMapLost ? TxLangMap::FirstExtension::kOfEveryLanguage
                                        : TxLangMap::FirstExtension::kOfNewLanguages;
    for (const os::FoundFile& file : found) {
        const ModuleKind kind = KindOf(file.name);
        if (kind == ModuleKind::kNone) continue;
        if (kind == ModuleKind::kKeywordFile) VisitKeywordFile(share, file.name, first, notes);
        else VisitPlugin(share, file.name, first, notes);
        cache.Stamp(file.name, file.status.writeTime);
    }
    LanguageMap().PruneLanguages(notes.provided);
    AddNotedExtensions(notes);
    return true;
}

bool DiscoverLanguageModules() {
    // Maps that could not be read stand at their built-in entries: the modules' languages and
    // extensions are merged again, as at a first start, though the cache says nothing changed.
    const bool extensionMapLost = ExtensionMapLost();
    const bool mapsLost = LanguageMapLost() || extensionMapLost;
    TxModuleCache cache;
    if (!mapsLost && !os::IsKeyDown(os::ProbeKey::Shift)) LoadModuleCache(cache);
    const bool rebuilt = ScanLanguageModules(cache, extensionMapLost);
    if (!rebuilt) return false;
    // What the scan found is stored at once, the cache last: a run that ends before its exit
    // leaves either every map the scan made or a cache that makes the next start scan again.
    PersistLanguageMap(true);
    PersistExtensionMap(true);
    StoreModuleCache(cache);
    return true;
}
