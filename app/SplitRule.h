// Where the split commands divide a pane: half the splitter's client size minus 4 pixels, and
// not at all when that half is below 29 pixels.
#pragma once

constexpr int kMinSplitHalf = 29;

// The size of the first pane, or -1 when the pane is too small to split.
int SplitPosition(int clientSize);
