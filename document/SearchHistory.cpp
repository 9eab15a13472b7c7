// The search histories and the current find string.
#include "document/SearchHistory.h"

#include "document/SearchState.h"

#include <algorithm>

SearchHistory g_findHistory;
SearchHistory g_filterHistory;
SearchHistory g_replaceHistory;

bool AddToHistory(SearchHistory& history, const std::string& text) {
    if (text.empty()) return false;
    auto found = std::find(history.begin(), history.end(), text);
    if (found != history.end()) {
        // Rotates only the stretch up to the hit, so entries behind it keep their places: A B C D
        // with C found becomes C A B D.
        std::rotate(history.begin(), found, found + 1);
        return false;
    }
    history.insert(history.begin(), text);
    TrimHistory(history);
    return true;
}

void TrimHistory(SearchHistory& history) {
    if (history.size() > kSearchHistoryLimit) history.resize(kSearchHistoryLimit);
}

void SetFindString(const std::string& text) {
    // An empty text clears the find string but leaves the history alone.
    g_findString = text;
    AddToHistory(g_findHistory, text);
}
