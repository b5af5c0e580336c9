/*
 * Checks that a recorded replay survives a save and a load, that a file without one loads with an
 * empty replay, and that a damaged one is dropped while the rest of the world still loads.
 * saved_war plays a small war in one SaveSlot and saves it; the tests hand that file, whole or
 * edited as JSON, to a second SaveSlot. The two worlds share nothing but the file, so what the
 * second shows after its load must have come from there.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>
#include <utility>
#include <vector>

#include "support/SaveSlot.h"

namespace {

// A war at 20 x 20 recorded at every diplomacy tick, and what the world
// showed at each of them, then saved.
std::vector<std::pair<double, ReplayRaster>> saved_war(SaveSlot& a) {
    std::vector<std::pair<double, ReplayRaster>> moments;
    const GridPos homes[] = {{4, 4}, {15, 4}, {4, 15}, {15, 15}};
    const Faction factions[] = {Faction::Diamond, Faction::Netherite, Faction::Coal, Faction::Iron};
    for (int i = 0; i < 4; ++i) EXPECT_NE(a.w.place(homes[i], factions[i]), nullptr);
    a.w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {3, 3}, Faction::Gold, 9);
    a.w.game().diplomacy().set_relation(0, 1, Relation::War);
    a.w.game().diplomacy().set_relation(2, 3, Relation::War);
    for (int tick = 0; tick < 9; ++tick) {
        // The count is taken before the coarse step, so a frame recorded inside that second
        // already ends the wait. Otherwise steps of 1/60 second follow until one appears, which
        // puts the capture right behind the frame it is compared with.
        const std::size_t before = a.replay().frames().size();
        a.w.step(1.0);
        while (a.replay().frames().size() == before) a.w.step(1.0 / 60.0);
        moments.emplace_back(a.replay().now(), ReplayRecorder::capture(a.w.game()));
    }
    EXPECT_TRUE(a.saves().save_game(1));
    return moments;
}

TEST(ReplaySave, ARoundTripKeepsEveryFrameAndEveryMomentRebuildsAsItWas) {
    SaveSlot a(20);
    const auto moments = saved_war(a);
    ASSERT_EQ(a.replay().frames().size(), 9u);

    SaveSlot b(20);
    b.put(a.bytes());
    b.load();
    EXPECT_TRUE(b.w.log().warnings().isEmpty()) << b.w.log().warnings().join("\n").toStdString();
    EXPECT_TRUE(std::ranges::equal(b.replay().frames(), a.replay().frames()));
    // Asked for by time and not by index, so moments stored as changes have to be rebuilt from an
    // earlier key frame.
    for (const auto& [time, want] : moments) {
        ReplayRaster got;
        ASSERT_TRUE(b.replay().state_at(time, got)) << time;
        EXPECT_TRUE(got == want) << time;
    }
    // The axis goes on from the save; the first moment after the load is a key frame.
    EXPECT_NEAR(b.replay().now(), a.replay().now(), 1e-9);
    b.w.step(8.1);
    ASSERT_EQ(b.replay().frames().size(), 10u);
    EXPECT_TRUE(b.replay().frames().back().key);
    EXPECT_GT(b.replay().frames().back().time, a.replay().now());
}

TEST(ReplaySave, AFileWithoutAReplayLoadsWithAnEmptyOneFromTheLoadOn) {
    SaveSlot a(20);
    saved_war(a);
    QJsonObject o = a.json();
    o.remove("replay");
    SaveSlot b(20);
    b.put(o);
    b.w.step(20.0);  // the replay of the world in play goes with it
    b.load();
    EXPECT_TRUE(b.w.log().warnings().isEmpty());
    EXPECT_TRUE(b.replay().empty());
    // b had run for 20 seconds, so zero shows that the load restarts the axis. The next frame then
    // falls within 8.1 seconds; on the old axis it would lie past 20.
    EXPECT_DOUBLE_EQ(b.replay().now(), 0.0);
    b.w.step(8.1);
    ASSERT_EQ(b.replay().frames().size(), 1u);
    EXPECT_TRUE(b.replay().frames()[0].key);
    EXPECT_LE(b.replay().frames()[0].time, 8.1);
}

TEST(ReplaySave, AMalformedReplayIsRefusedAndTheWorldLoadsWithoutIt) {
    SaveSlot a(20);
    saved_war(a);
    const QJsonObject good = a.json();
    using Edit = std::function<void(QJsonObject&)>;
    // QJson hands out copies, so the frame and then the list are written back after the change. A
    // negative field drops the frame's last entry instead, which is how a frame is cut short.
    const auto frame = [](QJsonObject& r, int i, int field, const QJsonValue& v) {
        QJsonArray frames = r["frames"].toArray();
        QJsonArray f = frames[i].toArray();
        if (field < 0) {
            f.removeLast();
        } else {
            f[field] = v;
        }
        frames[i] = f;
        r["frames"] = frames;
    };
    // Frame 1 holds changes, so its payload, entry 6, is well-formed but of the wrong kind for key
    // frame 0.
    const QString other_payload = good["replay"].toObject()["frames"].toArray()[1].toArray()[6].toString();
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"not an object", [](QJsonObject& r) { r = QJsonObject(); }},
        {"no elapsed", [](QJsonObject& r) { r.remove("elapsed"); }},
        {"frames not a list", [](QJsonObject& r) { r["frames"] = "x"; }},
        {"a frame cut short", [&](QJsonObject& r) { frame(r, 1, -1, {}); }},
        {"starts without a key frame", [&](QJsonObject& r) { frame(r, 0, 1, 0); }},
        {"time running back", [&](QJsonObject& r) { frame(r, 3, 0, 0.5); }},
        {"a frame after the save", [&](QJsonObject& r) { frame(r, 4, 0, 1e7); }},
        {"a box of no squares", [&](QJsonObject& r) { frame(r, 0, 4, 0); }},
        {"a box too wide", [&](QJsonObject& r) { frame(r, 0, 4, 5000); }},
        {"changes in another box", [&](QJsonObject& r) { frame(r, 1, 2, 7); }},
        {"not base64", [&](QJsonObject& r) { frame(r, 0, 6, "**"); }},
        {"a key frame holding changes", [&](QJsonObject& r) { frame(r, 0, 6, other_payload); }},
        {"a payload as a number", [&](QJsonObject& r) { frame(r, 0, 6, 12); }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        QJsonObject o = good;
        QJsonObject r = o["replay"].toObject();
        edit(r);
        // An edit can only alter an object, so the replay that is no object is made here, from the
        // number 3. Comparing with a std::string compares the text and not the pointers.
        o["replay"] = what == std::string("not an object") ? QJsonValue(3) : QJsonValue(r);
        SaveSlot b(20);
        b.put(o);
        b.load();
        const QStringList warnings = b.w.log().warnings();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("读档: 存档里的回放不对"))) << warnings[0].toStdString();
        EXPECT_TRUE(b.replay().empty());
        // The refusal covers the replay alone: the cells and the history of the same file are
        // still taken.
        EXPECT_EQ(b.w.game().cells().nation_cell_count(0), a.w.game().cells().nation_cell_count(0));
        EXPECT_FALSE(b.history().empty());
    }
}

}  // namespace
