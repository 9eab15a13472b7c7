// The choice of a document's language and the catalog documents ask.
#include "document/DocumentSettings.h"

#include "base/PathUtil.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "document/DocumentSettingsRegistry.h"
#include "language/Regex.h"

namespace {

// Chooses a document's language and tab width from a catalog, which is an installed one or else
// the registry's. SelectLanguage fills the name and the tab step by step, each source touching
// only what is still open, and then looks the name up. MatchFirstLine is its slowest source, as it
// compiles patterns language by language, so it runs only while the name is empty. The pointer
// here is shared by all documents and does not own the catalog.
TxLanguageCatalog* g_catalog = nullptr;

// The extension of path without its dot, empty when it has none.
std::string ExtensionOf(const std::string& path) {
    const char* dot = PathExtension(path.c_str());
    return *dot ? std::string(dot + 1) : std::string();
}

// The first language whose first-line pattern matches line; a pattern that does not compile
// is passed over.
TxBindableLanguage* MatchFirstLine(TxLanguageCatalog& catalog, const std::string& line) {
    std::vector<TxBindableLanguage*> languages;
    catalog.GetAllLanguages(languages);
    for (TxBindableLanguage* language : languages) {
        const std::string& pattern = language->FirstLinePattern();
        if (pattern.empty() || IsBlank(pattern.c_str())) continue;
        TxRegex regex;
        if (!regex.Compile(pattern.c_str(), 0, 0)) continue;
        if (regex.Search(line.data(), static_cast<int>(line.size()), 0)) return language;
    }
    return nullptr;
}

}  // namespace

TxLanguageCatalog& LanguageCatalog() { return g_catalog ? *g_catalog : RegistryLanguageCatalog(); }

TxLanguageCatalog* SetLanguageCatalog(TxLanguageCatalog* catalog) {
    // Null when the registry's catalog was in use, so handing the result back later restores
    // either state.
    TxLanguageCatalog* previous = g_catalog;
    g_catalog = catalog;
    return previous;
}

TxBindableLanguage* SelectLanguage(TxLanguageCatalog& catalog, const std::string& path,
                                   const std::string& firstNonBlankLine, std::string& name, int& tab) {
    const bool hasPath = !IsBlank(path.c_str());
    const std::string extension = hasPath ? ExtensionOf(path) : std::string();
    // Name and tab are filled separately: a wished name with tab 0 keeps its name and takes the
    // map's width, even if the map names another language.
    auto fromExtensionMap = [&](const std::string& key) {
        std::string mapped;
        int mappedTab = 0;
        if (!catalog.FindExtensionEntry(key, mapped, mappedTab)) return;
        if (name.empty()) name = mapped;
        if (tab == 0) tab = mappedTab;
    };
    if (hasPath && (name.empty() || tab == 0)) fromExtensionMap(extension);
    if (name.empty() && !firstNonBlankLine.empty()) {
        if (TxBindableLanguage* matched = MatchFirstLine(catalog, firstNonBlankLine)) {
            name = matched->Name();
            if (tab == 0) tab = matched->TabWidth();
        }
    }
    if (hasPath && (name.empty() || tab == 0) && sjis::CompareNoCase(PathFileName(path.c_str()), "Makefile") == 0)
        fromExtensionMap("mak");
    if (name.empty()) name = "TEXT";

    TxBindableLanguage* property = catalog.FindLanguage(name);
    if (!property && !extension.empty()) property = catalog.FindByExtension(extension);
    if (!property) property = catalog.FindLanguage("TEXT");
    // A map entry may itself carry tab 0, which ends here as the property's width, or 8 without a
    // property.
    if (tab == 0) tab = property ? property->TabWidth() : 8;
    // A name the catalog does not know is replaced by that of the language found instead, so name
    // and property agree.
    if (property) name = property->Name();
    return property;
}
