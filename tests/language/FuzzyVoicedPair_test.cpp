// Fuzzy search reads a half-width kana with its voicing mark as one character on both sides of a
// search, whichever fuzzy bit is asked for: every match of each pattern over a text of ka, ga and
// pa in all their forms, for every bit alone and width with kana, against a small model of the
// equivalence rule; and every voiced and semi-voiced pair under every bit alone.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/Sjis.h"
#include "language/FuzzyFlags.h"
#include "language/FuzzyMap.h"
#include "language/FuzzyTable.h"
#include "language/Regex.h"

namespace {

// The characters of the test with their sound and the fuzzy bits that set them apart from the
// half-width form (the table's rule: equal once the requested bits are cleared).
struct ModelChar {
    const char* bytes;
    int sound;
    std::uint32_t bits;
};

const ModelChar kModel[] = {
    {"ｶ", 1, 0},   {"カ", 1, fuzzy::kWidth},   {"か", 1, fuzzy::kWidth | fuzzy::kKana},
    {"ｶﾞ", 2, 0},  {"ガ", 2, fuzzy::kWidth},   {"が", 2, fuzzy::kWidth | fuzzy::kKana},
    {"ﾊﾟ", 3, 0},  {"パ", 3, fuzzy::kWidth},   {"ぱ", 3, fuzzy::kWidth | fuzzy::kKana},
    {"ﾊ", 4, 0},   {"ハ", 4, fuzzy::kWidth},   {"ﾊﾞ", 5, 0},   {"ﾞ", 6, 0},
    {"ｰ", 7, fuzzy::kMinus},
};

const ModelChar* Find(const std::string& bytes) {
    for (const ModelChar& c : kModel) {
        if (bytes == c.bytes) return &c;
    }
    return nullptr;
}

// The characters of text as the model reads it: a voiced pair is one under any fuzzy bit.
std::vector<std::string> Characters(const std::string& text, std::uint32_t flags) {
    std::vector<std::string> out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        std::size_t length = sjis::CharLength(p, end);
        if ((flags & fuzzy::kAll) && length == 1 && end - p >= 2 && Find(std::string(p, 2))) length = 2;
        out.emplace_back(p, length);
        p += length;
    }
    return out;
}

bool Equivalent(const std::string& a, const std::string& b, std::uint32_t flags) {
    if (a == b) return true;
    const ModelChar* x = Find(a);
    const ModelChar* y = Find(b);
    return (flags & fuzzy::kAll) && x && y && x->sound == y->sound && (x->bits & ~flags) == (y->bits & ~flags);
}

using Ranges = std::vector<std::pair<int, int>>;

// Every match as {offset, length}, each search going on where the last match ended.
Ranges ModelMatches(const std::string& pattern, const std::string& text, std::uint32_t flags) {
    const std::vector<std::string> wanted = Characters(pattern, flags);
    const std::vector<std::string> chars = Characters(text, flags);
    Ranges out;
    int offset = 0;
    for (std::size_t i = 0; i < chars.size();) {
        bool match = i + wanted.size() <= chars.size();
        int length = 0;
        for (std::size_t j = 0; match && j < wanted.size(); ++j) {
            match = wanted[j] == "." || Equivalent(wanted[j], chars[i + j], flags);
            length += static_cast<int>(chars[i + j].size());
        }
        if (match) {
            out.emplace_back(offset, length);
            offset += length;
            i += wanted.size();
        } else {
            offset += static_cast<int>(chars[i].size());
            ++i;
        }
    }
    return out;
}

Ranges EngineMatches(TxRegex& re, const std::string& text) {
    Ranges out;
    const int size = static_cast<int>(text.size());
    for (int from = 0; from <= size;) {
        const char* found = re.Search(text.c_str(), size, from);
        if (!found) break;
        const int offset = static_cast<int>(found - text.c_str());
        out.emplace_back(offset, re.MatchLength());
        from = offset + std::max(re.MatchLength(), 1);
    }
    return out;
}

