// A keyword pattern that is one character of a set followed by a greedy run of another set,
// alone or followed by a look-ahead or a word-boundary test (as an identifier, a call's name or a
// macro's is written). Such a run
// is measured once per position and shared by the patterns that open with the same sets, and
// the pattern is decided without the backtracking matcher where the text allows it.
#pragma once

#include "language/Regex.h"

#include <cstdint>

class TxKeywordLeadingRun {
public:
    enum class Tail : std::uint8_t {
        kNone,       // the pattern has another shape
        kEnd,        // nothing follows the run: the match ends where the run stops
        kLookAhead,  // a look-ahead that takes a character follows the run
        kBoundary,   // \b or \B follows the run
    };

    // The shape of a compiled pattern; kNone for every other program.
    static TxKeywordLeadingRun Of(const TxRegex& pattern);

    Tail tail() const { return tail_; }
    bool SameRun(const TxKeywordLeadingRun& other) const;

    // Where the run from pos stops, null when it cannot take its first set or its least count.
    // False when a double-byte character stands in its way (the matcher decides then).
    bool Measure(const char* pos, const char* end, const char*& runEnd) const;

    // Whether the look-ahead may start at one of the ends the run can give back to it, from its
    // least count after pos up to runEnd; when not, the pattern does not match at pos.
    bool LookAheadMayStart(const char* pos, const char* runEnd, const char* end) const;

    // For kBoundary: the longest end the run can give back to at which the test holds, null
    // when there is none.
    const char* BoundaryEnd(const char* pos, const char* runEnd, const char* lineStart, const char* end) const;

private:
    static bool Holds(const std::uint8_t* bits, unsigned char byte) { return (bits[byte >> 3] >> (byte & 7)) & 1; }

    Tail tail_ = Tail::kNone;
    bool boundary_ = false;  // kBoundary: true for \b
    std::uint16_t restMin_ = 0;
    const std::uint8_t* first_ = nullptr;  // the single-byte bits of the first set
    const std::uint8_t* rest_ = nullptr;   // and of the run's set
    const TxRegex* lookAhead_ = nullptr;
};
