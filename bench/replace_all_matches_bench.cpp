// Replace-all over 10^5, 10^6 and 10^7 matches, beside vim's :%s on the same files in the same
// run: seconds of the replacement alone, the peak resident memory of each side, and for ours the
// peak over what the opened document held before, in bytes a match; the two results are compared
// byte for byte. vim runs without a swap file and gets a time limit.
#include "base/ShowMessage.h"
#include "bench/InChild.h"
#include "bench/RealText.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiReplaceCommand.h"
#include "settings/OptionVariables.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using real_text::Clock;
using real_text::Seconds;

constexpr int kVimSecondsLimit = 150;

int AnswerOk(const char*, unsigned) { return mb::kIdOk; }

// A figure of /proc/self/status, in KiB.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::atol(line.c_str() + length + 1);
        }
    }
    return 0;
}

// Sets the peak resident size back to the resident size now, so the next peak is the step's own.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

struct Case {
    const char* name;
    const char* line;  // each line's text, after "line NNNNNNN" when numbered
    bool numbered;
    const char* find;
    const char* replacement;
    int mode;             // 0 plain, 2 regular expression
    const char* command;  // vim's
    // What ours puts on the document's empty last line, after the file's last line break, where
    // vim sees no line.
    const char* onLastLine;
};

const Case kCases[] = {
    {"empty lines  ^ -> e", "", false, "^", "e", 2, "%s/^/e/", "e"},
    {"numbered  alpha -> gamma", " alpha beta", true, "alpha", "gamma", 0, "%s/alpha/gamma/g", ""},
    {"lines \"x\"  x -> y", "x", false, "x", "y", 0, "%s/x/y/g", ""},
};

// count lines, each ended by CR LF.
void WriteFile(const std::string& path, const Case& c, long count) {
    std::ofstream out(path, std::ios::binary);
    std::string block;
    char number[32];
    for (long i = 0; i < count; ++i) {
        if (c.numbered) {
            std::snprintf(number, sizeof number, "line %07ld", i);
            block += number;
        }
        block += c.line;
        block += "\r\n";
        if (block.size() > (1u << 20)) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

struct Ours {
    double seconds = 0;
    long heldKb = 0;
    long peakKb = 0;
    int count = 0;
};

Ours RunOurs(const std::string& path, const std::string& saved, const Case& c) {
    return MeasureInChild<Ours>(c.name, [&](Ours& figures) {
        TxEditorDoc doc;
        if (!doc.OnOpenDocument(path)) return false;
        TxFilePos end;
        doc.GetEndPosition(&end);
        if (!ResetPeak()) return false;
        figures.heldKb = StatusKilobytes("VmRSS");
        const auto start = Clock::now();
        doc.ExecuteCommand(new TxEditorMultiReplaceCommand(TxFilePos{0, 0}, end, c.find, c.replacement, 1, c.mode, 0),
                           nullptr);
        figures.seconds = Seconds(start);
        figures.peakKb = StatusKilobytes("VmHWM");
        figures.count = g_replaceAllResult.count;
        return doc.OnSaveDocument(saved);
    });
}

struct Vim {
    double seconds = -1;  // -1: over the limit or failed
    long peakKb = 0;
};

Vim RunVim(const std::string& path, const std::string& saved, const Case& c) {
    const std::string timeFile = path + ".vimtime";
    std::remove(timeFile.c_str());
    const std::string limit = std::to_string(kVimSecondsLimit);
    const std::string writeTime = "call writefile([reltimestr(reltime(g:t))], '" + timeFile + "')";
    const std::string write = "w! " + saved;
    const pid_t child = fork();
    if (child == 0) {
        execlp("timeout", "timeout", "-s", "KILL", limit.c_str(), "vim", "-u", "NONE", "-i", "NONE", "-N", "-n", "-es",
               "-c", "let g:t = reltime()", "-c", c.command, "-c", writeTime.c_str(), "-c",
               write.c_str(), "-c", "qa!", path.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    Vim figures;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return figures;
    figures.peakKb = usage.ru_maxrss;
    std::ifstream(timeFile) >> figures.seconds;
    std::remove(timeFile.c_str());
    return figures;
}

}  // namespace

int main() {
    SetMessagePresenter(AnswerOk);
    g_optOpenWarnings = 0;
    const std::string dir = (std::filesystem::temp_directory_path() / "velin-replace-matches-bench").string();
    std::filesystem::create_directories(dir);
    std::printf("seconds of the replacement; peak resident MB; ours also the peak over what the open document held\n");
    std::printf("%-24s %9s %9s %8s %8s %8s %9s %8s %8s %7s  %s\n", "case", "lines", "matches", "ours s", "held MB",
                "peak MB", "B/match", "vim s", "vim MB", "s/vim", "result");
    for (const Case& c : kCases) {
        for (long matches : {100000L, 1000000L, 10000000L}) {
            const std::string path = dir + "/text.txt", ours = dir + "/ours.txt", vim = dir + "/vim.txt";
            WriteFile(path, c, matches);
            real_text::WaitForWriteBack();
            const Ours o = RunOurs(path, ours, c);
            const Vim v = RunVim(path, vim, c);
            std::ofstream(vim, std::ios::binary | std::ios::app) << c.onLastLine;
            const bool same = std::system(("cmp -s " + ours + " " + vim).c_str()) == 0;
            const char* result = v.seconds < 0 ? "vim over the limit" : same ? "same" : "DIFFER";
            char vimSeconds[16] = "-";
            char ratio[16] = "-";
            if (v.seconds >= 0) {
                std::snprintf(vimSeconds, sizeof vimSeconds, "%.2f", v.seconds);
                std::snprintf(ratio, sizeof ratio, "%.2f", o.seconds / v.seconds);
            }
            std::printf("%-24s %9ld %9d %8.2f %8.1f %8.1f %9.1f %8s %8.1f %7s  %s\n", c.name, matches, o.count,
                        o.seconds, o.heldKb / 1024.0, o.peakKb / 1024.0,
                        (o.peakKb - o.heldKb) * 1024.0 / static_cast<double>(o.count > 0 ? o.count : 1), vimSeconds,
                        v.peakKb / 1024.0, ratio, result);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
