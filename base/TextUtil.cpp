// White-space, token and number helpers for the program's small text formats.
#include "base/TextUtil.h"

#include "base/Sjis.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The white space of the token functions and of IsBlank.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The narrower set of SkipSpaces: no vertical tab.
bool IsSkipSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool IsAsciiWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a digit in any base up to 16; 16 or more for anything else.
unsigned DigitValue(char c) {
    if (IsDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 99;
}

const char* SkipWhiteSpace(const char* p) {
    while (IsWhiteSpace(*p)) ++p;
    return p;
}

// After an opening quote at p: the text up to the closing quote, which is consumed; an
// unclosed string runs to the end. A quote is never a trail byte, so a lead byte just before
// the closing quote stays alone and the string still ends there.
const char* ReadQuoted(const char* p, char quote, std::string& text) {
    const char* start = ++p;
    while (*p && *p != quote) {
        p += sjis::IsLeadByte(static_cast<unsigned char>(p[0])) && sjis::IsTrailByte(static_cast<unsigned char>(p[1])) ? 2 : 1;
    }
    text.assign(start, p);
    return *p ? p + 1 : p;
}

// Characters up to the first single-byte stop character.
const char* ReadUntil(const char* p, bool (*isStop)(char), std::string& text) {
    const char* start = p;
    while (*p && !(sjis::CharLength(p) == 1 && isStop(*p))) p = sjis::NextChar(p);
    text.assign(start, p);
    return p;
}

bool IsListStop(char c) { return c == '#' || c == ',' || IsWhiteSpace(c); }

// The last character of text when it is a lead byte without its trail (a cut text).
bool EndsInLoneLead(const char* text, std::size_t length) {
    if (length == 0) return false;
    const char* last = sjis::PrevChar(text, text + length);
    return text + length - last == 1 && sjis::IsLeadByte(static_cast<unsigned char>(*last));
}

std::size_t RoundUpToStep(std::size_t size) { return (size + kFormatStep - 1) / kFormatStep * kFormatStep; }

int StandardFormatter(char* buffer, std::size_t size, const char* format, va_list args) {
    return std::vsnprintf(buffer, size, format, args);
}

}  // namespace

bool IsBlank(const char* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (!IsWhiteSpace(*text)) return false;
    return true;
}

int TrimString(std::string& text) {
    const char* begin = SkipWhiteSpace(text.c_str());
    const char* contentEnd = begin;
    for (const char* p = begin; *p; p = sjis::NextChar(p))
        if (!IsWhiteSpace(*p)) contentEnd = sjis::NextChar(p);
    std::size_t offset = static_cast<std::size_t>(begin - text.c_str());
    text = text.substr(offset, static_cast<std::size_t>(contentEnd - begin));
    return static_cast<int>(text.size());
}

const char* SkipSpaces(const char* text) {
    if (!text) return nullptr;
    while (IsSkipSpace(*text)) ++text;
    return text;
}

const char* SkipToSpace(const char* text) {
    if (!text) return nullptr;
    while (*text && !(sjis::CharLength(text) == 1 && IsSkipSpace(*text))) text = sjis::NextChar(text);
    return text;
}

bool ExpectChar(const char*& cursor, char c) {
    cursor = SkipSpaces(cursor);
    if (*cursor != c || c == '\0') return false;
    ++cursor;
    return true;
}

bool ReadNumber(const char*& cursor, int& value) {
    errno = 0;
    const char* p = SkipSpaces(cursor);
    while (IsWhiteSpace(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!IsDigit(*p)) return false;
    // The C run times differ on "0x" without hex digits; this reads it as 0 followed by 'x'.
    unsigned base = 10;
    if (*p == '0') {
        base = 8;
        if ((p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
            base = 16;
            p += 2;
        }
    }
    std::uint64_t magnitude = 0;
    for (; DigitValue(*p) < base; ++p) {
        magnitude = magnitude * base + DigitValue(*p);
        if (magnitude > 0xFFFFFFFFu) magnitude = 0x100000000u;
    }
    std::uint32_t result;
    if (magnitude > 0xFFFFFFFFu) {
        errno = ERANGE;
        result = 0xFFFFFFFFu;
    } else {
        result = static_cast<std::uint32_t>(magnitude);
        if (negative) result = 0u - result;
    }
    value = static_cast<int>(result);
    cursor = p;
    return true;
}

int NextColorFileToken(const char*& cursor, std::string& text) {
    const char* p = SkipWhiteSpace(cursor);
    cursor = p;
    text.clear();
    if (*p == '\0' || (p[0] == '/' && p[1] == '/')) return kTokenEnd;
    if (*p == '"' || *p == '\'') {
        cursor = ReadQuoted(p, *p, text);
        return kTokenString;
    }
    if (IsAsciiWordChar(*p)) {
        const char* start = p;
        while (IsAsciiWordChar(*p)) ++p;
        text.assign(start, p);
        cursor = p;
        return kTokenIdentifier;
    }
    std::size_t length = sjis::CharLength(p);
    text.assign(p, length);
    cursor = p + length;
    auto lead = static_cast<unsigned char>(p[0]);
    return length == 2 ? (lead << 8 | static_cast<unsigned char>(p[1])) : lead;
}

bool NextListToken(const char*& cursor, std::string& text) {
    const char* p = cursor;
    while (*p == ',' || IsWhiteSpace(*p)) ++p;
    cursor = p;
    text.clear();
    if (*p == '\0' || *p == '#') return false;
    cursor = *p == '"' ? ReadQuoted(p, '"', text) : ReadUntil(p, IsListStop, text);
    return true;
}

bool NextWordToken(const char*& cursor, std::string& text) {
    const char* p = SkipWhiteSpace(cursor);
    cursor = p;
    text.clear();
    if (*p == '\0') return false;
    cursor = *p == '"' ? ReadQuoted(p, '"', text) : ReadUntil(p, IsWhiteSpace, text);
    return true;
}

bool ReadIdentifier(const char*& cursor, std::string& text) {
    const char* p = SkipWhiteSpace(cursor);
    const char* start = p;
    while (IsAsciiWordChar(*p)) ++p;
    text.assign(start, p);
    cursor = p;
    return !text.empty();
}

void AssignBytes(std::string& text, const char* buffer, int length) {
    if (length <= 0 || !buffer) text.clear();
    else text.assign(buffer, static_cast<std::size_t>(length));
}

void AssignRange(std::string& text, const char* begin, const char* end) {
    AssignBytes(text, begin, static_cast<int>(end - begin));
}

int SwapRedBlue(int color) {
    auto c = static_cast<std::uint32_t>(color);
    return static_cast<int>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

int Clamp(int value, int lo, int hi) {
    if (value > hi) value = hi;
    if (value < lo) value = lo;
    return value;
}

std::string FormatTextWith(TextFormatter formatter, const char* format, va_list args) {
    std::vector<char> buffer(kFormatStep);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int written = formatter(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0 && static_cast<std::size_t>(written) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(written));
        if (buffer.size() >= kMaxFormattedBytes) break;
        // C99 says how much it needs; msvcrt only that it did not fit.
        std::size_t next = written >= 0 ? RoundUpToStep(static_cast<std::size_t>(written) + 1) : buffer.size() * 2;
        buffer.assign(next < kMaxFormattedBytes ? next : kMaxFormattedBytes, '\0');
    }
    buffer.back() = '\0';
    std::size_t length = std::strlen(buffer.data());
    if (EndsInLoneLead(buffer.data(), length)) --length;
    return std::string(buffer.data(), length);
}

std::string FormatTextV(const char* format, va_list args) { return FormatTextWith(StandardFormatter, format, args); }

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}
