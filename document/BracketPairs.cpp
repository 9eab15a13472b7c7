/*
 * Turns the literal of bracket characters into a table of whole character codes on the first
 * lookup, then answers searches by code or by place from it. The order of the literal carries the
 * pairing, so a new pair must go in as opener then closer, with kPairCount raised to match.
 */
#include "document/BracketPairs.h"

#include "base/Sjis.h"

#include <cstring>

namespace bracket_pairs {
namespace {

const char kPairs[] = "()[]{}｢｣〈〉（）｛｝＜＞≪≫《》【】〔〕［］「」『』“”";

struct PairCodes {
    unsigned codes[2 * kPairCount] = {};
    PairCodes() {
        const char* end = kPairs + std::strlen(kPairs);
        int index = 0;
        for (const char* p = kPairs; p < end && index < 2 * kPairCount; p = sjis::NextChar(p, end)) {
            codes[index++] = sjis::CharLength(p, end) == 2 ? sjis::CharCode(p) : static_cast<unsigned char>(*p);
        }
    }
};

const PairCodes& Codes() {
    static const PairCodes table;
    return table;
}

}  // namespace

const char* PairString() { return kPairs; }

int IndexOf(unsigned code) {
    // Zero is what an unfilled slot holds and what CodeAt gives for a place out of range, so it
    // must never be found.
    if (code == 0) return -1;
    const PairCodes& table = Codes();
    for (int i = 0; i < 2 * kPairCount; ++i) {
        if (table.codes[i] == code) return i;
    }
    return -1;
}

unsigned CodeAt(int index) { return index >= 0 && index < 2 * kPairCount ? Codes().codes[index] : 0; }

}  // namespace bracket_pairs
