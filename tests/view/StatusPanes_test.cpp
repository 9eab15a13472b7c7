// Status pane texts, with the Unicode codes checked against Python's codecs.
#include <gtest/gtest.h>

#include <string>

#include "document/kanji/KanjiCode.h"
#include "view/StatusPanes.h"

namespace {

TEST(StatusPanes, CharacterCodeByKanjiCode) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, because the NUL case needs a length of 1 that
        // a C string could not carry.
        std::string bytes;
        int code;
        // When set, the code page 932 bytes are shown whatever the kanji code is: あ in UTF-8 gives
        // 82A0 instead of E38182.
        bool alwaysSjis;
        const char* want;
    } cases[] = {
        {"sjis pair", "あ", kKanjiCodeSjis, false, "82A0"},
        {"sjis byte", "a", kKanjiCodeSjis, false, "61"},
        {"auto is sjis", "あ", kKanjiCodeAuto, false, "82A0"},
        {"option shows sjis in utf-8", "あ", kKanjiCodeUtf8, true, "82A0"},
        {"euc pair", "あ", kKanjiCodeEuc, false, "A4A2"},
        {"euc kanji", "漢", kKanjiCodeEuc, false, "B4C1"},
        {"euc half-width kana", "\xB1", kKanjiCodeEuc, false, "8EB1"},
        {"euc byte", "z", kKanjiCodeEuc, false, "7A"},
        {"euc user-defined has none", "\xF0\x40", kKanjiCodeEuc, false, "(F040)"},
        {"jis pair masked", "あ", kKanjiCodeJis, false, "2422"},
        {"jis kana byte", "\xB1", kKanjiCodeJis, false, "B1"},
        {"utf-8 three bytes", "あ", kKanjiCodeUtf8, false, "E38182"},
        {"utf-8n three bytes", "漢", kKanjiCodeUtf8N, false, "E6BCA2"},
        {"utf-8 ascii", "A", kKanjiCodeUtf8, false, "41"},
        {"utf-8 two bytes", "\x83\xBF", kKanjiCodeUtf8, false, "CEB1"},  // Greek alpha
        {"utf-8 kana", "\xB1", kKanjiCodeUtf8, false, "EFBDB1"},
        {"utf-8 nul", std::string(1, '\0'), kKanjiCodeUtf8, false, "C080"},
        {"utf-8 unassigned", "\x85\x40", kKanjiCodeUtf8, false, "(8540)"},
        {"unicode le", "あ", kKanjiCodeUnicodeLe, false, "3042"},
        {"unicode be, the wave dash of code page 932", "\x81\x60", kKanjiCodeUnicodeBe, false, "FF5E"},
        {"utf-7", "a", kKanjiCodeUtf7, false, "0061"},
        {"lead at the line end is one byte", "\x82", kKanjiCodeSjis, false, "82"},
    };
    // The input bytes are in code page 932 in every case, and the kanji code selects what they are
    // turned into. For あ, JIS gives 2422, EUC is the same pair with both high bits set (A4A2), and
    // Unicode gives 3042. A character without a code in the target shows its original bytes in
    // parentheses, such as (8540).
    for (const Case& c : cases) {
        EXPECT_EQ(CharCodeText(c.bytes.data(), static_cast<int>(c.bytes.size()), c.code, c.alwaysSjis), c.want)
            << c.name;
    }
}

TEST(StatusPanes, ModeLineEndAndSizes) {
    // The third flag, insert or overwrite, shows only while the first two are off. A selection or
    // rectangle mode hides it, and both together have a text of their own.
    EXPECT_STREQ(ModePaneText(false, false, true), "挿入");
    EXPECT_STREQ(ModePaneText(false, false, false), "上書");
    EXPECT_STREQ(ModePaneText(false, true, true), "矩形");
    EXPECT_STREQ(ModePaneText(true, false, true), "選択");
    EXPECT_STREQ(ModePaneText(true, true, false), "矩選");
    EXPECT_STREQ(LineEndText(3, true), "CRLF");
    EXPECT_STREQ(LineEndText(2, false), "LF");
    EXPECT_STREQ(LineEndText(1, true), "CR");
    // With no line end, the flag decides between CONT and an empty pane.
    EXPECT_STREQ(LineEndText(0, true), "CONT");
    EXPECT_STREQ(LineEndText(0, false), "");
    EXPECT_EQ(PositionPaneText(12, 3), "12 行 3 列");
    // The arguments are signed differences. The width loses its sign, and the height counts both
    // end rows, so a difference of 2 gives 3 rows.
    EXPECT_EQ(RectangleSizeText(-4, 2), "4 x 3");
    EXPECT_EQ(SpanSizeText(-3, 5), "3 [5]");
    EXPECT_EQ(RowCountText(3), "3 行");
    // Line 1 byte 3 to line 4 byte 0 (0-based 0..3) covers three lines.
    EXPECT_EQ(CoveredRows(0, 3, 0), 3);
    // One byte into row 3 makes that row count. In the next check an end at offset 0 on the start
    // row still leaves one row, not zero.
    EXPECT_EQ(CoveredRows(0, 3, 1), 4);
    EXPECT_EQ(CoveredRows(2, 2, 0), 1);
}

}  // namespace
