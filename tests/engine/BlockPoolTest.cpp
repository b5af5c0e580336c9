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
