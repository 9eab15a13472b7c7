// The C-family indenter against Vim's cindent over real C and C++ sources: both re-indent every
// line from scratch with matching options, and the columns are compared line by line. Native only.
#ifndef _WIN32
#include "language/CIndenter.h"
#include "language/CppScanner.h"
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scan_test::ReadFileBytes;
using scan_test::SplitLines;

std::string StripIndent(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

int LeadingColumns(const std::string& line, int tabWidth) {
    int column = 0;
    for (char c : line) {
        if (c == ' ') ++column;
        else if (c == '\t') column += tabWidth - column % tabWidth;
        else break;
    }
    return column;
}

// One analysis over the whole file, every line handed over without its indent: the indenter
// shifts its frames as though each line had been re-indented to its answer.
std::vector<int> OurColumns(const std::vector<std::string>& lines) {
    TxCppScanner scanner;
    TxCIndenter indenter(&scanner, IndentModeC);
    indenter.Init(kFirstLineState, 8, nullptr);
    std::vector<int> columns;
    for (const std::string& line : lines) {
        std::string text = StripIndent(line);
        columns.push_back(indenter.AnalyzeLine(text.data(), static_cast<int>(text.size())));
    }
    return columns;
}

// Vim's options matching the indenter's defaults: step 4, case labels at the switch's column,
// access labels at the class's, alignment after an open parenthesis, labels at column 0, function
// heads at column 0, no extra level inside extern "C".
bool VimReindent(const std::vector<std::string>& files, const fs::path& outDir) {
    std::string command = "vim -u NONE -i NONE -N -n -es "
                          "-c 'set hidden expandtab tabstop=8 shiftwidth=4 cindent "
                          "cinoptions=:0,g0,(0,u0,t0,L-1,E-s' "
                          "-c 'bufdo normal! gg=G' -c 'bufdo execute \"write! " + outDir.string() +
                          "/\" . expand(\"%:t\")' -c 'qa!'";
    for (const std::string& file : files) command += " '" + file + "'";
    command += " </dev/null >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// What a disagreeing line starts with, to group the differences.
std::string KindOf(const std::string& stripped) {
    static const char* const kPrefixes[] = {"}", "{", ")", "#", "//", "/*", "*", "case", "default", "public",
                                            "private", "protected", "template", "namespace", "return", "<<", ":",
                                            "?", "&&", "||", "+", "."};
    for (const char* prefix : kPrefixes)
        if (stripped.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return prefix;
    return "other";
}

TEST(CIndenterAgainstVim, RealSourcesAgreeLineByLine) {
    std::vector<std::string> files;
    std::error_code error;
    for (const char* dir : {"/usr/src/googletest/googletest/src", "/usr/src/googletest/googlemock/src"})
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
            if (entry.path().extension() == ".cc" && entry.file_size() > 2000) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    if (files.empty() || std::system("vim --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no vim or sources";

    fs::path outDir = fs::temp_directory_path() / ("velin-cindent-" + std::to_string(::getpid()));
    fs::create_directories(outDir);
    ASSERT_TRUE(VimReindent(files, outDir));

    std::size_t compared = 0, agreed = 0;
    std::map<std::string, std::size_t> differences;
    std::map<std::string, std::string> examples;  // the first difference of each kind
    for (const std::string& file : files) {
        std::string original, reindented;
        ASSERT_TRUE(ReadFileBytes(file, original));
        ASSERT_TRUE(ReadFileBytes((outDir / fs::path(file).filename()).string(), reindented)) << file;
        std::vector<std::string> lines = SplitLines(original);
        std::vector<std::string> vim = SplitLines(reindented);
        ASSERT_EQ(lines.size(), vim.size()) << file;
        std::vector<int> ours = OurColumns(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string stripped = StripIndent(lines[i]);
            if (stripped.empty() || ours[i] < 0) continue;
            ++compared;
            int theirs = LeadingColumns(vim[i], 8);
            if (ours[i] == theirs) {
                ++agreed;
                continue;
            }
            std::string kind = KindOf(stripped);
            if (differences[kind]++ == 0)
                examples[kind] = fs::path(file).filename().string() + ":" + std::to_string(i + 1) + " vim " +
                                 std::to_string(theirs) + " ours " + std::to_string(ours[i]) + ": " + stripped;
        }
    }
    fs::remove_all(outDir, error);

    double agreement = compared ? 100.0 * agreed / compared : 0;
    std::string summary;
    for (const auto& [kind, count] : differences) summary += " [" + kind + "]:" + std::to_string(count);
    std::printf("C indenter vs Vim cindent: %zu files, %zu lines compared, %.2f%% agree; differences by the "
                "line's start:%s\n",
                files.size(), compared, agreement, summary.c_str());
    for (const auto& [kind, example] : examples) std::printf("  [%s] %s\n", kind.c_str(), example.c_str());
    EXPECT_GT(compared, 5000u);
    EXPECT_GE(agreement, 80.0);
}

}  // namespace

#endif
