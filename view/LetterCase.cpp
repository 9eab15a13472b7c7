// Letter-case conversion stepping by characters.
#include "view/LetterCase.h"

#include "base/Sjis.h"

namespace {
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }
// Bytes other than a to z come back unchanged.
char ToUpper(unsigned char c) { return static_cast<char>(IsLower(c) ? c - 'a' + 'A' : c); }
char ToLower(unsigned char c) { return static_cast<char>(IsUpper(c) ? c - 'A' + 'a' : c); }
}  // namespace

bool ConvertLetterCase(std::string& text, TxLetterCase kind, bool followsLetter) {
    bool changed = false;
    bool afterLetter = followsLetter;
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < text.size();) {
        // Steps by whole characters, because a trail byte can equal an ASCII letter, and
        // converting it would turn the character into another one. A conversion keeps the byte
        // count, so end stays valid.
        const std::size_t n = sjis::CharLength(text.data() + i, end);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 1 && IsLetter(c)) {
            char converted = static_cast<char>(c);
            switch (kind) {
            case TxLetterCase::kUpper: converted = ToUpper(c); break;
            case TxLetterCase::kLower: converted = ToLower(c); break;
            case TxLetterCase::kSwap: converted = IsUpper(c) ? ToLower(c) : ToUpper(c); break;
            // With followsLetter false, "foo bar2baz" becomes "Foo Bar2Baz": the blank and the
            // digit both make the next letter a first one.
            case TxLetterCase::kCapitalize: converted = afterLetter ? ToLower(c) : ToUpper(c); break;
            }
            // Text already in the wanted case is left unwritten and does not count as changed.
            if (converted != text[i]) {
                text[i] = converted;
                changed = true;
            }
            afterLetter = true;
        } else {
            afterLetter = false;
        }
        i += n;
    }
    return changed;
}

bool IsSingleByteLetterAt(const char* text, int length, int offset) {
    // Has to come before CharLength, which is handed a pointer to the byte at offset.
    if (offset < 0 || offset >= length) return false;
    if (sjis::CharLength(text + offset, text + length) != 1) return false;
    return IsLetter(static_cast<unsigned char>(text[offset]));
}