std::string Show(const Ranges& ranges) {
    std::string out;
    for (const auto& r : ranges) out += "[" + std::to_string(r.first) + "," + std::to_string(r.first + r.second) + ")";
    return out.empty() ? "none" : out;
}

// Each fuzzy bit alone, in the order of its option letters I Z K S P M O E J.
const std::uint32_t kBitsAlone[] = {fuzzy::kCase,  fuzzy::kWidth, fuzzy::kKana,     fuzzy::kSmallKana, fuzzy::kPunctuation,
                                    fuzzy::kMinus, fuzzy::kOldKana, fuzzy::kIbmKanji, fuzzy::kVariant};

TEST(FuzzyVoicedPair, MatchesFollowTheModelInEveryFuzzySetting) {
    const std::string text = "ｶカかｶﾞガがﾊﾟパｰﾊﾞ";
    const char* const patterns[] = {"ｶ", "カ", "か", "ｶﾞ", "ガ", "が", "ﾊﾟ", "パ", "ｰ", "ﾊ", "ﾞ", "."};
    std::vector<std::uint32_t> settings{0, fuzzy::kWidth | fuzzy::kKana};
    settings.insert(settings.end(), std::begin(kBitsAlone), std::end(kBitsAlone));
    for (std::uint32_t setting : settings) {
        for (const char* pattern : patterns) {
            const std::uint32_t flags = regex_flags::kMatchCase | setting;
            const std::string name = std::string(pattern) + " with bits " + std::to_string(setting >> 16);
            const std::string expected = Show(ModelMatches(pattern, text, setting));
            TxRegex regex;
            ASSERT_NE(regex.Compile(pattern, flags, 0), nullptr) << name;
            EXPECT_EQ(Show(EngineMatches(regex, text)), expected) << name << " as a regular expression";
            if (std::string(pattern) == ".") continue;
            TxRegex plain;
            plain.CompileLiteralPattern(pattern, flags, 0);
            EXPECT_EQ(Show(EngineMatches(plain, text)), expected) << name << " as a plain string";
        }
    }
}

// The characters of a class string, a voiced pair as one; the character alone when it has none.
std::vector<std::string> ClassOf(const std::string& c, std::uint32_t flags) {
    const unsigned char first = static_cast<unsigned char>(c[0]);
    const std::uint16_t code = static_cast<std::uint16_t>(c.size() == 2 ? first << 8 | static_cast<unsigned char>(c[1]) : first);
    const char* members = GetFuzzyMap(flags)->Lookup(code);
    if (!members) return {c};
    std::vector<std::string> out;
    for (const char* p = members; *p != '\0';) {
        std::size_t length = IsVoicedKanaPair(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]))
                                 ? 2
                                 : sjis::CharLength(p);
        out.emplace_back(p, length);
        p += length;
    }
    return out;
}

// Every match of pattern in text, as a regular expression and as a plain string (which must agree).
std::string MatchesOf(const std::string& pattern, const std::string& text, std::uint32_t flags) {
    TxRegex regex;
    if (!regex.Compile(pattern.c_str(), regex_flags::kMatchCase | flags, 0)) return "no pattern";
    TxRegex plain;
    plain.CompileLiteralPattern(pattern.c_str(), regex_flags::kMatchCase | flags, 0);
    const std::string asRegex = Show(EngineMatches(regex, text));
    const std::string asPlain = Show(EngineMatches(plain, text));
    return asRegex == asPlain ? asRegex : asRegex + " as a regular expression, " + asPlain + " as a plain string";
}

