// A differential run against Oniguruma with its Shift JIS encoding, over generated patterns of the
// features both engines share and a Japanese corpus. Where the rules differ on purpose ('^' only at
// a branch start, '\1' as a character, '[]' empty, '\s' with the full-width space, half-width
// katakana in '[[:alpha:]]', no numbers for groups inside a look-ahead) this engine's rules are
// checked on their own. Besides the matches, the groups and ignore-case searches are compared.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "language/Regex.h"

#ifdef VELIN_HAVE_ONIGURUMA
// The C library's <regex.h> (through GoogleTest) already names struct re_registers.
#define re_registers onig_re_registers
#include <oniguruma.h>
#undef re_registers
#endif

namespace {

using namespace regex_flags;

struct Found {
    long offset;  // -1: none
    long length;
    bool operator==(const Found& other) const { return offset == other.offset && length == other.length; }
};

Found SearchHere(const std::string& pattern, const std::string& text) {
    TxRegex re;
    EXPECT_NE(re.Compile(pattern.c_str(), kMatchCase, 0), nullptr) << pattern;
    const char* found = re.Search(text.data(), static_cast<int>(text.size()), 0);
    EXPECT_FALSE(re.TooComplex());
    return found ? Found{found - text.data(), re.MatchLength()} : Found{-1, 0};
}

struct RuleCase {
    const char* name;
    const char* pattern;
    const char* text;
    long offset;
    long length;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

// Oniguruma reads each of these differently.
const RuleCase kRuleCases[] = {
    {"CaretInsideBranchIsLiteral", "a^b", "xa^b", 1, 3},
    {"DollarBeforeTextIsLiteral", "a$b", "a$b", 0, 3},
    {"BackslashDigitIsCharacter", "a\\1", "a\x01", 0, 2},
    {"EmptyBracketIsNothing", "x[]y", "xy", 0, 2},
    {"SpaceClassHasFullWidthSpace", "a\\sb", "a　b", 0, 4},
    {"DollarBeforeCarriageReturn", "a$", "a\rb", 0, 1},
    {"CaretAfterFinalBreak", "^$", "a\n", 2, 0},
    {"EmptyIterationEndsRepetition", "(?:^[^a]*){2,}", "イbab", 0, 0},
    {"AlphaHoldsHalfWidthKatakana", "[[:alpha:]]+", "1ｱｲ", 1, 2},
};

class RegexRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RegexRuleTest, KeepsOwnRule) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(SearchHere(c.pattern, c.text), (Found{c.offset, c.length}));
}

