// A keyword file that describes C (tests/data/keywords/lx_ckwd.kwd) against the program's own C
// scanner over real system headers: every non-blank byte gets a class from both. Native only.
#ifndef _WIN32
#include "tests/language/KeywordTestFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

using namespace keyword_test;
using namespace scan_test;

// The class of every byte of a text, by the tokens' text (blanks before a token keep none).
std::string ClassesOf(TextScanner& scanner, const std::string& text) {
    // 0xFF marks a byte that no token covers. It stays on newlines as well, and shows up as 255 in
    // the printed differences.
    std::string classes(text.size(), '\xFF');
    // The same walk goes into every ScanLine call for this text, so a comment left open on one
    // line can still be open on the next. A new walk per line would lose that.
    ScanWalk walk;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t newline = text.find('\n', lineStart);
        // A last line without a newline ends at text.size(). lineStart then becomes size + 1
        // below, which ends the loop.
        if (newline == std::string::npos) newline = text.size();
        LineScan scan = ScanLine(scanner, std::string_view(text).substr(lineStart, newline - lineStart), walk);
        for (const Token& token : scan.tokens)
            for (std::size_t i = token.textStart; i < token.end; ++i)
                classes[lineStart + i] = static_cast<char>(token.tokenClass);
        lineStart = newline + 1;
    }
    return classes;
}

// The two scanners may differ on blanks without either being wrong, so these bytes are left out of
// the comparison.
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

TEST(KeywordFileAgainstCScanner, SystemHeadersAgree) {
    namespace fs = std::filesystem;
    std::vector<std::string> headers;
    // With an error_code, a missing or unreadable /usr/include gives an empty iteration instead of
    // an exception, and the test then skips itself.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("/usr/include", error))
        if (entry.is_regular_file() && entry.path().extension() == ".h") headers.push_back(entry.path().string());
    // Directory order is unspecified. Sorting makes the sampling below pick the same headers on
    // each run over the same set.
    std::sort(headers.begin(), headers.end());
    if (headers.empty()) GTEST_SKIP() << "no headers in /usr/include";

    LoadedFile loaded = LoadFile(std::string(VELIN_TEST_DATA_DIR) + "/keywords/lx_ckwd.kwd");
    ASSERT_TRUE(loaded.opened);
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    ScannerPtr builtin = CreateScanner({"program", "C"});

    // An even spread of headers up to about 1 MB keeps the run to seconds.
    std::size_t total = 0, files = 0, compared = 0, agreed = 0;
    std::map<std::string, std::size_t> differences;  // "builtin->keyword file" class pairs
    std::string example;
    // For 2000 headers the step is 5, so at most 400 are visited across the whole sorted list.
    // With fewer than 800 the step is 1.
    std::size_t step = std::max<std::size_t>(1, headers.size() / 400);
    for (std::size_t h = 0; h < headers.size() && total < 1000000; h += step) {
        std::string text;
        // Headers that can't be read or exceed 40000 bytes are passed over and count towards
        // neither files nor total.
        if (!ReadFileBytes(headers[h], text) || text.size() > 40000) continue;
        ++files;
        total += text.size();
        std::string theirs = ClassesOf(*builtin, text);
        std::string ours = ClassesOf(*loaded.scanner, text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (IsBlankByte(text[i])) continue;
            ++compared;
            if (ours[i] == theirs[i]) {
                ++agreed;
                continue;
            }
            // The casts keep an uncovered byte at 255; a plain signed char would print as -1.
            ++differences[std::to_string(static_cast<unsigned char>(theirs[i])) + "->" +
                          std::to_string(static_cast<unsigned char>(ours[i]))];
            if (example.empty()) {
                // On the first line rfind returns npos, and npos + 1 wraps to 0, the start of the
                // text. On a last line without a newline the count is oversized and substr cuts it
                // at the end.
                std::size_t from = text.rfind('\n', i) + 1;
                example = headers[h] + ": " + text.substr(from, text.find('\n', i) - from);
            }
        }
    }
    // Guards the division: with nothing compared the agreement is 0, not NaN.
    double agreement = compared ? 100.0 * agreed / compared : 0;
    std::string summary;
    for (const auto& [kind, count] : differences) summary += " " + kind + ":" + std::to_string(count);
    std::printf("keyword-file C vs built-in C: %zu headers, %zu bytes compared, %.4f%% agree; differences "
                "(built-in->keyword file, 255 none):%s\n",
                files, compared, agreement, summary.c_str());
    if (!example.empty()) std::printf("first difference: %s\n", example.c_str());
    // Without a minimum amount of text, a handful of tiny headers could pass on percentage alone.
    EXPECT_GT(compared, 100000u);
    EXPECT_GE(agreement, 99.5);
}

}  // namespace

#endif
