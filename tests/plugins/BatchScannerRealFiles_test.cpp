// The batch scanner over the .bat and .cmd files that Debian packages and the Wine prefix install:
// every line keeps the scanner rules, REM lines are comments, labels are labels, and a line's
// leading command is a keyword. Native only.
#ifndef _WIN32
#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using namespace scan_test;

// Collects batch files from the machine, scans each line and checks token classes against a simple
// reading of the line. UpperWord supplies that reading: from a given offset it takes letters,
// digits, "_" and "@" in upper case, so "@echo off" gives "@ECHO". The first non-blank character
// and this word sort a line into label, @REM, REM or known command; other lines are just checked
// for scanner faults. What gets tested depends on the files installed, so totals are printed at
// the end.
std::string UpperWord(const std::string& line, std::size_t from) {
    std::string word;
    for (std::size_t i = from; i < line.size(); ++i) {
        // Bytes from 0x80 up can be negative as plain char, for which isalnum and toupper are
        // undefined.
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (!std::isalnum(c) && c != '_' && c != '@') break;
        word += static_cast<char>(std::toupper(c));
    }
    return word;
}

TEST(BatchScannerRealFiles, DebianAndWineBatchFiles) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // The folders where packages keep Windows helpers, not all of /usr/share, to stay quick.
    std::vector<std::string> roots = {"/usr/lib/node_modules",
                                      std::string(VELIN_TEST_DATA_DIR) + "/../../build/wineprefix/drive_c"};
    // With an error code a missing folder gives an empty listing instead of an exception.
    std::error_code listError;
    for (const fs::directory_entry& entry : fs::directory_iterator("/usr/share", listError)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix, so versioned folder names are taken too. No
        // prefix here begins another, so an entry is added at most once.
        for (const char* prefix : {"cmake", "clang", "vim", "doc"})
            if (name.rfind(prefix, 0) == 0) roots.push_back(entry.path().string());
    }
    for (const std::string& root : roots) {
        // Declared anew for each root, so a root that is absent or fails midway ends its own walk
        // and not the others.
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            // Lower case lets names such as SETUP.BAT pass the comparison below.
            std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
            if ((extension == ".bat" || extension == ".cmd") && it->is_regular_file(error)) files.push_back(it->path());
        }
    }
    if (files.empty()) GTEST_SKIP() << "no batch files on this machine";

    const char* const commands[] = {"ECHO", "@ECHO", "SET", "IF", "GOTO", "CALL", "FOR", "CD", "DEL", "COPY",
                                    "EXIT", "SETLOCAL", "ENDLOCAL", "PAUSE", "SHIFT", "START", "TYPE", "MKDIR"};
    std::size_t lines = 0, remLines = 0, atRemLines = 0, labelLines = 0, commandLines = 0;
    for (const std::string& file : files) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(file, bytes));
        ScannerPtr scanner = CreateScanner({"lx_batch", "Batch"});
        for (const std::string& line : SplitLines(bytes)) {
            ++lines;
            // A fresh walk for each line: no state is carried over from the line before.
            ScanWalk walk;
            LineScan scan = ScanLine(*scanner, line, walk);
            ASSERT_TRUE(scan.faults.empty()) << file << ": " << line << ": " << scan.faults.front();
            std::size_t first = line.find_first_not_of(" \t");
            // Blank lines have no leading word, and the checks below read tokens[0], so an empty
            // token list must not get past here.
            if (first == std::string::npos || scan.tokens.empty()) continue;
            std::string word = UpperWord(line, first);
            // The colon needs a letter, digit or "_" right after it. Lines that begin with "::" or
            // ": x" are not counted as labels.
            if (line[first] == ':' && first + 1 < line.size() && (std::isalnum(static_cast<unsigned char>(line[first + 1])) || line[first + 1] == '_')) {
                ++labelLines;
                EXPECT_EQ(scan.tokens[0].tokenClass, FgIdentifier) << file << ": " << line;
            } else if (word == "@REM") {
                ++atRemLines;  // no command of the language: cmd.exe reads a comment, the scanner text
            } else if (word == "REM") {
                ++remLines;
                // Starts at 1 because token 0 is the REM word itself, which is no comment text.
                for (std::size_t t = 1; t < scan.tokens.size(); ++t)
                    EXPECT_EQ(scan.tokens[t].tokenClass, FgComment) << file << ": " << line;
            } else if (std::find(std::begin(commands), std::end(commands), word) != std::end(commands)) {
                // UpperWord stops at punctuation, so "cd.." yields "CD" although the scanner takes
                // the whole as one plain word. Just commands followed by white space or the line
                // end are checked.
                std::size_t after = first + word.size();
                if (after < line.size() && !std::isspace(static_cast<unsigned char>(line[after]))) continue;
                ++commandLines;
                EXPECT_EQ(scan.tokens[0].tokenClass, FgKeyword) << file << ": " << line;
            }
        }
    }
    // The class checks pass silently when a kind of line does not occur; the totals show how many
    // lines each of them saw.
    std::printf("batch files: %zu files, %zu lines, %zu REM lines, %zu @REM lines (not comments), %zu labels, "
                "%zu lines led by a command\n",
                files.size(), lines, remLines, atRemLines, labelLines, commandLines);
}

}  // namespace
#endif
