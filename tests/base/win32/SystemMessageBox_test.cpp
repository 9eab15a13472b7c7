// ShowMessage with the real Win32 box: answered from a timer so no test can hang, owned by
// the active window, the text shown whole, and the focus handed back to the edit that had it.
#include "base/ShowMessage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kBoxTextId = 0xFFFF;  // the static control that holds a message box's text

struct BoxSeen {
    HWND box = nullptr;
    HWND owner = nullptr;
    std::string text;
    int modalDepth = -1;
};

BoxSeen g_seen;
int g_answerId = IDOK;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the box's own message loop: reads the box and presses the chosen button.
VOID CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    g_seen.box = box;
    g_seen.owner = GetWindow(box, GW_OWNER);
    g_seen.modalDepth = ModalDepth();
    char text[8192] = {};
    GetDlgItemTextA(box, kBoxTextId, text, sizeof text);
    g_seen.text = text;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(g_answerId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, g_answerId)));
}

// Should a box never be found, the process ends instead of waiting for a user.
DWORD WINAPI Watchdog(LPVOID) {
    Sleep(60000);
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

class SystemMessageBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr)); }

    void SetUp() override {
        g_seen = BoxSeen();
        SetMessagePresenter(nullptr);
        frame_ = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(frame_, nullptr);
        edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, frame_, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(edit_, nullptr);
        // Under Wine the window manager hands activation over asynchronously; on a loaded machine
        // it can take a while.
        for (int tries = 0; tries < 300 && GetFocus() != edit_; ++tries) {
            SetForegroundWindow(frame_);
            SetActiveWindow(frame_);
            SetFocus(edit_);
            Pump();
            if (GetFocus() != edit_) Sleep(10);
        }
    }
    void TearDown() override {
        DestroyWindow(frame_);
        Pump();
    }

    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

    int Show(int answerId, unsigned type, const char* format, const char* argument) {
        g_answerId = answerId;
        SetTimer(nullptr, 0, 50, AnswerBox);
        return ShowMessage(type, format, argument);
    }

    HWND frame_ = nullptr;
    HWND edit_ = nullptr;
};

TEST_F(SystemMessageBoxTest, ShowsTheWholeTextOwnedByTheActiveWindowAndReturnsTheButton) {
    ASSERT_EQ(GetActiveWindow(), frame_);
    std::string name(3000, 'n');
    name.replace(1500, 4, "表示");
    int answer = Show(IDNO, mb::kYesNo | mb::kIconQuestion, "ファイル %s が外部で更新されています.", name.c_str());
    EXPECT_EQ(answer, IDNO);
    ASSERT_NE(g_seen.box, nullptr);
    EXPECT_EQ(g_seen.owner, frame_);
    EXPECT_EQ(g_seen.text, "ファイル " + name + " が外部で更新されています.");
    EXPECT_EQ(g_seen.modalDepth, 1);
    EXPECT_EQ(ModalDepth(), 0);
}

TEST_F(SystemMessageBoxTest, FocusReturnsToTheEditThatHadIt) {
    ASSERT_EQ(GetFocus(), edit_);
    EXPECT_EQ(Show(IDCANCEL, mb::kOkCancel | 0x80000000u, "%s", "上書きしますか?"), IDCANCEL);
    EXPECT_EQ(GetFocus(), edit_);
    EXPECT_EQ(GetActiveWindow(), frame_);
}

HWND g_windowToHide = nullptr;

VOID CALLBACK AnswerBoxAndHide(HWND window, UINT message, UINT_PTR timer, DWORD time) {
    AnswerBox(window, message, timer, time);
    if (g_seen.box) ShowWindow(g_windowToHide, SW_HIDE);
}

TEST_F(SystemMessageBoxTest, FocusIsNotForcedOntoAHiddenWindow) {
    ASSERT_EQ(GetFocus(), edit_);
    g_answerId = IDOK;
    g_windowToHide = edit_;
    SetTimer(nullptr, 0, 50, AnswerBoxAndHide);
    ShowMessage(mb::kOk, "%s", "x");
    ASSERT_NE(g_seen.box, nullptr);
    EXPECT_FALSE(IsWindowVisible(edit_));
    EXPECT_NE(GetFocus(), edit_);
}

}  // namespace
