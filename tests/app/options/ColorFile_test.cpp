// Colour-settings files and colour names: the written form line by line, a save and load round
// trip, the reader's fixture lines, damaged input and the user-name rules.
#include "app/options/ColorFile.h"

#include "settings/ColorItem.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Tests the text form of the colour settings in both directions and the cleaning of the names
// users give to colours. WriteColorFile turns items, user names and a colour-name map into text,
// and ReadColorFile applies such text to items and names passed by reference and reports whether
// anything changed or the text was damaged. The tests start from copies of BuiltinColorItems, so
// they do not affect one another. Strings are Shift JIS bytes, hence the many cases with a lead
// byte that has no trail.
ColorUserNames DefaultNames() {
    ColorUserNames names;
    const char* defaults[] = {"(HTML TAG)", "(VBScript)", "(JavaScript)", "(Java/VB.NET)",
                              "(PHP/C#.NET)", "(PSP/SQL/C++.NET)", "(ASM)"};
    for (int i = 0; i < 7; ++i) names[30 + static_cast<std::size_t>(i)] = defaults[i];
    return names;
}

// Values hold red in the low byte and blue in the high one, so blue is 0xFF0000.
const ColorNameMap kNames = {{"black", 0x000000}, {"blue", 0xFF0000}, {"green", 0x008000}, {"red", 0x0000FF}};

// Looks an item up by its exact key and returns the number of items when there is none, so callers
// that index with the result must check it or know the key exists.
std::size_t ItemIndex(const char* key) {
    const ColorItems& items = BuiltinColorItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::string(items[i].key) == key) return i;
    }
    return items.size();
}

TEST(ColorNames, ParsesNameAndThreeNumbers) {
    // Names are stored in lower case. A line with too few numbers and a comment line add nothing,
    // which leaves three entries.
    const ColorNameMap names = ParseColorNames(
        "Red 255 0 0\n"
        "dark_Green 0 0x80 0\r\n"
        "clamped 300 -5 010\n"
        "short 1 2\n"
        "# comment 1 2 3\n"
        "\n");
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at("red"), 0x0000FFu);
    EXPECT_EQ(names.at("dark_green"), 0x008000u);
    EXPECT_EQ(names.at("clamped"), 0x0800FFu);  // 010 is octal 8; -5 clamps to 0
}

TEST(ColorFile, DefaultsWriteDefaultExceptTheBoldBuiltIns) {
    const std::string text = WriteColorFile(BuiltinColorItems(), DefaultNames(), kNames);
    // rfind with position 0 tests whether the text starts with this heading.
    ASSERT_EQ(text.rfind("//\n// カラーの設定を保存したファイルです。\n", 0), 0u);
    std::vector<std::string> lines = SplitColorFileLines(text, 100000);
    ASSERT_EQ(lines.size(), 8 + kColorItemCount);
    // Groups: 1 key, 2 colour, 3 checked state, 4 bold, 5 user name, 6 the gap before the comment,
    // 7 display name.
    const std::regex form(R"re(^(\w+) = "([^"]+)", (checked|unchecked)(, bold)?(, "[^"]*")?( |\t*)// (.*)$)re");
    const ColorItems& items = BuiltinColorItems();
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        const std::string& line = lines[8 + i];
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, form)) << line;
        EXPECT_EQ(match[1].str(), items[i].key);
        EXPECT_EQ(match[7].str(), items[i].displayName);
        const std::size_t before = static_cast<std::size_t>(match.position(6));
        // From column 48 on there is no room for a tab, so a single blank separates the comment.
        if (before >= 48) {
            EXPECT_EQ(match[6].str(), " ") << line;
        } else {
            // Enough tabs of width 8 to bring the comment to column 48. The keyword line has 33
            // characters before the gap: (55 - 33) / 8 is 2, and two tabs lead to 40 and then 48.
            EXPECT_EQ(match[6].str(), std::string((55 - before) / 8, '\t')) << line;
        }
        // A built-in with the bold bit is written with an explicit colour and the word bold; the
        // others are written as default.
        if (items[i].color & kColorBold) {
            EXPECT_NE(match[2].str(), "default") << line;
            EXPECT_EQ(match[4].str(), ", bold") << line;
        } else {
            EXPECT_EQ(match[2].str(), "default") << line;
        }
    }
    // Item 14 (keywords) is blue by name; item 35 carries its default user name.
    EXPECT_EQ(lines[8 + 14].substr(0, 44), "FgKeyword = \"blue\", checked, bold\t\t// 文法 -");
    EXPECT_NE(lines[8 + 62].find(", \"(HTML TAG)\""), std::string::npos);
}

