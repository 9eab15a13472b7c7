// Gives the focus back, after a modal dialog, to the window that had it before.
#pragma once

#include <windows.h>

class FocusRestore {
public:
    // Remembers the focused window when enabled.
    explicit FocusRestore(bool enabled);
    // Restores it when it still exists, is visible and enabled and lost the focus; its frame
    // (and the main frame, when that is another one) is activated first.
    ~FocusRestore();
    // Gives nothing back at the end.
    void Forget() { m_window = nullptr; }
    FocusRestore(const FocusRestore&) = delete;
    FocusRestore& operator=(const FocusRestore&) = delete;

private:
    HWND m_window;
};
