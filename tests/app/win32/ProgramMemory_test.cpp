// The program users get, without its debug sections, stays small in memory under Wine on a
// one-line file (the program as the linker wrote it is measured beside it), and Replace All over
// millions of matches adds little to what it holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "resources/SearchResources.h"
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

// Two million lines "x" and Replace All "x" -> "y" through the replace dialog: the peak resident
// size afterwards is at most 16 bytes a match over what the program held before (a record kept
// per match costs some 50), and the file saved holds every replacement.
TEST(ProgramMemory, ReplaceAllOverTwoMillionMatchesAddsAtMostSixteenBytesEach) {
    constexpr int kLines = 2000000;
    constexpr UINT kShowReplace = 57641;
    constexpr UINT kFileSave = 0xE103;
    std::string text, replaced;
    for (int line = 0; line < kLines; ++line) {
        text += "x\r\n";
        replaced += "y\r\n";
    }
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-memory-replace-all.txt", text);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-nomru \"" + path + "\"", 60000));
    probe.PostCommand(kShowReplace);
    const ProbeDialog dialog = probe.WaitForDialog([](const ProbeDialog& d) { return d.caption == "文字列の置換"; });
    ASSERT_NE(dialog.window, nullptr);
    SetDlgItemTextA(dialog.window, IDC_FIND_TEXT, "x");
    SetDlgItemTextA(dialog.window, IDC_REPLACE_TEXT, "y");
    ASSERT_TRUE(probe.Sync());
    const size_t held = probe.Memory().resident;
    ProgramProbe::Answer(dialog, IDC_REPLACE_ALL);
    // The step is too large to undo: the box that says so comes first.
    const ProbeDialog tooLarge = probe.WaitForDialog(
        [](const ProbeDialog& d) { return d.text.find("取り消すことができません") != std::string::npos; }, 60000);
    ASSERT_NE(tooLarge.window, nullptr);
    ProgramProbe::Answer(tooLarge, IDOK);
    const ProbeDialog report =
        probe.WaitForDialog([](const ProbeDialog& d) { return d.text.find("置換しました") != std::string::npos; }, 60000);
    ASSERT_NE(report.window, nullptr);
    EXPECT_EQ(report.text, "2000000 個の文字列を置換しました.");
    const size_t peak = probe.Memory().peakResident;
    ProgramProbe::Answer(report, IDOK);
    ASSERT_TRUE(ProgramProbe::WaitUntilGone(report.window));
    ASSERT_TRUE(probe.SendCommand(kFileSave, 60000));
    EXPECT_TRUE(FileBytes(path) == replaced) << "the saved file differs";
    const double perMatch = (static_cast<double>(peak) - static_cast<double>(held)) / kLines;
    std::printf("Replace All over %d matches: held %.1f MB, peak %.1f MB, %.1f bytes a match\n", kLines,
                static_cast<double>(held) / kMegabyte, static_cast<double>(peak) / kMegabyte, perMatch);
    EXPECT_LE(perMatch, 16.0);
    ProgramProbe::Answer(dialog, IDOK);
    EXPECT_TRUE(probe.Close(IDNO));
    ProgramProbe::ClearSettings();
    DeleteFileA(path.c_str());
}

}  // namespace
