// The message box on Windows: owned by the active window, and the keyboard focus handed
// back afterwards to the window that had it.
#include "base/SystemMessageBox.h"

#include <windows.h>

namespace {

// The box moves the focus; when the window that had it is still there to take it, its
// top-level window is activated again and it gets the focus back.
void ReturnFocus(HWND window) {
    if (!window || !IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
    if (GetFocus() == window) return;
    HWND topLevel = GetAncestor(window, GA_ROOT);
    if (topLevel && GetActiveWindow() != topLevel) SetActiveWindow(topLevel);
    SetFocus(window);
}

}  // namespace

int SystemMessageBox(const char* text, unsigned type) {
    HWND focus = GetFocus();
    int answer = MessageBoxA(GetActiveWindow(), text, "VelinPad", type);
    ReturnFocus(focus);
    return answer;
}
