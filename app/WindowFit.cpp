// Moving a window inside an area. Window rectangles may come from stored numbers, so the
// arithmetic runs in 64 bits.
#include "app/WindowFit.h"

#include <cstdint>

namespace {

// The start of a span of the given length moved inside [low, high); low wins when it does not fit.
std::int64_t SpanStart(std::int64_t start, std::int64_t length, std::int64_t low, std::int64_t high) {
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return start;
}

}  // namespace

TxRect KeepWithin(const TxRect& window, const TxRect& area) {
    const std::int64_t width = static_cast<std::int64_t>(window.right) - window.left;
    const std::int64_t height = static_cast<std::int64_t>(window.bottom) - window.top;
    const std::int64_t left = SpanStart(window.left, width, area.left, area.right);
    const std::int64_t top = SpanStart(window.top, height, area.top, area.bottom);
    TxRect moved;
    moved.left = static_cast<int>(left);
    moved.top = static_cast<int>(top);
    moved.right = static_cast<int>(left + width);
    moved.bottom = static_cast<int>(top + height);
    return moved;
}
