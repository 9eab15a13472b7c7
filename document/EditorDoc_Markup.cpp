/*
 * Works out a document's markup properties: the encoding detected from its first line, examined
 * anew on each call, and its HTML kind, which is kept after the first query.
 */
#include "document/EditorDoc.h"

#include "document/HtmlTags.h"
#include "document/XmlEncoding.h"
#include "language/TextScanner.h"

int TxEditorDoc::DetectXmlEncoding() {
    TxTextLine* first = GetLine(0);
    if (!first) return kKanjiCodeAuto;
    return DetectXmlEncodingOfLine(first->Text(), first->Length());
}

int TxEditorDoc::GetHtmlKind() {
    // Negative means not yet worked out; a later change of scanner goes unnoticed until the field
    // is negative again.
    if (language.markupKind < 0) {
        const TextScanner* scanner = language.scanner;
        const LanguageDescriptor* descriptor = scanner ? scanner->descriptor : nullptr;
        language.markupKind = descriptor ? HtmlKindOfFamily(descriptor->familyName) : kHtmlKindNone;
    }
    return language.markupKind;
}
