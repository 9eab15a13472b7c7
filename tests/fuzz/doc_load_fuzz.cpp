// Loading arbitrary bytes into a document, detected or in a forced code, then saving them in
// the code the load found: the line list stays whole and only its last line lacks a terminator.
#include "document/DocumentLoad.h"
#include "document/DocumentSave.h"
#include "document/EditorDoc.h"
#include "document/kanji/LineReaderInput.h"
#include "document/kanji/TextWriterOutput.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the code: 0 detects, 1-10 force one.
    const KanjiCode code = static_cast<KanjiCode>(data[0] % 11);
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    TxMemoryByteSource source(bytes, size - 1);
    TxEditorDoc doc;
    const TxLoadResult result = TxDocumentLoader::Load(doc, source, code);
    if (result.code < kKanjiCodeBinary || result.code > kKanjiCodeUnicodeBe) std::abort();
    if (result.passes > 2) std::abort();
    if (doc.LineCount() != doc.RowCount()) std::abort();
    int count = 0;
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        ++count;
        if ((line->next == nullptr) != (line->Terminator() == kLineEndNone)) std::abort();
        if (line->length > kMaxLineLength) std::abort();
    }
    if (count != doc.LineCount()) std::abort();

    std::string out;
    TxStringByteTarget target(out);
    TxSaveOptions options;
    options.code = result.code;
    options.documentLineEnd = result.lineEndMode;
    if (!TxDocumentSaver::Save(doc, target, options).written) std::abort();
    return 0;
}
