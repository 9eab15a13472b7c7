// Drives a modal dialog the way a user would: steps run one after another on a timer inside
// the dialog's own message loop, each given the dialog window that is up. A watchdog cancels a
// dialog that is still open after the timeout (and destroys it if that does not help), so a
// test fails instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class DialogScript {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogScript(std::vector<Step> steps, UINT timeoutMs = 5000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // True when the watchdog had to end the dialog.
    bool TimedOut() const { return m_timedOut; }
    // How many steps ran.
    std::size_t StepsRun() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    HWND CurrentDialog() const;

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    DWORD m_deadline;
    int m_watchdogTicks = 0;
    bool m_timedOut = false;
    bool m_running = false;
    UINT_PTR m_timer = 0;
    HHOOK m_hook = nullptr;
    std::vector<HWND> m_dialogs;  // top-level dialogs created while the script runs
};

// Helpers for steps. A click on a disabled button does nothing.
void ClickButton(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const char* text);
std::string ItemText(HWND dialog, int id);
