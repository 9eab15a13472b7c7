// Replace All through the real program's replace dialog under Wine, as a user runs it: on files of
// millions of matches, the seconds from the button to the report, the resident memory the program
// held before, the highest resident size sampled during the step and the peak the system counts,
// and what that adds in bytes a match; the saved file is checked byte for byte. Nothing is asserted.
#include <windows.h>

#include <cstdio>
#include <string>

#include "resources/SearchResources.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr double kMegabyte = 1000.0 * 1000.0;
constexpr UINT kShowReplace = 57641;
constexpr UINT kFileSave = 0xE103;
constexpr DWORD kStepBoundMs = 600000;

struct Case {
    const char* name;
    const char* line;  // each line's text, after "line NNNNNNN" when numbered
    bool numbered;
    long lines;        // each ended by CR LF, so the document has one more, empty
    const char* find;
    const char* replacement;
    bool regex;
};

bool AtLineStarts(const Case& c) { return c.find[0] == '^'; }

// One match a line: at its start, or the find text once in it; the empty last line of the
// document matches only at its start.
long Matches(const Case& c) { return AtLineStarts(c) ? c.lines + 1 : c.lines; }

// The file's bytes, or what they become once each line's match is replaced.
std::string Lines(const Case& c, bool replaced) {
    std::string text;
    char number[32];
    for (long i = 0; i < c.lines; ++i) {
        std::string line = c.line;
        if (c.numbered) {
            std::snprintf(number, sizeof number, "line %07ld", i);
            line = number + line;
        }
        if (replaced && AtLineStarts(c)) line = c.replacement + line;
        else if (replaced) line.replace(line.find(c.find), std::string(c.find).size(), c.replacement);
        text += line + "\r\n";
    }
    if (replaced && AtLineStarts(c)) text += c.replacement;
    return text;
}

// Presses Replace All and waits for its report, answering the box that says the step cannot be
// undone; samples the resident size meanwhile.
struct Step {
    double seconds = 0;
    size_t sampledPeak = 0;
    std::string report;
};

Step ReplaceAll(ProgramProbe& probe, const ProbeDialog& dialog) {
    Step step;
    const DWORD started = GetTickCount();
    ProgramProbe::Answer(dialog, IDC_REPLACE_ALL);
    while (GetTickCount() - started < kStepBoundMs) {
        const size_t resident = probe.Memory().resident;
        if (resident > step.sampledPeak) step.sampledPeak = resident;
        for (const ProbeDialog& box : probe.Dialogs()) {
            if (box.window == dialog.window) continue;
            if (box.text.find("置換しました") != std::string::npos) {
                step.seconds = (GetTickCount() - started) / 1000.0;
                step.report = box.text;
                ProgramProbe::Answer(box, IDOK);
                ProgramProbe::WaitUntilGone(box.window);
                return step;
            }
            ProgramProbe::Answer(box, IDOK);
            ProgramProbe::WaitUntilGone(box.window);
        }
        Sleep(10);
    }
    step.report = "no report in time";
    return step;
}

void Measure(const Case& c) {
    const std::string path = TempFile("velin-replace-all-program.txt", Lines(c, false));
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    if (!probe.StartProgram(ProgramProbe::ProgramPath(), "-nomru \"" + path + "\"", kStepBoundMs)) {
        std::printf("%-36s did not start or load in time\n", c.name);
        return;
    }
    probe.PostCommand(kShowReplace);
    const ProbeDialog dialog =
        probe.WaitForDialog([](const ProbeDialog& d) { return d.caption == "文字列の置換"; }, kStepBoundMs);
    SetDlgItemTextA(dialog.window, IDC_FIND_TEXT, c.find);
    SetDlgItemTextA(dialog.window, IDC_REPLACE_TEXT, c.replacement);
    SendMessageA(GetDlgItem(dialog.window, IDC_FIND_REGEX), BM_SETCHECK, c.regex ? BST_CHECKED : BST_UNCHECKED, 0);
    probe.Sync();
    const ProbeMemory before = probe.Memory();
    const Step step = ReplaceAll(probe, dialog);
    const ProbeMemory after = probe.Memory();
    probe.SendCommand(kFileSave, kStepBoundMs);
    const bool same = FileBytes(path) == Lines(c, true);
    const long matches = Matches(c);
    std::printf("%-36s %6.2f s  held %7.1f MB  sampled %7.1f MB  peak %7.1f -> %7.1f MB  after %7.1f MB  "
                "%5.1f B/match  file %s  \"%s\"\n",
                c.name, step.seconds, before.resident / kMegabyte, step.sampledPeak / kMegabyte,
                before.peakResident / kMegabyte, after.peakResident / kMegabyte, after.resident / kMegabyte,
                (static_cast<double>(step.sampledPeak) - static_cast<double>(before.resident)) / matches,
                same ? "same" : "DIFFERS", step.report.c_str());
    std::fflush(stdout);
    probe.Close(IDNO, nullptr, kStepBoundMs);
    DeleteFileA(path.c_str());
}

}  // namespace

int main() {
    const Case cases[] = {
        {"10,000,000 empty lines  ^ -> e", "", false, 10000000, "^", "e", true},
        {"1,000,000 numbered  alpha -> gamma", " alpha beta", true, 1000000, "alpha", "gamma", false},
        {"1,000,000 numbered  ^ -> e", " alpha beta", true, 1000000, "^", "e", true},
        {"2,000,000 lines \"x\"  x -> y", "x", false, 2000000, "x", "y", false},
    };
    for (const Case& c : cases) Measure(c);
    ProgramProbe::ClearSettings();
    return 0;
}
