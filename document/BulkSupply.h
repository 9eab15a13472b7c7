// Blocks of bulk memory made ready ahead of need by helper threads during a big load: each block
// is taken from the OS and its pages touched on a helper, so the loading thread does not stop
// for the OS to find and clear fresh pages one fault at a time, and the helpers' faults overlap.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class TxBulkSupply {
public:
    // helpers threads (at least 1) making blocks of blockSize bytes.
    TxBulkSupply(std::size_t blockSize, int helpers);
    // Stops the helpers and returns every block not taken.
    ~TxBulkSupply();
    TxBulkSupply(const TxBulkSupply&) = delete;
    TxBulkSupply& operator=(const TxBulkSupply&) = delete;

    // The helpers for this machine: one core is the loader's.
    static int HelpersForThisMachine();

    // Blocks to make in all, counting the ones taken; a lower count stops further making.
    void Want(std::size_t blocks);
    // A ready block (zeroed, its pages present), or nullptr when none is ready yet: the loader
    // then makes its own rather than wait. The caller owns it (os::FreeBulk with the block size).
    void* Take();

private:
    void Work();

    const std::size_t blockSize_;
    std::mutex mutex_;
    std::condition_variable wanted_;  // helpers wait here for work or the stop
    std::vector<void*> ready_;
    std::size_t wantedBlocks_ = 0;
    std::size_t startedBlocks_ = 0;  // taken, ready or in the making
    bool outOfMemory_ = false;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> helpers_;
};
