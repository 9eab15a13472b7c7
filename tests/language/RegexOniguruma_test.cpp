// A differential run against Oniguruma with its Shift JIS encoding, over generated patterns of the
// features both engines share and a Japanese corpus. Where the rules differ on purpose ('^' only at
// a branch start, '\1' as a character, '[]' empty, '\s' with the full-width space) this engine's
// rules are checked on their own.
#include <gtest/gtest.h>

#include <random>
#include <string>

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
};

class RegexRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RegexRuleTest, KeepsOwnRule) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(SearchHere(c.pattern, c.text), (Found{c.offset, c.length}));
}

INSTANTIATE_TEST_SUITE_P(Table, RegexRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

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

    // False when Oniguruma refuses the pattern.
    bool Search(const std::string& pattern, const std::string& text, Found* found) {
        OnigRegex reg = nullptr;
        OnigErrorInfo error;
        const auto* p = reinterpret_cast<const OnigUChar*>(pattern.data());
        OnigOptionType options = ONIG_OPTION_WORD_IS_ASCII | ONIG_OPTION_DIGIT_IS_ASCII | ONIG_OPTION_POSIX_IS_ASCII;
        if (onig_new(&reg, p, p + pattern.size(), options, ONIG_ENCODING_SJIS, ONIG_SYNTAX_RUBY, &error) != ONIG_NORMAL) {
            return false;
        }
        const auto* s = reinterpret_cast<const OnigUChar*>(text.data());
        const OnigUChar* end = s + text.size();
        int r = onig_search(reg, s, end, s, end, region_, ONIG_OPTION_NONE);
        *found = r >= 0 ? Found{r, region_->end[0] - region_->beg[0]} : Found{-1, 0};
        onig_free(reg);
        return r >= 0 || r == ONIG_MISMATCH;
    }

private:
    OnigRegion* region_;
};

class SharedPatternGenerator {
public:
    explicit SharedPatternGenerator(unsigned seed) : random_(seed) {}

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
                                            "[[:^alpha:]]", "[あ-ん]", "漢字", "x", "A", "1"};
        return atoms[Pick(24)];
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
            if (depth < 3) return (Pick(2) ? "(?=" : "(?!") + Pattern(depth + 1) + ")";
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
};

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

#endif

}  // namespace
