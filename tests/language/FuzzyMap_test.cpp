// Fuzzy equivalence classes against independent oracles (NFKC, the kana offset, lower-casing and
// the cp932 codec, via tools/gen-fuzzy-oracle), the Part-defined pairs, and the variant file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "base/Sjis.h"
#include "language/FuzzyFlags.h"
#include "language/FuzzyMap.h"
#include "language/FuzzyTable.h"
#include "language/FuzzyVariantFile.h"
#include "language/Regex.h"

namespace {

using CodeSet = std::set<unsigned>;

// The bits of the letters are joined, so "ZK" asks for width and kana together. A letter without a
// meaning adds nothing.
std::uint32_t FlagsOf(const std::string& letters) {
    std::uint32_t flags = 0;
    for (char c : letters) flags |= FuzzyOptionFromLetter(c);
    return flags;
}

CodeSet ClassCodes(const char* text) {
    CodeSet codes;
    for (const char* p = text; *p != '\0';) {
        unsigned char first = static_cast<unsigned char>(p[0]);
        unsigned char second = static_cast<unsigned char>(p[1]);
        // A half-width kana followed by a voiced or semi-voiced mark is two characters in cp932
        // but one member of a class. The bytes B6 DE become the single code 0xB6DE. At the last
        // character p[1] is the terminating zero, which matches neither mark.
        bool pair = first >= 0xB6 && first <= 0xCE && (second == 0xDE || second == 0xDF);
        std::size_t length = pair ? 2 : sjis::CharLength(p);
        codes.insert(length == 2 ? (first << 8 | second) : first);
        p += length;
    }
    return codes;
}

// A character without a class yields a set of just itself, so callers need no special case. The
// flags must contain a fuzzy bit, because GetFuzzyMap gives null otherwise and the result is used
// at once.
CodeSet LookupCodes(std::uint32_t flags, unsigned code) {
    const char* text = GetFuzzyMap(flags)->Lookup(static_cast<std::uint16_t>(code));
    return text ? ClassCodes(text) : CodeSet{code};
}

struct OracleLine {
    std::string flags;
    unsigned code;
    CodeSet members;
};

// A line holds the flag letters, a code and the members of its class, the numbers in hexadecimal.
// If the file cannot be opened the result is empty, and the tests notice it by their counts.
std::vector<OracleLine> ReadOracle() {
    std::ifstream file(std::string(VELIN_TEST_DATA_DIR) + "/regex/fuzzy_oracle.txt");
    std::vector<OracleLine> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        OracleLine entry;
        std::string code;
        in >> entry.flags >> code;
        entry.code = std::stoul(code, nullptr, 16);
        std::string member;
        while (in >> member) entry.members.insert(std::stoul(member, nullptr, 16));
        lines.push_back(entry);
    }
    return lines;
}

TEST(FuzzyTable, HasTheRowsOfEveryGroup) {
    const std::vector<FuzzyCharEntry>& table = FuzzyCharTable();
    EXPECT_EQ(table.size(), 1343u);
    std::set<int> groups;
    // Row 0 is left out because it belongs to no group being counted. With 590 different numbers,
    // the lowest 1 and the highest 590, the numbering can have no gap.
    for (std::size_t i = 1; i < table.size(); ++i) groups.insert(table[i].Group());
    EXPECT_EQ(groups.size(), 590u);
    EXPECT_EQ(*groups.begin(), 1);
    EXPECT_EQ(*groups.rbegin(), 590);
}

TEST(FuzzyTable, WidthKanaAndCaseAgreeWithUnicode) {
    std::vector<OracleLine> oracle = ReadOracle();
    ASSERT_GT(oracle.size(), 3000u);
    std::map<std::string, CodeSet> domains;
    // The domain of a flag set is every code the oracle has a line for. It must be complete before
    // the comparison starts, hence two loops over the same lines.
    for (const OracleLine& line : oracle) domains[line.flags].insert(line.code);
    int compared = 0;
    for (const OracleLine& line : oracle) {
        if (line.flags == "E") continue;
        const CodeSet& domain = domains[line.flags];
        CodeSet mine;
        for (unsigned code : LookupCodes(FlagsOf(line.flags), line.code)) {
            // Members the oracle does not cover are dropped from our side. The oracle's own
            // members are not filtered, so one that the table lacks still fails.
            if (domain.count(code)) mine.insert(code);
        }
        EXPECT_EQ(mine, line.members) << line.flags << " " << std::hex << line.code;
        ++compared;
    }
    EXPECT_GT(compared, 3000);
}

