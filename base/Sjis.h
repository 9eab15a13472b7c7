// Shift JIS (code page 932) character stepping: the one place that knows lead and trail bytes.
#pragma once

#include <cstddef>
#include <string>

namespace sjis {

// Lead bytes of code page 932: 81-9F and E0-FC.
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Trail bytes of code page 932: 40-7E and 80-FC.
constexpr bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Half-width katakana and their punctuation: A1-DF.
constexpr bool IsHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Length in bytes of the character at p, never past end. A lead byte with no byte
// after it (the end of the buffer or a terminating NUL) is a one-byte character.
inline std::size_t CharLength(const char* p, const char* end) {
    if (p >= end) return 0;
    if (IsLeadByte(static_cast<unsigned char>(*p)) && p + 1 < end && p[1] != '\0') return 2;
    return 1;
}

// Length of the character at p in a NUL-terminated string (0 at the terminator).
inline std::size_t CharLength(const char* p) {
    if (*p == '\0') return 0;
    return (IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') ? 2 : 1;
}

// The code of the character at p in a NUL-terminated string: lead << 8 | trail for a double-byte
// character, else the byte itself (0 at the terminator).
inline unsigned CharCode(const char* p) {
    const unsigned char first = static_cast<unsigned char>(*p);
    return CharLength(p) == 2 ? (first << 8 | static_cast<unsigned char>(p[1])) : first;
}

// The bytes of a character code as CharCode gives it: lead and trail byte, or the one byte.
inline std::string CharBytes(unsigned code) {
    std::string bytes;
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    return bytes;
}

inline const char* NextChar(const char* p, const char* end) { return p + CharLength(p, end); }
inline char* NextChar(char* p, const char* end) { return p + CharLength(p, end); }
inline const char* NextChar(const char* p) { return p + CharLength(p); }
inline char* NextChar(char* p) { return p + CharLength(p); }

// A half-width kana letter (A6-DD) and the voicing or semi-voicing mark after it (DE, DF): read
// as one sound (ﾊﾟ as パ, ｳﾞ as ヴ), so a text cut for display never parts them.
constexpr bool IsHalfWidthVoicedPair(unsigned char kana, unsigned char mark) {
    return kana >= 0xA6 && kana <= 0xDD && (mark == 0xDE || mark == 0xDF);
}

// The next place after p where a text may be cut for display: after the character at p, and
// after its mark when the two are a half-width voiced pair.
inline const char* NextCharKeepingVoicedPair(const char* p, const char* end) {
    const char* next = NextChar(p, end);
    if (next == p + 1 && next < end &&
        IsHalfWidthVoicedPair(static_cast<unsigned char>(*p), static_cast<unsigned char>(*next)))
        ++next;
    return next;
}

// Start of the character before p, found by walking from the start of the text
// (a trail byte may look like a lead byte, so stepping back alone cannot tell).
const char* PrevChar(const char* start, const char* p);

// True when offset lies on a character boundary of [text, text + length).
bool IsCharBoundary(const char* text, std::size_t length, std::size_t offset);

}  // namespace sjis
