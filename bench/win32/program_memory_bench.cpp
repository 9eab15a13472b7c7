// How much memory the real program keeps resident under Wine, as users get it (debug sections
// stripped) beside the linker's own output with its debug sections: on a one-line file and on
// 100 MiB of Japanese text, once the file shows and the program is idle. Prints MB and, for the
// large file, the peak as a multiple of the file's size; nothing is asserted.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr double kMegabyte = 1000.0 * 1000.0;
constexpr size_t kLargeBytes = size_t{100} << 20;
constexpr DWORD kLoadBoundMs = 600000;

// Lines of about 60 bytes, Shift JIS prose with ASCII between, numbered so no two are alike;
// written holds the file's size.
std::string LargeFile(size_t& written) {
    const std::string path = TempPath("velin-memory-100mib.txt");
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    written = 0;
    for (unsigned line = 0; written < kLargeBytes; ++line) {
        chunk += "行 " + std::to_string(line) + ": 日本語の文章と ASCII text が混ざった一行です。\r\n";
        if (chunk.size() > 65536 || written + chunk.size() >= kLargeBytes) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            written += chunk.size();
            chunk.clear();
        }
    }
    return path;
}

void Measure(const char* what, const char* build, const std::string& program, const std::string& file,
             size_t fileBytes) {
    ProgramProbe probe;
    if (!probe.StartProgram(program, "-nomru \"" + file + "\"", kLoadBoundMs)) {
        std::printf("%-22s %-11s did not start or load in time\n", what, build);
        return;
    }
    const ProbeMemory memory = probe.Memory();
    probe.Close(IDNO, nullptr, kLoadBoundMs);
    std::printf("%-22s %-11s resident %7.1f MB  peak %7.1f MB", what, build, memory.resident / kMegabyte,
                memory.peakResident / kMegabyte);
    if (fileBytes > 0) std::printf("  peak %.2fx the file", static_cast<double>(memory.peakResident) / fileBytes);
    std::printf("\n");
}

}  // namespace

int main() {
    ProgramProbe::ClearSettings();
    const std::string oneLine = TempFile("velin-memory-one-line.txt", "one line\r\n");
    size_t largeBytes = 0;
    const std::string large = LargeFile(largeBytes);
    Measure("one-line file", "stripped", ProgramProbe::ProgramPath(), oneLine, 0);
    Measure("one-line file", "unstripped", ProgramProbe::UnstrippedProgramPath(), oneLine, 0);
    Measure("100 MiB Japanese text", "stripped", ProgramProbe::ProgramPath(), large, largeBytes);
    Measure("100 MiB Japanese text", "unstripped", ProgramProbe::UnstrippedProgramPath(), large, largeBytes);
    DeleteFileA(large.c_str());
    ProgramProbe::ClearSettings();
    return 0;
}
