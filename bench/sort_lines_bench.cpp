// Sorting 1,000,000 lines of Shift JIS text beside `LC_ALL=C sort` on the same file; seconds and
// the ratio ours / sort.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/ShowMessage.h"
#include "document/EditorDoc.h"
#include "document/commands/LineSortCommand.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// Builds the same text on every run: the seed is fixed, the output of mt19937 is set by the C++
// standard, and plain remainders are used instead of library distributions, whose results may vary
// between implementations.
std::string MakeLines(int lines) {
    static const char* const pieces[] = {"の", "東京", "検索", "テスト", "ファイル", "a", "B", "c", "Zed", "1", "  ",
                                         "x", "error", "file", "漢字", "ｱｲｳ", "ー"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(932);
    std::string text;
    for (int line = 0; line < lines; ++line) {
        // The remainder is 0 to 11, so a line has 3 to 14 pieces. With only 17 pieces to draw
        // from, many lines share their first bytes and comparisons must look further in.
        const int count = 3 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % kPieces];
        text += '\n';
    }
    return text;
}

}  // namespace

int main() {
    SetMessagePresenter(AnswerOk);
    constexpr int kLines = 1000000;
    const std::string text = MakeLines(kLines);
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-sort-bench").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/lines.sjis";
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    TxEditorDoc doc;
    TxFilePos end;
    // Loading happens before the clock starts, so only the sort command is timed.
    doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(text.size()), text.data());
    auto start = Clock::now();
    // Lines count from 0, so the last one to sort is 999,999. The empty line after the final line
    // break stays outside the range.
    doc.ExecuteCommand(new TxEditorLineSortCommand(0, kLines - 1, 1, 1), nullptr);
    double ours = Seconds(start);
    // The clock restarts for the peer, whose time also covers starting the process and reading the
    // file.
    start = Clock::now();
    std::string command = "LC_ALL=C sort " + path + " > /dev/null";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    double sort = Seconds(start);
    std::printf("%d lines, %.1f MB; seconds, ratio = ours / sort\n", kLines, text.size() / 1048576.0);
    std::printf("%10s %10s %7s\n", "ours", "sort", "ratio");
    std::printf("%10.2f %10.2f %7.2f\n", ours, sort, ours / sort);
    std::filesystem::remove_all(dir);
    return 0;
}
