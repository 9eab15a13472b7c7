// One pattern statement of a keyword-definition file: a compiled pattern with its token class,
// context switch, the contexts it works in, and its help and completion texts.
#pragma once

#include "language/Regex.h"

#include <bitset>
#include <cstdint>
#include <string>

// The contexts (1-1023) a pattern or completion word works in.
using KeywordContextSet = std::bitset<1024>;

class TxKeywordPattern : public TxRegex {
public:
    // Bits of flags.
    static constexpr std::uint8_t kMayBeLiteral = 0x1;  // cleared once the program is found not to be plain text
    static constexpr std::uint8_t kNoCompletion = 0x2;
    static constexpr std::uint8_t kAddedKeyword = 0x4;  // added by AddKeyword
    static constexpr std::uint8_t kRelativeUp = 0x10;
    static constexpr std::uint8_t kRelativeDown = 0x20;
    static constexpr std::uint8_t kPostGoTo = 0x40;  // switch after the token

    // A plain text whose ends that are word characters must not touch other word characters
    // (an end that is no word character, as in "C++", "#pragma" or a Japanese word, is free).
    // The text is taken as it is (no escapes).
    void CompileWord(const std::string& text, bool matchCase);

    // The completion text when set; otherwise the text the program matches when it is nothing but
    // plain characters (zero-width tests and plain groups passed over). False, with flag 0x1
    // cleared, for any other program.
    bool GetLiteralText(std::string& out);

    // The word a strict whole-word pattern of word characters only matches; empty for any other
    // program. Such a pattern matches exactly where this word stands alone.
    std::string WholeWord() const;

    bool WorksIn(int context) const { return !contexts || contexts->test(static_cast<std::size_t>(context)); }

    std::uint8_t tokenClass = 0;
    std::uint8_t flags = kMayBeLiteral;
    std::uint16_t target = 0;  // 1-1023, or the step of a relative switch; 0 for none
    const KeywordContextSet* contexts = nullptr;  // null: every context
    std::string help;
    std::string completion;
};
