// Scaling of scroll ranges above the bar's limit.
#include "view/ScrollScale.h"

#include <algorithm>
#include <cstdint>

namespace {
// value * numerator / denominator rounded half away from zero, as the platform's MulDiv does.
int Scale(int value, int numerator, int denominator) {
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
}  // namespace

TxScrollBarValues ScaleScrollBar(int scrollMax, int page, int pos) {
    TxScrollBarValues v;
    scrollMax = std::max(scrollMax, 0);
    v.max = std::min(scrollMax, kScrollLimit);
    if (scrollMax > kScrollLimit) {
        v.page = Scale(page, kScrollLimit, scrollMax);
        v.pos = Scale(pos, kScrollLimit, scrollMax);
    } else {
        v.page = page;
        v.pos = pos;
    }
    return v;
}

int ThumbToPosition(int thumb, int scrollMax) {
    if (scrollMax <= kScrollLimit) return thumb;
    return Scale(thumb, scrollMax, kScrollLimit);
}
