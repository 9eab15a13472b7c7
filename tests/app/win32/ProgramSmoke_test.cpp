// Starts the real program, finds its main window by class, closes it and checks the exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

HWND WaitForWindowOfProcess(const char* className, DWORD processId, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        for (HWND window = FindWindowExA(nullptr, nullptr, className, nullptr); window;
             window = FindWindowExA(nullptr, window, className, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == processId && IsWindowVisible(window)) return window;
        }
        Sleep(50);
    }
    return nullptr;
}

TEST(ProgramSmoke, MainWindowOpensAndClosesCleanly) {
    std::string program = std::string(VELIN_BUILD_DIR) + "\\dist\\bin\\VelinPad.exe";
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << "cannot start " << program;

    HWND mainWindow = WaitForWindowOfProcess("VelinPadWindowClass", process.dwProcessId, 30000);
    EXPECT_NE(mainWindow, nullptr);
    if (mainWindow) PostMessageA(mainWindow, WM_CLOSE, 0, 0);

    DWORD waitResult = WaitForSingleObject(process.hProcess, 30000);
    if (waitResult != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    EXPECT_EQ(waitResult, static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace
