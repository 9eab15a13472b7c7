// The helper threads of the bulk supply.
#include "document/BulkSupply.h"

#include "base/BulkMemory.h"

#include <algorithm>
#include <system_error>

namespace {

// One write per page makes the OS supply it; the memory is zero already and stays so. False
// when the supply stopped before the last page.
bool TouchPages(void* block, std::size_t size, const std::atomic<bool>& stopping) {
    constexpr std::size_t kPage = 4096;
    constexpr std::size_t kPagesBetweenChecks = 64;
    volatile char* bytes = static_cast<volatile char*>(block);
    for (std::size_t at = 0; at < size; at += kPage) {
        if (at % (kPage * kPagesBetweenChecks) == 0 && stopping.load(std::memory_order_relaxed)) return false;
        bytes[at] = 0;
    }
    return true;
}

}  // namespace

TxBulkSupply::TxBulkSupply(std::size_t blockSize, int helpers) : blockSize_(blockSize) {
    helpers_.reserve(static_cast<std::size_t>(std::max(1, helpers)));
    try {
        for (int i = 0; i < std::max(1, helpers); ++i) helpers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer helpers (none at worst) only means the loader makes more blocks itself.
    }
}

TxBulkSupply::~TxBulkSupply() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    // A block in the making is left unfinished.
    for (std::thread& helper : helpers_) helper.join();
    for (void* block : ready_) os::FreeBulk(block, blockSize_);
}

int TxBulkSupply::HelpersForThisMachine() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 6);
}

void TxBulkSupply::Want(std::size_t blocks) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (blocks == wantedBlocks_) return;
        wantedBlocks_ = blocks;
    }
    wanted_.notify_all();
}

void* TxBulkSupply::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_.empty()) return nullptr;
    void* block = ready_.back();
    ready_.pop_back();
    return block;
}

void TxBulkSupply::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return stopping_ || (!outOfMemory_ && startedBlocks_ < wantedBlocks_); });
        if (stopping_) return;
        ++startedBlocks_;
        lock.unlock();
        void* block = os::AllocateBulk(blockSize_);
        const bool whole = block && TouchPages(block, blockSize_, stopping_);
        lock.lock();
        if (whole) {
            ready_.push_back(block);
        } else if (block) {
            os::FreeBulk(block, blockSize_);
        } else {
            // The loader meets the shortage itself, as it would without helpers.
            outOfMemory_ = true;
        }
    }
}