TEST(ColorFile, SaveChangeLoadRestoresEveryItem) {
    ColorItems saved = BuiltinColorItems();
    ColorUserNames savedNames = DefaultNames();
    // No name in kNames has this value, so it has to survive the round trip as a number.
    saved[0].color = 0x123456;
    saved[10].enabled = 0;
    // Red has a name and carries the bold bit as well, so both parts must come back from separate
    // words of the line.
    saved[12].color = 0x0000FF | kColorBold;
    savedNames[8] = "私の名前";
    const std::string text = WriteColorFile(saved, savedNames, kNames);

    ColorItems working = BuiltinColorItems();
    ColorUserNames workingNames;
    for (TxColorItem& item : working) {
        // Every item starts with a colour that is not the expected one, so even the lines that say
        // default must set it.
        item.color = 0x00ABCDEF;
        item.enabled = 1;
    }
    ColorFileRead read = ReadColorFile(text, working, workingNames, kNames);
    EXPECT_TRUE(read.changed);
    EXPECT_FALSE(read.damaged);
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        EXPECT_EQ(working[i].color, saved[i].color) << i;
        EXPECT_EQ(working[i].enabled, saved[i].enabled) << i;
    }
    EXPECT_EQ(workingNames, savedNames);
    // Writing the loaded state again gives the same bytes, so nothing was lost or reformatted on
    // the way.
    EXPECT_EQ(WriteColorFile(working, workingNames, kNames), text);
    // Loading the same again changes nothing.
    EXPECT_FALSE(ReadColorFile(text, working, workingNames, kNames).changed);
}

// A name "default" among the colour names, and a user name ending in a lead byte without its
// trail, each read back different from what was saved.
TEST(ColorFile, SavedNamesThatReadOtherwiseStillRoundTrip) {
    ColorNameMap names = kNames;
    names["default"] = 0x030201;
    ColorItems saved = BuiltinColorItems();
    ColorUserNames savedNames;
    // Written by its name, this colour would appear as default and read back as the built-in 0.
    saved[0].color = 0x030201;
    savedNames[0] = CleanUserName("ab\x81");
    const std::string text = WriteColorFile(saved, savedNames, names);
    ColorItems working = BuiltinColorItems();
    ColorUserNames workingNames;
    ReadColorFile(text, working, workingNames, names);
    EXPECT_EQ(working[0].color, 0x030201u);
    EXPECT_EQ(workingNames, savedNames);
}

TEST(ColorFile, FixtureLines) {
    struct Case {
        const char* line;
        const char* key;
        std::uint32_t color;
        int enabled;
    };
    // The place of FgComment among the items, looked up once for all cases.
    const std::size_t comment = ItemIndex("FgComment");
    const Case cases[] = {
        {"FgComment = \"#00FF00\", unchecked", "FgComment", 0x0000FF00, 0},
        {"FgReserved3 = rgb(300, 0, 0)", "FgAux3", 0x000000FF, 1},
        {"fgcomment = 'Red' , checked // note", "FgComment", 0x000000FF, 1},
        {"FgKeyword = green, bold", "FgKeyword", 0x01008000, 1},
        {"FgText = \"default\", unchecked", "FgText", 0x00000000, 0},
    };
    for (const Case& c : cases) {
        ColorItems items = BuiltinColorItems();
        ColorUserNames names;
        items[comment].color = 0x111111;
        const std::size_t index = ItemIndex(c.key);
        ASSERT_LT(index, kColorItemCount) << c.key;
        // None of the cases expects this colour, so a line must really change it, also the one
        // where default brings back 0.
        items[index].color = 0x00111111;
        items[index].enabled = 1;
        // Keys and colour names match in any case, and quotes may be double, single or absent.
        // FgReserved3 is accepted for FgAux3, and 300 in rgb is held to 255.
        EXPECT_TRUE(ReadColorFile(c.line, items, names, kNames).changed) << c.line;
        EXPECT_EQ(items[index].color, c.color) << c.line;
        EXPECT_EQ(items[index].enabled, c.enabled) << c.line;
    }
}

TEST(ColorFile, UnusableLinesChangeNothing) {
    const char* lines[] = {
        "FgNoSuchItem = \"red\"",
        "FgText = notacolour",
        "FgText \"red\"",
        "FgText = \"red\", sideways",
        "FgText = red blue",
        "FgAux9 = \"#0000ff\", checked junk",
        "FgAux11 = \"#0000ff\", \"name\" junk",
        "FgText = \"  \"",
        "FgText = rgb(1, 2)",
        "FgText = \"#12345G\"",
        "FgText = 12",
        "// FgText = \"red\"",
        "FgText = \"#123456789\"",
    };
    for (const char* line : lines) {
        ColorItems items = BuiltinColorItems();
        ColorUserNames names;
        // Some lines have a valid key and colour and fail only on what follows, so a line must be
        // accepted as a whole before any part of it is applied.
        EXPECT_FALSE(ReadColorFile(line, items, names, kNames).changed) << line;
        // This looks at the first item only; for lines that name another item the test relies on
        // the changed flag.
        EXPECT_EQ(items[0].color, BuiltinColorItems()[0].color) << line;
    }
}

