/*
 * Packs two sets of six class bits into one flag word, direction 1 in the second byte and other
 * directions in the lowest.
 */
#include "app/WidthConvertChoice.h"

namespace width_choice {

int StoredClasses(int convFlag, int direction) { return (direction == 1 ? convFlag >> 8 : convFlag) & 0x3F; }

int StoreClasses(int convFlag, int direction, int classes) {
    classes &= 0x3F;
    // Clears the whole byte of its own direction and keeps the other: 0x0102 with direction 1 and
    // classes 5 becomes 0x0502.
    return direction == 1 ? (convFlag & ~0xFF00) | (classes << 8) : (convFlag & ~0xFF) | classes;
}

int KindOf(int classes, int direction) { return direction == 1 ? (classes & 0x3F) << 8 : classes & 0x3F; }

int RangeAfter(int rangeBefore, bool wholeFile) {
    if (wholeFile) return 2;
    return rangeBefore == 3 ? 3 : 1;
}

}  // namespace width_choice
