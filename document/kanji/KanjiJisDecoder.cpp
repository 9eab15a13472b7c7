// The ISO-2022-JP escape-sequence trie.
#include "document/kanji/KanjiJisDecoder.h"

namespace kanji {

namespace {
constexpr unsigned char Selects(unsigned char mode, unsigned char depth, bool g1 = false) {
    return static_cast<unsigned char>((g1 ? kJisEscapeG1 : 0) | mode | depth);
}
}  // namespace

const JisEscapeNode kJisEscapeTable[] = {
    {0, 0, 0, 0},                                // 0: none
    {0x1B, 0, 2, 0},                             // 1: ESC
    {'(', 3, 5, 1},                              // 2: ESC (
    {'$', 4, 9, 1},                              // 3: ESC $
    {')', 0, 14, 1},                             // 4: ESC )
    {'B', 6, 0, Selects(kJisAscii, 2)},          // 5: ESC ( B
    {'J', 7, 0, Selects(kJisRoman, 2)},          // 6: ESC ( J
    {'H', 8, 0, Selects(kJisRoman, 2)},          // 7: ESC ( H
    {'I', 0, 0, Selects(kJisKana, 2)},           // 8: ESC ( I
    {'B', 10, 0, Selects(kJisKanji, 2)},         // 9: ESC $ B
    {'@', 11, 0, Selects(kJisKanji, 2)},         // 10: ESC $ @
    {')', 0, 12, 2},                             // 11: ESC $ )
    {'B', 13, 0, Selects(kJisKanji, 3, true)},   // 12: ESC $ ) B
    {'@', 0, 0, Selects(kJisKanji, 3, true)},    // 13: ESC $ ) @
    {'B', 15, 0, Selects(kJisAscii, 2, true)},   // 14: ESC ) B
    {'J', 16, 0, Selects(kJisRoman, 2, true)},   // 15: ESC ) J
    {'I', 0, 0, Selects(kJisKana, 2, true)},     // 16: ESC ) I
};

unsigned char MatchJisEscape(unsigned char node, unsigned char b) {
    while (node != 0 && kJisEscapeTable[node].byte != b) node = kJisEscapeTable[node].alternative;
    return node;
}

}  // namespace kanji
