// Find next over ~100 MB of Shift JIS text for a pattern that is nowhere in it (the whole
// document walked once and the start line again), plain, fuzzy and regular expression, beside
// `grep -c` on the same file; seconds and the ratio ours / grep.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/JapaneseProse.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "language/FuzzyFlags.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double RunOurs(TxEditorDoc& doc, const char* find, int mode, std::uint32_t fuzzyBits, int* result) {
    TxFilePos pos{0, 0};
    bool wrapped = false;
    auto start = Clock::now();
    *result = doc.FindInDocument(&pos, find, true, mode, true, 0, &wrapped, false, fuzzyBits);
    return Seconds(start);
}

double RunGrep(const std::string& path, const char* options, const char* find) {
    std::string command = std::string("LC_ALL=C grep -c ") + options + " '" + find + "' " + path + " > /dev/null";
    auto start = Clock::now();
    std::system(command.c_str());  // exit status 1: no line matched, as meant
    return Seconds(start);
}

}  // namespace

int main() {
    const std::string text = JapaneseProse(100u << 20);
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-find-bench").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/text.sjis";
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    TxEditorDoc doc;
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(text.size()), text.data());
    std::printf("%.1f MB of Shift JIS text, %d lines; seconds, ratio = ours / grep -c\n", text.size() / 1048576.0,
                doc.LineCount());
    std::printf("%-8s %8s %10s %10s %7s\n", "pattern", "result", "ours", "grep", "ratio");
    struct Case {
        const char* name;
        const char* find;
        int mode;
        std::uint32_t fuzzy;
        const char* grepOptions;
        const char* grepPattern;
    } cases[] = {
        // Near misses: "error" is in the text, never followed by "s" or by a digit after its "o".
        {"plain", "errors", search_mode::kPlain, 0, "-F", "errors"},
        // grep -i is the nearest peer of the fuzzy walk: it folds case, ours folds every equivalence.
        {"fuzzy", "errors", search_mode::kPlain, kDefaultFuzzyBits, "-i -F", "errors"},
        {"regex", "er+o[0-9]", search_mode::kRegex, 0, "-E", "er+o[0-9]"},
    };
    for (const Case& c : cases) {
        int result = 0;
        double ours = RunOurs(doc, c.find, c.mode, c.fuzzy, &result);
        double grep = RunGrep(path, c.grepOptions, c.grepPattern);
        std::printf("%-8s %8d %10.2f %10.2f %7.2f\n", c.name, result, ours, grep, ours / grep);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
