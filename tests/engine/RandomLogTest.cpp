#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/OrderedMap.h"
#include "engine/Random.h"

TEST(Random, ScriptedDrawsComeInOrderThenFallBack) {
    ScriptedRandom r(7);
    r.push(0.25).push_int(4).push(0.999);
    EXPECT_DOUBLE_EQ(r.randf(), 0.25);
    EXPECT_EQ(r.randi_range(0, 10), 4);
    EXPECT_EQ(r.randi_range(0, 9), 9);  // a unit draw maps into the range
    EXPECT_EQ(r.remaining(), 0u);
    const double next = r.randf();
    EXPECT_GE(next, 0.0);
    EXPECT_LT(next, 1.0);
}

TEST(Random, SeededStreamsRepeatAndRangesHoldTheirBounds) {
    Random a(42), b(42);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_DOUBLE_EQ(a.randf(), b.randf());
        const auto v = a.randi_range(3, 7);
        b.randi_range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        ++seen[static_cast<std::size_t>(v - 3)];
    }
    for (int c : seen) EXPECT_GT(c, 0);
    EXPECT_EQ(a.randi_range(5, 5), 5);
    EXPECT_EQ(a.randi_range(5, 2), 5);
}

// The integer mapping at the edges of 64 bits: ranges that cross zero,
// that span more than half of the numbers (where a draw is often taken
// again) and the whole range, whose count does not fit in 64 bits.
TEST(Random, IntegerRangesHoldTheirBoundsUpToTheWholeRange) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t lo, hi;
    } ranges[] = {{-3, 3}, {0, 1}, {kMin, kMin + 1}, {kMax - 1, kMax}, {-(kMax / 4) * 3, kMax / 4 * 3}, {kMin, kMax}};
    for (const auto& r : ranges) {
        Random rng(9);
        bool low_half = false, high_half = false;
        for (int i = 0; i < 4000; ++i) {
            const std::int64_t v = rng.randi_range(r.lo, r.hi);
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            // Both halves of the range come up.
            const std::uint64_t from_lo = static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(r.lo);
            const std::uint64_t span = static_cast<std::uint64_t>(r.hi) - static_cast<std::uint64_t>(r.lo);
            (from_lo <= span / 2 ? low_half : high_half) = true;
        }
        EXPECT_TRUE(low_half && high_half) << r.lo << " .. " << r.hi;
    }
    // A seed of 0 gives a stream like any other, and seeds differ.
    Random zero(0), one(1);
    int same = 0;
    for (int i = 0; i < 64; ++i) same += zero.randi_range(0, 1000) == one.randi_range(0, 1000);
    EXPECT_LT(same, 4);
}

TEST(Random, ShuffleIsAPermutation) {
    Random r(3);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    r.shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Log, CapturesWholeLines) {
    Log log;
    log.set_echo(false);
    log.set_capture(true);
    log.info("[战争] 钻石 向 煤炭 宣战");
    log.warn("oops");
    log.info("[外交] x");
    EXPECT_EQ(log.lines(), (QStringList{"[战争] 钻石 向 煤炭 宣战", "[外交] x"}));
    EXPECT_EQ(log.warnings(), QStringList{"oops"});
    EXPECT_EQ(log.lines_starting("[外交]"), QStringList{"[外交] x"});
    log.clear();
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(OrderedMap, KeepsInsertionOrderThroughOverwriteEraseAndCompaction) {
    OrderedMap<QString, int> m;
    for (int i = 0; i < 100; ++i) m.set(QString::number(i), i);
    m.set("5", 500);  // overwrite keeps its place
    for (int i = 10; i < 90; ++i) m.erase(QString::number(i));
    m.set("10", 10);  // re-inserted goes last
    std::vector<int> values;
    for (const auto& kv : m) values.push_back(kv.second);
    std::vector<int> want{0, 1, 2, 3, 4, 500, 6, 7, 8, 9};
    for (int i = 90; i < 100; ++i) want.push_back(i);
    want.push_back(10);
    EXPECT_EQ(values, want);
    EXPECT_EQ(m.size(), want.size());
    EXPECT_EQ(m.value("42", -1), -1);
    EXPECT_TRUE(m.contains("95"));
}
