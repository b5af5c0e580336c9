/*
 * Records a short two-nation history, saves it, and checks what a second slot holds after loading
 * that save. saved_history builds the one scenario the tests share; each test then puts the saved
 * bytes, or an edited copy of the JSON, into a fresh Slot and calls load. An intact save must come
 * back equal, a save without a history must load with an empty one, and a damaged history must
 * cost a single warning while the cells still load.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <vector>

#include "support/SaveSlot.h"
#include "world/HistoryRecorder.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

namespace {

using Slot = SaveSlot;

// Two nations at war for a while, then allies: frames, marks and names to keep.
QJsonObject saved_history(Slot& a) {
    a.w.spawn({0, 0}, Faction::Diamond, 0)->set_population(12.345f);
    a.w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {3, 3}, Faction::Diamond, 0);
    a.w.spawn({9, 9}, Faction::Coal, 1);
    a.w.game().diplomacy().set_relation(0, 1, Relation::War);
    a.w.step(33.0);
    a.w.game().diplomacy().set_relation(0, 1, Relation::Neutral);
    a.w.step(8.0);
    EXPECT_TRUE(a.saves().save_game(1));
    // The JSON is for tests that edit the save before loading it; the round trip ignores it and
    // takes the raw bytes.
    return a.json();
}

TEST(HistorySave, ARoundTripKeepsEveryFrameMarkAndNameAndTheAxisGoesOn) {
    Slot a;
    saved_history(a);
    const HistoryRecorder& h = a.history();
    // Fixed sizes come first, so the comparisons below can't pass on two empty histories. The two
    // marks match the two set_relation calls.
    ASSERT_EQ(h.frames().size(), 5u);
    ASSERT_EQ(h.marks().size(), 2u);

    Slot b;
    b.put(a.bytes());
    b.load();
    EXPECT_TRUE(b.w.log().warnings().isEmpty()) << b.w.log().warnings().join("\n").toStdString();
    const HistoryRecorder& r = b.history();
    EXPECT_TRUE(std::ranges::equal(r.frames(), h.frames()));
    EXPECT_TRUE(std::ranges::equal(r.all_samples(), h.all_samples()));
    EXPECT_TRUE(std::ranges::equal(r.marks(), h.marks()));
    EXPECT_EQ(r.nations().keys(), h.nations().keys());
    EXPECT_EQ(*r.nation(1), *h.nation(1));
    EXPECT_EQ(r.stride(), h.stride());
    // The world's clock starts again at 0; the history's does not.
    EXPECT_DOUBLE_EQ(b.w.game().clock().seconds(), 0.0);
    EXPECT_NEAR(r.now(), h.now(), 1e-9);
    // Just over 8 s, so one more frame falls due but not two.
    b.w.step(8.1);
    ASSERT_EQ(r.frames().size(), 6u);
    // The next frame is counted from the saved now(), not from the time of the last saved frame,
    // while its tick carries straight on.
    EXPECT_NEAR(r.frames().back().time, h.now() + 8.0, 0.05);
    EXPECT_EQ(r.frames().back().tick, h.frames().back().tick + 1);
}

TEST(HistorySave, AVersionTwoFileLoadsWithAnEmptyHistoryFromTheLoadOn) {
    Slot a;
    QJsonObject o = saved_history(a);
    o.remove("history");
    o.insert("version", 2);
    Slot b;
    b.put(o);
    b.w.step(20.0);  // a history of the world in play goes with it
    b.load();
    EXPECT_TRUE(b.w.log().warnings().isEmpty());
    EXPECT_TRUE(b.history().empty());
    EXPECT_DOUBLE_EQ(b.history().now(), 0.0);
    EXPECT_EQ(b.w.game().cells().nation_cell_count(0), a.w.game().cells().nation_cell_count(0));
    b.w.step(8.1);
    ASSERT_EQ(b.history().frames().size(), 1u);
    // Time counts from the load: had b's earlier 20 s been kept, the frame would lie beyond 8.1.
    EXPECT_GT(b.history().frames()[0].time, 0.0);
    EXPECT_LE(b.history().frames()[0].time, 8.1);
}

TEST(HistorySave, AMalformedHistoryIsRefusedAndTheWorldLoadsWithoutIt) {
    Slot a;
    const QJsonObject good = saved_history(a);
    using Edit = std::function<void(QJsonObject&)>;
    // Changes one field of one frame, or drops the frame's last field when field is negative.
    // toArray() hands out a copy, so each level has to be written back: f into frames, then frames
    // into h. As the cases use it, field 0 is the tick, 1 the time, 3 to 5 cell counts and 6 the
    // population.
    const auto frame = [](QJsonObject& h, int i, int field, const QJsonValue& v) {
        QJsonArray frames = h["frames"].toArray();
        QJsonArray f = frames[i].toArray();
        if (field < 0) {
            f.removeLast();
        } else {
            f[field] = v;
        }
        frames[i] = f;
        h["frames"] = frames;
    };
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"not an object", [](QJsonObject& h) { h = QJsonObject(); }},
        {"no elapsed", [](QJsonObject& h) { h.remove("elapsed"); }},
        {"frames not a list", [](QJsonObject& h) { h["frames"] = 3; }},
        {"a frame cut short", [&](QJsonObject& h) { frame(h, 1, -1, {}); }},
        {"negative cells", [&](QJsonObject& h) { frame(h, 2, 3, -1); }},
        {"a sample without cells", [&](QJsonObject& h) { frame(h, 0, 3, 0), frame(h, 0, 4, 0), frame(h, 0, 5, 0); }},
        {"a fraction of a cell", [&](QJsonObject& h) { frame(h, 0, 3, 1.5); }},
        {"population as text", [&](QJsonObject& h) { frame(h, 0, 6, "many"); }},
        {"tick running back", [&](QJsonObject& h) { frame(h, 3, 0, 0); }},
        {"a frame after the save", [&](QJsonObject& h) { frame(h, 4, 1, 1e6); }},
        {"an unknown relation",
         [](QJsonObject& h) {
             QJsonArray marks = h["marks"].toArray();
             QJsonArray m = marks[0].toArray();
             m[3] = "friends";
             marks[0] = m;
             h["marks"] = marks;
         }},
        {"a nation named by a word",
         [](QJsonObject& h) {
             QJsonObject n = h["nations"].toObject();
             // The value is a valid one borrowed from nation 1, so only the key is wrong.
             n["coal"] = n["1"];
             h["nations"] = n;
         }},
        {"a faction out of range",
         [](QJsonObject& h) {
             QJsonObject n = h["nations"].toObject();
             n["1"] = QJsonArray{40, "x"};
             h["nations"] = n;
         }},
        {"stride 0", [](QJsonObject& h) { h["stride"] = 0; }},
    };
    for (const auto& [what, edit] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from a new copy of the good save, so the edits don't pile up.
        QJsonObject o = good;
        QJsonObject h = o["history"].toObject();
        edit(h);
        // The first case needs a history that is no object at all, which an Edit can't produce, so
        // its result is replaced by a string. Wrapping the name in std::string compares text
        // instead of pointers.
        o["history"] = what == std::string("not an object") ? QJsonValue("?") : QJsonValue(h);
        Slot b;
        b.put(o);
        b.load();
        const QStringList warnings = b.w.log().warnings();
        // warnings[0] is read next, so any other count has to end the test here.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("读档: 存档里的历史记录不对"))) << warnings[0].toStdString();
        EXPECT_TRUE(b.history().empty());
        EXPECT_DOUBLE_EQ(b.history().now(), 0.0);
        EXPECT_EQ(b.w.game().cells().nation_cell_count(0), a.w.game().cells().nation_cell_count(0));
    }
}

}  // namespace
