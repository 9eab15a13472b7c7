// The main window's placement rules. Stored numbers come from the registry and may be anything,
// so the arithmetic runs in 64 bits.
#include "app/FramePlacement.h"

#include <cstdint>

namespace {

// lo wins when lo > hi, as Clamp does.
std::int64_t Clamp64(std::int64_t value, std::int64_t lo, std::int64_t hi) {
    // The upper bound goes first so that the lower one has the last word: value 5 with lo 10 and
    // hi 3 becomes 3, then 10.
    if (value > hi) value = hi;
    if (value < lo) value = lo;
    return value;
}

int Narrow(std::int64_t value) {
    return static_cast<int>(Clamp64(value, INT32_MIN, INT32_MAX));
}

}  // namespace

bool PlaceStoredWindow(const int* stored, int count, const TxRect& desktop, TxRect* placed) {
    if (count < 4) return false;
    const std::int64_t width = static_cast<std::int64_t>(desktop.right) - desktop.left;
    const std::int64_t height = static_cast<std::int64_t>(desktop.bottom) - desktop.top;
    // On a desktop from 0 to 1920 the left edge is at most 1920 - 240 = 1680.
    const std::int64_t left = Clamp64(stored[0], desktop.left, desktop.right - width / 8);
    const std::int64_t top = Clamp64(stored[1], desktop.top, desktop.bottom - height / 8);
    // The size comes from the stored corners, not from the clamped left, so a window pulled back
    // keeps its width: 3000 to 3800 is placed at 1680 to 2480. Swapped corners give a negative
    // width, which becomes 128.
    const std::int64_t w = Clamp64(static_cast<std::int64_t>(stored[2]) - stored[0], 128, width);
    const std::int64_t h = Clamp64(static_cast<std::int64_t>(stored[3]) - stored[1], 32, height);
    placed->left = Narrow(left);
    placed->top = Narrow(top);
    placed->right = Narrow(left + w);
    placed->bottom = Narrow(top + h);
    return true;
}

TxRect StoredWindowRect(const TxRect& normal, const TxRect& workArea, int monitorCount) {
    // Widened before adding, as the sum of two large int edges could overflow.
    const std::int64_t centreX = (static_cast<std::int64_t>(normal.left) + normal.right) / 2;
    const std::int64_t centreY = (static_cast<std::int64_t>(normal.top) + normal.bottom) / 2;
    const bool inWorkArea = centreX >= workArea.left && centreX < workArea.right && centreY >= workArea.top &&
                            centreY < workArea.bottom;
    // With a single monitor the rectangle is moved wherever its centre lies.
    if (monitorCount > 1 && !inWorkArea) return normal;
    TxRect moved;
    // Opposite edges move by the same amount, so the size is kept: with a work area starting at
    // 60, 100 to 900 becomes 160 to 960.
    moved.left = Narrow(static_cast<std::int64_t>(normal.left) + workArea.left);
    moved.top = Narrow(static_cast<std::int64_t>(normal.top) + workArea.top);
    moved.right = Narrow(static_cast<std::int64_t>(normal.right) + workArea.left);
    moved.bottom = Narrow(static_cast<std::int64_t>(normal.bottom) + workArea.top);
    return moved;
}

int BarState(bool toolBarShown, bool statusBarShown) {
    return (toolBarShown ? kBarStateToolBar : 0) | (statusBarShown ? kBarStateStatusBar : 0);
}
