// Bulk memory on POSIX: anonymous mappings, with transparent huge pages where the kernel has them.
#include "base/BulkMemory.h"

#include <sys/mman.h>

namespace os {

void* AllocateBulk(std::size_t size) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void FreeBulk(void* block, std::size_t size) {
    if (block) munmap(block, size);
}

}  // namespace os
