// The registry's access to keyword-definition files.
#include "language/LangKeywordFile.h"

#include "language/KeywordHeader.h"
#include "language/KeywordScanner.h"

#include <new>

// Adapts the keyword-file reader and scanner to the registry's calls, turning a failed allocation
// or read into false or null.
bool ReadKeywordHeader(const std::string& path, KeywordFileHeader& header) {
    return ReadKeywordFileHeader(path.c_str(), header.id, header.title, header.extensions, header.tabWidth);
}

std::unique_ptr<TextScanner> LoadKeywordScanner(const std::string& path, TxKeywordScanner*& keywordScanner) {
    keywordScanner = nullptr;
    std::unique_ptr<TxKeywordScanner> scanner(new (std::nothrow) TxKeywordScanner());
    if (!scanner || !scanner->LoadKeywordFile(path.c_str())) return nullptr;
    // Taken before the return moves ownership out, and usable only as long as the returned scanner
    // lives.
    keywordScanner = scanner.get();
    return scanner;
}
