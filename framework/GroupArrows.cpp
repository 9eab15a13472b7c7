// Arrow keys among a group's controls; see GroupArrows.h.
#include "framework/GroupArrows.h"

namespace {

UINT DialogCode(HWND control, const MSG& message) {
    return static_cast<UINT>(
        ::SendMessageA(control, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
}

bool TakesNoInput(HWND control, const MSG& message) { return (DialogCode(control, message) & DLGC_STATIC) != 0; }

}  // namespace

bool MoveGroupFocusPastStatics(HWND dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    const WPARAM key = message.wParam;
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return false;
    HWND from = message.hwnd;
    if (!from || !::IsChild(dialog, from)) return false;
    if (DialogCode(from, message) & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) return false;
    const BOOL previous = key == VK_LEFT || key == VK_UP;
    HWND next = ::GetNextDlgGroupItem(dialog, from, previous);
    if (!next || next == from || !TakesNoInput(next, message)) return false;
    // The group goes round, so the walk ends at the control it started from at the latest.
    for (HWND first = next; next && next != from && TakesNoInput(next, message);) {
        next = ::GetNextDlgGroupItem(dialog, next, previous);
        if (next == first) next = nullptr;
    }
    if (!next || next == from) return true;
    if (DialogCode(next, message) == (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
        // As the system moves among radio buttons: an automatic one is chosen as it gets the focus.
        ::SetFocus(next);
        const LONG_PTR type = ::GetWindowLongPtrA(next, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_AUTORADIOBUTTON && ::SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            ::SendMessageA(next, BM_CLICK, 0, 0);
        }
    } else {
        ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
    return true;
}
