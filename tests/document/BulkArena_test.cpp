// The bulk arena: aligned pieces that never overlap, across blocks, and the largest piece.
#include "document/BulkArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

}  // namespace
