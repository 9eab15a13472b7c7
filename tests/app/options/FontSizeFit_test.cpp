// Typed font sizes into tenths and heights, and the offset the fitting of the editor font picks.
#include "app/options/FontSizeFit.h"

#include "app/options/KinsokuText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Calls the size, height and offset functions directly, without a window or a real font. The
// fitting search gets its measurements through a callback, so Choose answers it from a table keyed
// by offset, and Everywhere fills such a table before a case changes single entries. On a tie the
// offset tried first is expected, so those cases depend on the search order.
TEST(PointsToTenths, EveryOneDecimalSizeLandsOnItsTenth) {
    for (int tenths = 40; tenths <= 360; ++tenths) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
        const float points = std::strtof(text, nullptr);
        // A parsed float can lie just below its decimal: 8.2f is about 8.1999998, and cutting off
        // its exact tenfold value would give 81 instead of 82.
        EXPECT_EQ(PointsToTenths(points), tenths) << text;
    }
    // Digits past the first decimal are dropped, not rounded: 9.57 gives 95, not 96.
    EXPECT_EQ(PointsToTenths(9.57f), 95);
    EXPECT_EQ(PointsToTenths(9.5f), 95);
}

TEST(ApplyPoints, HeightFollowsOnlyAChangedSize) {
    EditorFontValue value{};
    value.pointTenths = 100;
    value.font.height = -13;
    ApplyPoints(value, 10.0f, 96);
    EXPECT_EQ(value.font.height, -13);
    ApplyPoints(value, 9.5f, 96);
    EXPECT_EQ(value.pointTenths, 95);
    EXPECT_EQ(value.font.height, -13);  // MulDiv(95, 96, 720) = 12.67 -> 13
    ApplyPoints(value, 36.0f, 120);
    EXPECT_EQ(value.font.height, -60);
    // The sign survives the rounding: -12.67 goes to -13. The half in 15 / 10 = 1.5 goes up to 2.
    EXPECT_EQ(MulDivRounded(-95, 96, 720), -13);
    EXPECT_EQ(MulDivRounded(15, 1, 10), 2);
}

// Differences per offset; an offset absent from the table fails to create.
FontFitChoice Choose(const std::map<int, int>& differences) {
    return ChooseFontOffset([&](int offset) {
        FontTrial trial;
        auto found = differences.find(offset);
        if (found == differences.end()) return trial;
        trial.created = true;
        // Only a zero difference is accepted; any other width can at most be remembered while the
        // search goes on.
        trial.accepted = found->second == 0;
        trial.difference = found->second;
        return trial;
    });
}

std::map<int, int> Everywhere(int difference) {
    std::map<int, int> table;
    for (int offset : kFitOffsets) table[offset] = difference;
    return table;
}

TEST(ChooseFontOffset, PicksByTheDifferenceRules) {
    struct Case {
        const char* name;
        std::map<int, int> differences;
        FontFitChoice::Kind kind;
        int offset;
    };
    std::map<int, int> narrowThenWide = Everywhere(-1);
    narrowThenWide[1] = 1;
    std::map<int, int> equalAtMinusTwo = Everywhere(-2);
    equalAtMinusTwo[-2] = 0;
    // The 1 at offset -3 displaces the 3 found earlier, and the equal 1 at offset 4 does not
    // displace it in turn.
    std::map<int, int> shrinking = Everywhere(3);
    shrinking[-3] = 1;
    shrinking[4] = 1;
    // -2 is nearer to zero than -4; offsets 2 and -2 tie, and 2 wins as the one tried first.
    std::map<int, int> negatives = Everywhere(-4);
    negatives[2] = -2;
    negatives[-2] = -2;
    const Case cases[] = {
        {"equal at once", Everywhere(0), FontFitChoice::kTaken, 0},
        {"one narrower everywhere keeps the first", Everywhere(-1), FontFitChoice::kRemembered, 0},
        {"a positive beats any negative", narrowThenWide, FontFitChoice::kRemembered, 1},
        {"equal widths later are taken", equalAtMinusTwo, FontFitChoice::kTaken, -2},
        {"smallest positive, first on a tie", shrinking, FontFitChoice::kRemembered, -3},
        {"nearest negative, first on a tie", negatives, FontFitChoice::kRemembered, 2},
        {"creation fails at once", {}, FontFitChoice::kNone, 0},
        {"creation fails after two", {{0, -3}, {1, -1}}, FontFitChoice::kRemembered, 1},
    };
    for (const Case& c : cases) {
        FontFitChoice choice = Choose(c.differences);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        EXPECT_EQ(choice.offset, c.offset) << c.name;
    }
}

TEST(KinsokuText, CountsCharactersNotBytes) {
    EXPECT_EQ(CountCharacters(""), 0u);
    EXPECT_EQ(CountCharacters("ab"), 2u);
    EXPECT_EQ(CountCharacters("、。ｧ"), 3u);
    EXPECT_EQ(CountCharacters(std::string(1000, 'x')), kKinsokuMaxChars);
    std::string wide;
    // Counting runs on past the 1000 of kKinsokuMaxChars, so a text one character too long can be
    // told from one that just fits.
    for (int i = 0; i < 1001; ++i) wide += "、";
    EXPECT_EQ(CountCharacters(wide), 1001u);
    // A lead byte at the very end counts as one character.
    EXPECT_EQ(CountCharacters("a\x81"), 2u);
}

}  // namespace
