// The compiled pattern of the program's own engine for Shift JIS text: a node program built from
// a regular expression or a plain search string, searched with a backtracking matcher.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language/RegexCharClass.h"

using RegexFlags = std::uint32_t;

namespace regex_flags {
constexpr RegexFlags kMatchCase = 0x1;
constexpr RegexFlags kWholeWord = 0x2;      // framed by WordStart and WordEnd
constexpr RegexFlags kPlainEscapes = 0x4;   // a backslash in a plain pattern starts an escape
constexpr RegexFlags kOptionLetters = 0x8;  // letters after the pattern are options
constexpr RegexFlags kLooseWord = 0x10;     // no word character may touch the match
constexpr RegexFlags kMultiLine = 0x20;     // \n, CR and LF match line breaks
}  // namespace regex_flags

enum class RegexNodeKind : std::uint8_t {
    Literal, Set, LazySet, Any, LazyAny, LineBreak, WordBoundary, WordStart, WordEnd, LooseWordStart,
    LooseWordEnd, LineStart, LineEnd, LookAhead, GroupOpen, LazyGroupOpen, Alternative, LazyAlternative,
    GroupClose, LazyGroupClose
};

// A repeat count of 0xFFFF means unbounded.
constexpr std::uint16_t kRegexUnbounded = 0xFFFF;

class TxRegex;

struct TxRegexNode {
    RegexNodeKind kind = RegexNodeKind::Literal;
    // Set family: 1 negated. LookAhead: 1 negative. LineBreak: 0 any, 1 CR, 2 LF, 3 CR LF.
    // Literal: byte width of the last character added.
    std::uint8_t subKind = 0;
    std::uint16_t min = 1;
    std::uint16_t max = 1;
    std::string literal;                   // Literal: its bytes (at most 8)
    std::vector<RegexCharRange> ranges;    // Set family
    // Set family: bit b set when the single-byte code b belongs (negation and case folding
    // applied), so single bytes are tested without walking the ranges.
    std::uint8_t singleBytes[32] = {};
    std::unique_ptr<TxRegex> lookAhead;    // LookAhead: the nested pattern
    bool boundary = false;                 // WordBoundary: true for \b, false for \B
    // Groups: number, next alternative or close (0 on the close), open and close node indices.
    std::uint32_t group = 0;
    std::uint32_t link = 0;
    std::uint32_t openIndex = 0;
    std::uint32_t closeIndex = 0;
};

// {start, end} of one group of the last match; both null when it took no part.
struct RegexGroup {
    const char* start = nullptr;
    const char* end = nullptr;
};

class TxRegex {
public:
    // Bits of state().
    static constexpr std::uint8_t kCompiled = 0x1;
    static constexpr std::uint8_t kHasLineBreak = 0x2;
    static constexpr std::uint8_t kOptionG = 0x4;
    static constexpr std::uint8_t kOptionF = 0x8;

    TxRegex();
    TxRegex(const char* pattern, RegexFlags flags, int terminator);
    TxRegex(TxRegex&&) noexcept;
    TxRegex& operator=(TxRegex&&) noexcept;
    virtual ~TxRegex();

    // Compiles a regular expression that ends at its NUL or at the first unescaped, unbracketed
    // terminator (')' only outside every group). Returns the position after it, or null on a
    // syntax error (the object is then cleared).
    const char* Compile(const char* pattern, RegexFlags flags, int terminator);
    // Compiles a plain search string the same way; never fails.
    const char* CompileLiteralPattern(const char* text, RegexFlags flags, int terminator);
    void Clear();
    bool IsCompiled() const { return (state_ & kCompiled) != 0; }

    // The first match at or after byte offset start (length -1: NUL-terminated), or null.
    const char* Search(const char* text, int length, int start);
    const char* SearchString(const std::string& text);
    // One match attempt at exactly pos within the current text bounds (from pos to its NUL when
    // no search set them); returns the match end or null.
    const char* Match(const char* pos);
    // One attempt at pos within the given bounds.
    const char* MatchAt(const char* pos, const char* textStart, const char* textEnd);

