// The leading-run shortcut of keyword patterns against the backtracking matcher: at every
// position of every line, a decision the run makes must be the matcher's answer.
#include "language/KeywordLeadingRun.h"

#include "language/KeywordPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tail = TxKeywordLeadingRun::Tail;

// The tail is the kind of ending that may follow the run; kNone means the pattern has no shape the
// shortcut can handle.
struct ShapeCase {
    const char* pattern;
    bool matchCase;
    Tail tail;
};

// A usable shape is one character set, then a set repeated greedily by * or +, then the end, a
// positive look-ahead, \b or \B. The kNone rows each break one part of that: a negative
// look-ahead, a counted repeat, a repeat in first place, a lazy repeat, a literal after the run,
// or no set at all.
const ShapeCase kShapes[] = {
    {"[A-Za-z_][A-Za-z0-9_]*", true, Tail::kEnd},
    {"[a-z][a-z]+", false, Tail::kEnd},
    {"[^ ][^ ]*", true, Tail::kEnd},
    {"[A-Za-z_][A-Za-z0-9_]*(?=[ \\t]*\\()", true, Tail::kLookAhead},
    {"[a-z][a-z0-9]*(?=[0-9])", true, Tail::kLookAhead},
    {"[A-Z][A-Z0-9_]+\\b", true, Tail::kBoundary},
    {"[A-Z][A-Z0-9_]*\\b", false, Tail::kBoundary},
    {"[a-z.][a-z.]*\\B", true, Tail::kBoundary},
    {"[a-z][a-z]*(?![0-9])", true, Tail::kNone},
    {"[a-z][a-z]{2,}", true, Tail::kNone},
    {"[a-z]*[a-z]", true, Tail::kNone},
    {"[a-z][a-z]*?", true, Tail::kNone},
    {"[a-z][a-z]*x", true, Tail::kNone},
    {"\\<if\\>", true, Tail::kNone},
};

// Ends in double-byte text, a lead byte alone at the end, a call, macros touching other words.
const char* const kLines[] = {
    "int main (void) { return get_value(x, 12); }",
    "FOO_BAR(1) Foo_BAR BAR2x X __LINE__ a.b.c a. .a",
    "name\x82\xA0tail \x95\x5C" "abc x\x82\xA0(",
    "ab9 a1b2 zz( Z_(\t( end\x81",
    "",
};

TEST(KeywordLeadingRun, ShapesOfPatterns) {
    for (const ShapeCase& shape : kShapes) {
        TxKeywordPattern pattern;
        ASSERT_TRUE(pattern.Compile(shape.pattern, shape.matchCase ? regex_flags::kMatchCase : 0, 0)) << shape.pattern;
        EXPECT_EQ(TxKeywordLeadingRun::Of(pattern).tail(), shape.tail) << shape.pattern;
    }
}

// The two sides are compared only where the run commits itself. Patterns without a usable run are
// skipped, since their classification is already checked above.
TEST(KeywordLeadingRun, DecisionsAreTheMatchersAnswers) {
    for (const ShapeCase& shape : kShapes) {
        if (shape.tail == Tail::kNone) continue;
        TxKeywordPattern pattern;
        ASSERT_TRUE(pattern.Compile(shape.pattern, shape.matchCase ? regex_flags::kMatchCase : 0, 0));
        const TxKeywordLeadingRun run = TxKeywordLeadingRun::Of(pattern);
        int decided = 0;
        for (const char* line : kLines) {
            const std::string text(line);
            const char* start = text.data();
            const char* end = start + text.size();
            // The position moves by bytes, so it also lands on the second byte of double-byte
            // characters, where both sides must still agree.
            for (const char* pos = start; pos < end; ++pos) {
                const char* runEnd = nullptr;
                // False means undecided: the full matcher has to be asked, so there is no answer
                // to compare.
                if (!run.Measure(pos, end, runEnd)) continue;
                const char* expected = pattern.MatchAt(pos, start, end);
                const std::string where = std::string(shape.pattern) + " at " + std::to_string(pos - start) + " of \"" + line + "\"";
                ++decided;
                // A decision with no run end says that the pattern cannot match here.
                if (!runEnd) {
                    EXPECT_EQ(expected, nullptr) << where;
                } else if (run.tail() == Tail::kEnd) {
                    EXPECT_EQ(runEnd, expected) << where;
                } else if (run.tail() == Tail::kBoundary) {
                    // The run's end need not be the match's end. For \B on "int (", no match can
                    // end between t and the blank, so the matcher backs up to "in", and
                    // BoundaryEnd must agree.
                    EXPECT_EQ(run.BoundaryEnd(pos, runEnd, start, end), expected) << where;
                } else if (!run.LookAheadMayStart(pos, runEnd, end)) {
                    // This check goes one way. False rules a match out, while true only means the
                    // look-ahead might succeed, so it promises nothing to compare.
                    EXPECT_EQ(expected, nullptr) << where;
                }
            }
        }
        // Without this, a run that never decided anything would pass with no comparison made.
        EXPECT_GT(decided, 0) << shape.pattern;
    }
}

// SameRun compares the sets and ignores the tail: the first two patterns differ only in the
// look-ahead, while the third lacks the underscore in its repeated set.
TEST(KeywordLeadingRun, RunsOfTheSameSetsAreShared) {
    TxKeywordPattern identifier, call, other;
    identifier.Compile("[A-Za-z_][A-Za-z0-9_]*", regex_flags::kMatchCase, 0);
    call.Compile("[A-Za-z_][A-Za-z0-9_]*(?=\\()", regex_flags::kMatchCase, 0);
    other.Compile("[A-Za-z_][A-Za-z0-9]*", regex_flags::kMatchCase, 0);
    EXPECT_TRUE(TxKeywordLeadingRun::Of(identifier).SameRun(TxKeywordLeadingRun::Of(call)));
    EXPECT_FALSE(TxKeywordLeadingRun::Of(identifier).SameRun(TxKeywordLeadingRun::Of(other)));
}

}  // namespace
