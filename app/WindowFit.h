// Where a window the program places itself goes so that it lies inside the work area.
#pragma once

#include "app/FramePlacement.h"

// The window moved, not resized, by the least distance that puts it inside the area; a window
// wider or taller than the area keeps its left or top edge on the area's.
TxRect KeepWithin(const TxRect& window, const TxRect& area);
