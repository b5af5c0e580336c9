/*
 * Checks how play mode is entered, switched, left and reset, and which attack and diplomacy orders
 * it lets through. Tests build a small world in a WorldFixture, act through the PlayerMode that
 * gm.player() returns, and read the result from its getters, the world's log and, where
 * transitions matter, the play_mode_changed signals. Setup order counts: a nation must be
 * registered before enter takes it, and recorders and log clears come after the setup so that only
 * the tested steps are seen.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using GM = GameManager;
using Changes = std::vector<std::pair<bool, int>>;

// The lambda keeps out by reference and the connection has no receiver object to end it, so out
// must outlive any later emission by gm. It runs directly inside the emit, so the pair is already
// stored when the call that caused it returns.
void record_changes(GameManager& gm, Changes& out) {
    QObject::connect(&gm, &GameManager::play_mode_changed, [&out](bool on, int n) { out.emplace_back(on, n); });
}

}  // namespace

TEST(PlayMode, EnteringNeedsARegisteredNationAndSwitchesBetweenNations) {
    WorldFixture w(6);
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({3, 3}, Faction::Coal, 1);
    GameManager& gm = w.game();
    Changes changes;
    record_changes(gm, changes);
    w.log().clear();

    // An unregistered id is refused in silence: nation() stays -1, and neither the signal nor the
    // log shows a trace of the attempt.
    gm.player().enter(7);
    EXPECT_FALSE(gm.player().active());
    EXPECT_EQ(gm.player().nation(), -1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(w.log().lines().isEmpty());

    // Going from nation 0 straight to 1 sends {true, 0} and then {true, 1}, with no {false, -1} in
    // between. A listener must therefore treat a second "on" as a change of nation.
    gm.player().enter(0);
    gm.player().enter(1);
    EXPECT_TRUE(gm.player().active());
    EXPECT_EQ(gm.player().nation(), 1);
    EXPECT_EQ(changes, (Changes{{true, 0}, {true, 1}}));
    EXPECT_EQ(w.log().lines(), (QStringList{QStringLiteral("[游玩模式] 开始操控国家0(钻石块国 #0)"),
                                            QStringLiteral("[游玩模式] 开始操控国家1(煤炭块国 #1)")}));
}

TEST(PlayMode, LeavingAlwaysAnnouncesItselfAndDropsThePicks) {
    WorldFixture w(4);
    w.spawn({0, 0}, Faction::Lapis, 0);
    w.spawn({3, 3}, Faction::Coal, 1);
    GameManager& gm = w.game();
    // Picks survive a switch of nations, so both can be under way at once.
    gm.player().enter(1);
    // Lava picking is for a coal nation and water picking for a lapis one, so nation 1 has to be
    // entered before nation 0 to get both started.
    ASSERT_TRUE(gm.player().start_lava_picking());
    gm.player().enter(0);
    ASSERT_TRUE(gm.player().start_water_picking());
    Changes changes;
    // Connected only now, so the two enters above do not count among the changes.
    record_changes(gm, changes);
    w.log().clear();

    gm.player().exit();
    gm.player().exit();  // already off: the same again
    EXPECT_FALSE(gm.player().active());
    EXPECT_EQ(gm.player().nation(), -1);
    EXPECT_FALSE(gm.player().water_picking());
    EXPECT_EQ(gm.player().water_picks_left(), 0);
    EXPECT_FALSE(gm.player().lava_picking());
    // The second exit sends its signal and log line again, so a listener has to cope with "off"
    // arriving while it is already off.
    EXPECT_EQ(changes, (Changes{{false, -1}, {false, -1}}));
    EXPECT_EQ(w.log().lines(),
              (QStringList{QStringLiteral("[游玩模式] 返回造物主模式"), QStringLiteral("[游玩模式] 返回造物主模式")}));
}

TEST(PlayMode, RemovingThePlayersOwnNationLeavesPlayModeWithTheNotification) {
    WorldFixture w(6);
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({3, 3}, Faction::Coal, 1);
    GameManager& gm = w.game();
    gm.player().enter(0);
    Changes changes;
    record_changes(gm, changes);

    // Removing some other nation must leave the player's mode alone and send nothing.
    gm.remove_nation(1);
    EXPECT_TRUE(gm.player().active());
    EXPECT_TRUE(changes.empty());

    gm.remove_nation(0);
    EXPECT_FALSE(gm.player().active());
    EXPECT_EQ(gm.player().nation(), -1);
    EXPECT_EQ(changes, (Changes{{false, -1}}));
}

TEST(PlayMode, ANewWorldClearsRainVolunteersCrystalAndNormalAttacksButKeepsTheOtherCooldowns) {
    WorldFixture w(4);
    w.spawn({0, 0}, Faction::Lapis, 0);
    GameManager& gm = w.game();
    gm.player().enter(0);
    // Ready times are stored in milliseconds but cooldown_remaining answers in seconds, which is
    // why 60000 set here reads as 60.0 below while the wall clock still stands at its start.
    const double later = 60000.0;  // wall-clock ms, a minute from the start
    for (std::size_t c = 0; c < PlayerMode::COOLDOWN_COUNT; ++c)
        gm.player().set_ready_at(static_cast<PlayerMode::Cooldown>(c), later);
    // The normal attack keeps its ready time with the nations rather than in PlayerMode, so the
    // loop above does not reach it.
    gm.nations().set_normal_attack_ready_at(0, 5000.0);
    Changes changes;
    record_changes(gm, changes);

    gm.reset_game_state();
    // The reset leaves play mode by itself and announces it once.
    EXPECT_EQ(changes, (Changes{{false, -1}}));
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisRain), 0.0);
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::EmeraldVolunteer), 0.0);
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::PurpurCrystal), 0.0);
    EXPECT_EQ(gm.normal_attack_cooldown_remaining(0), 0.0);
    // Leaving play mode readied the skill attack; the rest outlive the world.
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Ability), 0.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Piglin), 60.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater), 60.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisEnchant), 60.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::CoalLava), 60.0);

    // The reset outside play mode sends nothing.
    gm.reset_game_state();
    // Unlike a repeated exit(), a reset with play mode already off adds no second {false, -1}, so
    // the count stays at the one from the first reset.
    EXPECT_EQ(changes.size(), 1u);
}

// Touching means sharing a side in the same dimension. Population decides among the cells that
// touch, and spawn order settles a tie: with 30 and 30 the cell spawned first, index 0, attacks.
TEST(PlayMode, TheAttackerIsTheRichestPlayerCellTouchingTheTargetTheOlderOnATie) {
    struct Cell {
        GridPos pos;
        double population;
        int dim = GridManager::DIM_OVERWORLD;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int attacker;  // index into cells, -1 for none
    };
    const GridPos target_pos{3, 3};
    const Case cases[] = {
        {"tie of 30 and 30", {{{2, 3}, 30}, {{4, 3}, 30}}, 0},
        {"31 beats 30", {{{2, 3}, 30}, {{3, 4}, 31}}, 1},
        {"a richer cell further away does not count", {{{3, 2}, 20}, {{1, 1}, 90}}, 0},
        {"two squares away", {{{1, 3}, 50}}, -1},
        {"diagonal", {{{2, 2}, 50}}, -1},
        {"beside it in another dimension", {{{2, 3}, 50, GridManager::DIM_NETHER}}, -1},
    };
    for (const Case& c : cases) {
        WorldFixture w(7);
        GameManager& gm = w.game();
        // Nation 0 is registered up front because enter(0) below accepts only a registered nation.
        gm.register_nation(0, Faction::Coal);
        std::vector<Country*> mine;
        for (const Cell& cell : c.cells) {
            Country* m = gm.cells().spawn_country_in_dim(cell.dim, cell.pos, Faction::Coal, 0);
            ASSERT_NE(m, nullptr) << c.name;
            m->set_population(cell.population);
            // Keeps the order of c.cells, so that c.attacker can index this list directly.
            mine.push_back(m);
        }
        Country* target = w.spawn(target_pos, Faction::Gold, 1);
        gm.diplomacy().set_relation(0, 1, Relation::War);
        gm.set_ability_cooldown(0, 1000.0);
        gm.player().enter(0);

        // The sign is tested before the cast, since -1 as a size_t would be a huge index.
        Country* expected = c.attacker < 0 ? nullptr : mine[static_cast<std::size_t>(c.attacker)];
        EXPECT_EQ(gm.player().pick_attacker(target), expected) << c.name;
        EXPECT_EQ(gm.player().has_adjacent_attacker(target), expected != nullptr) << c.name;
        // A case with an attacker ends here, because a real attack would start the cooldowns that
        // the checks below expect to be zero.
        if (expected) continue;
        // With nobody to fight, no order starts its cooldown.
        EXPECT_FALSE(gm.player().attack(target)) << c.name;
        EXPECT_FALSE(gm.player().ability_attack(target)) << c.name;
        EXPECT_EQ(gm.normal_attack_cooldown_remaining(0), 0.0) << c.name;
        EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Ability), 0.0) << c.name;
    }
}

TEST(PlayMode, WithoutATargetTheAttackerIsTheRichestCellAnywhere) {
    WorldFixture w(7);
    GameManager& gm = w.game();
    EXPECT_EQ(gm.player().pick_attacker(nullptr), nullptr);  // no player's nation
    Country* a = w.spawn({0, 0}, Faction::Diamond, 0);
    Country* b = w.spawn({5, 5}, Faction::Diamond, 0);
    // The richest cell of the whole map is foreign on purpose: 500 must lose to the player's own
    // 40. The winner b is also the younger of the player's two cells, so spawn order cannot
    // explain the result.
    w.spawn({3, 3}, Faction::Gold, 1)->set_population(500.0);
    a->set_population(12.0);
    b->set_population(40.0);
    gm.player().enter(0);
    EXPECT_EQ(gm.player().pick_attacker(nullptr), b);
}

TEST(PlayMode, DiplomacyOrdersNeedPlayModeAndAnotherLiveNation) {
    WorldFixture w(8);
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({5, 5}, Faction::Coal, 1);
    GameManager& gm = w.game();
    PlayerMode& player = gm.player();
    using Order = bool (PlayerMode::*)(int);
    // The six orders share one signature, so a single table can put them through the same
    // refusals.
    const Order orders[] = {&PlayerMode::declare_war,      &PlayerMode::sue_for_peace,
                            &PlayerMode::propose_alliance, &PlayerMode::improve_relations,
                            &PlayerMode::worsen_relations, &PlayerMode::ceasefire};
    w.log().clear();
    for (Order order : orders) EXPECT_FALSE((player.*order)(1)) << "outside play mode";
    gm.player().enter(0);
    // Entering play mode writes a log line, which would spoil the check for an empty log further
    // down.
    w.log().clear();
    for (Order order : orders) {
        EXPECT_FALSE((player.*order)(0)) << "the player's own nation";
        EXPECT_FALSE((player.*order)(-1)) << "no nation";
        EXPECT_FALSE((player.*order)(9)) << "a nation that is not registered";
    }
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::Unknown);
    EXPECT_EQ(gm.diplomacy().favorability(0, 1), 0.0);
    EXPECT_TRUE(w.log().lines().isEmpty());
    // Asking about nation 9 after the refused orders shows that they left no relation behind for
    // an unregistered id.
    EXPECT_EQ(gm.diplomacy().relation(0, 9), Relation::Unknown);
}

TEST(PlayMode, DiplomacyOrdersGoThroughTheRulesOfTheWorld) {
    WorldFixture w(8);
    // Land enough on both sides that a peace costs a square, not a nation.
    for (int y = 0; y < 3; ++y) {
        w.spawn({0, y}, Faction::Diamond, 0);
        w.spawn({6, y}, Faction::Coal, 1);
    }
    GameManager& gm = w.game();
    PlayerMode& player = gm.player();
    gm.player().enter(0);

    // A true result from an order means that it was passed on to the diplomacy rules, not that
    // they granted it. That is why the relation is checked separately after each call.
    ASSERT_TRUE(player.declare_war(1));
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::War);
    ASSERT_TRUE(player.sue_for_peace(1));
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::Neutral);
    // The truce holds: a declaration in it is turned down by the rules.
    ASSERT_TRUE(player.declare_war(1));
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::Neutral);
    // So is an alliance the other side does not like enough.
    ASSERT_TRUE(player.propose_alliance(1));
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::Neutral);

    using Order = bool (PlayerMode::*)(int);
    struct Step {
        double start;
        Order order;
        double after;
        const char* line;
    };
    // An order moves favorability by 12 and the result is held within -100 to 100: 10 + 12 gives
    // 22, 95 + 12 = 107 is cut to 100, and -95 - 12 = -107 is cut to -100.
    const Step steps[] = {
        {10.0, &PlayerMode::improve_relations, 22.0, "[外交] 增进关系,当前好感度: 22"},
        {95.0, &PlayerMode::improve_relations, 100.0, "[外交] 增进关系,当前好感度: 100"},
        {-95.0, &PlayerMode::worsen_relations, -100.0, "[外交] 破坏关系,当前好感度: -100"},
        {0.0, &PlayerMode::worsen_relations, -12.0, "[外交] 破坏关系,当前好感度: -12"},
    };
    for (const Step& s : steps) {
        // adjust_favorability takes a difference, so the current value is subtracted to land
        // exactly on s.start whatever the previous step left.
        gm.diplomacy().adjust_favorability(0, 1, s.start - gm.diplomacy().favorability(0, 1));
        ASSERT_TRUE((player.*s.order)(1));
        EXPECT_EQ(gm.diplomacy().favorability(0, 1), s.after);
        EXPECT_EQ(w.log().lines().back(), QString::fromUtf8(s.line));
    }
    // The last step left -12, so adding 100 gives 88, enough for the alliance that was turned down
    // earlier.
    gm.diplomacy().adjust_favorability(0, 1, 100.0);
    ASSERT_TRUE(player.propose_alliance(1));
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::Ally);
}
