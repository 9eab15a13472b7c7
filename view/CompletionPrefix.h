// The prefix keyword completion completes, by the language family at the word: '$' for an empty
// word after it, "<" or "</" before an HTML or XML name, the last single backslash in TeX.
#pragma once

// Returns the prefix start in a line of text, given the word span start..end before the caret
// (start == end for no word). family may be null.
int KeywordPrefixStart(const char* family, const char* text, int length, int start, int end);
