// The framework's string-list form in an archive: an element count, then each string.
#pragma once

#include "base/Archive.h"

#include <string>
#include <vector>

// The count is 16 bits, or FFFF and 32 bits.
void WriteStringList(Archive& archive, const std::vector<std::string>& list);
// A count the image cannot hold (every string takes at least one byte) throws, before any allocation.
std::vector<std::string> ReadStringList(Archive& archive);
