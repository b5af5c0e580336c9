/*
 * Checks the record of a game over time: frames with one sample for each nation that has cells,
 * and marks for relations that change. Samples are taken by the diplomacy timer or, where a test
 * needs many, by setting the clock and calling sample directly. Frames point into a common run of
 * samples through first and count, and that link has to survive thinning and restoring. The later
 * tests press on the memory limits, where old frames and marks are dropped but the start and the
 * present must stay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/WorldFixture.h"
#include "world/HistoryRecorder.h"

namespace {

class HistoryRecorderTest : public ::testing::Test {
protected:
    HistoryRecorderTest() : w(10) {}
    HistoryRecorder& history() { return w.services().history(); }
    // Gives null when the nation has no sample in this frame, which is how the tests tell a nation
    // without cells from one with small numbers.
    const HistorySample* sample_of(const HistoryFrame& f, int nation) {
        for (const HistorySample& s : history().samples(f))
            if (s.nation_id == nation) return &s;
        return nullptr;
    }
    WorldFixture w;
};

TEST_F(HistoryRecorderTest, SampleCountsCellsPerDimensionPopulationWarsAndAllies) {
    // The populations are 10, 11 and 12, with another 7.5 in the Nether, so the sum of 40.5 shows
    // that every dimension is counted.
    for (int x = 0; x < 3; ++x) w.spawn({x, 0}, Faction::Coal, 0)->set_population(10.0 + x);
    w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {4, 4}, Faction::Coal, 0)->set_population(7.5);
    w.spawn({0, 5}, Faction::Iron, 1)->set_population(20.0);
    w.spawn({5, 5}, Faction::Gold, 2);
    w.spawn({9, 9}, Faction::Lapis, 3);
    w.spawn({9, 0}, Faction::Emerald, 4);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(0, 4, Relation::War);
    // A neutral relation adds to neither count, so Coal ends with two wars, against 1 and 4, and
    // no allies.
    w.game().diplomacy().set_relation(0, 2, Relation::Neutral);
    w.game().diplomacy().set_relation(2, 3, Relation::Ally);

    history().sample();

    ASSERT_EQ(history().frames().size(), 1u);
    const HistoryFrame& f = history().frames()[0];
    EXPECT_EQ(f.count, 5u);
    const HistorySample* coal = sample_of(f, 0);
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ(coal->cells[0], 3u);
    EXPECT_EQ(coal->cells[1], 1u);
    EXPECT_EQ(coal->cells[2], 0u);
    EXPECT_FLOAT_EQ(coal->population, 10 + 11 + 12 + 7.5);
    // A relation is counted on both sides: this is one of Coal's two wars, and Iron shows the same
    // one as its only war.
    EXPECT_EQ(coal->wars, 2);
    EXPECT_EQ(coal->allies, 0);
    const HistorySample* iron = sample_of(f, 1);
    ASSERT_NE(iron, nullptr);
    EXPECT_EQ(iron->total_cells(), 1u);
    EXPECT_FLOAT_EQ(iron->population, 20.0f);
    EXPECT_EQ(iron->wars, 1);
    EXPECT_EQ(iron->allies, 0);
    const HistorySample* gold = sample_of(f, 2);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->wars, 0);
    EXPECT_EQ(gold->allies, 1);
    ASSERT_NE(history().nation(1), nullptr);
    EXPECT_EQ(history().nation(1)->faction, Faction::Iron);
    EXPECT_EQ(history().nation(1)->name, w.game().get_nation_display_name(1));

    // A nation without cells has no sample, even while it is registered.
    w.game().register_nation(7, Faction::Quartz);
    // Taken by hand, so the timer has no chance to clear the nation without cells first.
    history().sample();
    EXPECT_EQ(sample_of(history().frames()[1], 7), nullptr);
}

TEST_F(HistoryRecorderTest, TheDiplomacyTickTakesOneFrameEveryEightSecondsOfGameTime) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({9, 9}, Faction::Coal, 1);
    w.step(7.9);
    EXPECT_TRUE(history().frames().empty());
    w.step(0.2);
    ASSERT_EQ(history().frames().size(), 1u);
    // The frame carries the time at which the timer fired, about 8.0, and not the 8.1 that the
    // steps add up to.
    EXPECT_NEAR(history().frames()[0].time, 8.0, 0.05);

    // A paused world takes none: its clock and its timers stand still.
    w.engine().set_paused(true);
    w.step(30.0);
    EXPECT_EQ(history().frames().size(), 1u);
    w.engine().set_paused(false);
    w.step(16.0);
    // The steps before and after the pause come to 24.1 seconds, which makes frames at 8, 16 and
    // 24.
    ASSERT_EQ(history().frames().size(), 3u);
    EXPECT_NEAR(history().frames()[2].time, 24.0, 0.05);
    EXPECT_EQ(history().frames()[2].count, 2u);
}

TEST_F(HistoryRecorderTest, MarksWarsAndAlliancesThatBeginOrEnd) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({9, 9}, Faction::Coal, 1);
    w.game().diplomacy().set_relation(0, 1, Relation::Neutral);  // first contact: no mark
    w.step(1.0);
    // Three changes follow at the same moment. Each has to leave its own mark, in the order made,
    // with the relation before and after it.
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(0, 1, Relation::Neutral);
    w.game().diplomacy().set_relation(0, 1, Relation::Ally);

    const auto marks = history().marks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].now, Relation::War);
    EXPECT_EQ(marks[0].was, Relation::Neutral);
    EXPECT_NEAR(marks[0].time, 1.0, 0.02);
    EXPECT_EQ(marks[1].now, Relation::Neutral);
    EXPECT_EQ(marks[1].was, Relation::War);
    EXPECT_EQ(marks[2].now, Relation::Ally);
    EXPECT_EQ((std::vector<int>{marks[2].a, marks[2].b}), (std::vector<int>{0, 1}));
}

TEST_F(HistoryRecorderTest, ThinningKeepsTheStartAndTheRecentPastWithinTheBudget) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({9, 9}, Faction::Coal, 1);
    // Counts the frame headers as well as two samples for each frame, since both use up the
    // budget.
    constexpr std::size_t budget = 20 * (sizeof(HistoryFrame) + 2 * sizeof(HistorySample));  // 20 frames
    history().set_budget_bytes(budget);
    for (int tick = 0; tick < 500; ++tick) {
        w.game().clock().set_ms(8000.0 * (tick + 1));
        history().sample();
        ASSERT_LE(history().kept_bytes(), budget) << tick;
        // The memory really held may run past the budget by half of it, one more frame and 400
        // bytes. The data kept, checked above, may not.
        ASSERT_LE(history().memory_bytes(), budget * 3 / 2 + sizeof(HistoryFrame) + 2 * sizeof(HistorySample) + 400)
            << tick;
    }
    const auto frames = history().frames();
    ASSERT_GE(frames.size(), 10u);
    EXPECT_DOUBLE_EQ(frames.front().time, 8.0);
    EXPECT_DOUBLE_EQ(frames.back().time, 8.0 * 500);
    // The older span lies evenly on the stride, reaching back to the start;
    // the recent past is whole, at 8 s.
    const std::uint32_t stride = history().stride();
    EXPECT_GE(stride, 16u);
    std::uint32_t next_first = 0;
    std::size_t i = 0;
    // Walks from the start for as long as the gap equals the stride, so i ends on the last frame
    // of the even part.
    for (; i + 1 < frames.size() && frames[i + 1].tick == frames[i].tick + stride; ++i) {
        EXPECT_EQ(frames[i].tick % stride, 0u);
    }
    // With a stride of 16, for example, the even part has to reach tick 452 or later, so that no
    // wide hole opens before the recent frames.
    EXPECT_GE(frames[i].tick, 500 - 3 * stride) << "the even span reaches near the present";
    // The last five frames must follow one another tick by tick, untouched by thinning.
    for (std::size_t j = frames.size() - 5; j + 1 < frames.size(); ++j)
        EXPECT_EQ(frames[j + 1].tick, frames[j].tick + 1);
    for (const HistoryFrame& f : frames) {
        // Frames must cover the samples without gap or overlap. With two samples each, first runs
        // 0, 2, 4 and so on, even after frames between them were dropped.
        EXPECT_EQ(f.first, next_first);
        next_first += f.count;
    }
    // Thinned samples keep their nation.
    for (const HistoryFrame& f : frames) {
        ASSERT_EQ(f.count, 2u);
        EXPECT_EQ(history().samples(f)[0].nation_id, 0);
        EXPECT_EQ(history().samples(f)[1].nation_id, 1);
    }
}

TEST_F(HistoryRecorderTest, MarksBeyondTheirCapThinOverTheWholeGame) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({9, 9}, Faction::Coal, 1);
    // Three times the cap, so marks have to be thinned and cannot just fill up.
    const int changes = int(HistoryRecorder::MAX_MARKS) * 3;
    // Past the peace cooldown each time, so every change is made.
    const double step = tune::peace::COOLDOWN_SECONDS + 1.0;
    for (int i = 0; i < changes; ++i) {
        w.game().clock().set_ms(1000.0 * step * i);
        w.game().diplomacy().set_relation(0, 1, i % 2 == 0 ? Relation::War : Relation::Neutral);
    }
    const auto marks = history().marks();
    EXPECT_LE(marks.size(), HistoryRecorder::MAX_MARKS);
    // The lower limit keeps thinning from being too harsh: at least a quarter of the cap must be
    // left.
    EXPECT_GE(marks.size(), HistoryRecorder::MAX_MARKS / 4);
    EXPECT_DOUBLE_EQ(marks.front().time, 0.0);
    EXPECT_DOUBLE_EQ(marks.back().time, step * (changes - 1));
    // No stretch of the game lost its marks: they lie no further apart
    // than a few of the older part's spans.
    double widest = 0.0;
    for (std::size_t i = 1; i < marks.size(); ++i) widest = std::max(widest, marks[i].time - marks[i - 1].time);
    // Changes come one step apart, so at most seven in a row may be missing between two marks that
    // were kept.
    EXPECT_LE(widest, 8 * step);
}

TEST_F(HistoryRecorderTest, OneFrameLargerThanTheBudgetStillKeepsTheStartAndThePresent) {
    for (int x = 0; x < 10; ++x) w.spawn({x, 0}, Faction::Diamond, x);
    // A frame holds ten samples here, one for each nation, so even a single frame is over the
    // budget.
    history().set_budget_bytes(5 * sizeof(HistorySample));
    for (int tick = 1; tick <= 6; ++tick) {
        w.game().clock().set_ms(8000.0 * tick);
        history().sample();
    }
    const auto frames = history().frames();
    // Two frames is the least the recorder goes down to: the first at 8 seconds and the latest at
    // 6 * 8 = 48. The budget gives way to that rule.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_DOUBLE_EQ(frames[0].time, 8.0);
    EXPECT_DOUBLE_EQ(frames[1].time, 48.0);
}

TEST_F(HistoryRecorderTest, RemembersGoneNationsAndForgetsEverythingWithTheWorld) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    Country* gold = w.spawn({9, 9}, Faction::Gold, 1);
    const QString name = w.game().get_nation_display_name(1);
    history().sample();
    // The nation has lost its only cell, so the cleanup takes it off the register. Its name must
    // still be found in the history, as older frames refer to it.
    gold->die();
    w.game().cleanup_dead_nations();
    ASSERT_FALSE(w.game().nations().is_registered(1));
    history().sample();
    ASSERT_NE(history().nation(1), nullptr);
    EXPECT_EQ(history().nation(1)->name, name);
    // The second frame holds nation 0 alone, while the first keeps its sample of Gold.
    EXPECT_EQ(history().frames()[1].count, 1u);

    const std::uint64_t before = history().revision();
    w.game().reset_game_state();
    EXPECT_TRUE(history().empty());
    EXPECT_TRUE(history().nations().empty());
    // The number must differ after a clear as well, or anyone comparing revisions would take the
    // emptied history for the old one.
    EXPECT_NE(history().revision(), before);
    EXPECT_DOUBLE_EQ(history().now(), 0.0);
}

TEST_F(HistoryRecorderTest, RestoreRefusesPiecesThatDoNotFit) {
    w.spawn({0, 0}, Faction::Diamond, 0);
    const HistorySample s{.nation_id = 0, .cells = {1, 0, 0}, .population = 10.0f};
    struct Case {
        const char* what;
        std::vector<HistoryFrame> frames;
        std::size_t samples;
        bool ok;
    };
    // The fields of a frame are time, first, count and tick. A list fits when first starts at 0
    // and each next one is the previous first + count, no frame is empty, time does not run back,
    // ticks rise, and the samples come out even. In the first case 0 + 1 leads to 1, and 1 + 2
    // uses up all 3 samples.
    const std::vector<Case> cases = {
        {"fits", {{8.0, 0, 1, 0}, {16.0, 1, 2, 4}}, 3, true},
        {"gap between frames", {{8.0, 0, 1, 0}, {16.0, 2, 1, 1}}, 3, false},
        {"empty frame", {{8.0, 0, 0, 0}, {16.0, 0, 1, 1}}, 1, false},
        {"time runs back", {{16.0, 0, 1, 0}, {8.0, 1, 1, 1}}, 2, false},
        {"tick runs back", {{8.0, 0, 1, 3}, {16.0, 1, 1, 3}}, 2, false},
        {"samples left over", {{8.0, 0, 1, 0}}, 2, false},
    };
    for (const Case& c : cases) {
        HistoryRecorder& h = history();
        h.clear();
        // Leaves one frame in place, so a refused restore can be told from one that wiped the
        // history. After a refusal that frame and the origin of 0 must still be there; after a
        // success there are two frames and an origin of 100.
        h.sample();
        const bool ok = h.restore(c.frames, std::vector<HistorySample>(c.samples, s), {}, {}, 100.0, 4);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_DOUBLE_EQ(h.origin(), c.ok ? 100.0 : 0.0) << c.what;
        EXPECT_EQ(h.frames().size(), c.ok ? 2u : 1u) << c.what;
    }
}

}  // namespace
