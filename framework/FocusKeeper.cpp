// The focus rule and the tab order it picks a new focus from.
#include "framework/FocusKeeper.h"

#include <vector>

#include "framework/Wnd.h"

namespace {

// The last window seen holding the focus as the rule wants: where to go on from when the focus
// was taken away altogether (a disabled window loses it).
HWND g_lastFocus = nullptr;

bool HasStyle(HWND window, DWORD style) {
    return (static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE)) & style) != 0;
}

bool IsControlParent(HWND window) {
    return (static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE)) & WS_EX_CONTROLPARENT) != 0;
}

void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (IsControlParent(child)) {
            CollectTabStops(child, stops);
        } else if (HasStyle(child, WS_TABSTOP)) {
            stops.push_back(child);
        }
    }
}

bool IsDialogWindow(HWND window) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

}  // namespace

bool CanHoldFocus(HWND window, HWND top) {
    if (!window || !top || !::IsWindowVisible(window)) return false;
    for (HWND step = window;; step = ::GetParent(step)) {
        if (!step || !::IsWindowEnabled(step)) return false;
        if (step == top) return true;
    }
}

HWND NextFocusableTabStop(HWND top, HWND after) {
    std::vector<HWND> stops;
    CollectTabStops(top, stops);
    const std::size_t count = stops.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (after && (stops[i] == after || ::IsChild(stops[i], after))) {
            start = i + 1;
            break;
        }
    }
    for (std::size_t step = 0; step < count; ++step) {
        HWND candidate = stops[(start + step) % count];
        if (CanHoldFocus(candidate, top)) return candidate;
    }
    return nullptr;
}

void KeepFocusUsable() {
    HWND active = ::GetActiveWindow();
    // A window hidden, disabled or minimised while active has nothing the keys could reach.
    if (!active || !::IsWindowVisible(active) || !::IsWindowEnabled(active) || ::IsIconic(active)) return;
    HWND focus = ::GetFocus();
    if (focus && CanHoldFocus(focus, active)) {
        g_lastFocus = focus;
        return;
    }
    // A focus the active window does not hold is not this rule's.
    if (focus && focus != active && !::IsChild(active, focus)) return;
    HWND lost = focus;
    if (!lost && g_lastFocus && ::IsChild(active, g_lastFocus)) lost = g_lastFocus;
    CWnd* object = CWnd::FromHandle(active);
    HWND home = object ? object->GetFocusHome(lost) : NextFocusableTabStop(active, lost);
    if (!home) home = active;
    if (home == focus) return;
    if (home != active && IsDialogWindow(active)) {
        // The dialog's own way, so that its default button follows.
        ::SendMessageA(active, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(home), TRUE);
    } else {
        ::SetFocus(home);
    }
    HWND now = ::GetFocus();
    if (CanHoldFocus(now, active)) g_lastFocus = now;
}
