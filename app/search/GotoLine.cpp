// The go-to command's line clamp.
#include "app/search/GotoLine.h"

#include <algorithm>

int GotoLineIndex(int number, int count) { return std::clamp(number, 1, std::max(count, 1)) - 1; }
