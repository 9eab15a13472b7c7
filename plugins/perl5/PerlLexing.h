// Character classes of Perl source and the single-line pieces of its lexing: pattern operators,
// quote-operator names and quoted here-document terminators.
#pragma once

#include <cstddef>

enum PerlCharBits : unsigned char {
    kPerlBlank = 0x01,
    kPerlDigit = 0x02,
    kPerlLetter = 0x04,
    kPerlHexLetter = 0x08,
    kPerlUnderscore = 0x10,
    kPerlClosingBracket = 0x20,
    kPerlQuote = 0x40,
    kPerlOwnToken = 0x80,  // begins a token of its own
};

unsigned char PerlCharClass(char c);

inline bool IsPerlBlank(char c) { return (PerlCharClass(c) & kPerlBlank) != 0; }
inline bool IsPerlNameStart(char c) { return (PerlCharClass(c) & (kPerlLetter | kPerlUnderscore)) != 0; }
inline bool IsPerlNamePart(char c) { return (PerlCharClass(c) & (kPerlLetter | kPerlDigit | kPerlUnderscore)) != 0; }

// The word is q, qq, qw or qx.
bool IsPerlQuoteOperator(const char* word, std::size_t length);

// The first non-blank byte from `from` is a double quote, single quote or back quote.
bool NextIsQuoteChar(const char* from, const char* end);

// The end of the pattern construct (/.../, ?...?, m, s, tr, y) that begins at start, or start
// itself when there is none.
const char* ScanPerlPattern(const char* start, const char* end);
