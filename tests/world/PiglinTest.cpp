/*
 * Checks the piglins that stand on nation cells: where one may be placed, how its timer leads to a
 * raid, what a capture changes and how the grid tracks them per dimension. Raid supplies a small
 * world in which piglin() fixes the period and keep_order() fixes the order of neighbours, so
 * outcomes are predictable. A raid starts from a direct attack_tick, from stepping the clock past
 * a period, or from manual_attack_target. A piglin serves whichever nation holds the cell beneath
 * it, so killing or capturing that cell changes what it can do.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <vector>

#include "support/WorldFixture.h"
#include "world/Piglin.h"
#include "world/StructuresRoot.h"

namespace {

using Kind = RecordingFeedback::Kind;
constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;
constexpr Faction D = Faction::Diamond;
constexpr Faction C = Faction::Coal;

// Nations 0 (diamond), 1 (coal) and 2 (gold) on a 12 x 12 land. Cells never
// tick, so only the piglins change the map.
struct Raid {
    Raid() : structures(w.game()) {
        // Some tests step the clock by tens of seconds; with this timer stopped, relations stay as
        // the test or a raid leaves them.
        w.game().diplomacy().timer().stop();
        // The nations must exist before any cell is placed, because cell() looks up the faction by
        // nation number.
        gm().register_nation(0, D);
        gm().register_nation(1, C);
        gm().register_nation(2, Faction::Gold);
    }
    GameManager& gm() { return w.game(); }
    GridManager& grid() { return w.grid(); }
    Country* cell(GridPos p, int nation) {
        Country* c = gm().cells().spawn_country(p, gm().nations().faction_of(nation), nation);
        // ASSERT macros need a function that returns void, so this records the failure and the
        // null check below guards the timer call.
        EXPECT_NE(c, nullptr);
        if (c) c->tick_timer().stop();
        return c;
    }
    // A piglin whose raid timer runs exactly every 10 s.
    Piglin* piglin(GridPos p) {
        // The draw is spread over 8.5 to 11.5 s, so 0.5 gives 8.5 + 0.5 * 3 = 10. Values are used
        // in the order pushed, so a leftover draw would be taken first and change the period.
        w.random().push(0.5);
        return grid().spawn_piglin(p, &structures);
    }
    // The next shuffle keeps the neighbours in the grid's order:
    // right, left, below, above (for a square with all four on land).
    void keep_order() { w.random().push_int(3).push_int(2).push_int(1); }
    int nation_at(GridPos p) {
        Country* c = grid().get_cell(p);
        return c ? c->nation_id() : -1;
    }

    // Must stay above structures: members are built in declaration order and structures needs
    // w.game(). They are destroyed in reverse, so structures goes before the game it refers to.
    WorldFixture w{12};
    StructuresRoot structures;
};

}  // namespace

TEST(Piglins, SpawnIsRefusedOffANationCellOrOnAnotherPiglin) {
    struct Case {
        const char* name;
        std::function<void(Raid&)> arrange;
        GridPos at;
    };
    const std::vector<Case> cases = {
        {"empty land", [](Raid&) {}, {3, 3}},
        {"void", [](Raid&) {}, {-1, 3}},
        {"water",
         [](Raid& r) {
             r.gm().cells().spawn_resource_tile({3, 3}, ResourceType::Water);
         },
         {3, 3}},
        {"lava",
         [](Raid& r) {
             r.gm().cells().spawn_resource_tile({3, 3}, ResourceType::Lava);
         },
         {3, 3}},
        {"another piglin",
         [](Raid& r) {
             r.cell({3, 3}, 0);
             r.piglin({3, 3});
         },
         {3, 3}},
        {"a cell of another dimension",
         [](Raid& r) {
             // Nation 0 holds (3, 3) in the Nether while the Overworld is current, and the spawn
             // must look in the current dimension.
             r.gm().cells().spawn_country_in_dim(NE, {3, 3}, D, 0);
         },
         {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid r;
        c.arrange(r);
        // Both the registry and the container are counted, because a refused spawn must leave
        // neither an entry nor a stray node behind.
        const std::size_t registered = r.grid().collect_piglin_positions().size();
        const std::size_t nodes = r.structures.size();
        EXPECT_EQ(r.grid().spawn_piglin(c.at, &r.structures), nullptr);
        EXPECT_EQ(r.grid().collect_piglin_positions().size(), registered);
        EXPECT_EQ(r.structures.size(), nodes);
        // The loader's force never refuses.
        EXPECT_NE(r.grid().spawn_piglin(c.at, &r.structures, true), nullptr);
    }

    Raid r;
    r.cell({4, 4}, 0);
    Piglin* p = r.piglin({4, 4});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->grid_pos(), GridPos(4, 4));
    EXPECT_EQ(p->dimension(), OW);
    EXPECT_EQ(r.grid().get_piglin(4, 4), p);
    EXPECT_EQ(p->owner(), r.grid().get_cell(4, 4));
    EXPECT_EQ(p->badge_texture(), r.w.factions().get_faction(D).texture);
    ASSERT_NE(p->attack_timer(), nullptr);
    EXPECT_EQ(p->attack_timer()->clock(), Clock::Game);
    EXPECT_DOUBLE_EQ(p->attack_timer()->wait_time(), 10.0);
    // A piglin does not make its square taken.
    r.grid().get_cell(4, 4)->die();
    EXPECT_TRUE(r.grid().is_cell_empty(4, 4));
}

TEST(Piglins, RaidPeriodIsDrawnBetweenEightAndAHalfAndElevenAndAHalfSeconds) {
    // 0.999999 reaches almost the upper end: 8.5 + 0.999999 * 3 = 11.499997, which is within the
    // tolerance of 11.5.
    for (const auto& [draw, period] : std::vector<std::pair<double, double>>{{0.0, 8.5}, {0.999999, 11.5}}) {
        Raid r;
        r.cell({4, 4}, 0);
        r.w.random().push(draw);
        Piglin* p = r.grid().spawn_piglin({4, 4}, &r.structures);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->attack_timer()->wait_time(), period, 1e-4);
    }
}

TEST(Piglins, FirstContactThatEndsInWarIsCapturedInTheSameTick) {
    Raid r;
    Country* home = r.cell({5, 5}, 0);
    r.cell({6, 5}, 1);  // met first: turns out neutral
    r.cell({4, 5}, 2);  // met next: war, and taken
    r.cell({5, 6}, 1);  // the same neutral nation: no second contact
    Piglin* p = r.piglin({5, 5});
    // Each of the three draws swaps a place with itself, so the visits run (6, 5), (4, 5), (5, 6).
    // The two contact draws below depend on that order.
    r.keep_order();
    // A first contact uses one draw: 0.4 leaves nation 1 neutral and 0.9 brings war with nation 2.
    r.w.random().push(0.4).push(0.9);

    p->attack_tick();

    EXPECT_EQ(r.gm().diplomacy().relation(0, 1), Relation::Neutral);
    EXPECT_EQ(r.gm().diplomacy().relation(0, 2), Relation::War);
    EXPECT_EQ(r.nation_at({4, 5}), 0);
    EXPECT_EQ(r.nation_at({6, 5}), 1);
    Country* taken = r.grid().get_cell(4, 5);
    // A raided cell starts with 6 on this timer, so it differs from a newly founded one.
    EXPECT_DOUBLE_EQ(taken->consolidation_timer(), 6.0);
    EXPECT_EQ(taken->faction(), D);
    // The piglin steps onto the cell it took.
    EXPECT_EQ(p->grid_pos(), GridPos(4, 5));
    EXPECT_EQ(p->position(), QPointF(4 * 32, 5 * 32));
    EXPECT_EQ(r.grid().get_piglin(4, 5), p);
    EXPECT_FALSE(r.grid().has_piglin(5, 5));
    EXPECT_EQ(r.w.log().lines_starting("[猪灵]"), QStringList{"[猪灵] (5, 5) 的猪灵替国家0 直接占领了地块(4, 5)"});
    // The feedback is attached to the cell the raid started from, although the piglin has already
    // stepped to (4, 5).
    const auto texts = r.w.feedback().of(Kind::FloatingText, home);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "猪灵出击!直接占领");
    EXPECT_EQ(texts[0].color, (Rgb{0.85, 0.55, 0.75}));
    const auto effects = r.w.feedback().of(Kind::Effect, home);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].text, Piglin::CARD_TEXTURE_PATH);
    EXPECT_DOUBLE_EQ(effects[0].life, 1.2);
}

TEST(Piglins, AtMostOneCapturePerTickAndNeverOwnOrResourceSquares) {
    Raid r;
    r.cell({5, 5}, 0);
    r.cell({6, 5}, 0);
    r.gm().cells().spawn_resource_tile({4, 5}, ResourceType::Water);
    r.cell({5, 6}, 1);
    r.cell({5, 4}, 1);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    Piglin* p = r.piglin({5, 5});
    // The visits pass over the own cell (6, 5) and the water (4, 5), then take (5, 6), which ends
    // the tick before (5, 4). With a free shuffle either enemy cell could be the one taken.
    r.keep_order();
    p->attack_tick();
    EXPECT_EQ(r.nation_at({5, 6}), 0);
    EXPECT_EQ(r.nation_at({5, 4}), 1);
    EXPECT_EQ(r.nation_at({6, 5}), 0);
    EXPECT_TRUE(r.grid().get_cell(4, 5)->is_resource());
}

TEST(Piglins, TakingASquareWithAnotherPiglinLeavesTheRaiderWhereItWas) {
    Raid r;
    r.cell({5, 5}, 0);
    r.cell({6, 5}, 1);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    Piglin* raider = r.piglin({5, 5});
    Piglin* other = r.piglin({6, 5});
    EXPECT_EQ(other->badge_texture(), r.w.factions().get_faction(C).texture);

    // No order is scripted, because (6, 5) is the only occupied neighbour and every shuffle leads
    // to it.
    raider->attack_tick();

    EXPECT_EQ(r.nation_at({6, 5}), 0);
    // A square holds one piglin, so the step is given up while the capture itself stands.
    EXPECT_EQ(raider->grid_pos(), GridPos(5, 5));
    EXPECT_EQ(r.grid().get_piglin(5, 5), raider);
    EXPECT_EQ(r.grid().get_piglin(6, 5), other);
    // The other piglin now serves the capturing nation, and says so at its
    // next refresh.
    ASSERT_NE(other->owner(), nullptr);
    EXPECT_EQ(other->owner()->nation_id(), 0);
    other->refresh_badge();
    EXPECT_EQ(other->badge_texture(), r.w.factions().get_faction(D).texture);
}

TEST(Piglins, InPlayModeThePlayersPiglinsWaitWhileOthersRaid) {
    Raid r;
    r.cell({2, 2}, 0);
    r.cell({3, 2}, 1);
    r.cell({8, 8}, 1);
    r.cell({8, 9}, 0);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    r.piglin({2, 2});
    r.piglin({8, 8});
    r.gm().player().enter(0);

    // Both piglins have a 10 s period: at 9.9 s nothing has happened, and at 10.1 s the one of
    // nation 1 has taken (8, 9) while the player's has held back.
    r.w.step(9.9);
    EXPECT_EQ(r.nation_at({8, 9}), 0);
    r.w.step(0.2);
    EXPECT_EQ(r.nation_at({8, 9}), 1);
    EXPECT_EQ(r.nation_at({3, 2}), 1);
    // Three more periods pass for the waiting piglin, so a hold that lasted for one firing only
    // would show here.
    r.w.step(30.0);
    EXPECT_EQ(r.nation_at({3, 2}), 1);

    // Out of play mode the same piglin raids at its next firing.
    r.gm().player().exit();
    // The clock goes from 40.1 to 50.1 s, a full period, so one firing is sure to fall inside.
    r.w.step(10.0);
    EXPECT_EQ(r.nation_at({3, 2}), 0);
}

TEST(Piglins, AwayFromTheViewAPiglinNeitherRaidsNorLeaves) {
    Raid r;
    r.cell({5, 5}, 0);
    r.cell({6, 5}, 1);
    r.cell({1, 1}, 0);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    Piglin* raider = r.piglin({5, 5});
    Piglin* orphan = r.piglin({1, 1});
    // The cell is removed after the piglin is placed, since an ordinary spawn needs a nation cell
    // under it.
    r.grid().get_cell(1, 1)->die();

    r.grid().switch_dimension(NE);
    // 25 s is more than two periods, enough for the raid and for the orphan's departure if the
    // view did not matter.
    r.w.step(25.0);
    // The Nether is current here, so the Overworld has to be named; get_cell would look in the
    // wrong dimension.
    EXPECT_EQ(r.grid().get_cell_in_dim(OW, {6, 5})->nation_id(), 1);
    EXPECT_EQ(raider->grid_pos(), GridPos(5, 5));
    EXPECT_TRUE(orphan->is_live());
    EXPECT_TRUE(r.grid().has_piglin_in_dim(OW, 1, 1));

    // Back in view: the raider takes its neighbour, the piglin without a
    // nation under it goes.
    r.grid().switch_dimension(OW);
    r.w.step(10.0);
    EXPECT_EQ(r.nation_at({6, 5}), 0);
    EXPECT_EQ(raider->grid_pos(), GridPos(6, 5));
    EXPECT_FALSE(r.grid().has_piglin(1, 1));
    // The orphan must leave the list of nodes as well as its square.
    EXPECT_EQ(r.grid().get_all_piglin_nodes(), std::vector<Piglin*>{raider});
}

TEST(Piglins, CommandedRaidTakesOnlyAnOrthogonalEnemyNeighbour) {
    struct Case {
        const char* name;
        GridPos target;  // none when off the map
        bool taken;
    };
    const std::vector<Case> cases = {
        {"enemy to the right", {6, 5}, true},
        {"diagonal enemy", {6, 6}, false},
        {"own cell", {5, 4}, false},
        {"water", {4, 5}, false},
        {"neutral never met before", {5, 6}, false},
        {"no target", {-5, -5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid r;
        r.cell({5, 5}, 0);
        r.cell({6, 5}, 1);
        r.cell({6, 6}, 1);
        r.cell({5, 4}, 0);
        r.cell({5, 6}, 2);
        r.gm().cells().spawn_resource_tile({4, 5}, ResourceType::Water);
        r.gm().diplomacy().set_relation(0, 1, Relation::War);
        Piglin* p = r.piglin({5, 5});
        // Needed by the row that targets (5, 6): without a contact result of neutral, nation 2
        // might count as an enemy.
        r.w.random().push(0.4);  // the first contact with nation 2: neutral
        // A position off the map gives null, which becomes the case of a command without a target.
        Country* target = r.grid().get_cell(c.target);
        const int before = target ? target->nation_id() : -1;
        EXPECT_EQ(p->manual_attack_target(target), c.taken);
        if (target) {
            EXPECT_EQ(r.nation_at(c.target), c.taken ? 0 : before);
        }
        // The piglin moves exactly when the capture succeeds, so a refused command leaves it at
        // (5, 5).
        EXPECT_EQ(p->grid_pos(), c.taken ? c.target : GridPos(5, 5));
    }
    // A piglin whose square lost its nation commands nothing.
    Raid r;
    r.cell({5, 5}, 0);
    Country* enemy = r.cell({6, 5}, 1);
    r.gm().diplomacy().set_relation(0, 1, Relation::War);
    Piglin* p = r.piglin({5, 5});
    r.grid().get_cell(5, 5)->die();
    // The target is adjacent and at war, so the refusal can come only from the missing nation
    // under the piglin.
    EXPECT_FALSE(p->manual_attack_target(enemy));
}

TEST(Piglins, RegistryAcrossDimensions) {
    Raid r;
    GridManager& g = r.grid();
    r.cell({1, 1}, 0);
    r.cell({2, 2}, 0);
    Piglin* a = r.piglin({2, 2});
    Piglin* b = r.piglin({1, 1});
    // A piglin is placed in the current dimension, hence the switches. The End is filled before
    // the Nether so that creation order differs from the order the lists must have.
    g.switch_dimension(EN);
    r.cell({7, 3}, 1);
    Piglin* c = r.piglin({7, 3});
    g.switch_dimension(NE);
    r.cell({4, 4}, 1);
    Piglin* d = r.piglin({4, 4});
    EXPECT_EQ(d->dimension(), NE);
    g.switch_dimension(OW);

    using P = GridManager::PiglinPlace;
    // The lists go Overworld, Nether, End, and within a dimension by order of placement, so (2, 2)
    // precedes (1, 1).
    EXPECT_EQ(g.collect_piglin_positions(), (std::vector<P>{{{2, 2}, OW}, {{1, 1}, OW}, {{4, 4}, NE}, {{7, 3}, EN}}));
    EXPECT_EQ(g.get_all_piglin_nodes(), (std::vector<Piglin*>{a, b, d, c}));
    EXPECT_EQ(g.get_piglin(4, 4), nullptr);
    EXPECT_EQ(g.get_piglin_in_dim(NE, 4, 4), d);

    // A move needs an entry to move and a free square to go to.
    g.move_piglin({2, 2}, {1, 1});
    EXPECT_EQ(g.get_piglin(2, 2), a);
    // There is no piglin at (5, 5), so the move must not create an entry at (6, 6).
    g.move_piglin({5, 5}, {6, 6});
    EXPECT_FALSE(g.has_piglin(6, 6));
    g.move_piglin({2, 2}, {3, 3});
    EXPECT_EQ(g.get_piglin(3, 3), a);
    EXPECT_FALSE(g.has_piglin(2, 2));
    g.clear_piglin_cell(1, 1);
    EXPECT_FALSE(g.has_piglin(1, 1));

    // A world reset empties the container; the objects are gone at once.
    r.structures.clear();
    // The pointer is read after the clear, so the object has to stay readable for a while even
    // though it already counts as gone.
    EXPECT_TRUE(a->is_gone());
    // This covers the Nether and the End too, whose piglins were never moved or cleared one by
    // one.
    EXPECT_TRUE(g.get_all_piglin_nodes().empty());
}
