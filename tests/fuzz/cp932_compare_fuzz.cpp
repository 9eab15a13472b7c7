// Shift JIS comparison and search over any two strings: consistent signs, no reads past the terminators.
#include "base/Sjis.h"
#include "base/SjisCompare.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    // The first NUL splits the input: the bytes before it become a, and b runs from after it to
    // the next NUL or the end. "ab\0cd\0e" gives "ab" and "cd".
    const char* split = static_cast<const char*>(std::memchr(bytes, 0, size));
    const std::size_t firstLength = split ? static_cast<std::size_t>(split - bytes) : size;
    const std::string a(bytes, firstLength);
    // Going through c_str() cuts b at its own first NUL, so b.size() and a == b cover just the
    // bytes a comparison can reach.
    const std::string b = split ? std::string(split + 1, bytes + size).c_str() : std::string();
    const std::size_t longest = a.size() > b.size() ? a.size() : b.size();

    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, a.size(), longest}) {
        // Swapping the arguments must negate the exact value, not merely flip its sign.
        if (sjis::CompareBytes(a.c_str(), b.c_str(), count) != -sjis::CompareBytes(b.c_str(), a.c_str(), count))
            std::abort();
        if (sjis::CompareBytesNoCase(a.c_str(), b.c_str(), count) !=
            -sjis::CompareBytesNoCase(b.c_str(), a.c_str(), count))
            std::abort();
        if (sjis::CompareBytesNoCase(a.c_str(), a.c_str(), count) != 0) std::abort();
    }
    // A count of longest cuts neither string short, so the counted and uncounted forms must agree.
    if (sjis::Compare(a.c_str(), b.c_str()) != sjis::CompareBytes(a.c_str(), b.c_str(), longest)) std::abort();
    if (sjis::CompareNoCase(a.c_str(), b.c_str()) != sjis::CompareBytesNoCase(a.c_str(), b.c_str(), longest))
        std::abort();
    if ((sjis::Compare(a.c_str(), b.c_str()) == 0) != (a == b)) std::abort();

    // Every character of a is found at or before its own position, always on a character start.
    for (const char* p = a.c_str(); *p != '\0'; p = sjis::NextChar(p)) {
        // A repeated character is found at its first place: in "aba" the last a gives offset 0,
        // hence the test for found > p.
        const char* found = sjis::FindChar(a.c_str(), sjis::CharCode(p));
        if (found == nullptr || found > p) std::abort();
        if (!sjis::IsCharBoundary(a.c_str(), a.size(), static_cast<std::size_t>(found - a.c_str()))) std::abort();
    }
    return 0;
}
