// The message box on Windows: owned by the active window, and the keyboard focus handed
// back afterwards to the window that had it.
#include "base/SystemMessageBox.h"

#include <windows.h>

#include "base/win32/FocusStamp.h"

int SystemMessageBox(const char* text, unsigned type) {
    HWND focus = GetFocus();
    int answer = MessageBoxA(GetActiveWindow(), text, "VelinPad", type);
    ReturnFocusNow(focus);
    return answer;
}
