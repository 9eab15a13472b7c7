// Status-message sanitising.
#include "app/StatusMessage.h"

#include "base/Sjis.h"

#include <cstring>

std::string SanitizeStatusMessage(const char* text) {
    if (!text) return std::string();
    const char* const end = text + std::strlen(text);
    const char* p = text;
    while (p < end) {
        const std::size_t length = sjis::CharLength(p, end);
        // A two-byte character at offset 499 would end at 501, so the text stops before it at 499
        // bytes.
        if (static_cast<std::size_t>(p - text) + length > kMaxStatusMessage) break;
        p += length;
    }
    std::string shown(text, p);
    // Bytes below 0x20 are never trail bytes.
    for (char& c : shown) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return shown;
}