    // True when the last search or match gave up because it ran out of steps.
    bool TooComplex() const { return tooComplex_; }
    int MatchLength() const { return matchLength_; }

    // Reported group n (0 the whole match) of the last search.
    bool GetGroup(int n, const char** start, const char** end) const;
    bool GetGroupText(int n, std::string& out) const;
    int ReportedGroupCount() const { return static_cast<int>(groups_.size()) - hiddenGroupCount_; }
    // The replacement for the last match; returns the number of line breaks it produced.
    int ExpandReplacement(const std::string& replacement, std::string& out, const char* lineBreak) const;

    std::uint8_t state() const { return state_; }
    bool MatchCase() const { return matchCase_ != 0; }
    bool BoundToStart() const { return boundToStart_; }
    bool BoundToEnd() const { return boundToEnd_; }
    int MinLength() const { return minLength_; }
    const std::vector<TxRegexNode>& Nodes() const { return nodes_; }
    bool MayStartWith(unsigned char byte) const { return (firstBytes_[byte >> 3] >> (byte & 7)) & 1; }
    // Whether the program begins with an unbounded greedy run (a set, '.', or a group of
    // one-character branches), so that a failed attempt also rules out every start the run
    // passed over.
    bool StartsWithRun() const { return leadingRunSkip_; }

    // The word test before pos: a word character ends there (textStart is a character boundary
    // at or before pos).
    static bool WordCharBefore(const char* pos, const char* textStart);

    // The steps one search may take: a base plus an allowance per byte of text.
    static constexpr std::uint64_t kStepBase = 1u << 22;
    static constexpr std::uint64_t kStepsPerByte = 1024;

protected:
    // Length of the line break a LineBreak node matches at pos, 0 when none.
    virtual int MatchNewline(const TxRegexNode& node, const char* pos) const;

    const char* textStart_ = nullptr;
    const char* textEnd_ = nullptr;

private:
    friend class RegexCompiler;
    friend class RegexMatcher;

    const char* SearchFrom(const char* pos);
    const char* SkipToCandidate(const char* pos, const char* last) const;
    bool MayHoldRequiredLiteral(const char* pos);
    void Analyze(bool hasGroupZero);

    std::vector<TxRegexNode> nodes_;
    std::uint8_t state_ = 0;
    std::uint8_t matchCase_ = 1;
    bool boundToStart_ = false;
    bool boundToEnd_ = false;
    int minLength_ = 0;
    int matchLength_ = -1;
    const char* matchStart_ = nullptr;
    bool tooComplex_ = false;
    std::vector<RegexGroup> groups_;
    int hiddenGroupCount_ = 0;
    std::vector<int> captureMap_;
    std::uint8_t firstBytes_[32] = {};
    // Whether a failed attempt at p also rules out every start up to where the leading
    // repetition of the program stopped (a leading greedy run with nothing else in its branch).
    bool leadingRunSkip_ = false;
    // The leading repetition is a group whose branches each take one character.
    bool leadingGroupRun_ = false;
    // The program is group 0 with a single literal in each branch.
    bool literalBranches_ = false;
    int singleFirstByte_ = -1;  // the only byte a match can begin with, -1 when there are more
    // Fuzzy search: a half-width kana with its voicing mark is one character of the text.
    bool joinVoicedKana_ = false;
    std::string prefix_;        // bytes every match begins with, compared exactly
    // Bytes every match holds past its start, and where the last search saw them.
    std::string requiredLiteral_;
    const char* requiredAt_ = nullptr;
    const char* requiredTextEnd_ = nullptr;
    std::unique_ptr<class RegexMatcher> matcher_;
};

// Compiles every pattern of a run of NUL-terminated patterns ended by an empty one; the ones
// that fail are dropped.
std::vector<TxRegex> CompilePatternList(const char* list, RegexFlags flags);
