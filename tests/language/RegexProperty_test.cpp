// Search against a slow reference: the same pattern wrapped so that it has no first-byte set, no
// minimum length and no anchor, tried with MatchAt at every character boundary. Any error of the
// search loop's skips shows as a difference.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/Sjis.h"
#include "language/Regex.h"

namespace {

using namespace regex_flags;

// Random patterns and texts drive a differential test of TxRegex. One seeded PatternGenerator
// supplies patterns, flag choices, texts and start offsets, so all of them come from one stream of
// draws, and an added or removed draw changes what follows it. CompareWithReference compiles each
// pattern plain and wrapped, then compares the position and length that Search finds with those of
// a MatchAt walk. The two tests differ in alphabet and flags, and both demand minimum counts so
// that a run that hardly compares or matches anything fails.
const std::vector<std::string> kAtoms = {"a", "b", "A", "ア", "イ", ".", "[ab]", "[^a]", "[ア-イ]", "\\w", "\\W",
                                         "[[:alpha:]]", "\\s", "1", "_", "\\x83", "[^]"};
const std::vector<std::string> kPieces = {"a", "b", "A", "ア", "イ", "\x83", "\n", "\r", " ", "_", "1", "亜"};

// Depth bounds the recursion: groups and lookaheads open below depth 3 and alternations below
// depth 2, so the nesting ends at depth 3, where Atom can just draw from atoms_.
class PatternGenerator {
public:
    PatternGenerator(unsigned seed, std::vector<std::string> atoms = kAtoms, std::vector<std::string> pieces = kPieces)
        : random_(seed), atoms_(std::move(atoms)), pieces_(std::move(pieces)) {}

    std::string Pattern(int depth = 0) {
        std::string out;
        int items = 1 + Pick(3);
        for (int i = 0; i < items; ++i) out += Item(depth);
        if (depth < 2 && Pick(6) == 0) out += "|" + Pattern(depth + 1);
        return out;
    }

    // Joins 0 to 11 pieces with no regard to character limits. A lone \x83 can take the first byte
    // of the next piece as its trail byte: \x83 followed by "A" gives 83 41, which is ア.
    std::string Text() {
        std::string out;
        int length = Pick(12);
        for (int i = 0; i < length; ++i) out += pieces_[Pick(static_cast<int>(pieces_.size()))];
        return out;
    }

    // Gives 0 to n - 1. n must be positive, since the modulo divides by it, so neither the atoms
    // nor the pieces may be empty.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

private:
    std::string Atom(int depth) {
        switch (Pick(8)) {
        case 0:
            if (depth < 3) return "(" + Pattern(depth + 1) + ")";
            break;
        case 1:
            if (depth < 3) return "(?:" + Pattern(depth + 1) + ")";
            break;
        default: break;
        }
        return atoms_[Pick(static_cast<int>(atoms_.size()))];
    }

    std::string Item(int depth) {
        switch (Pick(14)) {
        case 0: return "\\b";
        case 1: return "\\B";
        case 2: return "^";
        case 3: return "$";
        // At depth 3 the lookahead is not opened and the case leaves the switch, giving a
        // quantified atom instead.
        case 4:
            if (depth < 3) return (Pick(2) ? "(?=" : "(?!") + Pattern(depth + 1) + ")";
            break;
        case 5: return "\\n";
        default: break;
        }
        // Pick(12) below must equal the number of entries. The three empty strings leave about a
        // quarter of the atoms without a quantifier.
        static const char* const quantifiers[] = {"", "", "", "*", "+", "?", "{1,2}", "*?", "+?", "??", "{2}", "{0,}"};
        return Atom(depth) + quantifiers[Pick(12)];
    }

    std::mt19937 random_;
    std::vector<std::string> atoms_;
    std::vector<std::string> pieces_;
};

// Compares searches of random patterns over random texts with the reference, counting the
// comparisons and the matches found.
void CompareWithReference(PatternGenerator& generator, const std::vector<RegexFlags>& flagChoices, int& compared,
                          int& matched) {
    compared = matched = 0;
    for (int round = 0; round < 2500; ++round) {
        std::string pattern = generator.Pattern();
        RegexFlags flags = flagChoices[generator.Pick(static_cast<int>(flagChoices.size()))];
        TxRegex re;
        // Random pieces may form a pattern that Compile refuses; such a round is dropped and does
        // not count as compared.
        if (!re.Compile(pattern.c_str(), flags, 0)) continue;
        // The second branch asks for an "a" and for no "a" at the same place, so it can never
        // match and adds no result of its own. The group around the pattern keeps a top-level "|"
        // inside the first branch.
        std::string wrapped = "(?:" + pattern + ")|(?=a)(?!a)";
        TxRegex reference;
        // A fatal assertion returns from this helper alone, and the calling test still runs its
        // count checks. It also needs a void function, which is why the counts go out through
        // references.
        ASSERT_NE(reference.Compile(wrapped.c_str(), flags, 0), nullptr) << wrapped;
        ASSERT_EQ(reference.MinLength(), 0);
        for (int t = 0; t < 4; ++t) {
            std::string textBytes = generator.Text();
            // The copy holds the text bytes without a terminating NUL, so both matchers must stop
            // at the given length or end.
            std::vector<char> buffer(textBytes.begin(), textBytes.end());
            const char* text = buffer.data();
            const int length = static_cast<int>(buffer.size());
            const char* end = text + length;
            int start = 0;
            if (length > 0 && generator.Pick(3) == 0) {
                // The range includes length itself, so a search may also begin at the very end. An
                // offset between the two bytes of a character falls back to 0.
                start = generator.Pick(length + 1);
                if (!sjis::IsCharBoundary(text, static_cast<std::size_t>(length), static_cast<std::size_t>(start))) start = 0;
            }
            const char* expected = nullptr;
            int expectedLength = -1;
            // The walk has no loop condition because the end must be tried too: "$" or an empty
            // match can succeed there. The check after the attempt then stops it, also for an
            // empty text.
            for (const char* p = text + start;; p = sjis::NextChar(p, end)) {
                if (reference.MatchAt(p, text, end)) {
                    expected = p;
                    expectedLength = reference.MatchLength();
                    break;
                }
                if (p >= end) break;
            }
            const char* found = re.Search(text, length, start);
            // Checked before the comparison, so that a search reporting TooComplex is not mistaken
            // for one that found nothing.
            ASSERT_FALSE(re.TooComplex());
            // Offsets are compared, with -1 for no match, so a miss on one side alone also counts
            // as a difference.
            ASSERT_EQ(found ? found - text : -1, expected ? expected - text : -1)
                << "pattern " << pattern << " text " << textBytes << " start " << start;
            if (found) {
                ASSERT_EQ(re.MatchLength(), expectedLength) << "pattern " << pattern << " text " << textBytes;
                ++matched;
            }
            ++compared;
        }
    }
}

TEST(RegexProperty, SearchEqualsMatchAtEveryBoundary) {
    PatternGenerator generator(20240601);
    int compared = 0, matched = 0;
    CompareWithReference(generator, {kMatchCase, 0, kMatchCase | kMultiLine, kMatchCase | 0x20000 | 0x40000}, compared,
                         matched);
    // 2500 rounds of 4 texts give at most 10000 comparisons, so more than 1250 of the patterns
    // have to compile.
    EXPECT_GT(compared, 5000);
    EXPECT_GT(matched, 1000);
}

// Under fuzzy search a half-width kana with its voicing mark is one character: the search's
// skips must agree with trying every boundary on texts full of such pairs, also under a bit that
// gives the pair no class (small kana: the pair is its own one-branch group).
TEST(RegexProperty, SearchEqualsMatchAtEveryBoundaryAroundVoicedKana) {
    // Kana and mark occur both as one piece and as separate pieces, so a pair can also arise where
    // two pieces meet. Item still adds its own anchors, lookaheads and quantifiers to these atoms.
    PatternGenerator generator(20261217, {"ｶ", "ﾊ", "ﾞ", "ｶﾞ", "ガ", ".", "[ｶﾞ]", "[^ｶ]", "[ｱ-ﾝ]", "\\y", "\\Y", "a"},
                               {"ｶ", "ﾊ", "ﾞ", "ﾟ", "ｶﾞ", "ﾊﾟ", "ガ", "\x83", "a", "\n"});
    int compared = 0, matched = 0;
    CompareWithReference(generator, {kMatchCase | 0x20000, kMatchCase | 0x20000 | 0x40000, kMatchCase | 0x80000, kMatchCase},
                         compared, matched);
    EXPECT_GT(compared, 5000);
    EXPECT_GT(matched, 1000);
}

}  // namespace
