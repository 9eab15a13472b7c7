// Memory for a document's line records and loaded text: blocks of bulk memory that grow from
// 64 KiB to 8 MiB (a small file stays small, a big one gets huge pages), handed out in pieces
// and returned all at once.
#pragma once

#include <cstddef>
#include <vector>

class TxBulkArena {
public:
    // The largest piece asked for at once; every block holds one.
    static constexpr std::size_t kFirstBlockSize = 64 * 1024;
    static constexpr std::size_t kLargestBlockSize = 8 * 1024 * 1024;

    TxBulkArena() = default;
    ~TxBulkArena() { Release(); }
    TxBulkArena(const TxBulkArena&) = delete;
    TxBulkArena& operator=(const TxBulkArena&) = delete;

    // size bytes (at most kFirstBlockSize) aligned to alignment, a power of two; throws
    // std::bad_alloc when the OS has no memory left, as new does.
    void* Allocate(std::size_t size, std::size_t alignment);
    void Release();

private:
    struct Block {
        void* data;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
};
