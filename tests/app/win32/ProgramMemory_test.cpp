// The program users get, without its debug sections, stays small in memory under Wine on a
// one-line file; the program as the linker wrote it is measured beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr size_t kMegabyte = 1000 * 1000;
constexpr size_t kOneLineLimit = 50 * kMegabyte;

// The peak resident size of the program once it shows the file and is idle; 0 when it did not start.
size_t PeakResident(const std::string& program, const std::string& file) {
    ProgramProbe probe;
    if (!probe.StartProgram(program, "-nomru \"" + file + "\"", 30000)) return 0;
    const size_t peak = probe.Memory().peakResident;
    probe.Close(IDNO);
    return peak;
}

TEST(ProgramMemory, OneLineFileStaysUnderFiftyMegabytesResident) {
    ProgramProbe::ClearSettings();
    const std::string file = TempFile("velin-memory-one-line.txt", "one line\r\n");
    const size_t stripped = PeakResident(ProgramProbe::ProgramPath(), file);
    const size_t unstripped = PeakResident(ProgramProbe::UnstrippedProgramPath(), file);
    ProgramProbe::ClearSettings();
    std::printf("peak resident on a one-line file: %.1f MB as shipped, %.1f MB with debug sections\n",
                static_cast<double>(stripped) / kMegabyte, static_cast<double>(unstripped) / kMegabyte);
    ASSERT_GT(stripped, 0u) << "cannot start " << ProgramProbe::ProgramPath() << " or read its memory";
    EXPECT_LT(stripped, kOneLineLimit);
}

}  // namespace
