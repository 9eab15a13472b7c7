// Shift JIS character stepping.
#include "base/Sjis.h"

namespace sjis {

namespace {

// The nearest position at or before p that is surely a character start: the byte before
// it is not a lead-byte value, so a character ended there.
const char* KnownBoundaryBefore(const char* start, const char* p) {
    while (p > start && IsLeadByte(static_cast<unsigned char>(p[-1]))) --p;
    return p;
}

}  // namespace

const char* PrevChar(const char* start, const char* p) {
    if (p <= start) return start;
    const char* q = KnownBoundaryBefore(start, p - 1);
    const char* prev = q;
    while (q < p) {
        prev = q;
        q += CharLength(q, p);
    }
    return prev;
}

bool IsCharBoundary(const char* text, std::size_t length, std::size_t offset) {
    if (offset > length) return false;
    const char* target = text + offset;
    const char* q = KnownBoundaryBefore(text, target);
    while (q < target) q += CharLength(q, text + length);
    return q == target;
}

}  // namespace sjis
