// The search state, the compile flags of a search and the Esc poll of long loops.
#include "document/SearchState.h"

#include "base/KeyProbe.h"

std::string g_findString;
int g_searchWord = 0;
int g_searchCase = 0;
int g_searchRegex = 0;
int g_searchFuzzy = 0;
std::uint32_t g_fuzzyBits = kDefaultFuzzyBits;
std::uint8_t g_escPollCounter = 0;
int searchHighlightSwitch = 0;

int GetSearchMode() {
    if (!g_searchRegex) return g_searchWord ? search_mode::kPlainWord : search_mode::kPlain;
    return g_searchWord ? search_mode::kRegexWord : search_mode::kRegex;
}

std::uint32_t GetFuzzyFlags() { return g_searchFuzzy ? g_fuzzyBits : 0; }

RegexFlags MakeRegexFlags(int mode, bool matchCase) {
    return (matchCase ? regex_flags::kMatchCase : 0) | (mode == search_mode::kRegexWord ? regex_flags::kLooseWord : 0);
}

RegexFlags MakeLiteralFlags(int mode, bool matchCase, std::uint32_t fuzzyBits) {
    return fuzzyBits | (matchCase ? regex_flags::kMatchCase : 0) |
           (mode == search_mode::kPlainWord ? regex_flags::kLooseWord : 0);
}

bool PollSearchEscape() {
    if (++g_escPollCounter != 0 || !os::IsKeyDown(os::ProbeKey::Escape)) return false;
    // The Esc that stops the search must not also close the box or dialog that follows.
    os::UseUpKeyPress(os::ProbeKey::Escape);
    return true;
}
