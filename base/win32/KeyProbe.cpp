// Keys on Windows: the physical state now, which GetAsyncKeyState sees even while a long
// loop pumps no messages.
#include "base/KeyProbe.h"

#include <windows.h>

namespace os {

bool SystemIsKeyDown(ProbeKey key) {
    int virtualKey = key == ProbeKey::Shift ? VK_SHIFT : VK_ESCAPE;
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace os
