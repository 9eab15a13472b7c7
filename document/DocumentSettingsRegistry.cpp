// The language map and the extension map behind the catalog interface of the documents.
#include "document/DocumentSettingsRegistry.h"

#include "document/DocLanguage.h"
#include "language/ExtensionMap.h"
#include "language/LangMap.h"
#include "language/TextScanner.h"

#include <map>
#include <memory>

namespace {

// Presents the registry's language properties and extension map through the interfaces documents
// use. RegistryCatalog looks a property up and passes it to Wrap, which hands out one
// RegistryLanguage per property. That wrapper is both the bindable language and the layout and
// word-character source, and it reads the property at each call, so later changes to the property
// show through without a rebuild. Wrappers stay in the catalog's map, which owns them; callers get
// plain pointers and must not delete them.
class RegistryLanguage : public TxBindableLanguage, public TxDocLanguage {
public:
    explicit RegistryLanguage(TxLangProperty& property) : property_(property) {}

    const std::string& Name() const override { return property_.name; }
    int TabWidth() const override { return property_.tabWidth; }
    const std::string& FirstLinePattern() const override { return property_.firstLinePattern; }
    TextScanner* GetScanner() override { return property_.GetScanner(); }
    Indenter* GetIndenter() override { return property_.GetIndenter(); }
    const TxDocLanguage* DocLanguage() const override { return this; }
    int StoredIndentMode() const override { return property_.indentMode; }
    int StoredLineSpacing() const override { return property_.lineSpacing; }
    int IndentCopiesBlanks() const override { return property_.indentCopiesBlanks; }
    int CommentSpacing() const override { return property_.commentSpacing; }
    int UncommentTrims() const override { return property_.uncommentTrims; }
    int PrimeLines() const override {
        // A stored 0 is a real setting; only a negative value asks for the default. Stored -1 with
        // a default of 40 gives 40, with a default of 0 it gives 100.
        if (property_.primeLines >= 0) return property_.primeLines;
        return property_.DefaultPrimeLines() > 0 ? property_.DefaultPrimeLines() : 100;
    }
    const int* IndentOptions() const override { return property_.indentOptions.data(); }
    os::ModuleHandle CompletionModule() const override { return property_.Module(); }
    std::string CompletionModulePath() const override { return property_.ModulePath(); }
    bool FindAbbreviation(const std::string& word, std::string& expansion) const override {
        auto found = property_.abbreviations.find(word);
        // On a miss expansion keeps what the caller had in it.
        if (found == property_.abbreviations.end()) return false;
        expansion = found->second;
        return true;
    }

    TxLayoutOverrides GetLayoutOverrides() const override {
        TxLayoutOverrides overrides;
        overrides.kinsoku = property_.kinsoku;
        overrides.wordWrap = property_.wordWrap;
        overrides.hangingNewline = property_.hangingMark;
        overrides.wrapMode = property_.wrapMode;
        overrides.wrapColumn = property_.wrapColumn;
        return overrides;
    }
    bool IsExtraWordChar(unsigned char byte) const override {
        // The zero byte is ruled out first, so it does not count as a word character even if the
        // stored string contains one.
        return byte != 0 && property_.extraWordChars.find(static_cast<char>(byte)) != std::string::npos;
    }
    // The document binds the scanner before it asks these, so no plug-in is loaded here.
    bool HasScanner() const override { return property_.GetScanner() != nullptr; }
    bool ScannerIsWordChar(unsigned char byte) const override {
        // Without a scanner no byte is a word character by this test.
        TextScanner* scanner = property_.GetScanner();
        return scanner && scanner->IsWordChar(byte);
    }
    int TabInsertsSpaces() const override { return property_.tabToSpaces; }

private:
    // A reference, not a copy: the property must outlive this wrapper.
    TxLangProperty& property_;
};

class RegistryCatalog : public TxLanguageCatalog {
public:
    TxBindableLanguage* FindLanguage(const std::string& name) override {
        return Wrap(LanguageMap().FindLanguage(name));
    }
    TxBindableLanguage* FindByExtension(const std::string& extension) override {
        return Wrap(LanguageMap().FindByExtension(extension));
    }
    void GetAllLanguages(std::vector<TxBindableLanguage*>& out) override {
        std::vector<TxLangProperty*> properties;
        LanguageMap().GetAllLanguages(properties);
        // Appends to out without clearing it, in the order the language map gives.
        for (TxLangProperty* property : properties) out.push_back(Wrap(property));
    }
    bool FindExtensionEntry(const std::string& extension, std::string& language, int& tab) override {
        const TxExtensionEntry* entry = ExtensionMap().Find(extension);
        // language and tab are written only when an entry exists, so a caller may rely on its own
        // defaults after false.
        if (!entry) return false;
        language = entry->language;
        tab = entry->tabWidth;
        return true;
    }

private:
    // Properties live as long as documents can hold them, so their wrappers may too.
    TxBindableLanguage* Wrap(TxLangProperty* property) {
        if (!property) return nullptr;
        // The lookup inserts an empty slot for a new property, and the reference lets the next
        // line fill it in place. Asking twice for one property gives the same pointer, whether it
        // was found by name, by extension or in the full list.
        std::unique_ptr<RegistryLanguage>& wrapper = wrappers_[property];
        if (!wrapper) wrapper = std::make_unique<RegistryLanguage>(*property);
        return wrapper.get();
    }

    std::map<TxLangProperty*, std::unique_ptr<RegistryLanguage>> wrappers_;
};

}  // namespace

TxLanguageCatalog& RegistryLanguageCatalog() {
    // Built at the first call and kept until the program ends, so the wrapper pointers handed out
    // stay valid between calls.
    static RegistryCatalog catalog;
    return catalog;
}
