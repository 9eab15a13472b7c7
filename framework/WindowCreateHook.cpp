// Subclassing the next window of the thread at HCBT_CREATEWND, before its WM_NCCREATE.
#include "framework/WindowCreateHook.h"

#include "framework/Wnd.h"

namespace {

// Keeps one CBT hook and the object waiting for a window; the hook procedure subclasses the first
// window created on the thread and then removes itself.
HHOOK g_hook = nullptr;
CWnd* g_pending = nullptr;

}  // namespace

WindowCreateHook::WindowCreateHook(CWnd* object) { HookNextWindow(object); }

WindowCreateHook::~WindowCreateHook() { Unhook(); }

void WindowCreateHook::HookNextWindow(CWnd* object) {
    Unhook();
    g_pending = object;
    g_hook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
}

void WindowCreateHook::Unhook() {
    if (g_hook) UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_pending = nullptr;
}

LRESULT CALLBACK WindowCreateHook::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = g_hook;
    if (code == HCBT_CREATEWND && g_pending) {
        CWnd* object = g_pending;
        // Unhook clears both globals, so the object and the handle for CallNextHookEx are copied
        // first; a window created while subclassing finds no pending object.
        Unhook();
        object->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}
