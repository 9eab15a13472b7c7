// The real program's status line: the caret panes follow a go-to message from another process at
// once, with no input after it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kGoToLine = 0x7401;
constexpr int kPositionPane = 1;
constexpr int kCodePane = 2;

std::string WaitForPane(const ProgramProbe& probe, int pane, const std::string& expected) {
    std::string text;
    for (int i = 0; i < 100 && (text = probe.StatusText(pane)) != expected; ++i) {
        probe.Sync();
        Sleep(50);
    }
    return text;
}

TEST(StatusLineProgram, AGoToMessageFromAnotherProcessShowsInTheCaretPanesAtOnce) {
    std::string text;
    for (int line = 1; line <= 100; ++line) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", line);
        text += std::string("行") + number + " 日本語\r\n";
    }
    const std::string path = TempFile("velin-status-goto.txt", text);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_EQ(WaitForPane(probe, kPositionPane, "1 行 1 列"), "1 行 1 列");
    ASSERT_EQ(WaitForPane(probe, kCodePane, "8D73"), "8D73");  // 行

    // Sent, so the program has handled it when the call returns; nothing else reaches it before
    // the panes are read. Column 7 of line 60 is 日.
    LRESULT result = -1;
    ASSERT_TRUE(probe.Send(kGoToLine, 60, 7, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(probe.StatusText(kPositionPane), "60 行 7 列");
    EXPECT_EQ(probe.StatusText(kCodePane), "93FA");

    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
