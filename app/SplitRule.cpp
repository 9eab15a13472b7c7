// The split-size rule.
#include "app/SplitRule.h"

int SplitPosition(int clientSize) {
    const int half = clientSize / 2;
    // Size 58 gives 29 - 4 = 25; size 57 gives half 28, so -1.
    return half < kMinSplitHalf ? -1 : half - 4;
}
