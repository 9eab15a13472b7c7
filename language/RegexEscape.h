// Backslash escapes of patterns and keyword files, and the conversion of wildcards to patterns.
#pragma once

#include <string>

// cursor points after a backslash. At the NUL returns false with the cursor unchanged; otherwise
// sets value (octal, \x hex, the C letters, with extended also \c \i \s; a double-byte character
// gives its code; anything else itself) and moves the cursor past the escape.
bool ParseEscape(const char*& cursor, int* value, bool extended);

// Copies text up to its NUL or the first character equal to delimiter, replacing escapes; a
// backslash at the very end stays a backslash. Always true.
bool UnescapeString(const char* text, std::string& out, bool extended, char delimiter);

// A wildcard as an anchored pattern: '*' and '?' become ".*" and "." (or classes without
// backslash and slash in path mode), the pattern's special characters are escaped.
void WildcardToRegex(const char* wildcard, std::string& out, bool pathMode);
