// The control-code list's rows and typed keys, and the width dialog's stored choices.
#include "app/ControlCodeRows.h"
#include "app/WidthConvertChoice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Checks two sets of helpers with fixed values: those that turn a typed character into a row of
// the control-code list, with the row's byte and text, and those that pack the width dialog's
// choices into one number. The row index ties the first set together, since RowByte and RowText
// must describe the same code for it.
TEST(ControlCodeRows, TypedCharactersChooseTheirRow) {
    struct Case {
        unsigned ch;
        int row;
        int byte;
    };
    const Case cases[] = {
        {'?', 32, 0x7F}, {'a', 1, 0x01},  {'z', 26, 0x1A}, {'@', 0, 0x00},  {'A', 1, 0x01},  {'[', 27, 0x1B},
        {'\\', 28, 0x1C}, {'_', 31, 0x1F}, {0x01, 1, 0x01}, {0x1B, 27, 0x1B}, {0x00, 0, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control_code::RowForTypedChar(c.ch), c.row) << c.ch;
        EXPECT_EQ(static_cast<unsigned char>(control_code::RowByte(c.row)), c.byte) << c.ch;
    }
    // Space, digits, the backquote, braces, the tilde, 0x7F itself and bytes from 0x80 have no
    // row; DEL is reached by typing a question mark.
    for (unsigned ch : {0x20u, 0x30u, 0x39u, 0x7Bu, 0x7Eu, 0x60u, 0x7Fu, 0x80u}) EXPECT_EQ(control_code::RowForTypedChar(ch), -1) << ch;
}

TEST(ControlCodeRows, RowTexts) {
    EXPECT_STREQ(control_code::RowText(0), " 0x00  00  NUL  ^@");
    EXPECT_STREQ(control_code::RowText(32), " 0x7f 127  DEL  ^?");
    const std::string row28 = control_code::RowText(28);
    EXPECT_EQ(row28, " 0x1c  28  FS   ^\\");
    EXPECT_EQ(row28.back(), '\\');
    for (int row = 0; row < control_code::kRowCount; ++row) {
        // Every row is 18 characters and names its code in hexadecimal.
        EXPECT_EQ(std::strlen(control_code::RowText(row)), 18u) << row;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(control_code::RowByte(row)));
        // Skips the leading blank and compares the four characters of the hexadecimal code.
        EXPECT_EQ(std::string(control_code::RowText(row)).substr(1, 4), hex) << row;
    }
    // Row 32 is the last, and an index past it gives an empty string.
    EXPECT_STREQ(control_code::RowText(33), "");
}

TEST(WidthChoice, BytesPerDirection) {
    EXPECT_EQ(width_choice::StoredClasses(0x3F3F, 1), 0x3F);
    // Direction 1 uses the high byte and direction 0 the low byte, so 0x0512 yields 0x05 and 0x12.
    EXPECT_EQ(width_choice::StoredClasses(0x0512, 1), 0x05);
    EXPECT_EQ(width_choice::StoredClasses(0x0512, 0), 0x12);
    // Only the byte of the given direction is replaced; the other keeps its 0x3F.
    EXPECT_EQ(width_choice::StoreClasses(0x3F3F, 1, 0x03), 0x033F);
    EXPECT_EQ(width_choice::StoreClasses(0x3F3F, 0, 0x08), 0x3F08);
    EXPECT_EQ(width_choice::KindOf(0x05, 1), 0x0500);
    EXPECT_EQ(width_choice::KindOf(0x05, 0), 0x05);
    EXPECT_EQ(width_choice::RangeAfter(1, false), 1);
    EXPECT_EQ(width_choice::RangeAfter(3, false), 3);
    // With true the result is 2 whatever the first argument is; with false that argument is
    // returned.
    EXPECT_EQ(width_choice::RangeAfter(3, true), 2);
    EXPECT_EQ(width_choice::RangeAfter(0, true), 2);
}

}  // namespace
