// Starts the real program from another process, as the desktop does, reads its window back and
// closes it; the program must end by itself with exit code 0.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/win32/ProgramProbe.h"

namespace {

TEST(ProgramSmoke, MainWindowOpensAnswersAndClosesCleanly) {
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("")) << "cannot start " << ProgramProbe::ProgramPath();
    EXPECT_TRUE(probe.Sync());
    EXPECT_NE(probe.Title().find("VelinPad"), std::string::npos) << probe.Title();

    ProbeScreenshot shot = probe.Screenshot();
    RECT client = {};
    GetClientRect(probe.MainWindow(), &client);
    EXPECT_GE(shot.width, client.right);
    EXPECT_EQ(shot.pixels.size(), static_cast<size_t>(shot.width) * shot.height);

    EXPECT_TRUE(probe.Dialogs().empty());
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDCANCEL, &shown));
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(probe.ExitCode(), 0u);
}

}  // namespace
