// Ties the next window this thread creates to an object from its very first message, for
// windows whose creation the framework does not call itself (dialogs, property sheets and pages).
#pragma once

#include <windows.h>

class CWnd;

class WindowCreateHook {
public:
    // Until the scope ends, the next window created on this thread is subclassed by object.
    explicit WindowCreateHook(CWnd* object);
    ~WindowCreateHook();
    WindowCreateHook(const WindowCreateHook&) = delete;
    WindowCreateHook& operator=(const WindowCreateHook&) = delete;

    // Installs a hook for a creation that happens later, inside someone else's call (a page
    // that its sheet creates); it removes itself after the first window.
    static void HookNextWindow(CWnd* object);

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    static void Unhook();
};
