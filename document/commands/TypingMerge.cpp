// Typing-merge rules: double-byte characters, repeats of one punctuation, blanks, or word characters.
#include "document/commands/TypingMerge.h"

#include "base/Sjis.h"
#include "document/WordClass.h"

namespace {

// A double-byte character gives lead * 256 + trail, so bytes 0x82 0xA0 become 0x82A0 and a code of
// 0x100 or more marks a wide character.
unsigned CodeAt(const char* p, const char* end) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return sjis::CharLength(p, end) == 2 ? u[0] * 256u + u[1] : u[0];
}

bool IsSpaceOrTab(unsigned c) { return c == ' ' || c == '\t'; }

}  // namespace

unsigned GetFirstChar(const std::string& text) {
    if (text.empty()) return 0;
    return CodeAt(text.data(), text.data() + text.size());
}

unsigned GetLastChar(const std::string& text) {
    if (text.empty()) return 0;
    const char* end = text.data() + text.size();
    // The step back goes by whole characters, because a Shift-JIS trail byte can have the value of
    // an ASCII letter.
    return CodeAt(sjis::PrevChar(text.data(), end), end);
}

bool CanMergeTyping(unsigned prevChar, const std::string& next, int extra) {
    unsigned c = GetFirstChar(next);
    int n = static_cast<int>(next.size());
    bool wide = c >= 0x100;
    bool prevWide = prevChar >= 0x100;
    // With a pad blank, extra is 1, so one wide character arrives as 3 bytes. Longer texts fail
    // here and at the next test, and so start their own step.
    if (n == extra + 2 && wide && prevWide) return true;
    if (n > extra + 1 || wide || prevWide) return false;
    if (c == prevChar && c >= 0x20 && c <= 0x7E) return true;
    // Blanks are space and tab only: a line break never continues a run.
    if (IsSpaceOrTab(c) && IsSpaceOrTab(prevChar)) return true;
    return word_class::IsSingleByteWordChar(static_cast<unsigned char>(c)) &&
           word_class::IsSingleByteWordChar(static_cast<unsigned char>(prevChar));
}
