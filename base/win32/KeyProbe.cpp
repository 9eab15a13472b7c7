// Keys on Windows: the physical state now, which GetAsyncKeyState sees even while a long
// loop pumps no messages, and the press such a loop stopped on taken out of the messages.
#include "base/KeyProbe.h"

#include <windows.h>

namespace os {

namespace {

int VirtualKeyOf(ProbeKey key) { return key == ProbeKey::Shift ? VK_SHIFT : VK_ESCAPE; }

// The press being used up: every message loop of the thread takes its messages through the hook.
struct UsedUpPress {
    HHOOK hook = nullptr;
    WPARAM virtualKey = 0;
    DWORD stoppedAt = 0;  // a press after this tick is a new one
};
UsedUpPress g_usedUp;

void EndUsedUpPress() {
    ::UnhookWindowsHookEx(g_usedUp.hook);
    g_usedUp.hook = nullptr;
}

LRESULT CALLBACK DropUsedUpPress(int code, WPARAM removal, LPARAM data) {
    const HHOOK hook = g_usedUp.hook;
    MSG* message = reinterpret_cast<MSG*>(data);
    const bool down = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    const bool up = message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
    // Only a message taken off the queue counts; a look at it leaves it for the taking.
    if (code == HC_ACTION && removal == PM_REMOVE && (down || up) && message->wParam == g_usedUp.virtualKey) {
        const bool repeat = (message->lParam & (LPARAM{1} << 30)) != 0;
        const bool later = static_cast<LONG>(message->time - g_usedUp.stoppedAt) > 0;
        if (down && !repeat && later) {
            // Pressed again after a release this thread never saw (it went to another program).
            EndUsedUpPress();
        } else {
            if (up) EndUsedUpPress();
            message->message = WM_NULL;
        }
    }
    return ::CallNextHookEx(hook, code, removal, data);
}

}  // namespace

bool SystemIsKeyDown(ProbeKey key) { return (GetAsyncKeyState(VirtualKeyOf(key)) & 0x8000) != 0; }

void UseUpKeyPress(ProbeKey key) {
    if (!SystemIsKeyDown(key)) return;
    // A hook still waiting for an earlier release takes this press instead.
    g_usedUp.virtualKey = static_cast<WPARAM>(VirtualKeyOf(key));
    g_usedUp.stoppedAt = ::GetTickCount();
    if (!g_usedUp.hook) {
        g_usedUp.hook = ::SetWindowsHookExA(WH_GETMESSAGE, DropUsedUpPress, nullptr, ::GetCurrentThreadId());
    }
}

}  // namespace os
