// Bulk memory on Windows: committed pages of their own.
#include "base/BulkMemory.h"

#include <windows.h>

namespace os {

void* AllocateBulk(std::size_t size) {
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeBulk(void* block, std::size_t) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace os
