// Labels of the completion menu and their accelerator letters.
#include <gtest/gtest.h>

#include <string>

#include "view/MenuLabel.h"

namespace {

// Two functions share one idea: a set of letters already taken on the page. BuildMenuLabel makes a
// label from raw text, cut to a byte limit, and marks the first free letter or digit;
// AddFallbackAccelerator takes a finished label and marks a free character, or appends a digit in
// brackets. Each table row seeds a fresh set, runs the function and compares both the text and the
// letter returned, where 0 means none was given.
struct LabelCase {
    const char* name;
    std::string text;
    int maxBytes;
    int accelFrom;
    std::string used;  // characters already taken on the page
    std::string label;
    int letter;
};

TEST(MenuLabel, BuildsSafeLabelsWithOneAccelerator) {
    const std::string longWord(70, 'x');
    // 63 ASCII bytes, then a double-byte character across byte 64.
    const std::string straddling = std::string(63, 'b') + "漢字";
    // In "pr&intf" the letters P and R are taken, so the mark lands before the i and the result is
    // the upper-case 'I'. The 64 limits the text before the three dots, so a cut label can be 67
    // bytes long without its mark.
    const LabelCase cases[] = {
        {"first letter", "printf", 64, 0, "", "&printf", 'P'},
        {"used letters skipped", "printf", 64, 0, "PR", "pr&intf", 'I'},
        {"ampersand doubled", "a&b", 64, 0, "A", "a&&&b", 'B'},
        {"control runs collapse", "\t\tif (x)\n\t\t{\r\n", 64, 0, "", "&if (x) {", 'I'},
        {"blank runs one blank", "a  \t b", 64, 0, "AB", "a b", 0},
        {"digits count", "123", 64, 0, "", "&123", '1'},
        {"from a later byte", "abc", 64, 1, "", "a&bc", 'B'},
        {"no accelerator", "abc", 64, -1, "", "abc", 0},
        {"cut with ellipsis", longWord, 64, 0, "X", std::string(64, 'x') + "...", 0},
        {"double-byte cut whole", straddling, 64, 0, "B", std::string(63, 'b') + "...", 0},
        {"japanese only", "表示", 64, 0, "", "表示", 0},
    };
    for (const LabelCase& c : cases) {
        TxAcceleratorSet used;
        for (char u : c.used) used.Use(u);
        std::string out;
        EXPECT_EQ(BuildMenuLabel(out, c.text.c_str(), c.maxBytes, c.accelFrom, &used), c.letter) << c.name;
        EXPECT_EQ(out, c.label) << c.name;
    }
}

struct FallbackCase {
    const char* name;
    std::string label;
    std::string used;
    std::string result;
    int letter;
};

TEST(MenuLabel, FallbackAcceleratorTakesTheFirstFreeCharacter) {
    const std::string allLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const FallbackCase cases[] = {
        {"a letter in order", "xyz", "", "&xyz", 'X'},
        {"lower case after upper", "abc", "BC", "&abc", 'A'},
        {"digits after letters", "x1", "X", "x&1", '1'},
        {"japanese gets a digit", "表示", "", "表示(&1)", '1'},
        {"all letters used", "abc", allLetters, "abc(&1)", '1'},
        {"next free digit", "表", "12", "表(&3)", '3'},
        {"zero last", "表", "123456789", "表(&0)", '0'},
        {"all used: no accelerator", "表", allLetters + "1234567890", "表", 0},
        {"doubled ampersand is text", "&&", "", "&&(&1)", '1'},
        {"help part after the tab ignored", "表\tabc", "", "表(&1)\tabc", '1'},
    };
    for (const FallbackCase& c : cases) {
        TxAcceleratorSet used;
        for (char u : c.used) used.Use(u);
        // The function edits the label in place, so each row works on a copy and the table stays
        // const.
        std::string label = c.label;
        EXPECT_EQ(AddFallbackAccelerator(label, &used), c.letter) << c.name;
        EXPECT_EQ(label, c.result) << c.name;
        if (c.letter) {
            // The letter given out must also be entered in the set, or the next label on the page
            // could receive the same one.
            EXPECT_TRUE(used.Used(static_cast<char>(c.letter))) << c.name;
        }
    }
}

}  // namespace
