// Replace-all over ~100 MB of Shift JIS text, with sparse and with dense matches, beside
// `sed s///g` on the same file; seconds and the ratio ours / sed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ShowMessage.h"
#include "bench/JapaneseProse.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiReplaceCommand.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Stands in for the message box and picks OK, so a message raised during a run can't stop the
// benchmark to wait for a user.
int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// Loads the text into a fresh document before the clock starts, so the figure covers only
// ExecuteCommand. The match count comes from the global g_replaceAllResult, so it has to be read
// before another replace-all runs.
double RunOurs(const std::string& text, const char* find, const char* replacement, int* count) {
    TxEditorDoc doc;
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(text.size()), text.data());
    // The end position is taken once the text is in, so the range runs from the first line to the
    // very end of the document.
    doc.GetEndPosition(&end);
    auto start = Clock::now();
    doc.ExecuteCommand(new TxEditorMultiReplaceCommand(TxFilePos{0, 0}, end, find, replacement, 1, 0, 0), nullptr);
    double seconds = Seconds(start);
    *count = g_replaceAllResult.count;
    return seconds;
}

// The time includes starting the shell and sed and reading the file, which the in-memory run
// doesn't pay for. Both strings go unescaped between the slashes and single quotes, so they must
// hold no slash, quote or character special to sed. LC_ALL=C makes sed work on bytes.
double RunSed(const std::string& path, const char* find, const char* replacement) {
    std::string command = std::string("LC_ALL=C sed 's/") + find + "/" + replacement + "/g' " + path + " > /dev/null";
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    return Seconds(start);
}

}  // namespace

int main() {
    SetMessagePresenter(AnswerOk);
    const std::string text = JapaneseProse(100u << 20, "MARKER");
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-replace-bench").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/text.sjis";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before sed opens it.
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("%.1f MB of Shift JIS text; seconds, ratio = ours / sed\n", text.size() / 1048576.0);
    std::printf("%-8s %10s %10s %10s %7s\n", "matches", "count", "ours", "sed", "ratio");
    struct Case {
        const char* name;
        const char* find;
        const char* replacement;
    } cases[] = {{"sparse", "MARKER", "marker"}, {"dense", "の", "ノ"}};
    for (const Case& c : cases) {
        int count = 0;
        double ours = RunOurs(text, c.find, c.replacement, &count);
        double sed = RunSed(path, c.find, c.replacement);
        std::printf("%-8s %10d %10.2f %10.2f %7.2f\n", c.name, count, ours, sed, ours / sed);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
