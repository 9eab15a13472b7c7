// Conversion of UTF-8, UTF-7 and UCS-2 to Shift JIS, and the UTF-8 and UTF-7 pieces the line
// readers and writers share.
#pragma once

#include "base/CodePage932.h"

#include <cstddef>

namespace kanji {

// What a character outside UCS-2 becomes before the code page 932 conversion: a character
// that code page has no form for, so it is written as the default character and counted.
constexpr char16_t kNoSjisUnit = 0xFFFD;

constexpr long kUtf8End = -1;     // no byte left
constexpr long kUtf8Broken = -2;  // the bytes read are no UTF-8 character

// Reads one UTF-8 character from in (int Get(), -1 at the end; void PushBack(int)) and returns
// its code point: 80-7FF from two bytes, 800-FFFF from three, 10000-10FFFF from four, and
// U+0000 from C0 80 too. Other overlong forms are refused, so that no line break or other
// ASCII hides in them. When the bytes break off, the byte that broke the sequence is pushed
// back and kUtf8Broken is returned.
template <class Input>
long ReadUtf8(Input& in) {
    const int b = in.Get();
    if (b < 0) return kUtf8End;
    if (b < 0x80) return b;
    int extra;
    long code;
    if (b >= 0xC0 && b <= 0xDF) {
        extra = 1;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        code = b & 0x07;
    } else {
        return kUtf8Broken;
    }
    const long least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    while (extra-- > 0) {
        const int c = in.Get();
        if (c < 0) return kUtf8Broken;
        if ((c & 0xC0) != 0x80) {
            in.PushBack(c);
            return kUtf8Broken;
        }
        code = code << 6 | (c & 0x3F);
    }
    if (code > 0x10FFFF || (code < least && !(code == 0 && least == 0x80))) return kUtf8Broken;
    return code;
}

// Writes the UTF-8 form of a UCS-2 unit to out (room for 3 bytes); returns its length.
// With nulAsC080, U+0000 is written as C0 80.
int WriteUtf8(char16_t unit, bool nulAsC080, char* out);

namespace detail {
constexpr struct Base64Values {
    signed char value[256];
    constexpr Base64Values() : value{} {
        for (int c = 0; c < 256; ++c) value[c] = -1;
        for (int c = 'A'; c <= 'Z'; ++c) value[c] = static_cast<signed char>(c - 'A');
        for (int c = 'a'; c <= 'z'; ++c) value[c] = static_cast<signed char>(c - 'a' + 26);
        for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<signed char>(c - '0' + 52);
        value[static_cast<unsigned char>('+')] = 62;
        value[static_cast<unsigned char>('/')] = 63;
    }
} kBase64Values;
}  // namespace detail

// The value of a character of UTF-7's modified base64, or -1 for any other byte. By table,
// since the UTF-7 reader asks it of every character of a run.
inline int Utf7Base64Value(unsigned char c) { return detail::kBase64Values.value[c]; }
inline bool IsUtf7Base64(unsigned char c) { return Utf7Base64Value(c) >= 0; }
// Encodes n units into chars (no fill characters, the last one padded with zero bits);
// returns the characters written, (16 n + 5) / 6.
std::size_t Utf7EncodeRun(char* dst, const char16_t* units, std::size_t n);
// Decodes n base64 characters into units; bits left over that make no whole unit are
// dropped. Returns the units written, 6 n / 16.
std::size_t Utf7DecodeRun(char16_t* dst, const char* chars, std::size_t n);
// Whether the bits a run of n base64 characters leaves over are only the zero padding of its
// last unit: a whole character left over, or padding with bits set, is a unit cut off.
bool Utf7RunEndsClean(const char* chars, std::size_t n);

// The Windows code point of a character that code page 932 holds under another one than JIS
// X 0208 has (U+2212 minus, U+301C wave dash, U+2016, U+00A2, U+00A3, U+00AC), else unit.
char16_t WindowsFormOf(char16_t unit);

// Appends the Shift JIS form of units to out as cp932::AppendFromUcs2 does, except that the
// JIS X 0208 code points of WindowsFormOf are read as their characters; those are counted in
// windowsForms. units may be changed.
cp932::ConversionReport AppendSjisFromUcs2(std::u16string& units, std::string& out, std::size_t& windowsForms);

// UTF-8 to Shift JIS; dst holds 2 x len bytes. A byte that begins no UTF-8 character is taken
// as the character of the same value (Latin-1). Characters without a Shift JIS form become
// the default character and count as defaulted.
std::size_t Utf8ToAnsi(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report);

// UTF-7 to Shift JIS; dst holds len bytes.
std::size_t Utf7ToAnsi(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report);

// UCS-2 to Shift JIS; dst holds 2 x count bytes. swap reads the units with their bytes swapped;
// the marks FEFF and FFFE are dropped and set the order from there on.
std::size_t UnicodeToAnsi(const char16_t* units, std::size_t count, char* dst, bool swap,
                          cp932::ConversionReport& report);

}  // namespace kanji
