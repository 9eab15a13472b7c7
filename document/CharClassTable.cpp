// The ASCII character-class table, built once at compile time.
#include "document/CharClassTable.h"

#include <initializer_list>

namespace {

struct Table {
    unsigned char bits[256];
};

// Classes are OR-ed together, so one character can have several: 'A' is both kUpper and
// kHexLetter, 'G' only kUpper. Bytes named in none of the loops, among them everything from 0x80
// up, keep 0.
constexpr Table Build() {
    Table t{};
    for (int c = 'A'; c <= 'Z'; ++c) t.bits[c] |= char_class::kUpper;
    for (int c = 'a'; c <= 'z'; ++c) t.bits[c] |= char_class::kLower;
    for (int c = '0'; c <= '9'; ++c) t.bits[c] |= char_class::kDigit;
    for (int c = 'A'; c <= 'F'; ++c) t.bits[c] |= char_class::kHexLetter;
    for (int c = 'a'; c <= 'f'; ++c) t.bits[c] |= char_class::kHexLetter;
    t.bits['\t'] |= char_class::kBlank;
    t.bits[' '] |= char_class::kBlank;
    t.bits['_'] |= char_class::kUnderscore;
    for (char c : {'"', '#', '\'', '.', '/', '<'}) t.bits[static_cast<unsigned char>(c)] |= char_class::kMarkup;
    for (char c : {'\n', '\v', '\f', '\r'}) t.bits[static_cast<unsigned char>(c)] |= char_class::kLineControl;
    return t;
}

constexpr Table kTable = Build();

}  // namespace

// Refers to the table itself, not a copy. Both are fixed at compile time, so initialisers of other
// globals can read it in whatever order they run.
const unsigned char (&CharClassTable)[256] = kTable.bits;
