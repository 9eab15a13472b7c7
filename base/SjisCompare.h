// Comparison and search over NUL-terminated Shift JIS strings, character by character.
#pragma once

#include <cstddef>

namespace sjis {

// Each returns -1, 0 or 1. Characters compare by code (a single byte, or lead << 8 | trail), so a
// byte never compares against half of a double-byte character; a lead byte just before the
// terminator is the single-byte code of that byte.
int Compare(const char* a, const char* b);

// As Compare with letters folded to lower case (ToLower: ASCII, full-width Latin, Greek, Cyrillic).
int CompareNoCase(const char* a, const char* b);

// As Compare over at most byteCount bytes of each string; a double-byte character that does not
// fit in what is left compares as the end of the string.
int CompareBytes(const char* a, const char* b, std::size_t byteCount);
int CompareBytesNoCase(const char* a, const char* b, std::size_t byteCount);

// The first character of text whose code is code (the terminator for 0), or nullptr. A trail
// byte is never matched on its own.
const char* FindChar(const char* text, unsigned code);

}  // namespace sjis
