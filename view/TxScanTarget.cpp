// The filter of file names a scan target keeps to.
#include "view/TxScanTarget.h"

#include "base/TextUtil.h"
#include "language/RegexEscape.h"

// Compiles a list of wildcards into regexes and tests names against them. SetFilterPatterns fills
// patterns_ and PassesFilter reads it, so a filter takes effect for the names asked about after it
// is set.
TxScanTarget::~TxScanTarget() = default;

void TxScanTarget::SetFilterPatterns(const std::string& filter, bool skipTags, bool updateScreen, bool showItem) {
    skipTags_ = skipTags;
    updateScreen_ = updateScreen;
    showItem_ = showItem;
    std::string text = filter;
    TrimString(text);
    if (text == "*.*") text.clear();
    // The compare uses the trimmed text, so "*.*" equals an empty filter. The three options are
    // already stored by now and change even when the text does not.
    if (text == filter_) return;
    // This empties filter_ too, so the new text has to be stored after it.
    ClearFilterPatterns();
    filter_ = text;
    const char* cursor = filter_.c_str();
    std::string wildcard;
    while (NextWordToken(cursor, wildcard)) {
        if (wildcard.empty()) continue;
        std::string pattern;
        WildcardToRegex(wildcard.c_str(), pattern, false);
        TxRegex regex;
        if (regex.Compile(pattern.c_str(), 0, 0)) patterns_.push_back(std::move(regex));
    }
}

void TxScanTarget::ClearFilterPatterns() {
    patterns_.clear();
    filter_.clear();
}

bool TxScanTarget::PassesFilter(const std::string& name) {
    if (patterns_.empty()) return true;
    for (TxRegex& pattern : patterns_) {
        if (pattern.Search(name.c_str(), static_cast<int>(name.size()), 0)) return true;
    }
    return false;
}
