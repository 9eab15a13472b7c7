// The keys reach the real program's text again after a dialog, with real keys and clicks through
// the X server: however soon Esc closes a dialog, a sheet or a box, with the program held to two
// busy processors; and after a click on a main window disabled by its options sheet brings the
// sheet forward from behind another program's window.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"
#include "support/win32/XInput.h"

namespace {

constexpr int kPositionPane = 1;

// The caret's column in the position pane ("L 行 C 列"), 0 when it shows none.
int CaretColumn(const ProgramProbe& probe) {
    const std::string text = probe.StatusText(kPositionPane);
    const std::size_t row = text.find("行 ");
    return row == std::string::npos ? 0 : std::atoi(text.c_str() + row + std::string("行 ").size());
}

bool AwaitColumn(const ProgramProbe& probe, int column) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 5000; Sleep(10)) {
        if (CaretColumn(probe) == column) return true;
    }
    return false;
}

// The program's active window once it is another than its main window.
HWND AwaitActiveDialog(const ProgramProbe& probe) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 20000; Sleep(1)) {
        HWND active = probe.ActiveWindow();
        if (active && active != probe.MainWindow() && IsWindowVisible(active)) return active;
    }
    return nullptr;
}

HWND ViewOf(const ProgramProbe& probe) {
    return GetDlgItem(GetDlgItem(probe.MainWindow(), AFX_IDW_PANE_FIRST), AFX_IDW_PANE_FIRST);
}

struct OpenedDialog {
    const char* name;
    const char* key;  // the shortcut that opens it, or null
    UINT command;     // posted when it has no shortcut
};

