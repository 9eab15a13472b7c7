// The real program asked to close while one of its boxes is up, as the task bar or another
// program asks it: the box that names a leftover copy while the file is read again, and the
// question about the changes while the program is closing. The box stays, the program goes on
// once it is answered, and the typed text is still there to be saved.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

const char kFrameName[] = " - VelinPad";

// The file's last-write time set a day back.
bool MakeOlder(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time;
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= 24ull * 3600 * 10000000;
    const FILETIME earlier = {time.LowPart, time.HighPart};
    const bool ok = SetFileTime(file, nullptr, nullptr, &earlier) != 0;
    CloseHandle(file);
    return ok;
}

bool IsLeftoverBox(const ProbeDialog& dialog) { return dialog.text.find("残っている可能性があります") != std::string::npos; }

bool IsSaveQuestion(const ProbeDialog& dialog) { return dialog.text.find("への変更を保存しますか?") != std::string::npos; }

bool Shows(HWND window) { return IsWindow(window) && IsWindowVisible(window); }

int CountShown(const ProgramProbe& probe, bool (*kind)(const ProbeDialog&)) {
    int count = 0;
    for (const ProbeDialog& dialog : probe.Dialogs()) count += kind(dialog) ? 1 : 0;
    return count;
}

// The two ways a close reaches the window: the task bar's command, and another program's
// message; each comes while the file is read again in another code.
const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    UINT reopen;
} kCloses[] = {{"the task bar", WM_SYSCOMMAND, SC_CLOSE, ID_FILE_REOPEN_EUC},
               {"another program", WM_CLOSE, 0, ID_FILE_REOPEN_SJIS}};

}  // namespace

TEST(CloseDuringBoxProgram, AWindowClosedUnderABoxKeepsTheBoxAndTheText) {
    const std::string folder = TempPath("velin-close-under-box");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string copy = TempPath("velin-close-under-box\\$TX1.tmp");
    DeleteFileA(copy.c_str());
    const std::string path = OnDisk(TempFile("velin-close-under-box\\file.txt", "text\r\n"));
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    // A copy an in-place save broken off left, older than the file: reading the file names it.
    ASSERT_EQ(TempFile("velin-close-under-box\\$TX1.tmp", "earlier text\r\n"), copy);
    ASSERT_TRUE(MakeOlder(copy));

    for (const auto& close : kCloses) {
        SCOPED_TRACE(std::string("the file read again, closed by ") + close.name);
        probe.PostCommand(close.reopen);
        const ProbeDialog box = probe.WaitForDialog(IsLeftoverBox);
        ASSERT_TRUE(box.window) << "no box named the copy";
        ASSERT_TRUE(probe.Post(close.message, close.wParam, 0));
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Running());
        EXPECT_TRUE(Shows(box.window));
        ProgramProbe::Answer(box, IDOK);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(box.window));
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Running());
        EXPECT_EQ(probe.Title(), path + kFrameName);
        EXPECT_TRUE(probe.Dialogs().empty());
    }

    ASSERT_TRUE(probe.PressKey(VK_HOME, {VK_CONTROL}));
    ASSERT_TRUE(probe.Type("typed "));
    for (const auto& close : kCloses) {
        SCOPED_TRACE(std::string("the question on closing, closed again by ") + close.name);
        ASSERT_TRUE(probe.Post(WM_CLOSE, 0, 0));
        const ProbeDialog question = probe.WaitForDialog(IsSaveQuestion);
        ASSERT_TRUE(question.window) << "no question came";
        ASSERT_TRUE(probe.Post(close.message, close.wParam, 0));
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Running());
        EXPECT_TRUE(Shows(question.window));
        EXPECT_EQ(CountShown(probe, IsSaveQuestion), 1);
        ProgramProbe::Answer(question, IDCANCEL);
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(question.window));
        ASSERT_TRUE(probe.Sync());
        ASSERT_TRUE(probe.Running());
        EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
        EXPECT_TRUE(probe.Dialogs().empty());
    }

    ASSERT_TRUE(probe.PressKey('S', {VK_CONTROL}));
    EXPECT_EQ(WaitForFile(path, "typed text\r\n"), "typed text\r\n");
    std::vector<std::string> shown;
    EXPECT_TRUE(probe.Close(IDNO, &shown));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(probe.ExitCode(), 0u);
    DeleteFileA(copy.c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    ProgramProbe::ClearSettings();
}
