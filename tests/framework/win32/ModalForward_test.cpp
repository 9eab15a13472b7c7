// A click on a top-level window disabled by its own modal window, in process: the window system
// asks the disabled window for the cursor with HTERROR and the press, and the framework's windows
// answer by making the window that holds them disabled the foreground window, however deep it is
// owned.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "framework/ModalForward.h"
#include "framework/Wnd.h"

namespace {

// One press and its outcome: the state of the owner, the two halves of the WM_SETCURSOR parameter,
// and whether the owned window must come to the front.
struct ClickCase {
    const char* name;
    bool ownerDisabled;
    bool nested;      // the owned window is itself disabled by a window it owns
    WORD hitTest;
    UINT press;
    bool comesForward;
};

// The first three rows are presses that must bring the window forward, the third through two
// levels of ownership. The others each lack something: the release and the move are not presses,
// and the last row has an enabled owner with an ordinary hit test.
const ClickCase kCases[] = {
    {"a left press on the disabled owner", true, false, static_cast<WORD>(HTERROR), WM_LBUTTONDOWN, true},
    {"a right press on the disabled owner", true, false, static_cast<WORD>(HTERROR), WM_RBUTTONDOWN, true},
    {"a press with the owned window disabled by its own", true, true, static_cast<WORD>(HTERROR), WM_LBUTTONDOWN, true},
    {"the release", true, false, static_cast<WORD>(HTERROR), WM_LBUTTONUP, false},
    {"the pointer only moved", true, false, static_cast<WORD>(HTERROR), WM_MOUSEMOVE, false},
    {"a press on an enabled owner", false, false, HTCLIENT, WM_LBUTTONDOWN, false},
};

// This process's highest shown top-level window in Z order.
HWND TopShownWindowOfThisProcess() {
    // GetTopWindow with null starts at the top of the desktop's Z order and GW_HWNDNEXT goes down
    // from there, so the first match is the highest. Windows of other processes are passed over,
    // so whatever else is on the desktop does not change the answer.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

class DisabledClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(DisabledClick, BringsTheOwnedWindowForward) {
    const ClickCase& c = GetParam();
    const char* cls = CWnd::RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    CWnd owner, owned, innermost, other;
    ASSERT_TRUE(owner.CreateEx(0, cls, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(owned.CreateEx(0, cls, "owned", popup, CRect(20, 20, 200, 150), &owner, 0));
    if (c.nested) {
        ASSERT_TRUE(innermost.CreateEx(0, cls, "innermost", popup, CRect(40, 40, 150, 120), &owned, 0));
    }
    // In the nested case the owned window is disabled as well, so the search has to go one level
    // further, to the innermost window.
    HWND expected = c.nested ? innermost.m_hWnd : owned.m_hWnd;
    if (c.nested) EnableWindow(owned.m_hWnd, FALSE);
    if (c.ownerDisabled) EnableWindow(owner.m_hWnd, FALSE);
    // Another window over them all has the keys.
    ASSERT_TRUE(other.CreateEx(0, cls, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 220), nullptr, 0));
    // The unrelated window must really be in front first. Were the expected window there already,
    // the checks after the click would pass without anything having been done.
    SetForegroundWindow(other.m_hWnd);
    ASSERT_EQ(GetForegroundWindow(), other.m_hWnd);

    // Checked in each case, the enabled owner's included: which window is found does not depend on
    // whether the owner is disabled.
    EXPECT_EQ(ModalWindowOf(owner.m_hWnd), expected);
    // The low word of the last parameter is the hit test and the high word the mouse message
    // behind it. Windows sends this to a disabled window in place of the press itself, so it is
    // the owner's one sign of the click.
    SendMessageA(owner.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(owner.m_hWnd), MAKELPARAM(c.hitTest, c.press));
    if (c.comesForward) {
        EXPECT_EQ(GetForegroundWindow(), expected);
        // Being the foreground window and being highest in the Z order are checked apart, as the
        // user needs the window both active and visible.
        EXPECT_EQ(TopShownWindowOfThisProcess(), expected);

    } else {
        EXPECT_EQ(GetForegroundWindow(), other.m_hWnd);
    }
    // Owned windows are destroyed before their owners. Destroying an owner makes Windows destroy
    // what it owns, and the later calls would then act on windows already gone.
    if (c.nested) innermost.DestroyWindow();
    other.DestroyWindow();
    owned.DestroyWindow();
    owner.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Presses, DisabledClick, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             // googletest takes no spaces in a parameter's name, so only the
                             // letters are kept: "the release" becomes "therelease". Two cases
                             // must therefore differ in their letters, not just in spacing or
                             // digits.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) name += *p;
                             }
                             return name;
                         });

TEST(DisabledClickOwned, NoneWhenNothingItOwnsIsEnabledAndShown) {
    const char* cls = CWnd::RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    // The owner gets two windows, each failing one condition: the first is enabled but not shown,
    // the second shown but disabled. Neither could take the user's input, so neither may be
    // picked.
    CWnd owner, hidden, disabled;
    ASSERT_TRUE(owner.CreateEx(0, cls, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(hidden.CreateEx(0, cls, "hidden", WS_POPUP | WS_CAPTION, CRect(20, 20, 200, 150), &owner, 0));
    ASSERT_TRUE(disabled.CreateEx(0, cls, "disabled", WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_DISABLED,
                                  CRect(20, 20, 200, 150), &owner, 0));
    EnableWindow(owner.m_hWnd, FALSE);
    EXPECT_EQ(ModalWindowOf(owner.m_hWnd), nullptr);
    // With no window to bring forward the function reports false, even for a press with the right
    // hit test.
    EXPECT_FALSE(BringForwardOnDisabledClick(owner.m_hWnd, static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));
    disabled.DestroyWindow();
    hidden.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
