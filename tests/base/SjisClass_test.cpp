// Character classes and case of code page 932 codes.
#include "base/SjisClass.h"

#include "base/CodePage932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The classes of a code as words, in a fixed order.
std::string ClassesOf(unsigned code) {
    std::string words;
    auto add = [&](bool in, const char* word) {
        if (!in) return;
        // The blank goes in front of the second and later words, so a code in no class yields an
        // empty string and no result ends in a blank.
        if (!words.empty()) words += ' ';
        words += word;
    };
    // The order of these calls is the order of the words in the expected strings. Moving one
    // breaks table rows though no classification has changed.
    add(sjis::IsAlnum(code), "alnum");
    add(sjis::IsAlpha(code), "alpha");
    add(sjis::IsDigit(code), "digit");
    add(sjis::IsGraph(code), "graph");
    add(sjis::IsLower(code), "lower");
    add(sjis::IsPrint(code), "print");
    add(sjis::IsPunct(code), "punct");
    add(sjis::IsSpace(code), "space");
    add(sjis::IsUpper(code), "upper");
    return words;
}

struct ClassCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the suite and
    // made of letters, digits and underscores.
    const char* name;
    unsigned code;
    // Compared as one string with the result of ClassesOf: the words must stand in its order with
    // single blanks between them, and "" means no class.
    const char* classes;
    // Here and in lower, a code without a counterpart is expected back unchanged.
    unsigned upper;
    unsigned lower;
};

class SjisClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(SjisClassTest, ClassesAndCase) {
    const ClassCase& c = GetParam();
    EXPECT_EQ(ClassesOf(c.code), c.classes);
    EXPECT_EQ(sjis::ToUpper(c.code), c.upper);
    EXPECT_EQ(sjis::ToLower(c.code), c.lower);
}

