// The registry's access to keyword-definition files.
#include "language/LangKeywordFile.h"

#include "language/TextScanner.h"

bool ReadKeywordHeader(const std::string& path, KeywordFileHeader& header) { return false; }

std::unique_ptr<TextScanner> LoadKeywordScanner(const std::string& path, TxKeywordScanner*& keywordScanner) {
    keywordScanner = nullptr;
    return nullptr;
}
