// The mark a document's title carries while the document is modified.
#pragma once

#include <string>

extern const char kModifiedMark[];  // " *"

// The title without a trailing modified mark.
std::string TitleWithoutModifiedMark(const std::string& title);

// The title once the modified flag went from wasModified to modified: a trailing mark goes only
// while the document was modified (a file may be named that way), and one comes when it is set.
std::string TitleForModifiedFlag(const std::string& title, bool wasModified, bool modified);