// Upper and lower forms lie at different distances: 0x8260 to 0x8281 is 0x21, 0x839F to 0x83BF is
// 0x20. Cyrillic changes midway: 0x8440 to 0x8470 is 0x30, but 0x844F to 0x8480 is 0x31, because
// 0x7F cannot be a trail byte. In 0x18260 the low 16 bits are those of full-width A, so cutting
// the code to two bytes would give it classes it must not have.
INSTANTIATE_TEST_SUITE_P(Cases, SjisClassTest, ::testing::Values(
    ClassCase{"AsciiLower", 'a', "alnum alpha graph lower print", 'A', 'a'},
    ClassCase{"AsciiUpper", 'Z', "alnum alpha graph print upper", 'Z', 'z'},
    ClassCase{"AsciiDigit", '7', "alnum digit graph print", '7', '7'},
    ClassCase{"Underscore", '_', "graph print punct", '_', '_'},
    ClassCase{"Backslash", '\\', "graph print punct", '\\', '\\'},
    ClassCase{"Space", ' ', "print space", ' ', ' '},
    ClassCase{"TabIsSpaceNotPrint", '\t', "space", '\t', '\t'},
    ClassCase{"CarriageReturn", '\r', "space", '\r', '\r'},
    ClassCase{"Nul", 0, "", 0, 0},
    ClassCase{"Delete", 0x7F, "", 0x7F, 0x7F},
    ClassCase{"Byte80", 0x80, "", 0x80, 0x80},
    ClassCase{"ByteA0", 0xA0, "", 0xA0, 0xA0},
    ClassCase{"ByteFD", 0xFD, "", 0xFD, 0xFD},
    ClassCase{"LoneLeadByte", 0x83, "", 0x83, 0x83},
    ClassCase{"HalfWidthKanaLetter", 0xB1, "alnum alpha graph print", 0xB1, 0xB1},
    ClassCase{"HalfWidthSoundMark", 0xDE, "alnum alpha graph print", 0xDE, 0xDE},
    ClassCase{"HalfWidthFullStop", 0xA1, "graph print punct", 0xA1, 0xA1},
    ClassCase{"IdeographicSpace", 0x8140, "print space", 0x8140, 0x8140},
    ClassCase{"MiddleDot", 0x8145, "graph print punct", 0x8145, 0x8145},
    ClassCase{"FullWidthPlus", 0x817B, "graph print punct", 0x817B, 0x817B},
    ClassCase{"CircledOne", 0x8740, "graph print punct", 0x8740, 0x8740},
    ClassCase{"ProlongedSoundMark", 0x815B, "alnum alpha graph print", 0x815B, 0x815B},
    ClassCase{"FullWidthDigit", 0x824F, "alnum digit graph print", 0x824F, 0x824F},
    ClassCase{"FullWidthUpperA", 0x8260, "alnum alpha graph print upper", 0x8260, 0x8281},
    ClassCase{"FullWidthLowerZ", 0x829A, "alnum alpha graph lower print", 0x8279, 0x829A},
    ClassCase{"Hiragana", 0x82A0, "alnum alpha graph print", 0x82A0, 0x82A0},
    ClassCase{"KatakanaWithLetterTrail", 0x8341, "alnum alpha graph print", 0x8341, 0x8341},
    ClassCase{"KatakanaWithLowerTrail", 0x8361, "alnum alpha graph print", 0x8361, 0x8361},
    ClassCase{"GreekUpperAlpha", 0x839F, "alnum alpha graph print upper", 0x839F, 0x83BF},
    ClassCase{"CyrillicLowerA", 0x8470, "alnum alpha graph lower print", 0x8440, 0x8470},
    ClassCase{"CyrillicAfterGap", 0x8480, "alnum alpha graph lower print", 0x844F, 0x8480},
    ClassCase{"AngstromHasNoLowerForm", 0x81F0, "alnum alpha graph print upper", 0x81F0, 0x81F0},
    ClassCase{"RomanNumeralHasNoCase", 0x8754, "alnum alpha graph print", 0x8754, 0x8754},
    ClassCase{"SmallRomanNumeralIbm", 0xFA40, "alnum alpha graph print", 0xFA40, 0xFA40},
    ClassCase{"NecDuplicateKeepsItsCode", 0x8790, "graph print punct", 0x8790, 0x8790},
    ClassCase{"Kanji", 0x889F, "alnum alpha graph print", 0x889F, 0x889F},
    ClassCase{"KanjiWithBackslashTrail", 0x955C, "alnum alpha graph print", 0x955C, 0x955C},
    ClassCase{"IbmKanji", 0xFA5C, "alnum alpha graph print", 0xFA5C, 0xFA5C},
    ClassCase{"UnassignedCode", 0x8540, "", 0x8540, 0x8540},
    ClassCase{"InvalidTrail", 0x8120, "", 0x8120, 0x8120},
    ClassCase{"NotALeadByte", 0xA040, "", 0xA040, 0xA040},
    ClassCase{"UserDefinedArea", 0xF040, "", 0xF040, 0xF040},
    ClassCase{"BeyondTwoBytes", 0x18260, "", 0x18260, 0x18260}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SjisClassRules, HoldForEveryCode) {
    std::size_t pairs = 0;
    // Walks the whole 16-bit range, unassigned codes and impossible byte pairs included, so the
    // relations between the classes are checked beyond the sampled rows above.
    for (unsigned code = 0; code < 0x10000; ++code) {
        // A zero from ToUcs2 is taken as "no character". NUL needs its own test because its
        // Unicode value is zero as well.
        const bool character = code == 0 || cp932::ToUcs2(code) != 0;
        // These two print without being graphic. Tab and carriage return are spaces too, but do
        // not print, so IsSpace could not stand in here.
        const bool printingSpace = code == ' ' || code == 0x8140;
        // Adds the current code to a failure message; without it a failed check in this loop would
        // not tell which code broke the rule.
        SCOPED_TRACE(code);
        EXPECT_EQ(sjis::IsAlnum(code), sjis::IsAlpha(code) || sjis::IsDigit(code));
        EXPECT_EQ(sjis::IsGraph(code), sjis::IsAlnum(code) || sjis::IsPunct(code));
        EXPECT_EQ(sjis::IsPrint(code), sjis::IsGraph(code) || printingSpace);
        EXPECT_FALSE(sjis::IsAlpha(code) && sjis::IsDigit(code));
        EXPECT_FALSE(sjis::IsAlnum(code) && sjis::IsPunct(code));
        // Holds in one direction: kana and kanji are alphabetic yet neither upper nor lower.
        if (sjis::IsUpper(code) || sjis::IsLower(code)) {
            EXPECT_TRUE(sjis::IsAlpha(code));
        }
        if (!character) {
            EXPECT_EQ(ClassesOf(code), "");
        }
        const unsigned lower = sjis::ToLower(code);
        // Counts a pair from its upper-case side, so it enters the total once. 0x81F0 is upper
        // case but maps to itself and is not counted.
        if (lower != code) {
            ++pairs;
            EXPECT_TRUE(sjis::IsUpper(code));
            EXPECT_TRUE(sjis::IsLower(lower));
            EXPECT_EQ(sjis::ToUpper(lower), code);
            // Both forms have the same width, so changing case never alters the byte length of a
            // text.
            EXPECT_EQ(lower < 0x100, code < 0x100);
        }
        // The lower-case side has no count of its own; this catches a code that ToUpper changes
        // although it is not lower case.
        if (sjis::ToUpper(code) != code) {
            EXPECT_TRUE(sjis::IsLower(code));
        }
    }
    // The sum is 109. It catches a block that lost its case mapping altogether, which the checks
    // inside the loop would let pass.
    EXPECT_EQ(pairs, 26u + 26u + 24u + 33u);  // ASCII, full-width Latin, Greek, Cyrillic
}

}  // namespace
