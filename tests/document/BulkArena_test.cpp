// The bulk arena: aligned pieces that never overlap, across blocks, and the largest piece; with
// helpers making blocks ahead, and stopped early.
#include "document/BulkArena.h"

#include "base/BulkMemory.h"
#include "document/BulkSupply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(BulkArenaTest, PiecesAreAlignedAndKeepTheirBytesAcrossBlocks) {
    TxBulkArena arena;
    struct Piece {
        unsigned char* data;
        std::size_t size;
    };
    std::vector<Piece> pieces;
    // Odd sizes and alignments, past the first blocks, with a largest piece among them.
    for (int i = 0; i < 3000; ++i) {
        const std::size_t size = i % 500 == 7 ? TxBulkArena::kFirstBlockSize : 1 + static_cast<std::size_t>(i * 37 % 301);
        const std::size_t alignment = std::size_t{1} << (i % 4);
        auto* data = static_cast<unsigned char*>(arena.Allocate(size, alignment));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(data) % alignment, 0u);
        std::memset(data, i & 0xFF, size);
        pieces.push_back(Piece{data, size});
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t k = 0; k < pieces[i].size; ++k) ASSERT_EQ(pieces[i].data[k], i & 0xFF) << i;
    }
    arena.Release();
    EXPECT_NE(arena.Allocate(16, 8), nullptr);
}

// Pieces that fill several large blocks, each piece with its own byte pattern.
struct FilledPieces {
    std::vector<unsigned char*> data;
    std::size_t pieceSize = 60000;

    void Fill(TxBulkArena& arena, std::size_t total) {
        for (std::size_t used = 0; used < total; used += pieceSize) {
            auto* piece = static_cast<unsigned char*>(arena.Allocate(pieceSize, 8));
            // A supplied block arrives zeroed, as the OS's own blocks do.
            ASSERT_EQ(piece[0], 0);
            ASSERT_EQ(piece[pieceSize - 1], 0);
            std::memset(piece, static_cast<int>(data.size() & 0xFF), pieceSize);
            data.push_back(piece);
        }
    }
    void Check() const {
        for (std::size_t i = 0; i < data.size(); ++i) {
            ASSERT_EQ(data[i][0], i & 0xFF) << i;
            ASSERT_EQ(data[i][pieceSize - 1], i & 0xFF) << i;
        }
    }
};

TEST(BulkArenaTest, BlocksMadeAheadByHelpersHoldPiecesLikeOwnBlocks) {
    for (int helpers : {1, 3}) {
        SCOPED_TRACE(helpers);
        TxBulkArena arena;
        const std::size_t total = 6 * TxBulkArena::kLargestBlockSize;
        arena.Expect(total, helpers);
        FilledPieces pieces;
        pieces.Fill(arena, total);
        arena.EndExpecting();
        pieces.Check();
        EXPECT_GE(arena.BytesUsed(), total);
        EXPECT_LT(arena.BytesUsed(), total + 2 * pieces.pieceSize * (total / TxBulkArena::kLargestBlockSize));
    }
}

TEST(BulkArenaTest, ASmallExpectationStartsNoHelpers) {
    TxBulkArena arena;
    arena.Expect(TxBulkArena::kSupplyThreshold - 1, 1);
    FilledPieces pieces;
    pieces.Fill(arena, 3 * TxBulkArena::kFirstBlockSize);
    pieces.Check();
}

TEST(BulkArenaTest, ReleaseAndEndStopHelpersInTheMiddleOfTheirWork) {
    TxBulkArena arena;
    // Far more than is ever taken: the helpers are stopped with blocks ready and in the making.
    arena.Expect(64 * TxBulkArena::kLargestBlockSize, 2);
    FilledPieces pieces;
    pieces.Fill(arena, TxBulkArena::kLargestBlockSize + 1);
    arena.Release();
    arena.Expect(8 * TxBulkArena::kLargestBlockSize, 2);
    // A lower expectation stops further making; what was made stays usable.
    arena.Expect(0);
    FilledPieces again;
    again.Fill(arena, 2 * TxBulkArena::kLargestBlockSize);
    again.Check();
}

TEST(BulkSupplyTest, TakeGivesEachReadyBlockOnceAndNothingPastTheWanted) {
    constexpr std::size_t kBlock = 1 << 20;
    TxBulkSupply supply(kBlock, 2);
    supply.Want(3);
    std::vector<void*> taken;
    // Blocks come when the helpers are done (the bound only keeps a broken supply from hanging).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (taken.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
        if (void* block = supply.Take()) taken.push_back(block);
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(supply.Take(), nullptr);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end());
    for (void* block : taken) os::FreeBulk(block, kBlock);
}

}  // namespace
