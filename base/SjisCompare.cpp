// Comparison and search over NUL-terminated Shift JIS strings.
#include "base/SjisCompare.h"

#include "base/Sjis.h"
#include "base/SjisClass.h"

#include <limits>

namespace sjis {

namespace {

// The code of the next character within the bytes left (0 at the end or for a character cut by
// the limit), stepping p over it.
unsigned TakeChar(const char*& p, std::size_t& left) {
    const std::size_t length = CharLength(p);
    if (length == 0 || length > left) return 0;
    const unsigned code = CharCode(p);
    p += length;
    left -= length;
    return code;
}

unsigned Same(unsigned code) { return code; }

int CompareFolded(const char* a, const char* b, std::size_t byteCount, unsigned (*fold)(unsigned)) {
    std::size_t leftA = byteCount, leftB = byteCount;
    for (;;) {
        const unsigned codeA = fold(TakeChar(a, leftA));
        const unsigned codeB = fold(TakeChar(b, leftB));
        if (codeA != codeB) return codeA < codeB ? -1 : 1;
        if (codeA == 0) return 0;
    }
}

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

}  // namespace

int Compare(const char* a, const char* b) { return CompareFolded(a, b, kWhole, Same); }
int CompareNoCase(const char* a, const char* b) { return CompareFolded(a, b, kWhole, ToLower); }
int CompareBytes(const char* a, const char* b, std::size_t byteCount) { return CompareFolded(a, b, byteCount, Same); }
int CompareBytesNoCase(const char* a, const char* b, std::size_t byteCount) {
    return CompareFolded(a, b, byteCount, ToLower);
}

const char* FindChar(const char* text, unsigned code) {
    for (const char* p = text;; p = NextChar(p)) {
        if (CharCode(p) == code) return p;
        if (*p == '\0') return nullptr;
    }
}

}  // namespace sjis
