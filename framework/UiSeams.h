// The user-interface calls that tests observe or answer: caret, beep, ShellExecute, the IME's
// open status and the choice in a pop-up menu. Code calls them through Ui(); a test swaps entries.
#pragma once

#include <windows.h>

struct UiSeams {
    BOOL (*createCaret)(HWND window, HBITMAP shape, int width, int height);
    BOOL (*destroyCaret)();
    BOOL (*showCaret)(HWND window);
    BOOL (*hideCaret)(HWND window);
    BOOL (*setCaretPos)(int x, int y);
    BOOL (*messageBeep)(UINT type);
    // Returns what ShellExecuteA returns (above 32 on success).
    HINSTANCE (*shellExecute)(HWND owner, const char* operation, const char* file, const char* parameters,
                              const char* directory, int show);
    bool (*getImeOpenStatus)(HWND window);
    bool (*setImeOpenStatus)(HWND window, bool open);
    // Shows a pop-up menu and returns the chosen command id, 0 when nothing was chosen.
    UINT (*trackPopupMenu)(HMENU menu, UINT flags, int x, int y, HWND owner);
};

// The calls in use.
UiSeams& Ui();
// The real calls.
UiSeams PlatformUiSeams();
