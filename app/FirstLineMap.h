// "firstmap.txt": per line a language name and the pattern a document's first line is matched
// with to choose that language.
#pragma once

#include <string>
#include <vector>

struct TxFirstLineRule {
    std::string language;
    std::string pattern;  // trimmed, never empty
};

// Lines are at most kMaxFirstMapLine bytes; the rest of a longer line is skipped. Lines with an
// empty pattern are left out.
constexpr std::size_t kMaxFirstMapLine = 1023;
std::vector<TxFirstLineRule> ParseFirstLineMap(const std::string& text);

// Reads the file and gives each known language of the language map its pattern; a missing file
// and unknown names change nothing.
void LoadFirstLineMap(const std::string& path);
