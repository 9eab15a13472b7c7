// The program-wide wait cursor: shown while any long operation holds it.
#pragma once

void BeginWaitCursor();
void EndWaitCursor();
// Shows the wait cursor again (after a message box changed the cursor, say).
void RestoreWaitCursor();
bool IsWaitCursorShown();

class CWaitCursor {
public:
    CWaitCursor() { BeginWaitCursor(); }
    ~CWaitCursor() { EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { RestoreWaitCursor(); }
};
