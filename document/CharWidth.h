// Full-width/half-width and hiragana/katakana conversion of one Shift JIS character.
#pragma once

namespace char_width {
// Classes of the full-to-half direction; shifted left by kToFullShift they select half-to-full.
constexpr int kLetters = 0x1;
constexpr int kDigits = 0x2;
constexpr int kKatakana = 0x4;
constexpr int kSpace = 0x8;
constexpr int kAsciiSymbols = 0x10;
constexpr int kKanaSymbols = 0x20;
constexpr int kToFullShift = 8;
constexpr int kToHiragana = 0x4000;
constexpr int kToKatakana = 0x8000;
// The most bytes one conversion writes.
constexpr int kMaxOutput = 2;
}  // namespace char_width

// Converts the character code (a byte, or lead << 8 | trail) by the kind's classes and writes
// the result to out. *next is the code of the character after it (0 when none): a half-width
// kana followed by a voicing mark takes the voiced form, and *next stays non-zero to tell the
// caller that the mark was consumed; otherwise *next becomes 0. Returns the bytes written,
// 0 when the character does not convert.
int ConvertCharWidth(int kind, unsigned code, unsigned* next, char* out);

// The same for the character at p in [p, end), reading the character after it for a voicing
// mark. *consumed gets the source bytes the conversion replaces: the character, and the mark
// (one byte for a half-width mark, two for a full-width one) when it was taken.
int ConvertCharWidthAt(int kind, const char* p, const char* end, char* out, int* consumed);
