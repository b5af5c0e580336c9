/*
 * Checks that recorded frames can rebuild who owned which square at a recorded moment, from a full
 * key frame plus the changes after it. A helper records a moment and reads the same moment square
 * by square from the grid, and the tests compare rebuilt states with those witnesses. Manual
 * records match frames one to one only while the diplomacy timer is stopped, because its tick
 * records too. Later tests shrink the memory limits and feed damaged payloads to the decoder, to
 * pin down what may be lost and what is refused.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "support/WorldFixture.h"
#include "world/ReplayCursor.h"
#include "world/ReplayRecorder.h"

namespace {

// The owners the grid itself reports, square by square, in `box`'s frame:
// a path of its own, so a fault in the recorder's capture shows.
ReplayRaster owners_from_grid(WorldFixture& w, const ReplayRaster& box) {
    ReplayRaster r = box;
    // The index runs over dimension, then y, then x, the order of the loops below; squares with a
    // dead, nationless or missing cell keep -1.
    r.owners.assign(box.squares_per_dim() * GridManager::DIM_COUNT, -1);
    std::size_t i = 0;
    for (int d = 0; d < GridManager::DIM_COUNT; ++d)
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x, ++i) {
                const Country* c = w.grid().get_cell_in_dim(d, box.min_x + x, box.min_y + y);
                if (c && c->is_alive() && c->nation_id() >= 0) r.owners[i] = c->nation_id();
            }
    return r;
}

std::size_t owned_squares(const ReplayRaster& r) {
    std::size_t n = 0;
    for (std::int32_t o : r.owners) n += o >= 0;
    return n;
}

// Counts the objects in the container without asking the grid, so a match with owned_squares shows
// that no live cell is missing from the raster.
std::size_t live_nation_cells(WorldFixture& w) {
    std::size_t n = 0;
    w.root().for_each([&](const Country* c) { n += c->is_alive() && c->nation_id() >= 0; });
    return n;
}

// Records the moment and keeps what the grid says of it.
std::pair<double, ReplayRaster> record_and_witness(WorldFixture& w) {
    ReplayRecorder& replay = w.services().replay();
    replay.record();
    // The capture lends its box alone, since its owners are overwritten from the grid. The clock
    // must not move between record() and now(), or the witness would carry the wrong time.
    ReplayRaster box = ReplayRecorder::capture(w.game());
    return {replay.now(), owners_from_grid(w, box)};
}

void expect_rebuilt(const ReplayRecorder& replay, const std::vector<std::pair<double, ReplayRaster>>& moments) {
    for (const auto& [time, want] : moments) {
        ReplayRaster got;
        ASSERT_TRUE(replay.state_at(time, got)) << "at " << time;
        EXPECT_TRUE(got == want) << "at " << time;
    }
}

TEST(ReplayRecorder, ScriptedWorldIsRebuiltAtEveryMomentAndBetween) {
    WorldFixture w(10);
    // A tick would add frames of its own and break the count of five checked below.
    w.game().diplomacy().timer().stop();
    ReplayRecorder& replay = w.services().replay();
    ReplayRaster none;
    EXPECT_FALSE(replay.state_at(0.0, none));

    std::vector<std::pair<double, ReplayRaster>> moments;
    Country* a = w.spawn({1, 1}, Faction::Coal, 0);
    w.spawn({2, 1}, Faction::Coal, 0);
    Country* b = w.spawn({5, 5}, Faction::Iron, 1);
    w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {3, 3}, Faction::Gold, 2);
    w.game().diplomacy().timer().stop();
    moments.push_back(record_and_witness(w));

    w.step(1.0);
    b->set_nation_id(0);  // taken over
    a->die();             // left empty
    moments.push_back(record_and_witness(w));

    w.step(1.0);  // nothing changes: a frame with no payload
    moments.push_back(record_and_witness(w));
    EXPECT_TRUE(replay.frames().back().data.isEmpty());

    w.step(1.0);
    w.game().cells().spawn_country_in_dim(GridManager::DIM_END, {0, 0}, Faction::Lapis, 3);
    w.grid().expand_cells({{12, 4}});  // the land grows: the box changes, a key frame at once
    w.spawn({12, 4}, Faction::Emerald, 4);
    moments.push_back(record_and_witness(w));
    w.step(1.0);
    w.root().reclaim();
    w.spawn({1, 1}, Faction::Coal, 0);  // the square empty a moment ago is taken again
    moments.push_back(record_and_witness(w));

    ASSERT_EQ(replay.frames().size(), 5u);
    // Frame 0 is a key because nothing precedes it, frame 3 because the box grew to reach {12, 4};
    // frame 4 holds changes again, built on frame 3.
    const bool keys[] = {true, false, false, true, false};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(replay.frames()[i].key, keys[i]) << i;
    EXPECT_EQ(owned_squares(moments.back().second), live_nation_cells(w));
    EXPECT_EQ(moments[3].second.owner(GridManager::DIM_OVERWORLD, 12, 4), 4);
    EXPECT_EQ(moments[3].second.owner(GridManager::DIM_END, 0, 0), 3);
    EXPECT_EQ(moments[1].second.owner(GridManager::DIM_OVERWORLD, 5, 5), 0);
    EXPECT_EQ(moments[1].second.owner(GridManager::DIM_OVERWORLD, 1, 1), -1);
    EXPECT_EQ(moments[4].second.owner(GridManager::DIM_OVERWORLD, 1, 1), 0);

    expect_rebuilt(replay, moments);
    // Between two moments the earlier one stands.
    ReplayRaster mid;
    ASSERT_TRUE(replay.state_at(moments[1].first + 0.5, mid));
    EXPECT_TRUE(mid == moments[1].second);
}

TEST(ReplayRecorder, SeededWarAtSixtyIsRebuiltAtRandomMoments) {
    WorldFixture w(60, 9);
    const Faction factions[] = {Faction::Diamond,        Faction::Netherite, Faction::Blackstone,
                                Faction::CryingObsidian, Faction::Coal,      Faction::Iron};
    const GridPos homes[] = {{15, 15}, {45, 15}, {15, 45}, {45, 45}, {30, 30}, {30, 10}};
    for (int i = 0; i < 6; ++i) ASSERT_NE(w.place(homes[i], factions[i]), nullptr);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(2, 3, Relation::War);

    std::mt19937 draws(24);
    std::uniform_real_distribution<double> gap(0.5, 14.0);
    std::vector<std::pair<double, ReplayRaster>> moments;
    for (int i = 0; i < 30; ++i) {
        w.step(gap(draws));
        moments.push_back(record_and_witness(w));
        EXPECT_EQ(owned_squares(moments.back().second), live_nation_cells(w));
    }
    // The diplomacy tick recorded between ours; ours still rebuild exactly.
    EXPECT_GT(w.services().replay().frames().size(), moments.size());
    // Guards against a world that stood still, in which the rebuild would match without a change
    // being applied.
    EXPECT_NE(moments.front().second, moments.back().second);
    expect_rebuilt(w.services().replay(), moments);
}

TEST(ReplayCursor, PlayingOnAndJumpingAboutRebuildWhatTheRecorderDoes) {
    WorldFixture w(30, 3);
    const GridPos homes[] = {{5, 5}, {24, 5}, {5, 24}, {24, 24}};
    const Faction factions[] = {Faction::Gold, Faction::Redstone, Faction::Coal, Faction::Iron};
    for (int i = 0; i < 4; ++i) ASSERT_NE(w.place(homes[i], factions[i]), nullptr);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(2, 3, Relation::War);
    w.step(8.0 * 40);
    const ReplayRecorder& replay = w.services().replay();
    ASSERT_GE(replay.frames().size(), 30u);

    ReplayCursor cursor(replay);
    EXPECT_FALSE(cursor.seek(replay.frames().front().time - 1.0));
    // state_at rebuilds the moment from the recorder and serves as the reference; the cursor keeps
    // its raster from one call to the next, so an error would carry over and show.
    const auto matches = [&](double t) {
        ReplayRaster want;
        return replay.state_at(t, want) && cursor.seek(t) && cursor.raster() == want;
    };
    // Played on a moment at a time: one set of changes each, a key frame where one lies.
    for (const ReplayFrame& f : replay.frames()) ASSERT_TRUE(matches(f.time + 0.25)) << f.time;
    // One application per frame: a cursor that went back to a key frame at each step would count
    // more.
    EXPECT_EQ(cursor.frames_applied(), replay.frames().size());
    // Back, forward over key frames, twice the same moment.
    std::mt19937 draws(5);
    std::uniform_real_distribution<double> when(replay.frames().front().time, replay.frames().back().time + 4.0);
    for (int i = 0; i < 40; ++i) {
        const double t = when(draws);
        ASSERT_TRUE(matches(t)) << t;
        ASSERT_TRUE(matches(t)) << t;
    }
    // A new moment of the recorder is seen.
    w.step(8.0);
    // The cursor reads the recorder it was built on, so a frame added later needs no new cursor.
    EXPECT_TRUE(matches(replay.frames().back().time));
}

TEST(ReplayRecorder, OverBudgetTheOldestChangesGoButKeyFramesAndTheRecentPastStay) {
    WorldFixture w(40, 5);
    ReplayRecorder& replay = w.services().replay();
    for (int i = 0; i < 4; ++i) ASSERT_NE(w.place({8 + 8 * i, 20}, Faction::Coal), nullptr);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(2, 3, Relation::War);
    w.game().diplomacy().timer().stop();

    std::vector<std::pair<double, ReplayRaster>> moments;
    std::size_t keys = 0;
    for (int i = 0; i < 64; ++i) {
        w.step(3.0);
        moments.push_back(record_and_witness(w));
        keys += replay.frames().back().key;
        // Three quarters of the bytes in use at this moment cannot hold what is already kept, so
        // thinning has to begin.
        if (i == 40) replay.set_budget_bytes(replay.kept_bytes() * 3 / 4);
    }
    // Within the budget, or nothing is left to thin: before the newest
    // quarter's span only key frames remain.
    if (replay.kept_bytes() > replay.budget_bytes()) {
        const auto f = replay.frames();
        // 64 records taken 3.0 apart span 63 x 3 = 189, so the recent part starts 141.75 after the
        // first frame.
        const double recent = f.front().time + 0.75 * (f.back().time - f.front().time);
        // Change frames after the last old key frame may stay, because the recent frames that
        // follow are rebuilt through them; so just the frames before that key are checked.
        std::size_t last_old_key = 0;
        for (std::size_t i = 0; i < f.size() && f[i].time < recent; ++i)
            if (f[i].key) last_old_key = i;
        for (std::size_t i = 0; i < last_old_key; ++i) EXPECT_TRUE(f[i].key) << i;
    }
    std::size_t kept_keys = 0;
    for (const ReplayFrame& f : replay.frames()) kept_keys += f.key;
    EXPECT_EQ(kept_keys, keys);
    EXPECT_LT(replay.frames().size(), moments.size());

    // Every moment still shows what it showed or the key frame before it,
    // and the newest quarter shows itself.
    for (std::size_t i = 0; i < moments.size(); ++i) {
        ReplayRaster got;
        ASSERT_TRUE(replay.state_at(moments[i].first, got));
        // Moments and frames were made one to one here, so rounding i down to a multiple of
        // KEY_EVERY gives its key moment: with a spacing of 10, 23 - 3 = 20.
        const std::size_t key_moment = i - i % ReplayRecorder::KEY_EVERY;
        EXPECT_TRUE(got == moments[i].second || got == moments[key_moment].second) << i;
        if (i >= moments.size() * 3 / 4) {
            EXPECT_TRUE(got == moments[i].second) << i;
        }
    }
}

TEST(ReplayRecorder, PastTheHardLimitOldKeyFramesThinAndEveryMomentShowsAnEarlierOne) {
    WorldFixture w(40, 5);
    ReplayRecorder& replay = w.services().replay();
    for (int i = 0; i < 4; ++i) ASSERT_NE(w.place({8 + 8 * i, 20}, Faction::Coal), nullptr);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    w.game().diplomacy().set_relation(2, 3, Relation::War);
    w.game().diplomacy().timer().stop();
    // One byte can never be enough, so old change frames are thinned from early on; the hard limit
    // set at i = 24, half of the bytes then held, forces old key frames out as well.
    replay.set_budget_bytes(1);
    std::vector<std::pair<double, ReplayRaster>> moments;
    for (int i = 0; i < 48; ++i) {
        w.step(3.0);
        moments.push_back(record_and_witness(w));
        if (i == 24) replay.set_hard_limit_bytes(replay.kept_bytes() / 2);
    }
    ASSERT_TRUE(replay.frames().front().key);
    EXPECT_EQ(replay.frames().front().time, moments.front().first);
    std::size_t keys = 0;
    for (const ReplayFrame& f : replay.frames()) keys += f.key;
    EXPECT_LT(keys, moments.size() / ReplayRecorder::KEY_EVERY);
    // Each moment shows itself or one recorded before it, never a mix.
    std::size_t earliest = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        ReplayRaster got;
        ASSERT_TRUE(replay.state_at(moments[i].first, got)) << i;
        // i + 1 stands for no match yet, and the search stops once it is replaced. Starting at the
        // previous result also makes sure that the moments shown never run backwards.
        std::size_t shown = i + 1;
        for (std::size_t j = earliest; j <= i && shown > i; ++j)
            if (got == moments[j].second) shown = j;
        ASSERT_LE(shown, i) << i;
        earliest = shown;
        if (i >= moments.size() * 3 / 4) {
            EXPECT_EQ(shown, i);
        }
    }
}

TEST(ReplayRecorder, MalformedPayloadsAreRefusedNotFollowed) {
    // 2 x 2 squares in three dimensions make 12 owners; index 5 is 5 - 4 = 1 within the second
    // dimension, so x 1, y 0.
    ReplayRaster r{0, 0, 2, 2, std::vector<std::int32_t>(12, -1)};
    r.owners[5] = 7;
    ReplayFrame key{0.0, true, 0, 0, 2, 2, ReplayRecorder::encode_key(r)};
    ReplayRaster out;
    ASSERT_TRUE(ReplayRecorder::apply(key, out));
    EXPECT_TRUE(out == r);

    ReplayRaster changed = r;
    changed.owners[11] = 3;
    const QByteArray changes = ReplayRecorder::encode_changes(r, changed);
    QByteArray huge = changes;
    huge[0] = char(0x7f);  // a forged size of two gigabytes
    // The length 8 is passed because the literal holds zero bytes and would otherwise end at the
    // first one. The payload unpacks properly, so it is its content that has to be refused.
    QByteArray bad_index = qCompress(QByteArray("\x0c\0\0\0\x01\0\0\0", 8));
    const struct {
        const char* what;
        ReplayFrame frame;
    } cases[] = {
        {"key of the wrong size", {0.0, true, 0, 0, 3, 2, key.data}},
        {"key not compressed", {0.0, true, 0, 0, 2, 2, QByteArray(48, '\0')}},
        {"empty key", {0.0, true, 0, 0, 2, 2, QByteArray()}},
        {"changes in another box", {0.0, false, 1, 0, 2, 2, changes}},
        {"forged size", {0.0, false, 0, 0, 2, 2, huge}},
        {"square outside the box", {0.0, false, 0, 0, 2, 2, bad_index}},
        {"no box", {0.0, true, 0, 0, 0, 2, key.data}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh base, so a refused frame that had written part of its data could
        // not affect the next case.
        ReplayRaster base = r;
        EXPECT_FALSE(ReplayRecorder::apply(c.frame, base)) << c.what;
    }
    ReplayRaster base = r;
    // The untouched payload is accepted in its own box, so the refusals above come from the
    // altered parts.
    ASSERT_TRUE(ReplayRecorder::apply({0.0, false, 0, 0, 2, 2, changes}, base));
    EXPECT_TRUE(base == changed);
}

}  // namespace
