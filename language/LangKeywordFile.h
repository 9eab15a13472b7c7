// Keyword-definition files as the language registry uses them: the header for the module scan,
// the whole file for a language's scanner.
#pragma once

#include <memory>
#include <string>

class TextScanner;
class TxKeywordScanner;

struct KeywordFileHeader {
    std::string id;
    std::string title;
    std::string extensions;
    int tabWidth = 8;
};

// False when the file cannot be read.
bool ReadKeywordHeader(const std::string& path, KeywordFileHeader& header);

// The file's scanner, or null when it cannot be read; keywordScanner is set to the same object.
std::unique_ptr<TextScanner> LoadKeywordScanner(const std::string& path, TxKeywordScanner*& keywordScanner);
