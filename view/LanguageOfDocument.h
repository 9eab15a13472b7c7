// The language registry's property of the language a document is bound to.
#pragma once

class TxEditorDoc;
class TxLangProperty;

// Null when the document has no language or the registry does not know it.
TxLangProperty* LanguagePropertyOf(TxEditorDoc* doc);
