// A document filled from bytes with a scanner the test chooses (null for none).
#pragma once

#include "document/EditorDoc.h"
#include "language/TextScanner.h"

#include <string>

namespace doctest_util {

class ScannedDoc : public TxEditorDoc {
public:
    explicit ScannedDoc(const std::string& bytes, TextScanner* scanner = nullptr) {
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        language.scanner = scanner;
    }
};

}  // namespace doctest_util
