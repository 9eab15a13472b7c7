// Conversion between UCS-2 and code page 932 that behaves the same on every build and never
// best-fits: a character with no mapping becomes the default character and is counted.
#pragma once

#include <cstddef>
#include <string>

namespace cp932 {

// What a UCS-2 unit without a code page 932 form becomes.
constexpr char kDefaultChar = '?';

// What an invalid or unassigned code page 932 code becomes (KATAKANA MIDDLE DOT, as Windows gives).
constexpr char16_t kDefaultUnit = 0x30FB;

// What a conversion had to do besides mapping: characters written as the default character
// because they have no form in the target, and source units that were not valid at all.
struct ConversionReport {
    std::size_t defaulted = 0;
    std::size_t invalid = 0;
    bool Clean() const { return defaulted == 0 && invalid == 0; }
};

// Appends the code page 932 form of UTF-16 units to out. A unit without a form becomes
// kDefaultChar and counts as defaulted; so does a surrogate pair, once for the pair, while a lone
// surrogate is a unit of its own.
ConversionReport AppendFromUcs2(const char16_t* units, std::size_t count, std::string& out);

// Appends the UCS-2 form of code page 932 bytes to out. An unassigned double-byte code becomes
// one kDefaultUnit; a lead byte not followed by a trail byte becomes one kDefaultUnit and the byte
// after it is decoded on its own, so no text is swallowed. Each counts as invalid.
ConversionReport AppendToUcs2(const char* bytes, std::size_t count, std::u16string& out);

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// One character: the code page 932 code (one byte below 0x100, else lead << 8 | trail) of a
// UCS-2 unit, or 0 when it has none (U+0000 itself maps to 0 too).
unsigned FromUcs2(char16_t unit);

// The UCS-2 unit of a code page 932 code, or 0 when the code is not assigned.
char16_t ToUcs2(unsigned code);

}  // namespace cp932
