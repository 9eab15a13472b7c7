// Drives the real VelinPad.exe from this process, as a user's desktop would: starts it with a
// command line, finds its main window by class, posts commands, types with SendInput and reads
// back the title, status panes, clipboard and screen pixels. Every wait is bounded, and modal boxes
// the program shows can be read and answered, so a test fails instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A screen copy of a window's area, one 0x00RRGGBB value per pixel, rows top down.
struct ProbeScreenshot {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of a rectangle (window coordinates) have exactly this colour.
    int Count(const RECT& area, COLORREF color) const;
    // How many pixels differ from another copy of the same window, outside the caret's rectangle
    // and two pixels around it (the caret blinks); -1 when the sizes differ.
    int DifferingPixels(const ProbeScreenshot& other, const RECT& caret) const;
};

struct ProbeMemory {
    size_t resident = 0;
    size_t peakResident = 0;
};

// A top-level dialog box of the program: its window, caption and the texts of its static controls.
struct ProbeDialog {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};

class ProgramProbe {
public:
    ProgramProbe();
    ~ProgramProbe();
    ProgramProbe(const ProgramProbe&) = delete;
    ProgramProbe& operator=(const ProgramProbe&) = delete;

    // The program file of the build under test, as users get it (stripped of debug information).
    static std::string ProgramPath();
    // The same program as the linker wrote it, with its debug information.
    static std::string UnstrippedProgramPath();
    // Removes everything the program keeps under its registry key, for a start from scratch.
    static void ClearSettings();

    // Starts the program with these arguments (after the quoted program path) and waits until its
    // main window is visible and idle. False, with the process ended, when that does not happen.
    bool Start(const std::string& arguments, DWORD timeoutMs = 30000) { return StartProgram(ProgramPath(), arguments, timeoutMs); }
    bool StartProgram(const std::string& program, const std::string& arguments, DWORD timeoutMs);
    bool Running() const;
    // Starts the program without waiting for a main window (a start that shows only a box, or
    // none), for Dialogs, WaitForDialog and WaitForExit.
    bool Launch(const std::string& arguments) { return LaunchProgram(ProgramPath(), arguments); }
    bool LaunchProgram(const std::string& program, const std::string& arguments);
    // Waits for the program to end by itself; false when it still runs after the bound.
    bool WaitForExit(DWORD timeoutMs = 30000);

    HWND MainWindow() const { return m_mainWindow; }
    // The program's resident memory (working set) now and at its peak, in bytes; zeros when it
    // cannot be read.
    ProbeMemory Memory() const;
    DWORD ProcessId() const { return m_process.dwProcessId; }

    // Waits until the program has handled everything sent and posted to its main window so far.
    bool Sync(DWORD timeoutMs = 10000) const;
    // A menu or accelerator command: sent waits for its handler, posted does not (for commands
    // that open a modal box).
    bool SendCommand(UINT id, DWORD timeoutMs = 10000) const;
    void PostCommand(UINT id) const;
    bool Post(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Sends with a bound; false when the program did not answer in time.
    bool Send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr, DWORD timeoutMs = 10000) const;

    std::string Title() const;
    // The text of one pane of the main window's status bar (read through the program's memory).
    std::string StatusText(int pane) const;
    // The child window of the main window (at any depth) of this class, the n-th in Z order.
    HWND FindChild(const char* className, int index = 0) const;
    // A visible top-level window of the program of this class; null when there is none.
    HWND FindTopLevel(const char* className) const;
    // A tool-bar button's rectangle in the bar's client area (read through the program's memory);
    // empty when the bar has no such button.
    RECT ToolBarButtonRect(HWND bar, UINT id) const;

