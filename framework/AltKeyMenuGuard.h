// Alt pressed and released alone enters the menu bar; Alt held for an accelerator or a mouse
// action does not. The window system only sees Alt go down and up when the accelerator took the
// key between or the mouse did the work, and enters the menu; the guard watches the messages a
// frame translates and tells which key-menu command to refuse.
#pragma once

#include <windows.h>

class AltKeyMenuGuard {
public:
    // Every message the frame translates, before it is translated.
    void Note(const MSG& message);
    // A key the frame's accelerators took, with the key state of that key's message.
    void NoteAccelerator();
    // Whether the key-menu command (WM_SYSCOMMAND SC_KEYMENU with its lParam) is the one that
    // follows such an Alt; asking uses it up.
    bool RefusesKeyMenu(LPARAM key);

private:
    bool altChord_ = false;     // Alt is held and did something with another key or the mouse
    bool refuseNext_ = false;   // its release came: the key-menu command that follows it
};
