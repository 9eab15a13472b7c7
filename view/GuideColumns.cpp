// Column-guide edits.
#include "view/GuideColumns.h"

#include <algorithm>

#include "language/LangProperty.h"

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
    if (guides.size() >= kMaxGuideColumns) return edit;
    guides.insert(at, static_cast<std::uint16_t>(column));
    edit.accepted = edit.changed = edit.added = true;
    return edit;
}
