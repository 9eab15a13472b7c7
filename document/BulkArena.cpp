// The bulk arena of the line list.
#include "document/BulkArena.h"

#include "base/BulkMemory.h"

#include <algorithm>
#include <cstdint>
#include <new>

void* TxBulkArena::Allocate(std::size_t size, std::size_t alignment) {
    std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(free_) % alignment) % alignment;
    if (!free_ || skip + size > room_) {
        // Each block doubles the last: the few first ones keep a small file's memory small.
        const std::size_t blockSize =
            blocks_.empty() ? kFirstBlockSize : std::min(blocks_.back().size * 2, kLargestBlockSize);
        blocks_.reserve(blocks_.size() + 1);
        void* data = os::AllocateBulk(blockSize);
        if (!data) throw std::bad_alloc();
        blocks_.push_back(Block{data, blockSize});
        free_ = static_cast<char*>(data);
        room_ = blockSize;
        skip = 0;
    }
    void* piece = free_ + skip;
    free_ += skip + size;
    room_ -= skip + size;
    return piece;
}

void TxBulkArena::Release() {
    for (const Block& block : blocks_) os::FreeBulk(block.data, block.size);
    blocks_.clear();
    free_ = nullptr;
    room_ = 0;
}
