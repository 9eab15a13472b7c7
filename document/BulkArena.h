// Memory for a document's line records and loaded text: blocks of bulk memory that grow from
// 64 KiB to 8 MiB (a small file stays small, a big one gets huge pages), handed out in pieces
// and returned all at once. While a big load runs, helpers make the coming blocks ready.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TxBulkSupply;

class TxBulkArena {
public:
    // The largest piece asked for at once; every block holds one.
    static constexpr std::size_t kFirstBlockSize = 64 * 1024;
    static constexpr std::size_t kLargestBlockSize = 8 * 1024 * 1024;
    // Helpers start once this much more memory is expected than the arena has.
    static constexpr std::size_t kSupplyThreshold = 4 * kLargestBlockSize;

    TxBulkArena();
    ~TxBulkArena();
    TxBulkArena(const TxBulkArena&) = delete;
    TxBulkArena& operator=(const TxBulkArena&) = delete;

    // size bytes (at most kFirstBlockSize) aligned to alignment, a power of two; throws
    // std::bad_alloc when the OS has no memory left, as new does.
    void* Allocate(std::size_t size, std::size_t alignment) {
        const std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(free_) % alignment) % alignment;
        if (!free_ || skip + size > room_) return AllocateInNewBlock(size);
        void* piece = free_ + skip;
        free_ += skip + size;
        room_ -= skip + size;
        return piece;
    }
    void Release();
    // Trades every block with other; neither may be expecting.
    void Swap(TxBulkArena& other);

    // Bytes handed out since the last Release.
    std::size_t BytesUsed() const;
    // Expects about totalBytes to be handed out in all: a big remainder has helpers make
    // the blocks ready ahead (helpers 0: as many as the machine has cores to spare).
    void Expect(std::size_t totalBytes, int helpers = 0);
    // No more is expected: the helpers stop and their unused blocks go back.
    void EndExpecting();

private:
    struct Block {
        void* data;
        std::size_t size;
    };
    void* AllocateInNewBlock(std::size_t size);

    std::vector<Block> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
    std::size_t blockBytes_ = 0;  // of every block
    std::size_t suppliedBlocks_ = 0;
    std::unique_ptr<TxBulkSupply> supply_;
};
