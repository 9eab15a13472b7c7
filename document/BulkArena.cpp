// The bulk arena of the line list.
#include "document/BulkArena.h"

#include "base/BulkMemory.h"
#include "document/BulkSupply.h"

#include <algorithm>
#include <new>
#include <utility>

TxBulkArena::TxBulkArena() = default;

TxBulkArena::~TxBulkArena() { Release(); }

// Whatever room the previous block had left is given up. Without a supply the sizes run 64 KiB,
// 128 KiB and so on, reaching 8 MiB at the eighth block.
void* TxBulkArena::AllocateInNewBlock(std::size_t size) {
    // Each block doubles the last: the few first ones keep a small file's memory small.
    std::size_t blockSize =
        blocks_.empty() ? kFirstBlockSize : std::min(blocks_.back().size * 2, kLargestBlockSize);
    // Done before any memory is taken: push_back then cannot throw and lose a block nobody owns
    // yet.
    blocks_.reserve(blocks_.size() + 1);
    void* data = nullptr;
    if (supply_) {
        blockSize = kLargestBlockSize;
        data = supply_->Take();
        if (data) ++suppliedBlocks_;
    }
    if (!data) data = os::AllocateBulk(blockSize);
    if (!data) throw std::bad_alloc();
    blocks_.push_back(Block{data, blockSize});
    blockBytes_ += blockSize;
    free_ = static_cast<char*>(data) + size;
    room_ = blockSize - size;
    return data;
}

void TxBulkArena::Release() {
    EndExpecting();
    for (const Block& block : blocks_) os::FreeBulk(block.data, block.size);
    blocks_.clear();
    free_ = nullptr;
    room_ = 0;
    blockBytes_ = 0;
}

void TxBulkArena::Swap(TxBulkArena& other) {
    blocks_.swap(other.blocks_);
    std::swap(free_, other.free_);
    std::swap(room_, other.room_);
    std::swap(blockBytes_, other.blockBytes_);
    std::swap(suppliedBlocks_, other.suppliedBlocks_);
    supply_.swap(other.supply_);
}

// Counts alignment gaps and the abandoned ends of earlier blocks as used, since only the current
// block's room is taken off.
std::size_t TxBulkArena::BytesUsed() const { return blockBytes_ - room_; }

void TxBulkArena::Expect(std::size_t totalBytes, int helpers) {
    const std::size_t missing = totalBytes > blockBytes_ ? totalBytes - blockBytes_ : 0;
    if (!supply_) {
        if (missing < kSupplyThreshold) return;
        supply_ = std::make_unique<TxBulkSupply>(
            kLargestBlockSize, helpers > 0 ? helpers : TxBulkSupply::HelpersForThisMachine());
        suppliedBlocks_ = 0;
    }
    // Want counts blocks already taken, so those are added to the ones still missing, rounded up:
    // 33 MiB missing asks for 5 more blocks of 8 MiB.
    supply_->Want(suppliedBlocks_ + (missing + kLargestBlockSize - 1) / kLargestBlockSize);
}

void TxBulkArena::EndExpecting() { supply_.reset(); }
