// The brackets that match each other: sixteen pairs, each opener followed by its closer, looked
// up by whole character codes so that a Shift JIS trail byte is never taken for a bracket.
#pragma once

namespace bracket_pairs {

constexpr int kPairCount = 16;

// The pair string as written, in the program's code page.
const char* PairString();
// The place of a character code in the pair string (even: an opener, odd: a closer), or -1.
int IndexOf(unsigned code);
// The character code at a place of the pair string.
unsigned CodeAt(int index);
inline bool IsOpener(int index) { return index >= 0 && index % 2 == 0; }
// The place of the other bracket of the pair.
inline int PartnerIndex(int index) { return index ^ 1; }

}  // namespace bracket_pairs