// One of each way the program runs a dialog: the framework's dialog and sheet, the file dialog
// (the system's, with the owner disabled around it), another of the system's common dialogs, the
// print dialog (a box that says so where there is no printer) and the message box. The text
// typed before makes the document changed, so that closing it asks.
const OpenedDialog kDialogs[] = {
    {"find", "ctrl+f", 0},
    {"properties", nullptr, ID_FILE_PROPERTIES},
    {"open", "ctrl+o", 0},
    {"colour", nullptr, ID_INSERT_RGB},
    {"print", nullptr, ID_FILE_PRINT},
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

// What the program and the X server say of where keys go.
std::string WhereKeysGo(const ProgramProbe& probe, XInput& x) {
    const std::string fault = probe.FocusFault();
    return "(" + (fault.empty() ? "the program's focus is in a window that takes keys" : fault) + ", the X focus on " +
           (x.Focus() == "root" ? "no window" : "a window") + ")";
}

TEST(KeysAfterDialogProgram, TypedTextReachesTheViewHoweverSoonEscClosesADialog) {
    ProgramProbe::ClearSettings();
    const std::string path = TempFile("velin-quick-escape.txt", "");
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    XInput x;
    ASSERT_TRUE(x.Start()) << "the X input client did not connect";
    HWND view = ViewOf(probe);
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
                ASSERT_TRUE(ProgramProbe::WaitUntilGone(opened)) << trial << ": Esc did not close the dialog";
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

// The top-level window shown at a point of the screen.
HWND ShownAt(POINT point) { return GetAncestor(WindowFromPoint(point), GA_ROOT); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Waits until window is the foreground window and shown at point.
bool AwaitInFront(HWND window, POINT point) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 5000; Sleep(10)) {
        if (GetForegroundWindow() == window && ShownAt(point) == window) return true;
    }
    return false;
}

// A window's title as the X server has it, in UTF-8.
std::string XTitle(HWND window) {
    wchar_t wide[256] = {};
    GetWindowTextW(window, wide, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// Waits until the X focus is in window.
bool AwaitXFocus(XInput& x, HWND window) {
    const std::string title = XTitle(window);
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 3000; Sleep(5)) {
        if (x.FocusName() == title) return true;
    }
    return false;
}

// What the programs and the X server say of where keys go.
std::string WhereKeysGo(const ProgramProbe& first, const ProgramProbe& second, HWND sheet, XInput& x) {
    const HWND foreground = GetForegroundWindow();
    const std::string fault = first.FocusFault();
    char focus[32];
    std::snprintf(focus, sizeof focus, "%p", static_cast<void*>(first.FocusWindow()));
    const char* which = foreground == sheet                 ? "the sheet"
                        : foreground == second.MainWindow() ? "the second program's"
                                                            : "another";
    return "(the foreground window is " + std::string(which) + ", the first's focus on " + focus +
           (fault.empty() ? "" : ": " + fault) + ", the X focus " +
           (x.FocusName() == XTitle(sheet) ? "in the sheet" : "elsewhere") + ")";
}

struct HiddenSheet {
    const char* name;
    bool started;   // the second program is started while the sheet is open, else clicked
    bool titleBar;  // the click on the first's title bar, else in its view
};

const HiddenSheet kHiddenSheets[] = {
    {"the second started over the sheet, a click in the view", true, false},
    {"the second started over the sheet, a click on the title bar", true, true},
    {"the second clicked over the sheet, a click in the view", false, false},
};

TEST(KeysAfterDialogProgram, AClickOnTheFrameBringsItsHiddenSheetToTheFront) {
    ProgramProbe::ClearSettings();
    const std::string firstPath = TempFile("velin-disabled-frame-1.txt", "");
    const std::string secondPath = TempFile("velin-disabled-frame-2.txt", "");
    ProgramProbe first;
    ASSERT_TRUE(first.Start("\"" + firstPath + "\""));
    // Wide and short enough that the second window can cover the sheet, leave a part of the
    // first's right side in sight and reach below it.
    SetWindowPos(first.MainWindow(), nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN) - 20,
                 GetSystemMetrics(SM_CYSCREEN) - 120, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(first.Sync());
    std::unique_ptr<ProgramProbe> started;
    XInput x;
    ASSERT_TRUE(x.Start()) << "the X input client did not connect";
    HWND view = ViewOf(first);
    ASSERT_NE(view, nullptr);

    // A sheet left open by a failure is cancelled, so that the programs can close.
    struct OpenSheet {
        HWND window = nullptr;
        ~OpenSheet() {
            if (window && IsWindow(window)) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        }
    } opened;
    HWND& sheet = opened.window;
    for (const HiddenSheet& trial : kHiddenSheets) {
        SCOPED_TRACE(trial.name);
        first.PostCommand(ID_APP_OPTIONS);
        sheet = AwaitActiveDialog(first);
        ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
        if (trial.started || !started) {
            if (started) {
                EXPECT_TRUE(started->Close(IDNO));
            }
            started = std::make_unique<ProgramProbe>();
            ASSERT_TRUE(started->Start("\"" + secondPath + "\""));
        }
        const ProgramProbe& second = *started;
        RECT sheetRect, frameRect;
        GetWindowRect(sheet, &sheetRect);
        GetWindowRect(first.MainWindow(), &frameRect);
        SetWindowPos(second.MainWindow(), nullptr, sheetRect.left, sheetRect.top, sheetRect.right - sheetRect.left + 80,
                     frameRect.bottom + 80 - sheetRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(second.Sync());
        RECT secondRect;
        GetWindowRect(second.MainWindow(), &secondRect);
        ASSERT_LT(secondRect.right + 60, frameRect.right)
            << "no part of the first window is left to click: the first at " << Describe(frameRect) << ", its sheet at "
            << Describe(sheetRect) << ", the second at " << Describe(secondRect);
        ASSERT_LE(secondRect.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the screen is too small";
        if (!trial.started) {
            ASSERT_TRUE(x.Click({Centre(sheetRect).x, frameRect.bottom + 20}));
        }
        ASSERT_TRUE(AwaitInFront(second.MainWindow(), Centre(sheetRect))) << "the second window did not cover the sheet";
        ASSERT_TRUE(AwaitXFocus(x, second.MainWindow())) << "the X focus did not follow the second window";

        POINT onFrame = {(secondRect.right + frameRect.right) / 2, 0};
        if (trial.titleBar) {
            onFrame.y = frameRect.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
            DWORD_PTR hit = 0;
            SendMessageTimeoutA(first.MainWindow(), WM_NCHITTEST, 0, MAKELPARAM(onFrame.x, onFrame.y), SMTO_NORMAL, 2000,
                                &hit);
            ASSERT_EQ(static_cast<LRESULT>(hit), HTCAPTION);
        } else {
            RECT viewRect;
            GetWindowRect(view, &viewRect);
            onFrame.y = Centre(viewRect).y;
            ASSERT_EQ(ShownAt(onFrame), first.MainWindow());
        }
        ASSERT_FALSE(IsWindowEnabled(first.MainWindow()));
        ASSERT_TRUE(x.Click(onFrame));
        ASSERT_TRUE(AwaitInFront(sheet, Centre(sheetRect)))
            << "the sheet stayed hidden (the foreground window is "
            << (GetForegroundWindow() == second.MainWindow() ? "the second program's" : "another") << ")";
        // The X focus follows the window system's a few milliseconds later, once the program's
        // requests reach the X server; until then a key would go to the second program.
        ASSERT_TRUE(AwaitXFocus(x, sheet)) << "the X focus did not follow the sheet";
        const int column = CaretColumn(first);
        ASSERT_TRUE(x.Key("Escape"));
        ASSERT_TRUE(ProgramProbe::WaitUntilGone(sheet))
            << "Esc did not reach the sheet " << WhereKeysGo(first, second, sheet, x);
        sheet = nullptr;
        ASSERT_TRUE(x.Key("x"));
        EXPECT_TRUE(AwaitColumn(first, column + 1)) << "the letter typed after it did not reach the view";
    }
    if (started) {
        EXPECT_TRUE(started->Close(IDNO));
    }
    EXPECT_TRUE(first.Close(IDNO));
    DeleteFileA(firstPath.c_str());
    DeleteFileA(secondPath.c_str());
}

}  // namespace
