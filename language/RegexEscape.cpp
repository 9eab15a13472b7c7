// Escape parsing shared by the pattern compilers, the keyword-file reader and the wildcard filter.
#include "language/RegexEscape.h"

#include <cstring>

#include "base/Sjis.h"

namespace {

// Decodes backslash escapes and turns wildcards into anchored patterns, stepping through the text
// by whole Shift-JIS characters so that a trail byte is not taken for a backslash or a wildcard.
// UnescapeString hands the text after each backslash to ParseEscape and writes the resulting code
// with AppendCode.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A code above 0xFF is written as two bytes, lead byte first; 0x82A0 gives 0x82 0xA0.
void AppendCode(std::string& out, int value) {
    if (value > 0xFF) out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

}  // namespace

bool ParseEscape(const char*& cursor, int* value, bool extended) {
    const char* p = cursor;
    char c = *p;
    if (c == '\0') return false;
    if (c >= '0' && c <= '7') {
        int v = 0;
        // Takes up to three octal digits and keeps the low eight bits: "101" gives 65, "777" is
        // 511 and gives 255.
        for (int i = 0; i < 3 && *p >= '0' && *p <= '7'; ++i, ++p) v = v * 8 + (*p - '0');
        *value = v & 0xFF;
        cursor = p;
        return true;
    }
    if (c == 'x' || c == 'X') {
        ++p;
        int v = 0;
        // Takes up to two digits. With none after the x the value is 0.
        for (int i = 0; i < 2 && HexDigit(*p) >= 0; ++i, ++p) v = v * 16 + HexDigit(*p);
        *value = v;
        cursor = p;
        return true;
    }
    std::size_t length = sjis::CharLength(p);
    if (length == 2) {
        *value = static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]);
        cursor = p + 2;
        return true;
    }
    // Starts as the character itself, which is the result for letters the switch does not change,
    // including c, i and s when extended is off.
    int v = static_cast<unsigned char>(c);
    switch (c) {
    case 'a': v = 7; break;
    case 'b': v = 8; break;
    case 'e': v = 27; break;
    case 'f': v = 12; break;
    case 'n': v = 10; break;
    case 'r': v = 13; break;
    case 't': v = 9; break;
    case 'v': v = 11; break;
    case 'c': if (extended) v = 127; break;
    case 'i': if (extended) v = 1; break;
    case 's': if (extended) v = 32; break;
    default: break;
    }
    *value = v;
    cursor = p + 1;
    return true;
}

bool UnescapeString(const char* text, std::string& out, bool extended, char delimiter) {
    out.clear();
    const char* p = text;
    while (*p != '\0') {
        std::size_t length = sjis::CharLength(p);
        // An escaped delimiter does not stop the copy, because ParseEscape has already consumed
        // it.
        if (length == 1 && delimiter != '\0' && *p == delimiter) break;
        if (length == 1 && *p == '\\') {
            const char* cursor = p + 1;
            int value = 0;
            if (!ParseEscape(cursor, &value, extended)) {
                out += '\\';
                break;
            }
            AppendCode(out, value);
            p = cursor;
            continue;
        }
        out.append(p, length);
        p += length;
    }
    return true;
}

// Outside path mode "*.c" becomes "^.*\.c$".
void WildcardToRegex(const char* wildcard, std::string& out, bool pathMode) {
    static const char kSpecial[] = "+()[]{}|^.$\\";
    out = "^";
    for (const char* p = wildcard; *p != '\0';) {
        std::size_t length = sjis::CharLength(p);
        if (length == 2) {
            out.append(p, 2);
        } else if (*p == '*') {
            out += pathMode ? "[^\\\\/]*" : ".*";
        } else if (*p == '?') {
            out += pathMode ? "[^\\\\/]" : ".";
        } else {
            if (std::strchr(kSpecial, *p)) out += '\\';
            out += *p;
        }
        p += length;
    }
    out += "$";
}
