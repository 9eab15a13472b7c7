// The program-wide search state the document's search loops and line commands read, the search
// modes and result codes, and the compile flags of a search.
#pragma once

#include "language/Regex.h"

#include <cstdint>
#include <string>

// 0 plain, 1 plain whole word, 2 regular expression, 3 regular expression whole word.
namespace search_mode {
constexpr int kPlain = 0;
constexpr int kPlainWord = 1;
constexpr int kRegex = 2;
constexpr int kRegexWord = 3;
inline bool IsRegex(int mode) { return mode >= kRegex; }
}  // namespace search_mode

// What a search reports: a match (positive) or why there is none.
namespace search_result {
constexpr int kFound = 1;
constexpr int kFoundWrapped = 2;
constexpr int kRegexFound = 3;
constexpr int kRegexFoundWrapped = 4;
constexpr int kNotFound = -1;
constexpr int kRegexNotFound = -2;
constexpr int kBadRegex = -3;
constexpr int kStopped = -4;
constexpr int kNoWord = -5;
constexpr int kLineTooLong = -6;
}  // namespace search_result

// The longest find or replacement text the dialogs accept, in bytes.
constexpr std::size_t kSearchTextLimit = 1000;
// The fuzzy bits of a fresh start: every equivalence but the variant characters.
constexpr std::uint32_t kDefaultFuzzyBits = 0x00FF0000;

extern std::string g_findString;         // the current find string
extern int g_searchWord;                 // whole word
extern int g_searchCase;                 // match case
extern int g_searchRegex;                // the pattern is a regular expression
extern int g_searchFuzzy;                // fuzzy search on
extern std::uint32_t g_fuzzyBits;        // the fuzzy flags used while fuzzy search is on
extern std::uint8_t g_escPollCounter;    // lines the search loops visited, wrapping at 256
// Whether searches underline their matches in the document; no setting turns it on.
extern int searchHighlightSwitch;

// The mode of the options: plain or regular expression, whole word or not.
int GetSearchMode();
// The fuzzy bits while fuzzy search is on, else 0.
std::uint32_t GetFuzzyFlags();

// Flags of a regular-expression search besides the fuzzy bits and multi-line.
RegexFlags MakeRegexFlags(int mode, bool matchCase);

// Flags of a plain search: the fuzzy bits, match case and, for whole words, the loose word test.
RegexFlags MakeLiteralFlags(int mode, bool matchCase, std::uint32_t fuzzyBits);

// Counts one visited line; true when this was the 256th since the last look and Esc is down,
// and then that press of Esc is used up.
bool PollSearchEscape();