    // Brings the main window to the front and gives the keyboard focus to it (or to focus).
    bool Activate(HWND focus = nullptr) const;
    // Types text (code page 932 bytes) as Unicode key events, then waits until the program has read them.
    bool Type(const std::string& text) const;
    // Presses one key with the given modifiers held (VK_CONTROL, VK_SHIFT, VK_MENU), and waits the same way.
    bool PressKey(WORD virtualKey, const std::vector<WORD>& modifiers = {}) const;
    // A left click, or a turn of the wheel by delta (WHEEL_DELTA a notch, negative towards the
    // user), at a point of a window's client area, through the window system's mouse input;
    // waits until the program has handled what it was sent so far.
    bool Click(HWND window, POINT point) const;
    bool Wheel(HWND window, POINT point, int delta) const;
    // A left-button press at from, a move to to and the release there (a click when the two are
    // the same), with these keys held around it (VK_MENU, VK_SHIFT, VK_CONTROL), as one piece of
    // input; waits as Click does.
    bool Drag(HWND window, POINT from, POINT to, const std::vector<WORD>& held = {}) const;
    // Presses a key as PressKey does, in whichever window of the program has the focus, and waits
    // until the program has taken every key of it off its queue and handled what came of it; false
    // when the program did not get there, or stopped answering, within the bound.
    bool SendKey(WORD virtualKey, const std::vector<WORD>& modifiers = {}, DWORD timeoutMs = 2000) const;
    // Presses and releases a key with the given modifiers held, then presses another right after
    // it and keeps that down, repeated as a keyboard repeats a key held, as one piece of input: a
    // user who starts a long step from the keyboard and holds a key while it runs. Returns as soon
    // as the input is sent.
    bool PressThenHoldKey(WORD virtualKey, const std::vector<WORD>& modifiers, WORD held, int repeats) const;
    // Releases the held key once the program has taken its press off its queue (a busy program
    // does so when it is done), and waits until it has taken the release and handled what came of
    // them; false when it did not get there within the bound.
    bool ReleaseKey(DWORD timeoutMs = 10000) const;
    // Gives the keyboard focus to a window of the program from outside, as a click on it would,
    // without activating any other window; false when the focus did not go there.
    bool FocusOn(HWND window) const;
    // Whether the program's window thread answers a message within the bound.
    bool Answers(DWORD timeoutMs = 2000) const;
    // The program's active top-level window and the window with its keyboard focus, as the window
    // system tells of its thread.
    HWND ActiveWindow() const;
    HWND FocusWindow() const;
    // The caret's rectangle in the client coordinates of its window; empty when none shows.
    RECT CaretRect() const;
    // Whether the program's window thread is in a menu (the menu bar's keyboard mode included),
    // in the window system's move or size loop, or has a window holding the mouse.
    bool InMenuMode() const;
    bool InMoveOrSize() const;
    bool HoldsMouse() const;
    // What is wrong with where the keyboard focus is: empty when it is on a visible, enabled window
    // of the active top-level window (none between them disabled), else a description.
    std::string FocusFault() const;
    // Waits until the program has read the keyboard input sent so far. A posted command would be
    // handled before keys still queued, and Sync cannot tell, so a key the program must see is sent
    // and waited for: false when it was not seen in time.
    bool WaitForTypedInput(DWORD timeoutMs = 10000) const;

    // The clipboard's CF_TEXT, empty when it holds none.
    static std::string ClipboardText();
    static bool SetClipboardText(const std::string& text);
    // Puts CF_UNICODETEXT alone, with no code page 932 form beside it.
    static bool SetClipboardUnicode(const std::wstring& text);

    // A copy of the screen under a window (the main window when null), read with BitBlt.
    ProbeScreenshot Screenshot(HWND window = nullptr) const;

    // The program's visible dialog boxes (message boxes included).
    std::vector<ProbeDialog> Dialogs() const;
    // Waits for a dialog box of the program; an empty record when none came in time.
    ProbeDialog WaitForDialog(DWORD timeoutMs = 10000) const;
    // Waits for a dialog box of the program that satisfies wanted; an empty record when none came in time.
    ProbeDialog WaitForDialog(const std::function<bool(const ProbeDialog&)>& wanted, DWORD timeoutMs = 10000) const;
    // Waits until a window is destroyed or hidden; false when it still shows after the bound.
    static bool WaitUntilGone(HWND window);
    // Presses a dialog's button (IDOK, IDCANCEL, IDYES, IDNO ...).
    static void Answer(const ProbeDialog& dialog, int buttonId);

    // Asks the program to close (WM_CLOSE) and waits for it to end; boxes it shows meanwhile are
    // answered with answerId and their texts kept in shown. False, with the process ended by force,
    // when it did not end within the bound.
    bool Close(int answerId = IDCANCEL, std::vector<std::string>* shown = nullptr, DWORD timeoutMs = 30000);
    // The exit code once the program ended.
    DWORD ExitCode() const { return m_exitCode; }

private:
    void Release();

    // This thread shares the program's input state from the first SendKey or FocusOn on.
    bool ShareInput() const;
    // Waits until Wine has put its key states right by the X server's, which it does once after a
    // window of the program shows and which lets go of a key held only as input sent from here.
    void WaitForKeyStateSync() const;

    PROCESS_INFORMATION m_process = {};
    mutable bool m_inputShared = false;
    mutable WORD m_heldKey = 0;
    mutable SHORT m_heldKeyBefore = 0;  // its state in the shared input before it was held
    HWND m_mainWindow = nullptr;
    DWORD m_exitCode = STILL_ACTIVE;
};
