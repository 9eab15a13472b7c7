// The real program driven from another process: an open that fails after the save question (a
// recent file deleted since, a dropped folder, a name the open dialog takes but that cannot be
// read) leaves the modified document as it was, and saving it still writes the typed text.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/win32/DragSourceWindow.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kFileOpen = 0xE101;
constexpr UINT kSecondRecentFile = 0xE111;
const char kFrameName[] = " - VelinPad";
const char kRecentKey[] = "Software\\Morvale\\VelinPad\\Recent File List";

void SetRecentFile(int number, const std::string& path) {
    const std::string value = "File" + std::to_string(number);
    RegSetKeyValueA(HKEY_CURRENT_USER, kRecentKey, value.c_str(), REG_SZ, path.c_str(),
                    static_cast<DWORD>(path.size() + 1));
}

// Drops the files on the frame as the window system hands a drop to a window that accepts
// files: the block lives in the program's memory, where it reads it and lets it go.
bool PostDrop(const ProgramProbe& probe, const std::string& path) {
    DROPFILES header = {};
    header.pFiles = sizeof header;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block += path + '\0' + '\0';
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, probe.ProcessId());
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    const bool ok = remote && WriteProcessMemory(process, remote, block.data(), block.size(), &written);
    CloseHandle(process);
    return ok && probe.Post(WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

// The name field of the explorer dialog: combo 1148 with an edit inside, or edit 1152.
BOOL CALLBACK FindNameField(HWND window, LPARAM param) {
    const int id = GetDlgCtrlID(window);
    if ((id == 1148 || id == 1152) && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

class FailedOpenProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_F(FailedOpenProgramTest, AFailedOpenKeepsTheModifiedDocument) {
    const std::string path = OnDisk(TempFile("velin-failed-open.txt", "abc\r\n"));
    const std::string folder = TempPath("velin-failed-folder");
    CreateDirectoryA(folder.c_str(), nullptr);
    // A file the dialog sees but that cannot be read while another program holds it.
    const std::string locked = OnDisk(TempFile("velin-failed-locked.txt", "locked\r\n"));
    HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // Recent files deleted since: one for each answer.
    SetRecentFile(1, path);
    const std::string gone = TempPath("velin-failed-gone1.txt");
    SetRecentFile(2, gone);
    SetRecentFile(3, TempPath("velin-failed-gone2.txt"));

    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());

    struct Route {
        const char* name;
        std::function<bool()> open;
        std::string failed;  // the path the status line names after いいえ
    };
    const Route routes[] = {
        {"recent file",
         [&] {
             probe.PostCommand(kSecondRecentFile);
             return true;
         },
         gone},
        {"dropped folder",
         [&] {
             return PostDrop(probe, folder);
         },
         OnDisk(folder)},
        {"open dialog",
         [&] {
             probe.PostCommand(kFileOpen);
             const ProbeDialog dialog = probe.WaitForDialog(
                 [](const ProbeDialog& d) { return d.caption.find("開く") != std::string::npos; });
             HWND name = nullptr;
             if (dialog.window) EnumChildWindows(dialog.window, FindNameField, reinterpret_cast<LPARAM>(&name));
             if (!name) return false;
             SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(locked.c_str()));
             ProgramProbe::Answer(dialog, IDOK);
             return true;
         },
         locked},
    };
    std::string typed;
    for (const Route& route : routes) {
        for (int answer : {IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::string(route.name) + (answer == IDNO ? ", いいえ" : ", キャンセル"));
            const std::string key(1, static_cast<char>('0' + typed.size()));
            ASSERT_TRUE(probe.Type(key));
            typed += key;
            ASSERT_EQ(probe.Title(), path + " *" + kFrameName);
            ASSERT_TRUE(route.open());
            const ProbeDialog question = probe.WaitForDialog(
                [](const ProbeDialog& d) { return d.text.find("への変更を保存しますか?") != std::string::npos; });
            ASSERT_TRUE(question.window) << "no save question came";
            EXPECT_EQ(question.text, FileName(path) + " への変更を保存しますか?");
            ProgramProbe::Answer(question, answer);
            ASSERT_TRUE(ProgramProbe::WaitUntilGone(question.window));
            ASSERT_TRUE(probe.Sync());
            if (answer == IDNO) {
                EXPECT_EQ(probe.StatusText(0), route.failed + " ファイルが開けません.");
            }
            EXPECT_TRUE(probe.Dialogs().empty()) << probe.Dialogs().front().text;
            EXPECT_EQ(probe.Title(), path + " *" + kFrameName);
            ASSERT_TRUE(probe.PressKey('S', {VK_CONTROL}));
            EXPECT_EQ(WaitForFile(path, typed + "abc\r\n"), typed + "abc\r\n");
            EXPECT_EQ(probe.Title(), path + kFrameName);
        }
    }
    EXPECT_TRUE(probe.Close(IDNO));
    CloseHandle(holder);
    DeleteFileA(locked.c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
