// Helpers for tests that drive framework windows in process: the program's resources, the
// message loop run to empty, answered message boxes and swapped user-interface seams.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/UiSeams.h"

class CWinApp;

// Makes the framework read menus, strings and tool bars from the built program file.
bool UseProgramResources(const std::string& buildDir);

// Runs every waiting message the way the application's loop does (accelerators included),
// then the idle work once. False when WM_QUIT came.
bool RunPendingMessages(CWinApp& app);

// Answers message boxes from a list (the last answer repeats) and keeps their texts.
class MessageAnswers {
public:
    explicit MessageAnswers(std::vector<int> answers);
    ~MessageAnswers();
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    static int Present(const char* text, unsigned type);
    std::vector<int> m_answers;
    std::vector<std::string> m_texts;
};

// Puts the real seams back when the scope ends.
class UiSeamsScope {
public:
    UiSeamsScope() : m_saved(Ui()) {}
    ~UiSeamsScope() { Ui() = m_saved; }
    UiSeamsScope(const UiSeamsScope&) = delete;
    UiSeamsScope& operator=(const UiSeamsScope&) = delete;

private:
    UiSeams m_saved;
};

// Holds the Ctrl, Shift or Alt key down in the thread's key state for a scope.
class KeyHeld {
public:
    explicit KeyHeld(int virtualKey);
    ~KeyHeld();

private:
    int m_key;
};

// Another thread holds the clipboard open, as another program would, until the scope ends.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere();
    ~ClipboardHeldElsewhere();
    ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
    ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;

private:
    HANDLE m_opened;
    HANDLE m_release;
    std::thread m_holder;
};

// The text and state flags of a menu item by position.
std::string MenuItemText(HMENU menu, int position);
bool MenuItemEnabled(HMENU menu, int position);
bool MenuItemChecked(HMENU menu, int position);
// Position of the item with id, -1 when there is none.
int MenuItemPosition(HMENU menu, UINT id);

// A window's client area as the screen shows it, read back with BitBlt.
struct ClientPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of a rectangle (clipped to the area) have exactly this colour.
    int Count(const RECT& area, COLORREF color) const;
};
ClientPixels ReadClientPixels(HWND window);
// A bitmap's 0x00RRGGBB pixels, rows top down, as colours; empty when there are none.
ClientPixels ToClientPixels(int width, int height, const std::vector<DWORD>& bitmap);