// Under every bit alone, each voiced or semi-voiced sound written as its pair: its kana and its
// mark never match inside it, whatever the kana's class holds (the small tsu joins tsu under S),
// and the pair as a pattern takes the pair or its class whole, never its kana with another mark.
TEST(FuzzyVoicedPair, EveryPairStaysWholeUnderEveryBitAlone) {
    const char* const pairs[] = {"ｶﾞ", "ｷﾞ", "ｸﾞ", "ｹﾞ", "ｺﾞ", "ｻﾞ", "ｼﾞ", "ｽﾞ", "ｾﾞ", "ｿﾞ",
                                 "ﾀﾞ", "ﾁﾞ", "ﾂﾞ", "ﾃﾞ", "ﾄﾞ", "ﾊﾞ", "ﾋﾞ", "ﾌﾞ", "ﾍﾞ", "ﾎﾞ",
                                 "ﾊﾟ", "ﾋﾟ", "ﾌﾟ", "ﾍﾟ", "ﾎﾟ"};
    for (std::uint32_t bit : kBitsAlone) {
        for (const std::string pair : pairs) {
            const std::string name = pair + " with bits " + std::to_string(bit >> 16);
            const std::string kana = pair.substr(0, 1);
            const std::string mark = pair.substr(1);
            // The pair, the kana alone, the pair again: the lone kana is the only one outside a pair.
            const std::string text = pair + kana + pair;
            for (const std::string& member : ClassOf(kana, bit)) {
                EXPECT_EQ(MatchesOf(member, text, bit), "[2,3)") << name << ", pattern " << member;
            }
            for (const std::string& member : ClassOf(mark, bit)) {
                EXPECT_EQ(MatchesOf(member, text, bit), "none") << name << ", pattern " << member;
            }
            for (const std::string& member : ClassOf(pair, bit)) {
                EXPECT_EQ(MatchesOf(member, text, bit), "[0,2)[3,5)") << name << ", pattern " << member;
            }
            // Each other member of the kana's class, and the kana itself, with a mark that makes no
            // pair of the table with it, or with the other mark.
            std::string others;
            for (const std::string& member : ClassOf(kana, bit)) {
                if (member != kana) others += member + mark + " ";
            }
            others += kana + (mark == "ﾞ" ? "ﾟ" : "ﾞ");
            EXPECT_EQ(MatchesOf(pair, others, bit), "none") << name << " in " << others;
        }
    }
}

TEST(FuzzyVoicedPair, NoMatchEndsOrBeginsInsideAPair) {
    const RegexFlags flags = regex_flags::kMatchCase | fuzzy::kWidth;
    const struct {
        const char* pattern;
        const char* text;
        int offset;
        int length;
    } cases[] = {
        {"ｶ+", "ｶｶﾞ", 0, 1},          // a run stops before the pair
        {".ﾞ", "ｶﾞ", -1, 0},           // '.' takes the pair whole, leaving no mark
        {"[^x]", "ｶﾞ", 0, 2},          // a set holding both bytes takes the pair
        {"[^ｶ]", "ｶﾞｷ", 2, 1},         // one lacking the kana does not
        {"ｶ.??ﾞ", "ｶｶﾞ", -1, 0},       // the lazy step takes the pair whole too
        {"(?:ｶ|ﾊ)+", "ｶﾊﾟ", 0, 1},     // and so does a run of one-character branches
        {"[ｱｶﾞ]+ﾞ", "ｱｶﾞ", -1, 0},     // a greedy run steps back over the pair as a unit
        {"[ｶﾞ]+ﾞ", "ｶﾞﾞ", 0, 3},       // a lone mark after the pair is a character of its own
    };
    for (const auto& c : cases) {
        TxRegex re;
        ASSERT_NE(re.Compile(c.pattern, flags, 0), nullptr) << c.pattern;
        const char* found = re.Search(c.text, -1, 0);
        EXPECT_EQ(found ? found - c.text : -1, c.offset) << c.pattern << " in " << c.text;
        if (found) {
            EXPECT_EQ(re.MatchLength(), c.length) << c.pattern << " in " << c.text;
        }
    }
    // A search or match asked to begin at the mark of a pair does not begin there.
    TxRegex mark;
    ASSERT_NE(mark.Compile("[ﾞ]", flags, 0), nullptr);
    const char* text = "ｶﾞﾞ";
    const char* found = mark.Search(text, -1, 1);
    EXPECT_EQ(found ? found - text : -1, 2);
    EXPECT_EQ(mark.MatchAt(text + 1, text, text + 3), nullptr);
}

}  // namespace
