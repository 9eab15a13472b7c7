// The backtracking matcher that runs a compiled node program (used by TxRegex only).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "language/Regex.h"

// The steps left to one search, shared with the look-aheads it runs.
struct RegexStepBudget {
    std::uint64_t left = 0;
    bool exhausted = false;
    bool Take(std::uint64_t steps) {
        if (steps > left) {
            left = 0;
            exhausted = true;
            return false;
        }
        left -= steps;
        return true;
    }
};

// The bounds of one attempt and where its line breaks are measured.
struct RegexMatchContext {
    const char* textStart;
    const char* textEnd;
    const TxRegex* breakSource;
    RegexStepBudget* budget;
};

class RegexMatcher {
public:
    // One attempt of re at pos; the match end or null (also when the budget ran out). When the
    // program begins with a greedy run, leadingRunEnd receives where that run stopped.
    const char* Run(TxRegex& re, const char* pos, const RegexMatchContext& context, const char** leadingRunEnd);

    // Where the leading group of one-character branches stops taking characters from pos.
    const char* GroupRunEnd(const TxRegex& re, const char* pos, const char* end) const;

private:
    enum EntryType : std::uint8_t { kStepBack, kTakeMore, kNextBranch, kRestoreGroup, kLazyRetry };

    struct Entry {
        EntryType type;
        int depth;
        std::uint32_t node;
        const char* pos;
        const char* pos2;
        std::uint32_t count;
        const char* savedStart;
        const char* savedEnd;
    };

    bool SetContains(const TxRegex& re, const TxRegexNode& node, unsigned code) const;
    // Whether the set or '.' node takes the character at p (before end), and its length.
    bool TakesChar(const TxRegex& re, const TxRegexNode& node, const char* p, const char* end, std::size_t* length) const;
    const char* RunLiteralBranches(TxRegex& re, const char* start, const RegexMatchContext& context);
    bool Backtrack(TxRegex& re, const RegexMatchContext& context, std::uint32_t& index, const char*& pos, int& depth);
    void KeepGroupForBacktrack(const TxRegex& re, std::uint32_t group, int depth);
    void EnterIteration(TxRegex& re, const TxRegexNode& open, const char* pos, int depth);

    std::vector<Entry> stack_;
    std::array<std::uint32_t, 32> counters_{};
};

// Fills the single-byte bits of every set of the program from its ranges.
void PrepareRegexSets(std::vector<TxRegexNode>& nodes, bool matchCase);

// The start of the character that ends at p, found without walking from the start of the text:
// low is a known character boundary before p.
const char* RegexPrevCharStart(const char* low, const char* p);
