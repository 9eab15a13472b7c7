// Edits of a language's column guides: an ascending list without duplicates, at most 100.
#pragma once

#include <cstdint>
#include <vector>

enum class TxGuideEditMode { kRemove = 0, kAdd = 1, kToggle = 2 };

struct TxGuideEdit {
    bool accepted = false;  // false: the column is beyond the limit, or the list is full
    bool changed = false;
    bool added = false;
};

// Removes, adds or toggles column (0..limit) in guides.
TxGuideEdit EditGuideColumns(std::vector<std::uint16_t>& guides, TxGuideEditMode mode, int column, int limit);

// The guide columns from first to last: the listed ones, then after the last listed one (0 when
// none is listed) one every step columns; step 0 repeats nothing.
std::vector<int> GuideColumnsBetween(const std::vector<std::uint16_t>& guides, int step, int first, int last);
