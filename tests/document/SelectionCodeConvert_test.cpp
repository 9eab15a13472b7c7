// Selected bytes of another kanji code back to Shift JIS, against iconv writing those bytes from
// the Shift JIS text, with the code given and detected. Native builds only (iconv).
#ifndef _WIN32

#include "document/SelectionCodeConvert.h"

#include "document/kanji/KanjiCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Iconv(const std::string& to, const std::string& text) {
    const std::string path = std::string(VELIN_BUILD_DIR) + "/selection_code_input.txt";
    std::ofstream(path, std::ios::binary) << text;
    std::string out;
    if (FILE* pipe = popen(("iconv -f CP932 -t " + to + " '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(SelectionCodeConvert, BackFromEveryCodeAgainstIconv) {
    const std::string text = "漢字とかなカナ、ｶﾀｶﾅ ABC 123 「記号」…";
    struct Case {
        const char* iconvName;
        int code;
        bool detectable;
    };
    const Case cases[] = {
        {"EUC-JP", kKanjiCodeEuc, true},        {"ISO-2022-JP", kKanjiCodeJis, false},
        {"UTF-8", kKanjiCodeUtf8, true},        {"UTF-16LE", kKanjiCodeUnicodeLe, true},
        {"UTF-16BE", kKanjiCodeUnicodeBe, false}, {"UTF-7", kKanjiCodeUtf7, false},
    };
    // Half-width katakana have no ISO-2022-JP form in iconv's table.
    const std::string plain = "漢字とかなカナ、ABC 123 「記号」…";
    for (const Case& c : cases) {
        const std::string& source = std::string(c.iconvName) == "ISO-2022-JP" ? plain : text;
        const std::string bytes = Iconv(c.iconvName, source);
        ASSERT_FALSE(bytes.empty()) << c.iconvName;
        std::string out;
        ASSERT_TRUE(ConvertBytesFromCode(c.code, bytes, &out)) << c.iconvName;
        EXPECT_EQ(out, source) << c.iconvName;
        if (c.detectable) {
            std::string detected;
            ASSERT_TRUE(ConvertBytesFromCode(kKanjiCodeAuto, bytes, &detected)) << c.iconvName;
            EXPECT_EQ(detected, source) << c.iconvName << " detected";
        }
    }
}

TEST(SelectionCodeConvert, NothingToDo) {
    std::string out;
    EXPECT_FALSE(ConvertBytesFromCode(kKanjiCodeEuc, "", &out));
    EXPECT_FALSE(ConvertBytesFromCode(kKanjiCodeAuto, "plain ascii", &out));
    EXPECT_FALSE(ConvertBytesFromCode(kKanjiCodeAuto, "漢字", &out));
}

TEST(SelectionCodeConvert, OddUtf16KeepsItsLastByte) {
    std::string out;
    ASSERT_TRUE(ConvertBytesFromCode(kKanjiCodeUnicodeLe, std::string("A\0B\0C", 5), &out));
    EXPECT_EQ(out, "ABC");
    ASSERT_TRUE(ConvertBytesFromCode(kKanjiCodeUnicodeBe, std::string("\0A\x30", 3), &out));
    EXPECT_EQ(out, "A0");
    // ",ぁ" selected: 2C 82 is U+822C 般, and the odd byte is the trail 9F of ぁ, a lead byte on
    // its own that would pair with what follows.
    ASSERT_TRUE(ConvertBytesFromCode(kKanjiCodeUnicodeLe, ",ぁ", &out));
    EXPECT_EQ(out, "般?");
}

// A selection that ends inside a character of the code converts what comes before it and keeps
// the cut-off bytes as they were instead of losing them.
TEST(SelectionCodeConvert, ACutOffLastCharacterKeepsItsBytes) {
    struct Case {
        const char* name;
        int code;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"EucLeadByte", kKanjiCodeEuc, "\xB4\xC1\xBB", "漢\xBB"},
        {"EucThirdPlane", kKanjiCodeEuc, "\xB4\xC1\x8F\xB0", "漢\x8F\xB0"},
        {"EucComplete", kKanjiCodeEuc, "\xB4\xC1\xBB\xFA", "漢字"},
        {"Utf8TwoOfThree", kKanjiCodeUtf8, "\xE3\x81\x82\xE3\x81", "あ\xE3\x81"},
        // A lone lead byte kept would pair with the text after the selection.
        {"Utf8LeadOnly", kKanjiCodeUtf8N, "a\xE3", "a?"},
        {"EucKanaLeadOnly", kKanjiCodeEuc, "\xB4\xC1\x8E", "漢?"},
        {"Utf8Complete", kKanjiCodeUtf8, "\xE3\x81\x82", "あ"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(ConvertBytesFromCode(c.code, c.bytes, &out)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

}  // namespace

#endif