TEST(ColorFile, DamagedFileLeavesEverything) {
    ColorItems items = BuiltinColorItems();
    ColorUserNames names;
    std::string text = "FgText = \"red\"\n";
    // Appended as a character, since a string literal would end at the zero byte.
    text += '\0';
    text += "FgComment = \"red\"\n";
    ColorFileRead read = ReadColorFile(text, items, names, kNames);
    EXPECT_TRUE(read.damaged);
    // The first line is valid and stands before the zero byte, yet it is not applied: damage is
    // found before any item is touched.
    EXPECT_FALSE(read.changed);
    EXPECT_EQ(items[0].color, 0u);
    // One byte over the size limit counts as damage, whatever the content.
    EXPECT_TRUE(ReadColorFile(std::string(kColorFileMaxBytes + 1, ' '), items, names, kNames).damaged);
}

TEST(ColorFile, LongLinesAreCutAtACharacter) {
    // The rest of an over-long line is dropped, not read as a line of its own.
    std::string line = "FgText = \"red\"" + std::string(496, ' ') + "\x82\xA0" + "FgComment = \"red\"";
    std::vector<std::string> lines = SplitColorFileLines(line);
    ASSERT_EQ(lines.size(), 1u);
    // The setting takes 14 bytes and the blanks 496, together 510. The two-byte character would
    // end at byte 512, so it is left out whole along with the text after it.
    EXPECT_EQ(lines[0].size(), 510u);
    ColorItems items = BuiltinColorItems();
    ColorUserNames names;
    ReadColorFile(line, items, names, kNames);
    EXPECT_EQ(items[0].color, 0x0000FFu);
    EXPECT_EQ(items[ItemIndex("FgComment")].color, BuiltinColorItems()[ItemIndex("FgComment")].color);
    // The cut never splits a double-byte character.
    EXPECT_EQ(SplitColorFileLines(std::string(510, 'a') + "\x82\xA0")[0].size(), 510u);
}

TEST(ColorFile, UserNamesFromTheFile) {
    ColorItems items = BuiltinColorItems();
    ColorUserNames names;
    names[2] = "old";
    names[3] = "old";
    // A name in single quotes may contain double quotes, which are turned into single ones.
    ReadColorFile("FgAux1 = \"default\", 'say \"hi\"'\nFgAux2 = \"default\"\nFgText = \"default\", \"x\"\n", items,
                  names, kNames);
    // FgAux1 fills names[0], so the index is the number in the key less one.
    EXPECT_EQ(names[0], "say 'hi'");
    EXPECT_EQ(names[1], "");
    // No line mentions FgAux3, so its name stays.
    EXPECT_EQ(names[2], "old");
    // A lone lead byte before the closing quote leaves the quote and the comment after it alone.
    ReadColorFile("FgAux4 = \"default\", checked, \"tail \x90\"\t\t// aux 4\n", items, names, kNames);
    // The lone lead byte is dropped, then the blank it leaves at the end, and the old name is
    // replaced.
    EXPECT_EQ(names[3], "tail");
}

TEST(CleanUserName, TrimsCutsAndReplacesQuotes) {
    EXPECT_EQ(CleanUserName("  a\"b\"  "), "a'b'");
    // The limit is 250 bytes.
    EXPECT_EQ(CleanUserName(std::string(300, 'x')).size(), 250u);
    std::string wide;
    for (int i = 0; i < 150; ++i) wide += "漢";
    // 300 bytes are cut to 125 whole characters.
    EXPECT_EQ(CleanUserName(wide).size(), 250u);
    // After the single byte, 124 characters reach 249; one more would end at 251.
    EXPECT_EQ(CleanUserName("a" + wide).size(), 249u);
    // A lead byte left without its trail at the end is dropped.
    EXPECT_EQ(CleanUserName("ab\x81"), "ab");
    EXPECT_EQ(CleanUserName("\x82\xA0\x81"), "\x82\xA0");
    // What the drop bares is cleaned too, so a name read back from a file stays the same.
    EXPECT_EQ(CleanUserName("aault 1 2 \x90"), "aault 1 2");
    EXPECT_EQ(CleanUserName("ab\x90 "), "ab");
    EXPECT_EQ(CleanUserName("ab\x90\t"), "ab");
    EXPECT_EQ(CleanUserName("ab\x95\x5C"), "ab\x95\x5C");
    // The lead byte is byte 251. Without it the name ends in a blank, which is trimmed too, so 249
    // bytes remain.
    EXPECT_EQ(CleanUserName(std::string(249, 'x') + " \x90"), std::string(249, 'x'));
}

}  // namespace
