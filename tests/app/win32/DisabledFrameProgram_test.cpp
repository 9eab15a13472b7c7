// A dialog hidden behind another program's window comes back with a click on its own main window:
// two copies of the real program run side by side, the first with its options sheet open and the
// second's window over that sheet, started or clicked there; a real click through the X server on
// the first's (disabled) main window, in its view or on its title bar, brings the sheet to the
// front with the keys, so that Esc closes it and a letter typed then reaches the first's view.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

HWND AwaitActiveDialog(const ProgramProbe& probe) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 20000; Sleep(5)) {
        HWND active = probe.ActiveWindow();
        if (active && active != probe.MainWindow() && IsWindowVisible(active)) return active;
    }
    return nullptr;
}

bool AwaitGone(HWND dialog) {
    for (const DWORD begin = GetTickCount(); GetTickCount() - begin < 5000; Sleep(5)) {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
    }
    return false;
}

// The top-level window shown at a point of the screen.
HWND ShownAt(POINT point) { return GetAncestor(WindowFromPoint(point), GA_ROOT); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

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

const HiddenSheet kTrials[] = {
    {"the second started over the sheet, a click in the view", true, false},
    {"the second started over the sheet, a click on the title bar", true, true},
    {"the second clicked over the sheet, a click in the view", false, false},
};

TEST(DisabledFrameProgram, AClickOnTheFrameBringsItsHiddenSheetToTheFront) {
    ProgramProbe::ClearSettings();
    const std::string firstPath = TempFile("velin-disabled-frame-1.txt", "");
    const std::string secondPath = TempFile("velin-disabled-frame-2.txt", "");
    ProgramProbe first;
    ASSERT_TRUE(first.Start("\"" + firstPath + "\""));
    std::unique_ptr<ProgramProbe> started;
    XInput x;
    ASSERT_TRUE(x.Start()) << "the X input client did not connect";
    HWND view = GetDlgItem(GetDlgItem(first.MainWindow(), AFX_IDW_PANE_FIRST), AFX_IDW_PANE_FIRST);
    ASSERT_NE(view, nullptr);

    // A sheet left open by a failure is cancelled, so that the programs can close.
    struct OpenSheet {
        HWND window = nullptr;
        ~OpenSheet() {
            if (window && IsWindow(window)) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        }
    } opened;
    HWND& sheet = opened.window;
    for (const HiddenSheet& trial : kTrials) {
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
        // The second window covers the sheet, leaves the first's right part in sight and reaches
        // below the first, where a click can bring it over the sheet.
        SetWindowPos(second.MainWindow(), nullptr, sheetRect.left, sheetRect.top, sheetRect.right - sheetRect.left + 80,
                     frameRect.bottom + 80 - sheetRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(second.Sync());
        RECT secondRect;
        GetWindowRect(second.MainWindow(), &secondRect);
        ASSERT_LT(secondRect.right + 60, frameRect.right) << "no part of the first window is left to click";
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
        ASSERT_TRUE(AwaitGone(sheet)) << "Esc did not reach the sheet " << WhereKeysGo(first, second, sheet, x);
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
