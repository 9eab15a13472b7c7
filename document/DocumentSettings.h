// The language side of a document: the languages it can bind as the registry offers them,
// the choice by history, extension, first line and name, and the state the binding keeps.
#pragma once

#include "base/Module.h"
#include "language/LangMap.h"

#include <string>
#include <vector>

class Indenter;
class TextScanner;
class TxDocLanguage;

// One language of the registry as a document sees it.
class TxBindableLanguage {
public:
    virtual ~TxBindableLanguage() = default;
    virtual const std::string& Name() const = 0;
    virtual int TabWidth() const = 0;
    // Matched against the first non-blank line; blank for none.
    virtual const std::string& FirstLinePattern() const = 0;
    // Bound on first use; null without one.
    virtual TextScanner* GetScanner() = 0;
    virtual Indenter* GetIndenter() = 0;
    // Layout overrides and word characters for the document's layout and navigation.
    virtual const TxDocLanguage* DocLanguage() const = 0;
    // Stored values: 0 means the program-wide option, n the setting n - 1.
    virtual int StoredIndentMode() const = 0;
    virtual int StoredLineSpacing() const = 0;
    // 0 or 1, else the option.
    virtual int IndentCopiesBlanks() const = 0;
    // Comment spacing and blank trimming of comment deletion: 0 or 1, else the option.
    virtual int CommentSpacing() const { return 2; }
    virtual int UncommentTrims() const { return 2; }
    // Lines an indenter reads before the line it indents, and its option values (null: defaults).
    virtual int PrimeLines() const { return 100; }
    virtual const int* IndentOptions() const { return nullptr; }
    // The module whose completion word file serves the language, and that module's file (empty
    // for the program's own); null without one.
    virtual os::ModuleHandle CompletionModule() const { return nullptr; }
    virtual std::string CompletionModulePath() const { return std::string(); }
    // The language's expansion of an abbreviation; false when it defines none.
    virtual bool FindAbbreviation(const std::string& word, std::string& expansion) const { return false; }
};

// The registry: languages by name and extension, every language, and the extension map.
class TxLanguageCatalog {
public:
    virtual ~TxLanguageCatalog() = default;
    virtual TxBindableLanguage* FindLanguage(const std::string& name) = 0;
    virtual TxBindableLanguage* FindByExtension(const std::string& extension) = 0;
    virtual void GetAllLanguages(std::vector<TxBindableLanguage*>& out) = 0;
    // The extension map's language and tab width for an extension without its dot; false when
    // the map has no entry.
    virtual bool FindExtensionEntry(const std::string& extension, std::string& language, int& tab) = 0;
};

// The catalog documents use: the program's registry unless a test installed another.
TxLanguageCatalog& LanguageCatalog();
// Installs a catalog and returns the previous one (null restores the registry's).
TxLanguageCatalog* SetLanguageCatalog(TxLanguageCatalog* catalog);

struct TxDocLanguageState {
    std::string langName;  // wished for this document; empty = choose by path and text
    int langTabWidth = 0;  // wished with it; 0 = the language's own
    // Bound by the command line for this run only: it wins over the wish and is never kept.
    std::string runLangName;
    TxBindableLanguage* property = nullptr;
    TextScanner* scanner = nullptr;
    Indenter* indenter = nullptr;
    int markupKind = -1;
    int pendingRescans = 0;
    // The registry keeps every property while a document may point at one.
    TxLangMapHold registryHold;
};

// The choice of a language for a document: fills an empty name and a zero tab from the wish,
// the extension map, the first non-blank line's patterns, "Makefile" as ".mak" and "TEXT"; then
// finds the property (by name, else by extension, else "TEXT"). name and tab leave as chosen.
TxBindableLanguage* SelectLanguage(TxLanguageCatalog& catalog, const std::string& path,
                                   const std::string& firstNonBlankLine, std::string& name, int& tab);
