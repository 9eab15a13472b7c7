// Real input through the X server, made by the tests' own X client (velin-xinput, from
// tests/support/x11/XInputRelay.cpp): a key goes to the window with the X focus and a click to the
// window under the pointer, as a user's do. SendInput, by contrast, puts input in the program's
// queue past the X server, so it reaches the program even when the X focus is nowhere.
#pragma once

#include <windows.h>

#include <string>

class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Starts the client and waits for it to connect; false when it did not within the bound.
    bool Start();
    // A key with modifiers held, named as X names them: "ctrl+f", "Escape", "x". True once the
    // X server has taken it.
    bool Key(const std::string& chord);
    // A left click at a point of the screen.
    bool Click(POINT screen);
    // Whether a window has the X focus ("window"), or the root window or none ("root").
    std::string Focus();
    // The title (UTF-8) of the top-level window holding the X focus; empty when none does.
    std::string FocusName();

private:
    // Sends one line and returns the client's answer; empty when the link failed.
    std::string Ask(const std::string& line);

    // Winsock's sockets, kept out of this header: the window tests include windows.h first.
    UINT_PTR m_listener;
    UINT_PTR m_link;
    bool m_started = false;
};
