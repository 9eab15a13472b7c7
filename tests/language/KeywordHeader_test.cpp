// The header reader of keyword files: a table of (file name, text) -> (id, title, extensions, tab).
#include "tests/language/KeywordTestFile.h"

#include "language/KeywordHeader.h"

#include <gtest/gtest.h>

namespace {

using namespace keyword_test;

// Each row is written out as a real file and read back. The file name is an input as much as the
// text, because the id falls back to it when no usable Id statement is found.
struct HeaderCase {
    const char* name;
    const char* fileName;
    const char* text;
    const char* id;
    const char* title;
    const char* extensions;
    int tabWidth;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

// Without an Id, the id is the file name minus extension and an lx_ prefix in either case, then
// upper-cased: LX_Bar.kwd gives BAR. When dropping the prefix would leave nothing, it stays, so
// lx_.kwd gives LX_. A blank Id counts as absent, and a missing title repeats the id. A missing or
// malformed tab width gives 8; others are held to 2 through 32.
const HeaderCase kHeaderCases[] = {
    {"all_four", "lx_any.kwd", "Id: 'Pascal'\nTitle: \"Pascal 言語\"\nExtensions: 'pas pp'\nTabStop: 4\n", "Pascal",
     "Pascal 言語", "pas pp", 4},
    {"id_from_the_file_name", "lx_foo.kwd", "'if', FgKeyword\n", "FOO", "FOO", "", 8},
    {"prefix_in_any_case", "LX_Bar.kwd", "Title: 'B'\n", "BAR", "B", "", 8},
    {"name_of_only_the_prefix", "lx_.kwd", "", "LX_", "LX_", "", 8},
    {"no_prefix", "basic.kwd", "", "BASIC", "BASIC", "", 8},
    {"blank_id", "lx_blank.kwd", "Id: '  '\n", "BLANK", "BLANK", "", 8},
    {"tab_clamped_low", "lx_t.kwd", "TabStop: 1\n", "T", "T", "", 2},
    {"tab_clamped_high", "lx_t.kwd", "TabStop: 99\n", "T", "T", "", 32},
    {"tab_expression", "lx_t.kwd", "TabStop: 2 * 3\n/x/, 8\n", "T", "T", "", 6},
    {"malformed_tab", "lx_t.kwd", "TabStop: 'x'\n", "T", "T", "", 8},
    {"first_of_each_counts", "lx_t.kwd", "Id: 'A'\nId: 'B'\nTitle: 'C'\n", "A", "C", "", 8},
    {"among_other_statements", "lx_t.kwd", "Context 2: { 'a', 8 }\n// Id: 'no'\nId: 'yes'\n", "yes", "yes", "", 8},
};

class KeywordHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(KeywordHeaderTest, Values) {
    const HeaderCase& c = GetParam();
    // The constructor empties the folder, so rows that reuse lx_t.kwd never read an earlier row's
    // text.
    KeywordFolder folder("header");
    std::string path = folder.Write(c.fileName, c.text);
    // The outputs start with values that no row expects, so one the reader leaves untouched fails
    // its comparison.
    std::string id = "old", title = "old", extensions = "old";
    int tabWidth = 0;
    ASSERT_TRUE(ReadKeywordFileHeader(path.c_str(), id, title, extensions, tabWidth));
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(extensions, c.extensions);
    EXPECT_EQ(tabWidth, c.tabWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeywordHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(KeywordHeader, MissingFileIsFalse) {
    KeywordFolder folder("header-missing");
    std::string id, title, extensions;
    int tabWidth = 0;
    // The folder exists but nothing was written to it, so only the file itself is missing.
    EXPECT_FALSE(ReadKeywordFileHeader(folder.In("lx_none.kwd").c_str(), id, title, extensions, tabWidth));
}

}  // namespace
