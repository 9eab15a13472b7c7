// The dialog driver of the window tests.
#include "support/win32/DialogScript.h"

#include <cstring>

#include "framework/Wnd.h"

namespace {

// The hook and timer callbacks get no user pointer, so they find the script here. There is room
// for one at a time: a second would take over both callbacks.
DialogScript* g_script = nullptr;

bool IsDialogWindow(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, "#32770") == 0;
}

}  // namespace

DialogScript::DialogScript(std::vector<Step> steps, UINT timeoutMs)
    : m_steps(std::move(steps)), m_deadline(GetTickCount() + timeoutMs) {
    g_script = this;
    m_hook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    // With no window given, the system picks the timer id, which KillTimer needs later. A modal
    // dialog's own loop dispatches these ticks too.
    m_timer = SetTimer(nullptr, 0, 10, Tick);
}

DialogScript::~DialogScript() {
    KillTimer(nullptr, m_timer);
    if (m_hook) UnhookWindowsHookEx(m_hook);
    g_script = nullptr;
}

LRESULT CALLBACK DialogScript::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_script) {
        HWND window = reinterpret_cast<HWND>(wParam);
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        if (!(create->lpcs->style & WS_CHILD) && IsDialogWindow(window)) g_script->m_dialogs.push_back(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Newest first, with closed windows skipped: a message box over a dialog gets the steps until it
// closes, then the dialog gets them again.
HWND DialogScript::CurrentDialog() const {
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
        if (IsWindow(*it)) return *it;
    }
    return nullptr;
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript* script = g_script;
    if (!script || script->m_running) return;
    HWND dialog = script->CurrentDialog();
    if (!dialog) return;
    // The signed difference stays right when the tick count wraps: a deadline of 0x10 seen at
    // 0xFFFFFFF0 gives -32, not yet due.
    if (static_cast<LONG>(GetTickCount() - script->m_deadline) >= 0) {
        script->m_timedOut = true;
        // Cancel first; a dialog that stays even then is destroyed.
        if (script->m_watchdogTicks++ < 3) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
            DestroyWindow(dialog);
        }
        return;
    }
    if (script->m_next >= script->m_steps.size()) return;
    // A step may open another modal box whose loop ticks again; steps never nest.
    script->m_running = true;
    // Counted before it runs, so StepsRun includes a step still in progress.
    Step step = script->m_steps[script->m_next++];
    step(dialog);
    script->m_running = false;
}

void ClickButton(HWND dialog, int id) {
    // Like a user, nobody can click a disabled button.
    HWND button = GetDlgItem(dialog, id);
    // A missing control passes this test, so a command such as IDCANCEL still reaches a dialog
    // that has no button for it.
    if (button && !IsWindowEnabled(button)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void SetItemText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

std::string ItemText(HWND dialog, int id) { return CWnd::WindowText(GetDlgItem(dialog, id)); }
