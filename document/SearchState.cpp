// The search state, the compile flags of a search and the Esc poll of long loops.
#include "document/SearchState.h"

#include "base/KeyProbe.h"

int g_searchCase = 0;
std::uint8_t g_escPollCounter = 0;

RegexFlags MakeRegexFlags(int mode, bool matchCase) {
    return (matchCase ? regex_flags::kMatchCase : 0) | (mode == search_mode::kRegexWord ? regex_flags::kLooseWord : 0);
}

RegexFlags MakeLiteralFlags(int mode, bool matchCase, std::uint32_t fuzzyBits) {
    return fuzzyBits | (matchCase ? regex_flags::kMatchCase : 0) |
           (mode == search_mode::kPlainWord ? regex_flags::kLooseWord : 0);
}

bool PollSearchEscape() { return ++g_escPollCounter == 0 && os::IsKeyDown(os::ProbeKey::Escape); }
