// Path keys.
#include "app/PathKey.h"

#include "base/Sjis.h"

void NormalizePathKey(std::string& path) {
    const char* const begin = path.c_str();
    const char* const end = begin + path.size();
    for (const char* p = begin; p < end;) {
        const std::size_t length = sjis::CharLength(p, end);
        // A trail byte may have the value of a letter or of '\', so only single-byte characters
        // are changed. Each change is one byte for one, which keeps the pointers and the length
        // good.
        if (length == 1) {
            char& c = path[static_cast<std::size_t>(p - begin)];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c == '/') c = '\\';
        }
        p += length;
    }
}

bool SamePathKey(const std::string& a, const std::string& b) {
    std::string left = a, right = b;
    NormalizePathKey(left);
    NormalizePathKey(right);
    return left == right;
}
