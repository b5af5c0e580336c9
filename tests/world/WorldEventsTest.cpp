#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"
#include "world/Chronicle.h"
#include "world/WorldEvents.h"

namespace {

constexpr Faction D = Faction::Diamond;
constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;

// Hears every event of a world as its text line. The world's clock stays
// at zero unless a test moves it, so the lines start with "0.0".
struct Heard {
    explicit Heard(WorldFixture& w)
        : sub(w.services().events().subscribe([this](const WorldEvent& e) { lines << e.to_text(); })) {}
    QStringList take() {
        QStringList out = lines;
        lines.clear();
        return out;
    }
    QStringList lines;
    std::unique_ptr<WorldEventSubscription> sub;
};

// A world that never steps on its own: the diplomacy tick is stopped and
// every cell is still.
struct Scripted {
    explicit Scripted(int size = 20) : w(size), heard(w) { w.game().diplomacy().timer().stop(); }
    Country* cell(GridPos p, int nation, Faction f = D) {
        Country* c = w.spawn(p, f, nation);
        c->tick_timer().stop();
        c->set_expansion_threshold(1e9);
        return c;
    }
    void block(int nation, Faction f, GridPos origin, int count, int row = 10) {
        for (int i = 0; i < count; ++i) cell({origin.x + i % row, origin.y + i / row}, nation, f);
    }
    GameManager& gm() { return w.game(); }

    WorldFixture w;
    Heard heard;
};

}  // namespace

TEST(WorldEvents, ListenersGetOnlyTheKindsTheyAskForAndLeaveWhenTheirHandleGoes) {
    WorldEvents events;
    double clock = 1500.0;
    events.set_clock(&clock);
    EXPECT_FALSE(events.listening(WorldEventKind::CellTaken));

    std::vector<WorldEvent> all, peace;
    auto a = events.subscribe([&](const WorldEvent& e) { all.push_back(e); });
    auto b =
        events.subscribe([&](const WorldEvent& e) { peace.push_back(e); }, WorldEvents::bit(WorldEventKind::PeaceMade));
    events.publish(WorldEvent::land_ceded(1, 2, 3));
    events.publish(WorldEvent::peace_made(1, 2, PeaceTerms::Land, 3));
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(peace.size(), 1u);
    EXPECT_DOUBLE_EQ(all[0].time_ms, 1500.0);
    EXPECT_EQ(peace[0].to_text(), "1.5 peace_made 1 2 land 3");

    a.reset();
    EXPECT_FALSE(events.listening(WorldEventKind::LandCeded));
    EXPECT_TRUE(events.listening(WorldEventKind::PeaceMade));

    // A listener that drops another and adds a third while it is called:
    // the dropped one hears nothing more, the new one from the next event on.
    std::unique_ptr<WorldEventSubscription> late;
    int late_heard = 0;
    auto c = events.subscribe([&](const WorldEvent&) {
        b.reset();
        if (!late) late = events.subscribe([&](const WorldEvent&) { ++late_heard; });
    });
    events.publish(WorldEvent::peace_made(1, 2, PeaceTerms::Wealth, 0));
    EXPECT_EQ(peace.size(), 2u);  // called before c dropped it
    EXPECT_EQ(late_heard, 0);
    events.publish(WorldEvent::peace_made(1, 2, PeaceTerms::Wealth, 0));
    EXPECT_EQ(peace.size(), 2u);
    EXPECT_EQ(late_heard, 1);
}

TEST(WorldEvents, ACaptureInWarAndItsBreakthrough) {
    Scripted s(10);
    Country* a = s.cell({2, 2}, 0);
    Country* t = s.cell({3, 2}, 1);
    for (GridPos p : {GridPos{1, 2}, GridPos{2, 3}, GridPos{2, 1}}) s.cell(p, 1)->set_defense(100);
    s.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_EQ(s.heard.take(), (QStringList{"0.0 nation_founded 0 0", "0.0 nation_founded 1 0",
                                           "0.0 relation_changed 0 1 unknown -> war none"}));

    a->set_population(30.0);
    a->set_attack(170);  // against 100: the square and two more
    t->set_defense(100);
    s.w.random().push(0.5).push(0.5);
    a->fight(t);
    EXPECT_EQ(s.heard.take(),
              (QStringList{"0.0 cell_taken 0 (3, 2) 1 -> 0 battle", "0.0 cell_taken 0 (1, 2) 1 -> 0 breakthrough",
                           "0.0 cell_taken 0 (2, 3) 1 -> 0 breakthrough"}));
}

