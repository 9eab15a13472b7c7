// The modified mark of a document's title.
#include "document/DocumentTitle.h"

// Adds and removes the modified mark at the end of a title, working on copies so the caller's
// string stays as it was.
const char kModifiedMark[] = " *";

std::string TitleWithoutModifiedMark(const std::string& title) {
    const std::string mark = kModifiedMark;
    // The size test must come first: for a shorter title the subtraction would wrap around.
    if (title.size() < mark.size() || title.compare(title.size() - mark.size(), mark.size(), mark) != 0) return title;
    return title.substr(0, title.size() - mark.size());
}

std::string TitleForModifiedFlag(const std::string& title, bool wasModified, bool modified) {
    std::string result = wasModified ? TitleWithoutModifiedMark(title) : title;
    if (modified) result += kModifiedMark;
    return result;
}
