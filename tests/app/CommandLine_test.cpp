// The command-line reader over the switches and file names a user or the shell passes.
#include "app/CommandLine.h"
#include "app/KanjiCodeLists.h"

#include <gtest/gtest.h>

namespace {

// Checks the command-line reader in two directions: fixed texts against the fields they should
// yield, and the arguments built for a further instance against the path and code they were built
// from. Each table row becomes one test named after its first field, and the later tests cover the
// round trip and null text. A row lists its expectations in field order, so a new field needs a
// value in every row.
struct CommandLineCase {
    const char* name;
    const char* text;
    // 0 when no switch was given, 1 after -ro, 2 after -rw; the later switch wins, so "-ro -rw f"
    // gives 2.
    int readOnlyMode;
    const char* langName;
    int startLine;
    // 0 means no column was given, as in "-l3."; a given one is held to 1 through 65000, so
    // "-l3.0" yields 1.
    int startColumn;
    // 0 without a switch, 1 for -wn and 3 for -wm.
    int showCommand;
    // 0 when no known letter was given. The last letter wins: "-ks -ke" gives 4, the code of e.
    int openKanjiCode;
    bool noMru;
    // The first text that is no switch starts the name. Unquoted, it runs to the end of the line,
    // so a later "-ro" belongs to it; trailing blanks are dropped.
    const char* fileName;
};

// Unknown switches are skipped without disturbing the file name. Several rows guard overlapping
// prefixes: "-lang=12" must be taken as a language before "-l" is tried as a line number, and
// "-lfoo" is neither.
const CommandLineCase kCases[] = {
    {"empty", "", 0, "", 0, 0, 0, 0, false, ""},
    {"blanks only", "   \t ", 0, "", 0, 0, 0, 0, false, ""},
    {"line column and utf8 before quoted path", "-l120.5 -k8 \"C:\\dir\\a b.txt\"", 0, "", 120, 5, 0, 6, false,
     "C:\\dir\\a b.txt"},
    {"line alone", "-l120 a.txt", 0, "", 120, 0, 0, 0, false, "a.txt"},
    {"slash switches", "/l7.2 /wm a.txt", 0, "", 7, 2, 3, 0, false, "a.txt"},
    {"language", "-lang=Perl5 x.pl", 0, "Perl5", 0, 0, 0, 0, false, "x.pl"},
    {"language upper case", "-LANG=Perl5 x.pl", 0, "Perl5", 0, 0, 0, 0, false, "x.pl"},
    {"language before line prefix", "-lang=12 x", 0, "12", 0, 0, 0, 0, false, "x"},
    {"unknown kanji letter", "-kz file", 0, "", 0, 0, 0, 0, false, "file"},
    {"k alone is unknown", "-k file", 0, "", 0, 0, 0, 0, false, "file"},
    {"k with two letters is unknown", "-k8x file", 0, "", 0, 0, 0, 0, false, "file"},
    {"kanji letters", "-ks -ke a", 0, "", 0, 0, 0, 4, false, "a"},
    {"kanji upper case", "-KJ a", 0, "", 0, 0, 0, 5, false, "a"},
    {"kanji unicode", "-ku a", 0, "", 0, 0, 0, 7, false, "a"},
    {"kanji utf7", "-k7 a", 0, "", 0, 0, 0, 8, false, "a"},
    {"unquoted path with blanks", "C:\\my file.txt -ro", 0, "", 0, 0, 0, 0, false, "C:\\my file.txt -ro"},
    {"trailing blanks dropped", "a.txt  ", 0, "", 0, 0, 0, 0, false, "a.txt"},
    {"unclosed quote runs to the end", "\"C:\\a b", 0, "", 0, 0, 0, 0, false, "C:\\a b"},
    {"nomru", "-nomru file", 0, "", 0, 0, 0, 0, true, "file"},
    {"read only then read write", "-ro -rw f", 2, "", 0, 0, 0, 0, false, "f"},
    {"read only", "-RO f", 1, "", 0, 0, 0, 0, false, "f"},
    {"normal window", "-wn", 0, "", 0, 0, 1, 0, false, ""},
    {"print and registry flags ignored", "-p /unregister /dde -pt f", 0, "", 0, 0, 0, 0, false, "f"},
    {"l without digits is unknown", "-lfoo f", 0, "", 0, 0, 0, 0, false, "f"},
    {"column clamped", "-l1.99999999999 f", 0, "", 1, 65000, 0, 0, false, "f"},
    {"line saturates", "-l99999999999999 f", 0, "", 2147483647, 0, 0, 0, false, "f"},
    {"column zero is one", "-l3.0 f", 0, "", 3, 1, 0, 0, false, "f"},
    {"dot without digits", "-l3. f", 0, "", 3, 0, 0, 0, false, "f"},
    {"japanese path with trail backslash", "\"C:\\表\\予定.txt\"", 0, "", 0, 0, 0, 0, false, "C:\\表\\予定.txt"},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsSwitchesAndFile) {
    const CommandLineCase& c = GetParam();
    const TxCommandLine line = ReadCommandLine(c.text);
    EXPECT_EQ(line.readOnlyMode, c.readOnlyMode);
    EXPECT_EQ(line.langName, c.langName);
    EXPECT_EQ(line.startLine, c.startLine);
    EXPECT_EQ(line.startColumn, c.startColumn);
    EXPECT_EQ(line.showCommand, c.showCommand);
    EXPECT_EQ(line.openKanjiCode, c.openKanjiCode);
    EXPECT_EQ(line.noMru, c.noMru);
    EXPECT_EQ(line.fileName, c.fileName);
}

std::string CaseName(const ::testing::TestParamInfo<CommandLineCase>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique,
        // so two rows may not differ in punctuation alone. The cast matters because isalnum is
        // undefined for negative char values.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTest, ::testing::ValuesIn(kCases), CaseName);

// A further instance reads back the file and the code it was started with: every code of the
// open dialog's list, and none for codes the switch has no letter for.
TEST(CommandLine, NewInstanceArgumentsCarryThePathAndEveryCodeOfTheOpenDialog) {
    // The last path has folder and file names that look like switches; they must stay part of the
    // name, which is why the read-only mode is checked too.
    const char* const paths[] = {"C:\\a.txt", "C:\\my dir\\a b.txt", "C:\\表\\予定.txt", "C:\\-ro\\-k8.txt"};
    for (const char* path : paths) {
        // Walking the dialog's own list means a code added there is tested without a change here.
        for (int index = 0; index < kOpenCodeCount; ++index) {
            const int code = OpenCodeAt(index);
            SCOPED_TRACE(std::string(path) + " / " + OpenCodeText(index));
            const TxCommandLine line = ReadCommandLine(NewInstanceArguments(path, code).c_str());
            EXPECT_EQ(line.fileName, path);
            EXPECT_EQ(line.openKanjiCode, code);
            EXPECT_EQ(line.readOnlyMode, 0);
        }
    }
    // For these codes the reader must end at 0, with the path still intact.
    for (int code : {-1, 1, 2, 9, 10, 11}) {
        SCOPED_TRACE(code);
        const TxCommandLine line = ReadCommandLine(NewInstanceArguments("C:\\a.txt", code).c_str());
        EXPECT_EQ(line.openKanjiCode, 0);
        EXPECT_EQ(line.fileName, "C:\\a.txt");
    }
}

TEST(CommandLine, NullTextIsANewDocument) {
    const TxCommandLine line = ReadCommandLine(nullptr);
    EXPECT_TRUE(line.fileName.empty());
    EXPECT_EQ(line.startLine, 0);
}

}  // namespace
