// The batch scanner line by line, its help look-up and its bounded word buffer.
#include "tests/support/ScannerHarness.h"

#include "language/KeywordStringList.h"
#include "plugins/batch/BatchCommands.h"
#include "plugins/common/PluginEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace scan_test;

// Checks the batch scanner through short lines with an expected rendering, then through its
// descriptor, help, keyword list and long words. In a table case the line is scanned once, must
// show no faults, and is rendered with class marks for comparison. The remaining tests call the
// scanner directly, and those that add keywords do so on a scanner of their own.
struct BatchCase {
    const char* name;
    std::string line;
    std::string styled;
};

// Makes GoogleTest show the case name when it prints the parameter.
void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class BatchScanTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchScanTest, Styles) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    ASSERT_TRUE(scanner);
    ScanWalk walk;
    LineScan scan = ScanLine(*scanner, GetParam().line, walk);
    ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    EXPECT_EQ(RenderStyled(GetParam().line, scan), GetParam().styled);
    // The same end state is required of each case, the unclosed string included, so an open quote
    // must not carry over to the next line.
    EXPECT_EQ(scan.endState, 1);
}

// A number in braces starts a run of that token class and {0} returns to plain text; a line that
// starts plain has no opening mark. One final dot is left out of the keyword look-up: "dir. x"
// finds "dir", while "cd.." still leaves "cd." and stays plain. After echo the words are plain up
// to a separator, so the second word of "echo Hello & dir" is text and the last a keyword.
const BatchCase kBatchCases[] = {
    {"echo_text_then_separator", "echo Hello & dir", "{8}echo{0} Hello & {8}dir"},
    {"rem_comment_takes_pipes", "rem a | b & c", "{8}rem{0} {1}a | b & c"},
    {"label_first_token", ":loop_1 x", "{7}:loop_1{0} x"},
    {"colon_alone", ": x", ": x"},
    {"colon_not_first_is_plain", "x :y", "x :y"},
    {"goto_label", "goto end", "{8}goto{0} {7}end"},
    {"goto_colon_label", "GOTO :end", "{8}GOTO{0} {7}:end"},
    {"at_echo_off", "@echo off", "{8}@echo{0} off"},
    {"errorlevel", "IF ERRORLEVEL 1 exit", "{8}IF{0} {25}ERRORLEVEL{0} 1 {8}exit"},
    {"path_is_one_word", "c:\\tools\\x.bat", "c:\\tools\\x.bat"},
    {"long_path_is_one_word", "c:\\program files\\a-very-long-folder-name\\tool.exe",
     "c:\\program files\\a-very-long-folder-name\\tool.exe"},
    {"echo_dot", "ECHO.", "{8}ECHO{0}."},
    {"dotted_word_is_one_word", "echo.hello world", "echo.hello world"},
    {"echo_quoted_separator", "echo \"a > b\" > c", "{8}echo{0} \"a > b\" > c"},
    {"echo_escaped_quote", "echo \\\" & x", "{8}echo{0} \\\" & x"},
    {"echo_directly_before_separator", "echo&dir", "{8}echo{0}&{8}dir"},
    {"string", "\"a b\" c", "{2}\"a b\"{0} c"},
    {"unclosed_string", "\"a b", "{2}\"a b"},
    {"double_separators", "a&&b||c|d", "a&&b||c|d"},
    {"only_one_final_dot_left_out", "cd..", "cd.."},
    {"final_dot_left_out", "dir. x", "{8}dir{0}. x"},
    {"double_byte_text", "echo 表示 & 表", "{8}echo{0} 表示 & 表"},
    {"lower_case_keyword", "xcopy /s", "{8}xcopy{0} /s"},
    {"keyword_mode_lasts_one_token", "echo a & echo b", "{8}echo{0} a & {8}echo{0} b"},
    {"trailing_blanks", "dir   ", "{8}dir{0}   "},
};

INSTANTIATE_TEST_SUITE_P(Cases, BatchScanTest, ::testing::ValuesIn(kBatchCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(BatchScanner, FlagsDescriptorAndTable) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->caseSensitive, 0);
    EXPECT_EQ(scanner->foldUpper, 1);
    EXPECT_EQ(scanner->lineIndependent, 1);
    EXPECT_EQ(scanner->blockNavigation, 0);
    EXPECT_STREQ(scanner->descriptor->familyName, "Batch");
    EXPECT_STREQ(scanner->descriptor->lineComment, "REM");
    EXPECT_STREQ(scanner->descriptor->languageName, "Batch");
    EXPECT_EQ(scanner->descriptor->blockCommentOpen, nullptr);
    EXPECT_EQ(scanner->descriptor->indentProvider, nullptr);
    // Fatal, because the loop below depends on this count. A new command has to change it here and
    // in the two checks of EnumKeywords with an empty prefix.
    ASSERT_EQ(kBatchCommandCount, 75u);
    // Strictly rising strcmp order also rules out duplicate names. It compares bytes, so names
    // with "@" stand before those that begin with a letter.
    for (std::size_t i = 1; i < kBatchCommandCount; ++i)
        EXPECT_LT(std::strcmp(kBatchCommands[i - 1].name, kBatchCommands[i].name), 0) << kBatchCommands[i].name;
    KeywordStringList all;
    EXPECT_EQ(scanner->EnumKeywords("", &all, 1), 75);
}

