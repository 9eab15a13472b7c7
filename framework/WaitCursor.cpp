// The wait cursor count and the cursor it replaced.
#include "framework/WaitCursor.h"

#include <windows.h>

namespace {

// Counts nested holds of the wait cursor: the first begin saves the cursor it replaced, the last
// end puts that back, or the arrow if there was none, and surplus ends are ignored.
int g_waitCount = 0;
HCURSOR g_savedCursor = nullptr;

}  // namespace

void BeginWaitCursor() {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (g_waitCount++ == 0) g_savedCursor = previous;
}

void EndWaitCursor() {
    if (g_waitCount == 0) return;
    if (--g_waitCount == 0) {
        SetCursor(g_savedCursor ? g_savedCursor : LoadCursor(nullptr, IDC_ARROW));
        g_savedCursor = nullptr;
    }
}

void RestoreWaitCursor() {
    if (g_waitCount > 0) SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

bool IsWaitCursorShown() {
    return g_waitCount > 0;
}
