// "firstmap.txt": language names and first-line patterns, bounded lines.
#include "app/FirstLineMap.h"

#include <gtest/gtest.h>

namespace {

// Feeds the parser whole map texts and checks which lines become rules and how their names and
// patterns are cut. The later tests concern the length limit and two-byte characters, where a
// wrong cut would leave half a character.
TEST(FirstLineMap, NamesAndTrimmedPatterns) {
    const auto rules = ParseFirstLineMap(
        "Perl5 ^#!.*perl  \r\n"
        "\"Shell Script\"\t^#!/bin/sh\n"
        "ONLYNAME\n"
        "EMPTY    \t \n"
        "\n"
        "日本語 ^%表示\n"
        "Last ^x");
    // Seven lines give four rules: a name without a pattern, a pattern of blanks only and an empty
    // line are dropped, while the last line counts without a line end.
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].language, "Perl5");
    EXPECT_EQ(rules[0].pattern, "^#!.*perl");
    EXPECT_EQ(rules[1].language, "Shell Script");
    EXPECT_EQ(rules[1].pattern, "^#!/bin/sh");
    EXPECT_EQ(rules[2].language, "日本語");
    EXPECT_EQ(rules[2].pattern, "^%表示");
    EXPECT_EQ(rules[3].language, "Last");
    EXPECT_EQ(rules[3].pattern, "^x");
}

TEST(FirstLineMap, TheRestOfALongLineIsNoLineOfItsOwn) {
    std::string longLine = "Perl5 ^" + std::string(1200, 'a') + " Ruby ^ruby";
    const auto rules = ParseFirstLineMap(longLine + "\nC ^#include\n");
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].language, "Perl5");
    // "Perl5 " uses 6 bytes of the limit.
    EXPECT_EQ(rules[0].pattern.size(), kMaxFirstMapLine - 6);
    EXPECT_EQ(rules[1].language, "C");
}

TEST(FirstLineMap, ALongLineIsCutAtACharacterBoundary) {
    // "表" is two bytes; the line's 1023rd byte would split one.
    std::string line = "X ";
    while (line.size() < 1022) line += "表";
    const auto rules = ParseFirstLineMap(line);
    ASSERT_EQ(rules.size(), 1u);
    // Every pattern character is two bytes, so an odd size would mean a split one.
    EXPECT_EQ(rules[0].pattern.size() % 2, 0u);
    EXPECT_LE(rules[0].pattern.size() + 2, kMaxFirstMapLine);
}

TEST(FirstLineMap, ALeadByteBeforeTheEndStaysOneByte) {
    const auto rules = ParseFirstLineMap(std::string("L ^a\x81"));
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].pattern, "^a\x81");
}

}  // namespace
