// Whether typed characters continue one undo step: the character classes of a typing run.
#pragma once

#include <string>

// First or last character code of a text (lead * 256 + trail for double-byte); 0 when empty.
unsigned GetFirstChar(const std::string& text);
unsigned GetLastChar(const std::string& text);

// extra: bytes next carries beyond its typed character (a pad blank).
bool CanMergeTyping(unsigned prevChar, const std::string& next, int extra);
