// What the width-conversion dialog keeps in "ConvFlag" and gives back: the low byte holds the
// classes last chosen for full-to-half, the high byte those for half-to-full.
#pragma once

namespace width_choice {

// The classes (full-to-half bits 0x1-0x20) stored for the direction (1 half-to-full).
int StoredClasses(int convFlag, int direction);
// The flag with the direction's byte replaced by the classes, the other byte kept.
int StoreClasses(int convFlag, int direction, int classes);
// The conversion kind of the chosen classes: shifted to the half-to-full bits for direction 1.
int KindOf(int classes, int direction);
// The range code after the dialog: whole file 2; the selection 1, or 3 (a rectangle) when it was 3.
int RangeAfter(int rangeBefore, bool wholeFile);

}  // namespace width_choice