TEST(WorldEvents, ASurrenderThatCedesLandAndThePeaceItBuys) {
    Scripted s(40);
    s.block(0, D, {0, 0}, 40);
    s.block(1, Faction::Coal, {0, 4}, 6);
    s.gm().nations().set_peak_cells(1, 20);
    s.gm().diplomacy().set_relation(0, 1, Relation::War);
    s.heard.take();
    s.gm().clock().set_ms(8000.0);
    s.gm().diplomacy().war_weariness(0, 1);

    // 6 of 40: ratio 0.15 pays 17 cells, more than it has.
    QStringList expected{"8.0 surrendered 1 0 6/20"};
    for (int x = 0; x < 6; ++x) expected << QStringLiteral("8.0 cell_taken 0 (%1, 4) 1 -> 0 cession").arg(x);
    expected << "8.0 land_ceded 1 0 6"
             << "8.0 peace_made 1 0 annexed 6"
             << "8.0 nation_eliminated 1 1 煤炭块国 #1";
    EXPECT_EQ(s.heard.take(), expected);
}

TEST(WorldEvents, PeaceByWealthAndByLand) {
    Scripted s(20);
    s.block(0, Faction::Emerald, {0, 0}, 16, 16);
    s.block(1, Faction::Coal, {0, 1}, 20);
    s.gm().nations().set_wealth(0, 18.0);
    s.gm().diplomacy().set_relation(0, 1, Relation::War);
    s.heard.take();
    s.gm().peace().sue_for_peace(1, 0);
    EXPECT_EQ(s.heard.take(),
              (QStringList{"0.0 relation_changed 0 1 war -> neutral peace_wealth", "0.0 peace_made 0 1 wealth 0"}));

    // Once the wealth is spent, land pays: ratio 0.8, four cells.
    s.gm().diplomacy().set_peace_cooldown_until(0, 1, 0.0);
    s.gm().diplomacy().set_relation(0, 1, Relation::War);
    s.heard.take();
    s.gm().peace().sue_for_peace(1, 0);
    const QStringList heard = s.heard.take();
    ASSERT_EQ(heard.size(), 7);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(heard[i].endsWith(" 0 -> 1 cession")) << heard[i].toStdString();
    EXPECT_EQ(heard.mid(4), (QStringList{"0.0 land_ceded 0 1 4", "0.0 relation_changed 0 1 war -> neutral peace_land",
                                         "0.0 peace_made 0 1 land 4"}));
}

TEST(WorldEvents, AnAllianceFormedJoinedAndBrokenByBetrayalWithItsDefence) {
    Scripted s(10);
    s.cell({0, 0}, 0);
    s.cell({1, 0}, 1, Faction::Coal);
    s.cell({2, 0}, 2, Faction::Gold);
    s.cell({3, 0}, 3, Faction::Iron);
    s.heard.take();

    s.gm().diplomacy().set_relation(0, 1, Relation::Ally);
    s.gm().diplomacy().set_relation(2, 1, Relation::Ally);
    EXPECT_EQ(s.heard.take(),
              (QStringList{"0.0 relation_changed 0 1 unknown -> ally none", "0.0 alliance_formed 0 0 1",
                           "0.0 relation_changed 2 1 unknown -> ally none", "0.0 alliance_joined 0 2 1"}));

    // A war on one member brings the others in, each for its own reason,
    // each declaration told once what it set off is done.
    s.gm().diplomacy().set_relation(3, 1, Relation::War);
    EXPECT_EQ(s.heard.take(), (QStringList{"0.0 relation_changed 3 1 unknown -> war none",
                                           "0.0 relation_changed 0 3 unknown -> war mutual_defence",
                                           "0.0 war_declared 0 3 mutual_defence war ally 1",
                                           "0.0 relation_changed 2 3 unknown -> war mutual_defence",
                                           "0.0 war_declared 2 3 mutual_defence war ally 1"}));

    // The first pair the tick weighs is 0 and 1 (allies): 0 turns on 1,
    // whose other ally 2 defends it. Every later draw keeps the peace.
    s.w.random().push(0.0);
    for (int i = 0; i < 10; ++i) s.w.random().push(0.99);
    s.gm().diplomacy().tick();
    // 0 and 2 had never met: their war is new. 1 keeps its ally 2, so only
    // 0 leaves the alliance.
    // The betrayal is told after the defence it provoked, in the log too.
    EXPECT_EQ(s.heard.take(), (QStringList{"0.0 relation_changed 0 1 ally -> war betrayal",
                                           "0.0 relation_changed 2 0 unknown -> war mutual_defence",
                                           "0.0 war_declared 2 0 mutual_defence war ally 1", "0.0 alliance_broken 0 0",
                                           "0.0 war_declared 0 1 betrayal war"}));
    EXPECT_EQ(s.w.log().lines().mid(s.w.log().lines().size() - 2),
              (QStringList{"[外交] 互助同盟生效:国家2(金块) 为盟友参战,对国家0(钻石块) 宣战",
                           "[外交] 国家0背刺了盟友国家1,宣战!"}));
}

