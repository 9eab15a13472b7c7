// The Perl indenter over Perl files that perltidy has laid out: each line analysed in turn must get
// the column perltidy gave it where the two agree on the rule (a statement after a ';' or a brace,
// a closing brace). Run by tools/compare-perl-perltidy, which names the folder in
// VELIN_PERLTIDY_DIR; skipped without it. Native only.
#ifndef _WIN32
#include "tests/support/ScannerHarness.h"

#include "plugins/perl5/PerlIndenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using namespace scan_test;

struct Tally {
    std::size_t lines = 0;
    std::size_t agree = 0;
    std::vector<std::string> examples;
};

std::size_t IndentOf(const std::string& line) {
    std::size_t column = 0;
    for (char c : line) {
        if (c == ' ') ++column;
        else if (c == '\t') column = (column / 8 + 1) * 8;
        else break;
    }
    return column;
}

// The last byte of code on a line, a trailing comment and blanks left out (roughly: a '#' after a blank).
char LastCodeByte(const std::string& line) {
    std::size_t end = line.size();
    std::size_t hash = line.find(" #");
    if (hash != std::string::npos && line.find_first_of("'\"", 0) > hash) end = hash;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return end > 0 ? line[end - 1] : '\0';
}

TEST(PerlIndenterPerltidy, AgreesWhereTheRulesAgree) {
    const char* folder = std::getenv("VELIN_PERLTIDY_DIR");
    if (!folder) GTEST_SKIP() << "run by tools/compare-perl-perltidy";
    std::map<std::string, Tally> tallies;
    std::size_t files = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(it->path(), bytes));
        ++files;
        ScannerPtr scanner = CreateScanner({"lx_perl5", "Perl5"});
        std::unique_ptr<Indenter> indenter(CreatePerlIndenter(scanner.get()));
        indenter->Init(kFirstLineState, 8, nullptr);
        char previous = ';';
        std::size_t number = 0;
        for (const std::string& line : SplitLines(bytes)) {
            ++number;
            int column = indenter->AnalyzeLine(line.data(), static_cast<int>(line.size()));
            std::size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || column < 0) continue;
            if (line.compare(first, 7, "__END__") == 0 || line.compare(first, 8, "__DATA__") == 0) break;
            const char* kind = line[first] == '}'                                             ? "closing brace"
                               : line[first] == '#'                                           ? "comment"
                               : (previous == ';' || previous == '{' || previous == '}') ? "statement"
                                                                                              : "continuation";
            if (line[first] != '#') previous = LastCodeByte(line);
            Tally& tally = tallies[kind];
            ++tally.lines;
            if (static_cast<std::size_t>(column) == IndentOf(line)) {
                ++tally.agree;
            } else if (tally.examples.size() < 5) {
                tally.examples.push_back(it->path().string() + ":" + std::to_string(number) + " perltidy " +
                                         std::to_string(IndentOf(line)) + ", indenter " + std::to_string(column));
            }
        }
    }
    std::printf("perltidy comparison over %zu files:\n", files);
    for (const auto& [kind, tally] : tallies) {
        std::printf("  %-14s %7zu lines, %7zu the same (%.1f%%)\n", kind.c_str(), tally.lines, tally.agree,
                    tally.lines ? 100.0 * tally.agree / tally.lines : 100.0);
        for (const std::string& example : tally.examples) std::printf("      %s\n", example.c_str());
    }
    // Where both indent by block depth the indenter mostly agrees (about nine lines in ten over the
    // Debian sample; perltidy lines up braced lists and the indenter indents them as blocks).
    for (const char* kind : {"statement", "closing brace"}) {
        const Tally& tally = tallies[kind];
        if (tally.lines) EXPECT_GE(100.0 * tally.agree / tally.lines, 85.0) << kind;
    }
}

}  // namespace
#endif
