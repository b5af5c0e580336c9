#include <gtest/gtest.h>

#include "view/CacheBudget.h"

namespace {
// Each entry is charged its bytes plus the fixed cost of keeping it.
constexpr qsizetype COST = 1000 - view_budget::ENTRY;
}  // namespace

TEST(ByteCache, ForgetsWhatWentUnusedAndKeepsWhatWasAskedFor) {
    ByteCache<int, int> cache(3 * 1000);
    cache.set_now(0.0);
    cache.put(1, 10, COST);
    cache.put(2, 20, COST);
    cache.set_now(5.0);
    cache.put(3, 30, COST);
    cache.set_now(9.0);
    ASSERT_NE(cache.find(1), nullptr);  // used again: younger than 2 now
    cache.drop_unused_before(4.0);
    EXPECT_EQ(cache.find(2), nullptr);
    ASSERT_NE(cache.find(1), nullptr);
    EXPECT_EQ(*cache.find(1), 10);
    ASSERT_NE(cache.find(3), nullptr);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.bytes(), 2 * 1000);
    cache.drop_unused_before(100.0);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(ByteCache, TheBudgetPushesOutTheLeastRecentlyUsed) {
    ByteCache<int, int> cache(3 * 1000);
    for (int k = 1; k <= 3; ++k) cache.put(k, k, COST);
    ASSERT_NE(cache.find(1), nullptr);
    cache.put(4, 4, COST);
    EXPECT_EQ(cache.find(2), nullptr);
    EXPECT_NE(cache.find(1), nullptr);
    EXPECT_NE(cache.find(3), nullptr);
    EXPECT_NE(cache.find(4), nullptr);
    EXPECT_EQ(cache.bytes(), 3 * 1000);
    // Put again under the same key: replaced, charged once.
    EXPECT_EQ(cache.put(4, 40, COST), 40);
    EXPECT_EQ(*cache.find(4), 40);
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.bytes(), 3 * 1000);
    // Larger than the whole budget: handed back, not kept, nothing pushed out.
    EXPECT_EQ(cache.put(5, 50, 4 * 1000), 50);
    EXPECT_EQ(cache.find(5), nullptr);
    EXPECT_EQ(cache.size(), 3);
}
