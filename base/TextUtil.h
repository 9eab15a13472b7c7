// White-space, token and number helpers for the program's small text formats (command line,
// "firstmap.txt", colour files, completion files, file-dialog filters), and printf into a string.
#pragma once

#include <cstdarg>
#include <string>

// True for null or for text whose every byte is white space (" \t\n\v\f\r"); a
// double-byte character makes it false.
bool IsBlank(const char* text);

// Removes white space at both ends in place; returns the new length.
int TrimString(std::string& text);

// Past blank, tab, CR, LF and form feed (not vertical tab); null stays null.
const char* SkipSpaces(const char* text);

// To the next blank, tab, CR, LF or form feed, or the end; null stays null.
const char* SkipToSpace(const char* text);

// The token functions advance a cursor past what they consumed.

// Skips spaces (the cursor stays after them); consumes c and gives true when it comes next.
bool ExpectChar(const char*& cursor, char c);

// Skips spaces and reads an unsigned number as strtoul with base 0 does on a 32-bit long
// (decimal, hexadecimal after 0x, octal after a leading 0; an optional sign, a '-' negating
// modulo 2^32). errno is cleared first and is ERANGE after an overflow. False, and the
// cursor unmoved, when no digit was taken.
bool ReadNumber(const char*& cursor, int& value);

// Colour-file tokens: 0 at the end or at "//" (the rest is a comment); -1 for a string in
// double or single quotes (the text between them); -2 for a run of ASCII letters, digits
// and '_'; any other character is its own code (lead << 8 | trail for a double-byte one).
constexpr int kTokenEnd = 0, kTokenString = -1, kTokenIdentifier = -2;
int NextColorFileToken(const char*& cursor, std::string& text);

// Skips white space and commas; false at the end or at '#'. A token in double quotes runs
// to the next double quote (which is consumed); otherwise up to '#', white space or a comma.
bool NextListToken(const char*& cursor, std::string& text);

// Skips white space; false at the end. A token in double quotes as above, otherwise up to
// white space.
bool NextWordToken(const char*& cursor, std::string& text);

// Skips white space, then takes ASCII letters, digits and '_'; false and empty text when none.
bool ReadIdentifier(const char*& cursor, std::string& text);

// text = length bytes of buffer; empty when length <= 0.
void AssignBytes(std::string& text, const char* buffer, int length);
void AssignRange(std::string& text, const char* begin, const char* end);

// Exchanges bytes 0 and 2 and clears the top byte: 0x00BBGGRR <-> 0x00RRGGBB.
int SwapRedBlue(int color);

// value limited to [lo, hi], the upper limit applied first, so lo wins when lo > hi.
int Clamp(int value, int lo, int hi);

// printf into a string, grown until the whole text fits (up to kMaxFormattedBytes; a longer
// text is cut there). The formatter may report overflow as -1 (msvcrt's _vsnprintf) or by
// the length it needed (C99 vsnprintf); both are understood.
using TextFormatter = int (*)(char* buffer, std::size_t size, const char* format, va_list args);
constexpr std::size_t kFormatStep = 1024;
constexpr std::size_t kMaxFormattedBytes = 1024 * 1024;
std::string FormatText(const char* format, ...);
std::string FormatTextV(const char* format, va_list args);
std::string FormatTextWith(TextFormatter formatter, const char* format, va_list args);