TEST(FuzzyTable, IbmPairsDecodeToTheSameCharacter) {
    int pairs = 0;
    for (const OracleLine& line : ReadOracle()) {
        if (line.flags != "E") continue;
        CodeSet mine = LookupCodes(fuzzy::kIbmKanji, line.code);
        ASSERT_EQ(mine.size(), 2u) << std::hex << line.code;
        // Two codes were found, so taking out the one asked for leaves its partner. The partner
        // must be among the oracle's members, and looking it up must lead back to the first code.
        mine.erase(line.code);
        EXPECT_EQ(line.members.count(*mine.begin()), 1u) << std::hex << line.code;
        EXPECT_EQ(LookupCodes(fuzzy::kIbmKanji, *mine.begin()).count(line.code), 1u);
        ++pairs;
    }
    EXPECT_EQ(pairs, 388);
}

struct ClassCase {
    const char* name;
    const char* flags;
    const char* character;
    const char* expected;  // the whole class in table order, "" for none
};

// GoogleTest prints parameters through this operator. Without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ClassCase& c) { return out << c.name; }

// The minus rows show how options join classes. With M alone "-" and "ー" are in separate pairs,
// and adding Z links both pairs into one class of four. In the row for が the half-width pair comes
// last because 0xB6DE is greater than 0x82AA and 0x834B.
const ClassCase kClassCases[] = {
    {"KaWidthAndKana", "ZK", "か", "ｶかカ"},
    {"KaWidthOnly", "Z", "カ", "ｶカ"},
    {"HiraganaAloneUnderWidth", "Z", "か", ""},
    {"MinusWidthAndLong", "MZ", "-", "-ｰー－"},
    {"MinusOnlyHalf", "M", "-", "-ｰ"},
    {"MinusOnlyFull", "M", "ー", "ー－"},
    {"SmallTsu", "SZK", "つ", "ｯﾂっつッツ"},
    {"VoicedPairLastInCodeOrder", "ZK", "が", "がガｶﾞ"},
    {"CommaPunctuationAndWidth", "PZ", ",", ",､、，"},
    {"CommaPunctuationOnly", "P", ",", ",､"},
    {"LetterWidthOnly", "Z", "a", "aａ"},
    {"LetterCaseAndWidth", "IZ", "a", "AaＡａ"},
    {"OldKana", "OZK", "い", "ｲいゐイヰ"},
    {"OldKanaWithoutBit", "ZK", "ゐ", "ゐヰ"},
    {"YenAndBackslash", "Z", "\\", "\\￥"},
    {"Greek", "I", "Α", "Αα"},
    {"CyrillicWithSmallGap", "I", "Я", "Яя"},
    {"IbmKanji", "E", "\xFA\x5C", "\xED\x40\xFA\x5C"},
    {"NoBitsMeansNone", "J", "か", ""},
};

class FuzzyClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(FuzzyClassTest, HoldsExpectedMembers) {
    const ClassCase& c = GetParam();
    // The variant data is process-wide, so it is cleared and its path emptied to keep characters
    // from a file out of the expected classes.
    ResetVariantMap();
    SetVariantFilePath("");
    const TxFuzzyMap* map = GetFuzzyMap(FlagsOf(c.flags));
    ASSERT_NE(map, nullptr);
    const char* text = c.character;
    unsigned code = sjis::CharLength(text) == 2
                        ? (static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]))
                        : static_cast<unsigned char>(text[0]);
    const char* found = map->Lookup(static_cast<std::uint16_t>(code));
    // No class is reported as null, which EXPECT_STREQ treats as different from "", so it is
    // converted first.
    EXPECT_STREQ(found ? found : "", c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FuzzyClassTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

TEST(FuzzyMap, NoMapWithoutFuzzyBits) {
    EXPECT_EQ(GetFuzzyMap(0x3F), nullptr);
    EXPECT_EQ(FuzzyOptionFromLetter('A'), 0x1FF0000u);
    EXPECT_EQ(FuzzyOptionFromLetter('z'), 0u);
    // Equal pointers show that bits outside the fuzzy range do not lead to a second map for the
    // same fuzzy options.
    EXPECT_EQ(GetFuzzyMap(fuzzy::kWidth), GetFuzzyMap(fuzzy::kWidth | 0x1));
}

struct FuzzySearchCase {
    const char* name;
    const char* pattern;
    bool plain;
    const char* text;
    // Offset and length are in bytes, and an offset of -1 means that no match is expected.
    int offset;
    int length;
};

std::ostream& operator<<(std::ostream& out, const FuzzySearchCase& c) { return out << c.name; }

// A base kana and its mark act as one character. "ｶﾞ" does not match a plain "ｶ", and in "ｶﾞ+" the
// plus repeats the whole pair, so three spellings of two bytes each match as 6.
const FuzzySearchCase kFuzzySearchCases[] = {
    {"HiraganaFindsHalfWidthPair", "が", false, "xｶﾞx", 1, 2},
    {"PairFindsHiragana", "ｶﾞ", false, "xがx", 1, 2},
    {"PairFindsPair", "ｶﾞ", false, "xｶﾞx", 1, 2},
    {"PairDoesNotFindPlainKa", "ｶﾞ", false, "ｶx", -1, 0},
    {"SemiVoiced", "ぱ", false, "ﾊﾟ", 0, 2},
    {"PlainHiraganaFindsPair", "がぎ", true, "ｶﾞｷﾞ", 0, 4},
    {"PlainPairFindsKatakana", "ｶﾞ", true, "ガ", 0, 2},
    {"WordInMixedWidths", "ｶﾞｲﾄﾞ", false, "ガイド", 0, 6},
    {"RepeatedPairGroup", "ｶﾞ+", false, "ガｶﾞが", 0, 6},
    {"CaseAndWidth", "abc", false, "ＡｂＣ", 0, 6},
};

class FuzzySearchTest : public ::testing::TestWithParam<FuzzySearchCase> {};

TEST_P(FuzzySearchTest, FindsVariants) {
    const FuzzySearchCase& c = GetParam();
    // kMatchCase is set throughout, so when "abc" finds the wide "ＡｂＣ" the folding comes from the
    // fuzzy bits and not from the ordinary case option.
    const RegexFlags flags = regex_flags::kMatchCase | fuzzy::kCase | fuzzy::kWidth | fuzzy::kKana;
    TxRegex re;
    if (c.plain) {
        re.CompileLiteralPattern(c.pattern, flags, 0);
    } else {
        ASSERT_NE(re.Compile(c.pattern, flags, 0), nullptr);
    }
    const char* found = re.Search(c.text, -1, 0);
    if (c.offset < 0) {
        EXPECT_EQ(found, nullptr);
        // Leaves before the match length is read, which has no meaning without a match.
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - c.text, c.offset);
    EXPECT_EQ(re.MatchLength(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Table, FuzzySearchTest, ::testing::ValuesIn(kFuzzySearchCases),
                         [](const ::testing::TestParamInfo<FuzzySearchCase>& info) { return info.param.name; });

TEST(FuzzyVariantFile, ParsesClasses) {
    std::string longRun;
    for (int i = 0; i < 17; ++i) longRun += "亜";
    // Seventeen characters take 34 bytes, so bytes 32 and 33 are the last one. It is changed to a
    // character of its own to make it visible if it is wrongly taken in.
    longRun[32] = '\x88';
    longRun[33] = '\xA0';  // the 17th character: 唖
    // After 253 fillers the first byte of 娃 is number 254, so the limit falls in the middle of a
    // character, and neither it nor those after it may get a class.
    std::string longLine(253, 'x');
    longLine += "娃阿哀";
    // The first line also has leading blanks and a carriage return, which must not end up in the
    // class. The last line shows that reading goes on properly after the overlong one.
    FuzzyVariantMap map = ParseVariantText("  斉斎齋\r\n# comment\n辺\nab\n" + longRun + "\n" + longLine + "\n渡邊\n");
    EXPECT_EQ(map.at(0x90C4), "斉斎齋");
    EXPECT_EQ(map.at(0xE256), "斉斎齋");
    EXPECT_EQ(map.count(0x95D3), 0u);  // 辺 alone is no class
    EXPECT_EQ(map.at(0x889F).size(), 32u);
    EXPECT_EQ(map.count(0x88A0), 0u);  // beyond 16 characters
    // Only the first 254 bytes of a line count; the rest is not read as a line of its own.
    EXPECT_EQ(map.count(0x88A1), 0u);
    EXPECT_EQ(map.count(0x88A2), 0u);
    EXPECT_EQ(map.at(0x936E), "渡邊");
}

TEST(FuzzyVariantFile, LoadsOnceAndFeedsTheMap) {
    std::string path = std::string(VELIN_BUILD_DIR) + "/regex_variant_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before it is loaded. Binary
        // mode keeps the line end as the single byte written here.
        std::ofstream file(path, std::ios::binary);
        file << "渡邊邉\n";
    }
    // Loading happens once and the result is kept, so a new path needs a reset to take effect,
    // here and again below for the path that does not exist.
    ResetVariantMap();
    SetVariantFilePath(path);
    EXPECT_TRUE(HasVariantFile());
    TxRegex re("渡", regex_flags::kMatchCase | fuzzy::kVariant, 0);
    EXPECT_NE(re.Search("x邉", -1, 0), nullptr);
    EXPECT_TRUE(HasVariantFile());
    EXPECT_NE(VariantMap(), nullptr);
    SetVariantFilePath(path + ".missing");
    ResetVariantMap();
    EXPECT_FALSE(HasVariantFile());
    EXPECT_EQ(LoadVariantFile(VariantFilePath()), nullptr);
    // The same search as before now fails, which shows that the earlier match came from the file
    // and not from the built-in table.
    TxRegex none("渡", regex_flags::kMatchCase | fuzzy::kVariant, 0);
    EXPECT_EQ(none.Search("x邉", -1, 0), nullptr);
    // Leaves an empty path and no loaded data behind, because both outlive this test.
    SetVariantFilePath("");
    ResetVariantMap();
    EXPECT_FALSE(HasVariantFile());
}

}  // namespace
