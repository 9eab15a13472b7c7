// The search histories: most recent first, no duplicates, at most 50 entries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

using SearchHistory = std::vector<std::string>;

constexpr std::size_t kSearchHistoryLimit = 50;

extern SearchHistory g_findHistory;     // find strings
extern SearchHistory g_filterHistory;   // multi-file filters
extern SearchHistory g_replaceHistory;  // replacement texts

// Puts text at the head of history. A text already there (same bytes) only moves to the head;
// returns true when it was new, so that a combo box shows it as its first item. The oldest entry
// beyond the limit is dropped. An empty text changes nothing.
bool AddToHistory(SearchHistory& history, const std::string& text);

// Drops entries from the tail down to the limit.
void TrimHistory(SearchHistory& history);

// Makes text the current find string and the head of the find history.
void SetFindString(const std::string& text);
