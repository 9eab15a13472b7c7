// The real program gives the keys back to its text however soon a dialog, a sheet or a box is
// closed: with the program held to two busy processors, each dialog of the table is opened, Esc
// is pressed the moment it is active or a little later, and a typed letter must reach the view,
// all with real keys through the X server.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"
#include "support/win32/XInput.h"

namespace {

constexpr int kPositionPane = 1;

struct OpenedDialog {
    const char* name;
    const char* key;  // the shortcut that opens it, or null
    UINT command;     // posted when it has no shortcut
};

// One of each way the program runs a dialog: the framework's dialog and sheet, the file dialog
// (the system's, with the owner disabled around it), another of the system's common dialogs and
// the message box. The text typed before makes the document changed, so that closing it asks.
const OpenedDialog kDialogs[] = {
    {"find", "ctrl+f", 0},
    {"properties", nullptr, ID_FILE_PROPERTIES},
    {"open", "ctrl+o", 0},
    {"colour", nullptr, ID_INSERT_RGB},
    {"the question on closing", nullptr, ID_FILE_CLOSE},
};

// Esc at once and at 50 ms steps after the dialog became active, up to the half second within
// which a first key found no window.
std::vector<int> EscapeDelays() {
    std::vector<int> delays;
    for (int ms = 0; ms < 500; ms += 50) delays.push_back(ms);
    return delays;
}

// The program held to two processors of those this process may use, each kept busy by a loop of
// this process.
class BusyProcessors {
public:
    explicit BusyProcessors(DWORD programId) {
        DWORD_PTR mine = 0, system = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &mine, &system);
        DWORD_PTR two = 0;
        int count = 0;
        for (DWORD_PTR bit = 1; bit && count < 2; bit <<= 1) {
            if (mine & bit) {
                two |= bit;
                ++count;
            }
        }
        if (HANDLE program = OpenProcess(PROCESS_SET_INFORMATION | PROCESS_QUERY_INFORMATION, FALSE, programId)) {
            pinned = SetProcessAffinityMask(program, two) != FALSE;
            CloseHandle(program);
        }
        for (int i = 0; i < 2; ++i) {
            m_loops.emplace_back([this, two] {
                SetThreadAffinityMask(GetCurrentThread(), two);
                while (!m_stop) {
                }
            });
        }
    }
    ~BusyProcessors() {
        m_stop = true;
        for (std::thread& loop : m_loops) loop.join();
    }

    bool pinned = false;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_loops;
};

// The caret's column in the position pane ("L 行 C 列"), 0 when it shows none.
int CaretColumn(const ProgramProbe& probe) {
    const std::string text = probe.StatusText(kPositionPane);
    const std::size_t row = text.find("行 ");
    return row == std::string::npos ? 0 : std::atoi(text.c_str() + row + std::string("行 ").size());
}

HWND AwaitActiveDialog(const ProgramProbe& probe) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 20000; Sleep(1)) {
        HWND active = probe.ActiveWindow();
        if (active && active != probe.MainWindow() && IsWindowVisible(active)) return active;
    }
    return nullptr;
}

bool AwaitGone(HWND dialog) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 10000; Sleep(5)) {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
    }
    return false;
}

bool AwaitColumn(const ProgramProbe& probe, int column) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 5000; Sleep(10)) {
        if (CaretColumn(probe) == column) return true;
    }
    return false;
}

// What the program and the X server say of where keys go.
std::string WhereKeysGo(const ProgramProbe& probe, XInput& x) {
    const std::string fault = probe.FocusFault();
    return "(" + (fault.empty() ? "the program's focus is in a window that takes keys" : fault) + ", the X focus on " +
           (x.Focus() == "root" ? "no window" : "a window") + ")";
}

TEST(QuickEscapeProgram, TypedTextReachesTheViewHoweverSoonEscClosesADialog) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-quick-escape.txt", "");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    XInput x;
    ASSERT_TRUE(x.Start()) << "the X input client did not connect";
    HWND view = GetDlgItem(GetDlgItem(probe.MainWindow(), AFX_IDW_PANE_FIRST), AFX_IDW_PANE_FIRST);
    ASSERT_NE(view, nullptr);
    POINT inView{5, 5};
    ClientToScreen(view, &inView);
    ASSERT_TRUE(x.Click(inView));
    ASSERT_TRUE(probe.Sync());
    ASSERT_TRUE(x.Key("x"));
    ASSERT_TRUE(AwaitColumn(probe, 2)) << "a key before any dialog did not reach the view " << WhereKeysGo(probe, x);

    const auto start = std::chrono::steady_clock::now();
    int trials = 0;
    {
        BusyProcessors busy(probe.ProcessId());
        ASSERT_TRUE(busy.pinned);
        for (const OpenedDialog& dialog : kDialogs) {
            for (int delay : EscapeDelays()) {
                const std::string trial = std::string(dialog.name) + ", Esc after " + std::to_string(delay) + " ms";
                const int column = CaretColumn(probe);
                if (dialog.key) {
                    ASSERT_TRUE(x.Key(dialog.key));
                } else {
                    probe.PostCommand(dialog.command);
                }
                HWND opened = AwaitActiveDialog(probe);
                ASSERT_NE(opened, nullptr) << trial << ": the dialog did not open";
                if (delay) Sleep(static_cast<DWORD>(delay));
                ASSERT_TRUE(x.Key("Escape"));
                ASSERT_TRUE(AwaitGone(opened)) << trial << ": Esc did not close the dialog";
                ASSERT_TRUE(x.Key("x"));
                ++trials;
                if (AwaitColumn(probe, column + 1) && probe.ActiveWindow() == probe.MainWindow() &&
                    probe.FocusWindow() == view) {
                    continue;
                }
                ADD_FAILURE() << trial << ": the letter typed after it did not reach the view " << WhereKeysGo(probe, x);
                // A click brings the keys back, and End the caret after the letters typed, so
                // that the other trials still tell.
                ASSERT_TRUE(x.Click(inView));
                ASSERT_TRUE(probe.Sync());
                ASSERT_TRUE(x.Key("End"));
                ASSERT_TRUE(probe.Sync());
            }
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ quick escape ] %d dialogs closed at once or soon after in %.1f s\n", trials, seconds);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