INSTANTIATE_TEST_SUITE_P(Table, RegexRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Oniguruma goes on to an empty second iteration at the text end and reports group 1 as 1+0.
TEST(RegexRule, RepetitionStopsAtTextEnd) {
    TxRegex re("(a?$)+", kMatchCase, 0);
    ASSERT_NE(re.SearchString("a"), nullptr);
    std::string text;
    EXPECT_TRUE(re.GetGroupText(1, text));
    EXPECT_EQ(text, "a");
}

// Oniguruma numbers the group inside the look-ahead 1 and the other 2.
TEST(RegexRule, GroupsInsideLookAheadAreNotNumbered) {
    TxRegex re("(?=(a))a(b)", kMatchCase, 0);
    ASSERT_NE(re.SearchString("ab"), nullptr);
    EXPECT_EQ(re.ReportedGroupCount(), 2);
    std::string text;
    EXPECT_TRUE(re.GetGroupText(1, text));
    EXPECT_EQ(text, "b");
    EXPECT_FALSE(re.GetGroupText(2, text));
}

#ifdef VELIN_HAVE_ONIGURUMA

class Oniguruma {
public:
    Oniguruma() {
        OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
        onig_initialize(encodings, 1);
        region_ = onig_region_new();
    }
    ~Oniguruma() {
        onig_region_free(region_, 1);
        onig_end();
    }

    // False when Oniguruma refuses the pattern. groups, when given, receives every group of a
    // match ({-1, 0} for one that took no part).
    bool Search(const std::string& pattern, const std::string& text, Found* found, bool ignoreCase = false,
                std::vector<Found>* groups = nullptr) {
        OnigRegex reg = nullptr;
        OnigErrorInfo error;
        const auto* p = reinterpret_cast<const OnigUChar*>(pattern.data());
        OnigOptionType options = ONIG_OPTION_WORD_IS_ASCII | ONIG_OPTION_DIGIT_IS_ASCII | ONIG_OPTION_POSIX_IS_ASCII;
        if (ignoreCase) options |= ONIG_OPTION_IGNORECASE;
        if (onig_new(&reg, p, p + pattern.size(), options, ONIG_ENCODING_SJIS, ONIG_SYNTAX_RUBY, &error) != ONIG_NORMAL) {
            return false;
        }
        const auto* s = reinterpret_cast<const OnigUChar*>(text.data());
        const OnigUChar* end = s + text.size();
        int r = onig_search(reg, s, end, s, end, region_, ONIG_OPTION_NONE);
        *found = r >= 0 ? Found{r, region_->end[0] - region_->beg[0]} : Found{-1, 0};
        if (groups) {
            groups->clear();
            for (int n = 1; r >= 0 && n < region_->num_regs; ++n) {
                bool took = region_->beg[n] >= 0;
                groups->push_back(took ? Found{region_->beg[n], region_->end[n] - region_->beg[n]} : Found{-1, 0});
            }
        }
        onig_free(reg);
        return r >= 0 || r == ONIG_MISMATCH;
    }

private:
    OnigRegion* region_;
};

class SharedPatternGenerator {
public:
    // Without look-aheads (whose groups only Oniguruma numbers) when groups are compared.
    explicit SharedPatternGenerator(unsigned seed, bool lookAheads = true) : random_(seed), lookAheads_(lookAheads) {}

    std::string Pattern(int depth = 0) {
        std::string out;
        if (Pick(8) == 0) out += "^";
        int items = 1 + Pick(3);
        for (int i = 0; i < items; ++i) out += Item(depth);
        if (Pick(8) == 0) out += "$";
        if (depth < 2 && Pick(6) == 0) out += "|" + Pattern(depth + 1);
        return out;
    }

    // A Japanese line mix: kana, kanji whose trail bytes look like ASCII, ASCII words and breaks.
    std::string Text() {
        static const char* const pieces[] = {"あ", "い", "ア", "イ", "ソ", "表", "能", "漢字", "日本語", "ー",
                                             "、", "。", "a", "b", "ab", "A", "1", "_", " ", "\n", "x", "テスト"};
        std::string out;
        int length = Pick(14);
        for (int i = 0; i < length; ++i) out += pieces[Pick(22)];
        // After a final line break '^' matches here but not in Oniguruma (a rule case above).
        if (!out.empty() && out.back() == '\n') out += "x";
        return out;
    }

    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

private:
    std::string Atom() {
        static const char* const atoms[] = {"a", "b", "ab", "ア", "イ", "表", "ソ", "あ", ".", "[ab]", "[^a]",
                                            "[ア-ソ]", "[^ア]", "\\w", "\\W", "\\d", "[[:alpha:]]", "[[:digit:]]",
                                            "[[:^alpha:]]", "[あ-ん]", "漢字", "x", "A", "1",
                                            "[[:lower:]]", "[[:upper:]]", "B", "[^B]"};
        return atoms[Pick(28)];
    }

    // Groups take no count of two or more: an empty iteration ends the repetition here, while
    // Oniguruma goes on to the minimum (a rule case above).
    std::string Group(int depth) {
        static const char* const quantifiers[] = {"", "", "*", "+", "?", "*?", "+?", "??", "{1,2}"};
        std::string open = Pick(2) ? "(" : "(?:";
        return open + Pattern(depth + 1) + ")" + quantifiers[Pick(9)];
    }

    std::string Item(int depth) {
        switch (Pick(12)) {
        case 0: return "\\b";
        case 1: return "\\B";
        case 2:
            if (lookAheads_ && depth < 3) return (Pick(2) ? "(?=" : "(?!") + Pattern(depth + 1) + ")";
            break;
        case 3:
        case 4:
            if (depth < 3) return Group(depth);
            break;
        default: break;
        }
        static const char* const quantifiers[] = {"", "", "", "*", "+", "?", "{1,2}", "*?", "+?", "??", "{2}", "{2,}"};
        return Atom() + quantifiers[Pick(12)];
    }

    std::mt19937 random_;
    bool lookAheads_;
};

// At the text end a repetition that has reached its minimum stops, while Oniguruma goes on with
// one more, empty, iteration and reports that (a rule case above): such a group is taken as ours.
void TakeEmptyIterationsAtTextEnd(const std::vector<Found>& ours, std::vector<Found>& theirs, long textEnd) {
    for (std::size_t n = 0; n < ours.size() && n < theirs.size(); ++n) {
        if (theirs[n] == Found{textEnd, 0}) theirs[n] = ours[n];
    }
}

// The reported groups of our last search in Oniguruma's form.
std::vector<Found> OurGroups(const TxRegex& re, const std::string& text) {
    std::vector<Found> groups;
    for (int n = 1; n < re.ReportedGroupCount(); ++n) {
        const char* start;
        const char* end;
        groups.push_back(re.GetGroup(n, &start, &end) ? Found{start - text.data(), end - start} : Found{-1, 0});
    }
    return groups;
}

std::string Spans(const std::vector<Found>& groups) {
    std::string out;
    for (const Found& g : groups) out += " " + std::to_string(g.offset) + "+" + std::to_string(g.length);
    return out;
}

TEST(RegexOniguruma, AgreesOnSharedFeatures) {
    Oniguruma peer;
    SharedPatternGenerator generator(7);
    int compared = 0;
    int matched = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string pattern = generator.Pattern();
        TxRegex re;
        if (!re.Compile(pattern.c_str(), kMatchCase, 0)) continue;
        for (int t = 0; t < 4; ++t) {
            std::string text = generator.Text();
            Found theirs{};
            if (!peer.Search(pattern, text, &theirs)) break;
            const char* found = re.Search(text.data(), static_cast<int>(text.size()), 0);
            Found ours = found ? Found{found - text.data(), re.MatchLength()} : Found{-1, 0};
            EXPECT_TRUE(ours == theirs) << "pattern " << pattern << " text " << text << " ours " << ours.offset << "+"
                                        << ours.length << " Oniguruma " << theirs.offset << "+" << theirs.length;
            ++compared;
            if (found) ++matched;
        }
    }
    EXPECT_GT(compared, 4000);
    EXPECT_GT(matched, 1000);
}