// The whole word has to match apart from its case: "copyx" finds nothing although it begins with
// "copy". Null, empty and blank words must give null as well.
TEST(BatchScanner, HelpIgnoresCase) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    EXPECT_STREQ(scanner->GetHelp("copy", 1), "ファイルを別の場所にコピーする");
    EXPECT_STREQ(scanner->GetHelp("@Echo", 1), "エコーのオン/オフを指定する");
    EXPECT_STREQ(scanner->GetHelp("XCOPY", 1), "ファイルやディレクトリ構造をコピーする");
    EXPECT_EQ(scanner->GetHelp("copyx", 1), nullptr);
    EXPECT_EQ(scanner->GetHelp("", 1), nullptr);
    EXPECT_EQ(scanner->GetHelp(" \t", 1), nullptr);
    EXPECT_EQ(scanner->GetHelp(nullptr, 1), nullptr);
    EXPECT_EQ(scanner->GetHelp("表", 1), nullptr);
}

TEST(BatchScanner, CompletionAndAddedKeywordsFoldToUpperCase) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    KeywordStringList prefixed;
    scanner->EnumKeywords("ch", &prefixed, 1);
    // Sorted first, so the test does not depend on the order in which EnumKeywords delivers the
    // names.
    std::sort(prefixed.items.begin(), prefixed.items.end());
    EXPECT_EQ(prefixed.items, (std::vector<std::string>{"CHCP", "CHDIR", "CHKDSK"}));
    // The blanks around the word must be dropped and its letters folded, since the list below
    // holds exactly "MYTOOL".
    scanner->AddKeyword(" mytool ", FgUserKeyword1);
    scanner->AddKeyword("a-rather-long-command-name", FgUserKeyword2);
    ScanWalk walk;
    // The added word is found in any case, but the rendering keeps the line's own spelling.
    EXPECT_EQ(RenderStyled("MyTool x", ScanLine(*scanner, "MyTool x", walk)), "{12}MyTool{0} x");
    KeywordStringList mine;
    scanner->EnumKeywords("myt", &mine, 1);
    EXPECT_EQ(mine.items, (std::vector<std::string>{"MYTOOL"}));
    // Removes both added words: "MyTool" is plain again and the count returns to the 75 built-in
    // commands.
    scanner->ResetKeywords();
    EXPECT_EQ(RenderStyled("MyTool x", ScanLine(*scanner, "MyTool x", walk)), "MyTool x");
    KeywordStringList all;
    EXPECT_EQ(scanner->EnumKeywords("", &all, 1), 75);
}

TEST(BatchScanner, AddedKeywordsFoldWithCodePage932Case) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    // Full-width letters fold; a trail byte that looks like a letter (the 61 of 8361) does not.
    scanner->AddKeyword("ｃｏｐｙ表a\x83\x61", FgUserKeyword1);
    KeywordStringList found;
    // The prefix is in lower-case full-width letters while the stored word is in upper case, so
    // the prefix must be folded as well.
    scanner->EnumKeywords("ｃｏ", &found, 1);
    // The single-byte "a" after 表 becomes "A", while the same byte value 61 after \x83 stays, so
    // folding has to step over whole double-byte characters.
    EXPECT_EQ(found.items, (std::vector<std::string>{"ＣＯＰＹ表A\x83\x61"}));
    KeywordStringList none;
    scanner->EnumKeywords("ｘ", &none, 1);
    EXPECT_TRUE(none.items.empty());
}

TEST(BatchScanner, WordsLongerThanTheBufferAreOneToken) {
    ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
    // The lengths lie just around 16 and far beyond it. The path adds 12 bytes to each, so 15
    // gives a word of 27 bytes and 70000 one of 70012.
    for (std::size_t length : {15u, 16u, 17u, 100u, 70000u}) {
        std::string path = "c:\\" + std::string(length, 'x') + "\\echo.bat";
        ScanWalk walk;
        LineScan scan = ScanLine(*scanner, path, walk);
        ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
        // The path contains "echo", so a word split at the wrong place could also show up as a
        // keyword; one text token excludes both.
        ASSERT_EQ(scan.tokens.size(), 1u) << length;
        EXPECT_EQ(scan.tokens[0].tokenClass, FgText);
    }
    EXPECT_TRUE(scanner->IsWordChar('\\') && scanner->IsWordChar(':') && scanner->IsWordChar('.'));
    // 0x95 is the lead byte of 表, so double-byte text does not count as part of a word here.
    EXPECT_FALSE(scanner->IsWordChar('&') || scanner->IsWordChar(' ') || scanner->IsWordChar(0x95));
}

}  // namespace
