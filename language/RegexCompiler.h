// The two compilers that turn a regular expression or a plain search string into a node program
// (used by TxRegex only).
#pragma once

#include <cstdint>
#include <vector>

#include "language/Regex.h"

class TxFuzzyMap;

class RegexCompiler {
public:
    // Nested look-aheads deeper than this are refused (each one compiles and matches recursively).
    static constexpr int kMaxLookAheadDepth = 32;
    // Groups that may be open inside group 0, hidden groups included.
    static constexpr std::size_t kMaxNestedGroups = 31;
    static constexpr std::size_t kMaxBracketRanges = 65408;

    RegexCompiler(TxRegex& re, RegexFlags flags, int terminator, int lookAheadDepth);

    // Both return the position after the pattern, the regular expression null on an error.
    // terminated tells whether the terminator ended the pattern.
    const char* CompileRegex(const char* pattern, bool* terminated);
    const char* CompilePlain(const char* text);

private:
    struct OpenGroup {
        std::uint32_t number;
        std::uint32_t openIndex;
        std::uint32_t lastBranch;
    };

    std::uint32_t Emit(RegexNodeKind kind);
    std::uint32_t EmitSet(std::vector<RegexCharRange> ranges, bool negated, std::uint16_t min, std::uint16_t max);
    std::uint32_t EmitLiteral(const char* bytes, std::size_t length);
    bool OpenNewGroup(bool hidden);
    void AddAlternative();
    std::uint32_t CloseInnermostGroup();
    std::size_t NestedGroups() const;

    void AddChar(unsigned code);
    bool AddLiteralCode(unsigned code, const char*& p);
    bool EmitEquivalence(const char* classText);
    bool ApplyQuantifier(const char*& p);
    bool ParseBracket(const char*& p);
    bool ParseEscapeSequence(const char*& p);
    bool ParseLookAhead(const char*& p);
    const char* ReadOptionLetters(const char* p);
    void Finish();

    TxRegex& re_;
    RegexFlags flags_;
    int terminator_;
    int lookAheadDepth_;
    const TxFuzzyMap* fuzzy_ = nullptr;
    std::size_t rangeLimit_ = 128;
    std::vector<OpenGroup> open_;
    std::vector<bool> hidden_;
    long quantifiable_ = -1;  // node a quantifier may apply to, -1 for none
    bool literalOpen_ = false;  // the last node is a literal that may take more characters
    bool plain_ = false;
};
