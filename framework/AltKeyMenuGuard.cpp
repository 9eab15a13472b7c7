// The Alt key's chords and the key-menu command.
#include "framework/AltKeyMenuGuard.h"

namespace {

bool AltHeld() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
bool IsKeyUp(UINT message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }

bool IsButtonDown(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return true;
    default:
        return false;
    }
}

constexpr LPARAM kRepeatBit = 1 << 30;

}  // namespace

void AltKeyMenuGuard::Note(const MSG& message) {
    if (IsKeyMessage(message.message) && message.wParam == VK_MENU) {
        if (IsKeyDown(message.message) && !(message.lParam & kRepeatBit)) {
            altChord_ = refuseNext_ = false;
        } else if (IsKeyUp(message.message)) {
            refuseNext_ = altChord_;
            altChord_ = false;
        }
        return;
    }
    // F10 and every other key make their own menu command, or none.
    if (IsKeyDown(message.message) || IsKeyUp(message.message)) refuseNext_ = false;
    if (IsButtonDown(message.message) && AltHeld()) altChord_ = true;
}

void AltKeyMenuGuard::NoteAccelerator() {
    if (AltHeld()) altChord_ = true;
}

bool AltKeyMenuGuard::RefusesKeyMenu(LPARAM key) {
    // A letter (Alt+F) or a blank (Shift+Esc) names its menu: those always open.
    if (key != 0 || !refuseNext_) return false;
    refuseNext_ = false;
    return true;
}
