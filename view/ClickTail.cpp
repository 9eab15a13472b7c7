// The second press and release of a double click that a pop-up began.
#include "view/ClickTail.h"

#include <cstdlib>

void TxClickTail::Arm(std::uint32_t time, int x, int y, std::uint32_t doubleClickTime, int width, int height) {
    armed = true;
    holding = false;
    armedTime = time;
    armedX = x;
    armedY = y;
    limit = doubleClickTime;
    halfWidth = width / 2;
    halfHeight = height / 2;
}

bool TxClickTail::TakesPress(std::uint32_t time, int x, int y) {
    if (!armed) return false;
    armed = false;
    // Message times wrap at 2^32 ms; a press stamped before the first counts as late.
    const std::uint32_t elapsed = time - armedTime;
    holding = elapsed <= limit && std::abs(x - armedX) <= halfWidth && std::abs(y - armedY) <= halfHeight;
    return holding;
}

bool TxClickTail::TakesRelease() {
    const bool taken = holding;
    holding = false;
    return taken;
}
