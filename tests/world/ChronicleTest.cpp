/*
 * Checks how a world's history is recorded, bounded, searched, saved and loaded, as a list of
 * dated entries and as changes of owner kept per square. A scenario lays out land in a Recorded
 * world, sets the clock, then calls a game system or publishes an event by hand, and compares the
 * chronicle with exact expectations. The clock must be set first, since an entry takes its time
 * when its event is published. Reading the new entries moves a cursor, so a read after the setup
 * discards the setup's entries. Saves are copied between worlds, as each has its own folder.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

#include "support/WorldFixture.h"
#include "world/Chronicle.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"
#include "world/WorldEvents.h"

namespace {

constexpr Faction D = Faction::Diamond;
constexpr int OW = GridManager::DIM_OVERWORLD;

// A still world whose chronicle starts once the land is laid out.
struct Recorded {
    // Periodic diplomacy is stopped so that it adds no entries between the expected ones.
    explicit Recorded(int size = 20) : w(size), structures(w.game()) { w.game().diplomacy().timer().stop(); }
    // Takes the nation before the faction, the reverse of spawn(). Ticking is stopped and the
    // expansion threshold put out of reach, because a cell that grew by itself could claim squares
    // and upset the exact counts.
    Country* cell(GridPos p, int nation, Faction f = D) {
        Country* c = w.spawn(p, f, nation);
        c->tick_timer().stop();
        c->set_expansion_threshold(1e9);
        return c;
    }
    // Fills row by row from the origin: with the default row of 10, cell 13 lands at origin + (3,
    // 1). A count that is no multiple of row leaves the last row short.
    void block(int nation, Faction f, GridPos origin, int count, int row = 10) {
        for (int i = 0; i < count; ++i) cell({origin.x + i % row, origin.y + i / row}, nation, f);
    }
    GameManager& gm() { return w.game(); }
    Chronicle& chronicle() { return w.services().chronicle(); }
    // The entries since the last call, as text.
    QStringList news() {
        // The cursor is an index, so an older entry that merely grows is not reported again and
        // must be read from entries() directly. A load or a reset between two calls would leave
        // the cursor pointing at unrelated entries.
        QStringList out;
        const auto& all = chronicle().entries();
        for (std::size_t i = seen; i < all.size(); ++i) out << all[i].to_text();
        seen = all.size();
        return out;
    }
    std::vector<SquareChange> square(GridPos p, int dim = OW) { return chronicle().square_history(dim, p).changes; }
    // Tests count in seconds, as the entries' text does, while the clock and the square histories
    // hold milliseconds: 3.0 here is 3000.0 in a SquareChange.
    void clock(double seconds) { gm().clock().set_ms(seconds * 1000.0); }

    // Must stay above structures: members are built in the order of declaration, and structures
    // needs w.game(). They are destroyed in reverse, so structures goes while the game still
    // exists.
    WorldFixture w;
    StructuresRoot structures;
    std::size_t seen = 0;
};

}  // namespace

// Windows are fixed stretches of 8 s, not 8 s from the first capture: 3.0, 7.9 and 7.95 share one,
// while 8.0 opens the next though only 5 s have passed since the first.
TEST(Chronicle, AWarsCapturesFoldIntoOneLinePerSideAndWindow) {
    Recorded r(10);
    Country* a = r.cell({2, 2}, 0);
    Country* t = r.cell({3, 2}, 1);
    // Both squares touch the attacker at (2, 2), so a breakthrough can reach them. Nation 1 then
    // has three cells but is founded once, hence its single entry.
    for (GridPos p : {GridPos{1, 2}, GridPos{2, 3}}) r.cell(p, 1)->set_defense(100);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_EQ(r.news(), (QStringList{"0.0 nation_founded 0 0", "0.0 nation_founded 1 0",
                                     "0.0 relation_changed 0 1 unknown -> war none"}));

    // A win of 170 against 100: the square and two more, one line.
    a->set_population(30.0);
    a->set_attack(170);
    t->set_defense(100);
    r.clock(3.0);
    // Draws of 0.5 add no spread, so the powers stay at exactly 170 and 100.
    r.w.random().push(0.5).push(0.5);
    a->fight(t);
    // The line carries the square and cause of the first capture, and x3 counts the breakthrough
    // squares too. The causes are kept apart only in the square histories.
    EXPECT_EQ(r.news(), QStringList{"3.0 cell_taken 0 (3, 2) 1 -> 0 battle x3"});
    EXPECT_EQ(r.square({3, 2}), (std::vector<SquareChange>{{3000.0, 1, 0, CaptureCause::Battle}}));
    EXPECT_EQ(r.square({1, 2}), (std::vector<SquareChange>{{3000.0, 1, 0, CaptureCause::Breakthrough}}));
    EXPECT_TRUE(r.square({5, 5}).empty());

    // Later in the same 8 s: the line grows. A taking back: a line of its own.
    r.clock(7.9);
    // Published by hand: the chronicle records from the event and needs no fight on the grid.
    r.w.services().events().publish(WorldEvent::cell_taken(OW, {3, 2}, 0, 1, CaptureCause::Battle));
    EXPECT_EQ(r.chronicle().entries().back().to_text(), "7.9 cell_taken 0 (3, 2) 0 -> 1 battle x1");
    r.clock(7.95);
    r.w.services().events().publish(WorldEvent::cell_taken(OW, {3, 2}, 1, 0, CaptureCause::Battle));
    r.clock(8.0);
    r.w.services().events().publish(WorldEvent::cell_taken(OW, {3, 2}, 1, 0, CaptureCause::Battle));
    // The capture at 7.95 is absent because it joined the line of 3.0, which an earlier call had
    // already returned. Entry 3, after two foundings and a relation change, shows it as x4.
    EXPECT_EQ(r.news(),
              (QStringList{"7.9 cell_taken 0 (3, 2) 0 -> 1 battle x1", "8.0 cell_taken 0 (3, 2) 1 -> 0 battle x1"}));
    EXPECT_EQ(r.chronicle().entries()[3].to_text(), "3.0 cell_taken 0 (3, 2) 1 -> 0 battle x4");
    // Folding applies to lines alone: the square keeps its changes at 3.0, 7.9, 7.95 and 8.0 s one
    // by one.
    EXPECT_EQ(r.square({3, 2}).size(), 4u);
}

TEST(Chronicle, ASurrenderThatCedesItsLastLand) {
    Recorded r(40);
    r.block(0, D, {0, 0}, 40);
    r.block(1, Faction::Coal, {0, 4}, 6);
    // The peak is set by hand so that nation 1 stands at 6/20 without losing fourteen squares
    // first, which would fill the chronicle with captures.
    r.gm().nations().set_peak_cells(1, 20);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    r.news();
    r.clock(16.0);
    // Called directly because the timer is stopped. One call runs the whole chain, and its entries
    // must come in this order: surrender, cession, peace, then the end of the nation left without
    // land.
    r.gm().diplomacy().war_weariness(0, 1);

    // Ceded squares have no capture lines: the cession's entry tells them.
    EXPECT_EQ(r.news(), (QStringList{"16.0 surrendered 1 0 6/20", "16.0 land_ceded 1 0 6",
                                     "16.0 peace_made 1 0 annexed 6", "16.0 nation_eliminated 1 1 煤炭块国 #1"}));
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(r.square({x, 4}), (std::vector<SquareChange>{{16000.0, 1, 0, CaptureCause::Cession}})) << x;
    // The fallen nation keeps its name in the chronicle.
    EXPECT_FALSE(r.gm().nations().is_registered(1));
    // The registry no longer knows nation 1, so the name has to come from what the chronicle kept
    // itself.
    EXPECT_EQ(r.chronicle().nation_name(1), "煤炭块国 #1");
}

TEST(Chronicle, APeaceByWealthATravelAndAVeinClaim) {
    Recorded r(20);
    r.block(0, Faction::Emerald, {0, 0}, 16, 16);
    r.block(1, Faction::Coal, {0, 1}, 20);
    // Nations 2 and 3 sit side by side below the other two, for the vein claim at the end.
    Country* victim = r.cell({5, 5}, 2, Faction::Gold);
    r.cell({6, 5}, 3, Faction::Sculk);
    r.gm().nations().set_wealth(0, 18.0);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    r.news();

    r.gm().peace().sue_for_peace(1, 0);
    EXPECT_EQ(r.news(),
              (QStringList{"0.0 relation_changed 0 1 war -> neutral peace_wealth", "0.0 peace_made 0 1 wealth 0"}));

    r.clock(40.0);
    // Twenty is every cell of nation 1, yet the move makes one entry, with both dimensions and the
    // number moved.
    EXPECT_EQ(r.gm().travel().teleport_nation_cells(1, OW, GridManager::DIM_NETHER), 20);
    EXPECT_EQ(r.news(), QStringList{"40.0 nation_travelled 1 0 -> 1 20"});

    // A vein claim takes its square without a fight but still gets a capture line, unlike a
    // cession.
    r.gm().sculk().claim_cell(victim, 3);
    EXPECT_EQ(r.news(), QStringList{"40.0 cell_taken 0 (5, 5) 2 -> 3 vein x1"});
    EXPECT_EQ(r.square({5, 5}), (std::vector<SquareChange>{{40000.0, 2, 3, CaptureCause::Vein}}));
}

TEST(Chronicle, TheIronCrisisConvertsSquaresWithoutCaptureLines) {
    Recorded r(30);
    // No nation is given here; the four squares become nation 0, and the crisis founds nation 1
    // against it.
    for (int i = 0; i < 4; ++i) r.w.place({i, 0}, Faction::Iron);
    r.clock(100.0);
    r.news();
    r.gm().crises().check_iron_crisis();
    EXPECT_EQ(r.news(), (QStringList{"100.0 nation_founded 1 7", "100.0 relation_changed 0 1 unknown -> war crisis",
                                     "100.0 crisis_started 0 1 2 铁块濒危,领土只剩4格"}));
    // Counted rather than named, so the test does not depend on which two of the four squares go
    // over. The others keep an empty history.
    int converted = 0;
    for (int x = 0; x < 4; ++x) {
        const std::vector<SquareChange> h = r.square({x, 0});
        if (h.empty()) continue;
        EXPECT_EQ(h, (std::vector<SquareChange>{{100000.0, 0, 1, CaptureCause::Crisis}}));
        ++converted;
    }
    EXPECT_EQ(converted, 2);
}

TEST(Chronicle, MemoryIsBoundedWithoutLosingWhatChangedRelationsOrNations) {
    Recorded r(10);
    WorldEvents& events = r.w.services().events();
    // Captures in windows of their own, with a war every hundred of them.
    const int n = static_cast<int>(Chronicle::MAX_ENTRIES) * 2;
    for (int i = 0; i < n; ++i) {
        // Puts each capture at the start of a window of its own, so no two fold and the list grows
        // on every turn. With smaller steps they would fold and might not reach the limit.
        r.gm().clock().set_ms(i * Chronicle::CAPTURE_WINDOW_MS);
        events.publish(WorldEvent::cell_taken(OW, {i % 7, 0}, 1, 0, CaptureCause::Battle));
        if (i % 100 == 0)
            events.publish(WorldEvent::relation_changed(0, 1, Relation::War, Relation::Neutral, RelationCause::None));
    }
    const auto& entries = r.chronicle().entries();
    // The bound leaves room for the list to run half over MAX_ENTRIES before it is trimmed.
    EXPECT_LE(entries.size(), Chronicle::MAX_ENTRIES + Chronicle::MAX_ENTRIES / 2);
    int wars = 0;
    for (const WorldEvent& e : entries) wars += e.kind == WorldEventKind::RelationChanged;
    // One war for each hundred begun, so the division rounds up: n = 250 would give i = 0, 100 and
    // 200, three wars. Equality means that trimming spares relation changes however old they are.
    EXPECT_EQ(wars, (n + 99) / 100);
    // The latest captures are all there.
    EXPECT_EQ(entries.back().time_ms, (n - 1) * Chronicle::CAPTURE_WINDOW_MS);
    // A square keeps its latest changes and counts the rest.
    const Chronicle::SquareHistory h = r.chronicle().square_history(OW, {0, 0});
    EXPECT_EQ(h.changes.size(), static_cast<std::size_t>(Chronicle::SQUARE_CHANGES));
    // Square (0, 0) is hit at i = 0, 7, 14 and so on, n / 7 times rounded up. Changes kept and
    // changes forgotten must add up to that.
    EXPECT_EQ(h.forgotten + Chronicle::SQUARE_CHANGES, (n + 6) / 7);
    EXPECT_LT(r.chronicle().memory_bytes(), std::size_t(4) << 20);
}

TEST(Chronicle, AnEntryAboutNationsFindsWhereTheyMetOrWhereTheNationIs) {
    Recorded r(20);
    r.cell({4, 4}, 0);
    r.cell({9, 9}, 1, Faction::Coal);
    // Holds a cell but takes part in no capture, so its own land is the only way to find it.
    // Nation 9 below has neither.
    r.cell({15, 15}, 3, Faction::Gold);
    WorldEvents& events = r.w.services().events();
    // The caller builds the event before this body moves the clock, so the entry's time has to
    // come from the moment of publishing.
    const auto at = [&](double seconds, const WorldEvent& e) {
        r.clock(seconds);
        events.publish(e);
    };
    at(10.0, WorldEvent::cell_taken(OW, {2, 2}, 1, 0, CaptureCause::Battle));
    at(20.0, WorldEvent::cell_taken(OW, {7, 7}, 2, 0, CaptureCause::Battle));
    at(30.0, WorldEvent::cell_taken(OW, {8, 8}, 1, 0, CaptureCause::Battle));
    using P = std::optional<Chronicle::Place>;
    struct Case {
        const char* name;
        WorldEvent e;
        P place;
    };
    // These events are looked up without being published, so nothing stamps them and the time must
    // be set by hand.
    const auto when = [](double seconds, WorldEvent e) {
        e.time_ms = seconds * 1000.0;
        return e;
    };
    // At 21 s the capture of 20 s is nearest but involves nation 2, so the choice is between the
    // two captures of 0 and 1: 30 s is 9 s away and beats 10 s at 11. Nation 5 has no capture at
    // all, so its broken alliance falls back on nation 0 and finds 20 s, nearest to 19.
    const std::vector<Case> cases = {
        {"a capture: its square", when(20.0, WorldEvent::cell_taken(OW, {7, 7}, 2, 0, CaptureCause::Battle)),
         Chronicle::Place{OW, {7, 7}}},
        {"two nations: their capture nearest in time, before one of either alone",
         when(21.0, WorldEvent::relation_changed(0, 1, Relation::War, Relation::Neutral, RelationCause::Crowding)),
         Chronicle::Place{OW, {8, 8}}},
        {"one nation: its capture nearest in time", when(19.0, WorldEvent::alliance_broken(5, 0)),
         Chronicle::Place{OW, {7, 7}}},
        {"a nation never in a capture: a square it holds", when(5.0, WorldEvent::nation_founded(3, Faction::Gold)),
         Chronicle::Place{OW, {15, 15}}},
        {"a nation that left no trace", when(5.0, WorldEvent::nation_eliminated(9, Faction::Iron, "X")), P{}},
        {"about no nation", when(5.0, WorldEvent::portals_cleared(1)), P{}},
    };
    for (const Case& c : cases) EXPECT_EQ(r.chronicle().place_of(c.e), c.place) << c.name;
}

TEST(Chronicle, SquareHistoriesStayExactWhileTheirTablesAreSwept) {
    Recorded r(10);
    WorldEvents& events = r.w.services().events();
    // Every capture at a time and between nations of its own, on fifteen
    // squares: the tables of times and nations fill and are swept several
    // times over, and each square must still tell its latest changes.
    constexpr int SQUARES = 15;
    std::vector<std::vector<SquareChange>> model(SQUARES);
    std::vector<int> forgotten(SQUARES, 0);
    const int n = static_cast<int>(3 * Chronicle::MIN_TIMES);
    for (int i = 0; i < n; ++i) {
        // For i = 12 this is time 120.25, from 5012 to 5013, cause 4. Every eleventh capture has
        // -1 in place of a former owner. The quarter millisecond would expose any rounding of
        // times, in memory or in the file.
        const SquareChange c{i * 10.0 + 0.25, i % 11 == 0 ? -1 : 5000 + i, 5001 + i, static_cast<CaptureCause>(i % 8)};
        r.gm().clock().set_ms(c.time_ms);
        // Five columns by three rows: index 7 is (2, 1). The check below must use the same
        // mapping.
        events.publish(WorldEvent::cell_taken(OW, {i % SQUARES % 5, i % SQUARES / 5}, c.from, c.to, c.cause));
        std::vector<SquareChange>& m = model[static_cast<std::size_t>(i % SQUARES)];
        m.push_back(c);
        // The model states the rule plainly: add the newest, drop the oldest beyond SQUARE_CHANGES
        // and count it. A sweep that dropped a time or nation still in use would show as a
        // difference from it.
        if (m.size() > static_cast<std::size_t>(Chronicle::SQUARE_CHANGES)) {
            m.erase(m.begin());
            ++forgotten[static_cast<std::size_t>(i % SQUARES)];
        }
    }
    const auto check = [&](const Chronicle& chronicle, const char* when) {
        for (int s = 0; s < SQUARES; ++s) {
            const Chronicle::SquareHistory h = chronicle.square_history(OW, {s % 5, s / 5});
            EXPECT_EQ(h.changes, model[static_cast<std::size_t>(s)]) << when << " square " << s;
            EXPECT_EQ(h.forgotten, forgotten[static_cast<std::size_t>(s)]) << when << " square " << s;
        }
    };
    // Checked before the save as well as after the load, so a failure tells which of the two lost
    // something.
    check(r.chronicle(), "recorded");
    // What no square refers to any more was let go.
    EXPECT_LT(r.chronicle().memory_bytes(), std::size_t(6) << 20);

    ASSERT_TRUE(r.w.services().save_manager().save_game(1));
    Recorded b(10);
    const QString slot = SaveManager::slot_path(1);
    // The read limit of 64 MiB leaves room for a history far longer than in the other saving
    // tests, which allow 1 MiB.
    ASSERT_TRUE(b.w.services().user_data().write(slot, r.w.services().user_data().read(slot, 64 << 20).value()));
    b.w.services().save_manager().load_into_game(1);
    check(b.chronicle(), "loaded");
}

TEST(Chronicle, ASaveKeepsItAndTheClockGoesOnAfterTheLoad) {
    Recorded a(20);
    a.cell({0, 0}, 0);
    a.cell({1, 0}, 1, Faction::Coal);
    a.cell({5, 5}, 2, Faction::Gold);
    a.gm().diplomacy().set_relation(0, 1, Relation::War);
    a.clock(30.0);
    a.gm().peace().cede_land(1, 0, 1);
    a.gm().diplomacy().set_alliance_name(0, QStringLiteral("\"引号\" 联盟"));
    // Removed before the save, and never present in the second world, so its name there can come
    // only from the saved chronicle.
    a.gm().remove_nation(2);
    ASSERT_TRUE(a.w.services().save_manager().save_game(1));

    Recorded b(20);
    const QString slot = SaveManager::slot_path(1);
    ASSERT_TRUE(b.w.services().user_data().write(slot, a.w.services().user_data().read(slot, 1 << 20).value()));
    b.w.services().save_manager().load_into_game(1);
    // Equality also means that rebuilding the land during a load adds no entries of its own.
    EXPECT_EQ(b.chronicle().entries(), a.chronicle().entries());
    EXPECT_EQ(b.square({1, 0}), a.square({1, 0}));
    // Without this, two empty histories would compare equal and prove nothing.
    ASSERT_EQ(b.square({1, 0}).size(), 1u);
    EXPECT_EQ(b.chronicle().nation_name(2), "金块国 #2");
    // The world's clock starts again at 0; the chronicle's does not.
    EXPECT_DOUBLE_EQ(b.gm().clock().ms(), 0.0);
    b.gm().clock().set_ms(2000.0);
    // 30000 ms from the save plus 2000 since the load. Without the carried time, new entries would
    // be dated before old ones.
    EXPECT_DOUBLE_EQ(b.chronicle().now_ms(), 32000.0);
    b.w.services().events().publish(WorldEvent::portals_cleared(1));
    EXPECT_EQ(b.chronicle().entries().back().to_text(), "32.0 portals_cleared 1");

    // A new world forgets it all.
    b.gm().reset_game_state();
    // The carried time has to go too, or the new world's first entry would be dated 30 s late.
    EXPECT_TRUE(b.chronicle().entries().empty());
    EXPECT_TRUE(b.square({1, 0}).empty());
    EXPECT_DOUBLE_EQ(b.chronicle().now_ms(), 0.0);
}

TEST(Chronicle, AVersionTwoFileLoadsWithAnEmptyHistory) {
    Recorded a(20);
    a.cell({0, 0}, 0);
    a.cell({1, 0}, 1, Faction::Coal);
    a.gm().diplomacy().set_relation(0, 1, Relation::War);
    a.gm().peace().cede_land(1, 0, 1);
    ASSERT_TRUE(a.w.services().save_manager().save_game(1));
    const UserData& data = a.w.services().user_data();
    QJsonObject o = QJsonDocument::fromJson(data.read(SaveManager::slot_path(1), 1 << 20).value()).object();
    // Built from a fresh save by removing one key and lowering the version, so the rest stays just
    // as save_game() wrote it.
    o.remove("chronicle");
    o.insert("version", 2);
    ASSERT_TRUE(data.write(SaveManager::slot_path(2), QJsonDocument(o).toJson(QJsonDocument::Compact)));

    Recorded b(20);
    b.cell({3, 3}, 0);
    b.gm().diplomacy().set_relation(0, 1, Relation::War);
    // The load must clear these entries although the file has nothing to put in their place, so
    // there have to be some.
    ASSERT_FALSE(b.chronicle().entries().empty());
    // b reads a's files: both fixtures' folders are their own, so copy it over.
    ASSERT_TRUE(b.w.services().user_data().write(SaveManager::slot_path(2),
                                                 data.read(SaveManager::slot_path(2), 1 << 20).value()));
    b.w.services().save_manager().load_into_game(2);
    EXPECT_EQ(b.w.log().lines().last(), "[存档] 已从槽位2读取存档");
    EXPECT_EQ(b.gm().diplomacy().relation(0, 1), Relation::War);
    EXPECT_TRUE(b.chronicle().entries().empty());
    EXPECT_TRUE(b.square({1, 0}).empty());
    b.gm().diplomacy().set_relation(0, 1, Relation::Neutral);
    // The change starts from the loaded relation, war, and is dated 0.0 because the file brought
    // no earlier time to carry on from.
    EXPECT_EQ(b.news(), QStringList{"0.0 relation_changed 0 1 war -> neutral none"});
}

TEST(Chronicle, WhatDoesNotReadInTheFileIsLeftOut) {
    struct Case {
        const char* name;
        QJsonValue chronicle;
        int entries;
        int squares;
    };
    const QJsonObject good_entry{{"k", "relation_changed"}, {"t", 500}, {"n", 0}, {"o", 1}, {"r", "war"}};
    const QJsonArray good_square{0, 3, 4, 0, 500, 1, 0, 0};
    // Takes the object by value, so good_entry stays intact and each bad entry differs from it in
    // one key.
    const auto with = [](QJsonObject o, const char* key, const QJsonValue& v) {
        o.insert(key, v);
        return o;
    };
    // An entry is dropped whole when its kind, time or a number does not read, but a word such as
    // "hug" only falls back to a default. The bad squares are good_square with one thing off: cut
    // after four or seven numbers, 3 in first place, 9 in last, or 3e9 in second; the final item
    // is no array at all.
    const std::vector<Case> cases = {
        {"nothing at all", QJsonValue(), 0, 0},
        {"a number", 7, 0, 0},
        {"one good entry and square",
         QJsonObject{{"entries", QJsonArray{good_entry}}, {"squares", QJsonArray{good_square}}}, 1, 1},
        {"entries of every wrong kind",
         QJsonObject{
             {"entries", QJsonArray{1, "x", QJsonArray{}, with(good_entry, "k", "volcano"), with(good_entry, "t", -1),
                                    with(good_entry, "t", "soon"), with(good_entry, "n", 1e12),
                                    with(good_entry, "d", 7), with(good_entry, "f", 99), with(good_entry, "c", -2)}}},
         0, 0},
        {"words that do not read keep their defaults",
         QJsonObject{{"entries", QJsonArray{with(good_entry, "r", "hug")}}}, 1, 0},
        {"squares of the wrong shape",
         QJsonObject{{"squares", QJsonArray{QJsonArray{0, 3, 4, 0}, QJsonArray{0, 3, 4, 0, 500, 1, 0},
                                            QJsonArray{3, 3, 4, 0, 500, 1, 0, 0}, QJsonArray{0, 3, 4, 0, 500, 1, 0, 9},
                                            QJsonArray{0, 3e9, 4, 0, 500, 1, 0, 0}, QJsonObject{}}}},
         0, 0},
    };
    for (const Case& c : cases) {
        Recorded r(10);
        // The founding puts an entry in the chronicle before the load, so the expected counts hold
        // only if the load clears it.
        r.cell({0, 0}, 0);
        QJsonObject file{{"grid_width", 10}, {"grid_height", 10}, {"version", 3}};
        if (!c.chronicle.isUndefined()) file.insert("chronicle", c.chronicle);
        const UserData& data = r.w.services().user_data();
        ASSERT_TRUE(data.write(SaveManager::slot_path(1), QJsonDocument(file).toJson(QJsonDocument::Compact)));
        r.w.services().save_manager().load_into_game(1);
        // Unreadable history is skipped in silence and must not raise a warning.
        EXPECT_TRUE(r.w.log().warnings().isEmpty()) << c.name;
        EXPECT_EQ(r.chronicle().entries().size(), static_cast<std::size_t>(c.entries)) << c.name;
        EXPECT_EQ(r.chronicle().square_count(), static_cast<std::size_t>(c.squares)) << c.name;
        // The world runs on and records.
        r.w.services().events().publish(WorldEvent::portals_cleared(1));
        EXPECT_EQ(r.chronicle().entries().size(), static_cast<std::size_t>(c.entries + 1)) << c.name;
    }
}
