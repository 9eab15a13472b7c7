// Big blocks straight from the OS in whole pages, for a document's bulk data: the OS is asked
// for huge pages where it offers them, so a big load takes few first-touch page faults.
#pragma once

#include <cstddef>

namespace os {

// size bytes of zeroed memory, or nullptr when the OS has none.
void* AllocateBulk(std::size_t size);
// Returns a block of AllocateBulk with the size it was asked for.
void FreeBulk(void* block, std::size_t size);

}  // namespace os
