// The program-wide search state the document's search loops and line commands read, the search
// modes and result codes, and the compile flags of a search.
#pragma once

#include "language/Regex.h"

#include <cstdint>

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

extern int g_searchCase;                 // match case
extern std::uint8_t g_escPollCounter;    // lines the search loops visited, wrapping at 256

// Flags of a regular-expression search besides the fuzzy bits and multi-line.
RegexFlags MakeRegexFlags(int mode, bool matchCase);

// Flags of a plain search: the fuzzy bits, match case and, for whole words, the loose word test.
RegexFlags MakeLiteralFlags(int mode, bool matchCase, std::uint32_t fuzzyBits);

// Counts one visited line; true when this was the 256th since the last look and Esc is down.
bool PollSearchEscape();
