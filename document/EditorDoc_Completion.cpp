// The completion word files of the language modules, one dictionary per module, read again
// when their file changes.
#include "document/EditorDoc.h"

#include "language/LangCompletion.h"

#include <map>
#include <memory>

namespace {

std::map<os::ModuleHandle, std::unique_ptr<TxCompletionDictionary>>& Dictionaries() {
    // Built on first use and shared by all documents. The map owns the dictionaries.
    static std::map<os::ModuleHandle, std::unique_ptr<TxCompletionDictionary>> dictionaries;
    return dictionaries;
}

}  // namespace

// Fills out from the bound language's dictionary. The result tells only whether the list found is
// exclusive, so false does not mean that out is empty.
bool TxEditorDoc::GetBuiltinCompletions(const std::string& language, const char* prefix,
                                        std::vector<std::string>& out, bool matchCase) {
    TxBindableLanguage* bound = LanguageState().property;
    if (!bound) return false;
    const os::ModuleHandle module = bound->CompletionModule();
    if (!module) return false;
    // A reference into the map: a module met for the first time gets an empty slot here, which the
    // next line fills.
    std::unique_ptr<TxCompletionDictionary>& dictionary = Dictionaries()[module];
    if (!dictionary) dictionary = std::make_unique<TxCompletionDictionary>();
    dictionary->Load(module, bound->CompletionModulePath());
    const TxCompletionList* list = dictionary->GetCompletions(language, prefix, &out, matchCase);
    return list && list->exclusive != 0;
}

void TxEditorDoc::ReleaseCompletionDictionaries() { Dictionaries().clear(); }