// Every group of every match, and ignore-case matches, on patterns without look-ahead.
TEST(RegexOniguruma, AgreesOnGroupsAndIgnoringCase) {
    Oniguruma peer;
    SharedPatternGenerator generator(11, false);
    int compared = 0;
    int withGroups = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string pattern = generator.Pattern();
        for (bool ignoreCase : {false, true}) {
            TxRegex re;
            if (!re.Compile(pattern.c_str(), ignoreCase ? 0 : kMatchCase, 0)) break;
            for (int t = 0; t < 2; ++t) {
                std::string text = generator.Text();
                Found theirs{};
                std::vector<Found> theirGroups;
                if (!peer.Search(pattern, text, &theirs, ignoreCase, &theirGroups)) break;
                const char* found = re.Search(text.data(), static_cast<int>(text.size()), 0);
                Found ours = found ? Found{found - text.data(), re.MatchLength()} : Found{-1, 0};
                std::vector<Found> ourGroups = found ? OurGroups(re, text) : std::vector<Found>{};
                TakeEmptyIterationsAtTextEnd(ourGroups, theirGroups, static_cast<long>(text.size()));
                EXPECT_TRUE(ours == theirs && ourGroups == theirGroups)
                    << "pattern " << pattern << (ignoreCase ? " (ignore case)" : "") << " text " << text << " ours "
                    << ours.offset << "+" << ours.length << Spans(ourGroups) << " Oniguruma " << theirs.offset << "+"
                    << theirs.length << Spans(theirGroups);
                ++compared;
                if (!theirGroups.empty()) ++withGroups;
            }
        }
    }
    EXPECT_GT(compared, 4000);
    EXPECT_GT(withGroups, 500);
}

#endif

}  // namespace
