// The bound language's registry entry, found by its name.
#include "view/LanguageOfDocument.h"

#include "document/EditorDoc.h"
#include "language/LangMap.h"

TxLangProperty* LanguagePropertyOf(TxEditorDoc* doc) {
    if (!doc || !doc->LanguageState().property) return nullptr;
    return LanguageMap().FindLanguage(doc->LanguageState().property->Name());
}
