#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/BlockPool.h"

// Blocks are aligned, distinct while held (also across chunks), writable
// over their whole size, and a freed block serves the next request.
TEST(BlockPool, HandsOutAlignedDistinctBlocksAndReusesFreedOnes) {
    BlockPool pool(320, 64);
    EXPECT_EQ(pool.block_size(), 320u);
    std::vector<void*> held;
    std::set<std::uintptr_t> seen;
    // More than one 2 MiB chunk's worth.
    for (int i = 0; i < 8000; ++i) {
        void* b = pool.allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % 64, 0u);
        std::memset(b, i & 0xff, pool.block_size());
        EXPECT_TRUE(seen.insert(reinterpret_cast<std::uintptr_t>(b)).second);
        held.push_back(b);
    }
    // No block overlaps another: each still holds what was written last.
    for (int i = 0; i < 8000; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(held[static_cast<std::size_t>(i)]);
        EXPECT_EQ(bytes[0], static_cast<unsigned char>(i & 0xff));
        EXPECT_EQ(bytes[319], static_cast<unsigned char>(i & 0xff));
    }
    pool.deallocate(held[10]);
    pool.deallocate(held[20]);
    EXPECT_EQ(pool.allocate(), held[20]);
    EXPECT_EQ(pool.allocate(), held[10]);
    pool.deallocate(nullptr);
}

TEST(BlockPool, RoundsBlocksUpToTheirAlignment) {
    BlockPool pool(100, 64);
    EXPECT_EQ(pool.block_size(), 128u);
    void* a = pool.allocate();
    void* b = pool.allocate();
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 128);
    BlockPool tiny(1, 1);
    EXPECT_EQ(tiny.block_size(), sizeof(void*));
}

// A pool whose every block is freed gives its chunks back, and serves again
// afterwards; while any block is held, the chunks all stay.
TEST(BlockPool, GivesItsChunksBackWhenTheLastBlockIsFreed) {
    BlockPool pool(320, 64);
    std::vector<void*> held;
    for (int i = 0; i < 8000; ++i) held.push_back(pool.allocate());
    const std::size_t chunks = pool.chunk_count();
    ASSERT_GT(chunks, 1u);
    for (std::size_t i = 1; i < held.size(); ++i) pool.deallocate(held[i]);
    EXPECT_EQ(pool.chunk_count(), chunks);
    // The one block still held is whole.
    std::memset(held[0], 0x5a, pool.block_size());
    pool.deallocate(held[0]);
    EXPECT_EQ(pool.chunk_count(), 0u);
    void* again = pool.allocate();
    EXPECT_EQ(pool.chunk_count(), 1u);
    std::memset(again, 0, pool.block_size());
    pool.deallocate(again);
    EXPECT_EQ(pool.chunk_count(), 0u);
}
