// Column-guide edits.
#include "view/GuideColumns.h"

#include <algorithm>

#include "language/LangProperty.h"

// Edits a sorted list of guide columns and works out which columns in a range get a guide.
// EditGuideColumns finds a column by binary search and inserts at the spot found, which needs the
// ascending order and also keeps it. GuideColumnsBetween needs the same order, as it takes the
// last entry as the start of the repeats.
TxGuideEdit EditGuideColumns(std::vector<std::uint16_t>& guides, TxGuideEditMode mode, int column, int limit) {
    TxGuideEdit edit;
    if (column < 0 || column > limit || column > 0xFFFF) return edit;
    auto at = std::lower_bound(guides.begin(), guides.end(), static_cast<std::uint16_t>(column));
    const bool present = at != guides.end() && *at == column;
    if (mode == TxGuideEditMode::kToggle) mode = present ? TxGuideEditMode::kRemove : TxGuideEditMode::kAdd;
    if (mode == TxGuideEditMode::kRemove) {
        edit.accepted = true;
        if (present) {
            guides.erase(at);
            edit.changed = true;
        }
        return edit;
    }
    if (present) {
        edit.accepted = true;
        return edit;
    }
    // A full list refuses only a new column; adding one already present was accepted above.
    if (guides.size() >= kMaxGuideColumns) return edit;
    guides.insert(at, static_cast<std::uint16_t>(column));
    edit.accepted = edit.changed = edit.added = true;
    return edit;
}

std::vector<int> GuideColumnsBetween(const std::vector<std::uint16_t>& guides, int step, int first, int last) {
    std::vector<int> columns;
    first = std::max(first, 0);
    for (std::uint16_t guide : guides) {
        if (guide >= first && guide <= last) columns.push_back(guide);
    }
    if (step <= 0) return columns;
    const int base = guides.empty() ? 0 : guides.back();
    // The first repeat at or after first, without walking the columns before it.
    int column = base + step;
    // Rounds the gap up to whole steps: with base 80, step 4 and first 101, column 84 rises by (17
    // + 3) / 4 * 4 = 20 to 104.
    if (column < first) column += (first - column + step - 1) / step * step;
    for (; column <= last; column += step) columns.push_back(column);
    return columns;
}
