// The real user-interface calls behind the seams.
#include "framework/UiSeams.h"

#include <imm.h>
#include <shellapi.h>

namespace {

// The Win32 functions have the WINAPI calling convention while the table's pointers have the
// default one, so each entry is a wrapper of the table's own type.
BOOL CreateCaretCall(HWND window, HBITMAP shape, int width, int height) {
    return CreateCaret(window, shape, width, height);
}
BOOL DestroyCaretCall() { return DestroyCaret(); }
BOOL ShowCaretCall(HWND window) { return ShowCaret(window); }
BOOL HideCaretCall(HWND window) { return HideCaret(window); }
BOOL SetCaretPosCall(int x, int y) { return SetCaretPos(x, y); }
BOOL MessageBeepCall(UINT type) { return MessageBeep(type); }

HINSTANCE ShellExecuteCall(HWND owner, const char* operation, const char* file, const char* parameters,
                           const char* directory, int show) {
    return ShellExecuteA(owner, operation, file, parameters, directory, show);
}

// A window without an input context reads as closed. A context that was obtained must be released
// after use.
bool GetImeOpenStatusCall(HWND window) {
    HIMC context = ImmGetContext(window);
    if (!context) return false;
    bool open = ImmGetOpenStatus(context) != FALSE;
    ImmReleaseContext(window, context);
    return open;
}

// False means that there was no context or that the status could not be set.
bool SetImeOpenStatusCall(HWND window, bool open) {
    HIMC context = ImmGetContext(window);
    if (!context) return false;
    bool done = ImmSetOpenStatus(context, open) != FALSE;
    ImmReleaseContext(window, context);
    return done;
}

UINT TrackPopupMenuCall(HMENU menu, UINT flags, int x, int y, HWND owner) {
    // TPM_RETURNCMD makes the call return the chosen id in place of sending WM_COMMAND, so the
    // caller must carry out the command.
    return static_cast<UINT>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, x, y, 0, owner, nullptr));
}

}  // namespace

UiSeams PlatformUiSeams() {
    // The order must match the fields of UiSeams; showCaret and hideCaret have the same type, so
    // the compiler would accept them swapped.
    return {CreateCaretCall,  DestroyCaretCall,     ShowCaretCall,        HideCaretCall,
            SetCaretPosCall,  MessageBeepCall,      ShellExecuteCall,     GetImeOpenStatusCall,
            SetImeOpenStatusCall, TrackPopupMenuCall};
}

// The table is filled on the first call and returned by reference, so a replaced entry stays in
// force until it is put back.
UiSeams& Ui() {
    static UiSeams seams = PlatformUiSeams();
    return seams;
}