TEST(WorldEvents, TheIronCrisisConvertsItsCellsAndStartsAWar) {
    Scripted s(30);
    for (int i = 0; i < 4; ++i) s.w.place({i, 0}, Faction::Iron);
    s.gm().clock().set_ms(100000.0);
    s.heard.take();
    // Which two cells convert is the seeded shuffle's choice.
    s.gm().crises().check_iron_crisis();
    const QStringList heard = s.heard.take();
    ASSERT_EQ(heard.size(), 5);
    EXPECT_EQ(heard[0], "100.0 nation_founded 1 7");
    for (int i = 1; i <= 2; ++i) EXPECT_TRUE(heard[i].endsWith(" 0 -> 1 crisis")) << heard[i].toStdString();
    EXPECT_EQ(heard[3], "100.0 relation_changed 0 1 unknown -> war crisis");
    EXPECT_EQ(heard[4], "100.0 crisis_started 0 1 2 铁块濒危,领土只剩4格");
}

TEST(WorldEvents, TravelEliminationAndTheLogLinesTheyWrite) {
    Scripted s(20);
    s.cell({1, 1}, 0);
    s.cell({2, 1}, 0);
    s.heard.take();
    EXPECT_EQ(s.gm().travel().teleport_nation_cells(0, OW, NE), 2);
    EXPECT_EQ(s.heard.take(), QStringList{"0.0 nation_travelled 0 0 -> 1 2"});
    EXPECT_EQ(s.w.log().lines().last(), "[地狱] 国家0 有2格领土完成了跨维度传送");

    s.gm().remove_nation(0);
    EXPECT_EQ(s.heard.take(), QStringList{"0.0 nation_eliminated 0 0 钻石块国 #0"});
    // The elimination is news for the banner, not a console line.
    EXPECT_EQ(s.w.log().lines().last(), "[地狱] 国家0 有2格领土完成了跨维度传送");
}

// A truce refuses the war an ally would declare: the declaration is still
// told (and logged, as it always was) with the peace that stands, after the
// truce's own line; the chronicle keeps the relation changes, not these.
TEST(WorldEvents, ADeclarationATruceRefusesIsToldWithThePeaceThatStands) {
    Scripted s(10);
    s.cell({0, 0}, 0);
    s.cell({1, 0}, 1, Faction::Coal);
    s.cell({2, 0}, 2, Faction::Gold);
    relate(s.gm(), 0, 1, Relation::Ally);
    relate(s.gm(), 1, 2, Relation::Neutral);
    s.gm().diplomacy().set_peace_cooldown_until(1, 2, 60000.0);
    s.heard.take();

    s.gm().diplomacy().set_relation(2, 0, Relation::War);
    EXPECT_EQ(s.heard.take(), (QStringList{"0.0 relation_changed 2 0 unknown -> war none",
                                           "0.0 war_declared 1 2 mutual_defence neutral ally 0"}));
    const QStringList log = s.w.log().lines();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[log.size() - 2].startsWith("[外交] 国家1与国家2 还在停战期内"))
        << log[log.size() - 2].toStdString();
    EXPECT_TRUE(log.last().startsWith("[外交] 互助同盟生效:国家1(")) << log.last().toStdString();
    for (const WorldEvent& e : s.w.services().chronicle().entries())
        EXPECT_NE(e.kind, WorldEventKind::WarDeclared) << e.to_text().toStdString();
}
