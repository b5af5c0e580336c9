#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using GM = GameManager;
using Changes = std::vector<std::pair<bool, int>>;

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

    gm.enter_play_mode(7);
    EXPECT_FALSE(gm.play_mode);
    EXPECT_EQ(gm.player_nation_id, -1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(w.log().lines().isEmpty());

    gm.enter_play_mode(0);
    gm.enter_play_mode(1);
    EXPECT_TRUE(gm.play_mode);
    EXPECT_EQ(gm.player_nation_id, 1);
    EXPECT_EQ(changes, (Changes{{true, 0}, {true, 1}}));
    EXPECT_EQ(w.log().lines(), (QStringList{QStringLiteral("[游玩模式] 开始操控国家0(钻石块国 #0)"),
                                            QStringLiteral("[游玩模式] 开始操控国家1(煤炭块国 #1)")}));
}

TEST(PlayMode, LeavingAlwaysAnnouncesItselfAndDropsThePicks) {
    WorldFixture w(4);
    w.spawn({0, 0}, Faction::Lapis, 0);
    GameManager& gm = w.game();
    gm.enter_play_mode(0);
    ASSERT_TRUE(gm.start_water_picking());
    gm.lava_picking_active = true;
    Changes changes;
    record_changes(gm, changes);
    w.log().clear();

    gm.exit_play_mode();
    gm.exit_play_mode();  // already off: the same again
    EXPECT_FALSE(gm.play_mode);
    EXPECT_EQ(gm.player_nation_id, -1);
    EXPECT_FALSE(gm.water_picking_active);
    EXPECT_EQ(gm.water_picks_left, 0);
    EXPECT_FALSE(gm.lava_picking_active);
    EXPECT_EQ(changes, (Changes{{false, -1}, {false, -1}}));
    EXPECT_EQ(w.log().lines(),
              (QStringList{QStringLiteral("[游玩模式] 返回造物主模式"), QStringLiteral("[游玩模式] 返回造物主模式")}));
}

TEST(PlayMode, RemovingThePlayersOwnNationLeavesPlayModeWithTheNotification) {
    WorldFixture w(6);
    w.spawn({0, 0}, Faction::Diamond, 0);
    w.spawn({3, 3}, Faction::Coal, 1);
    GameManager& gm = w.game();
    gm.enter_play_mode(0);
    Changes changes;
    record_changes(gm, changes);

    gm.remove_nation(1);
    EXPECT_TRUE(gm.play_mode);
    EXPECT_TRUE(changes.empty());

    gm.remove_nation(0);
    EXPECT_FALSE(gm.play_mode);
    EXPECT_EQ(gm.player_nation_id, -1);
    EXPECT_EQ(changes, (Changes{{false, -1}}));
}

TEST(PlayMode, ANewWorldClearsRainVolunteersCrystalAndNormalAttacksButKeepsTheOtherCooldowns) {
    WorldFixture w(4);
    w.spawn({0, 0}, Faction::Lapis, 0);
    GameManager& gm = w.game();
    gm.enter_play_mode(0);
    const double later = 60000.0;  // wall-clock ms, a minute from the start
    for (double* f : {&gm.piglin_command_ready_at, &gm.lapis_water_ready_at, &gm.lapis_enchant_ready_at,
                      &gm.coal_lava_ready_at, &gm.lapis_rain_ready_at, &gm.emerald_volunteer_ready_at,
                      &gm.purpur_crystal_ready_at, &gm.player_ability_ready_at})
        *f = later;
    gm.nations().set_normal_attack_ready_at(0, 5000.0);
    Changes changes;
    record_changes(gm, changes);

    gm.reset_game_state();
    EXPECT_EQ(changes, (Changes{{false, -1}}));
    EXPECT_EQ(gm.lapis_rain_cooldown_remaining(), 0.0);
    EXPECT_EQ(gm.emerald_volunteer_cooldown_remaining(), 0.0);
    EXPECT_EQ(gm.purpur_crystal_cooldown_remaining(), 0.0);
    EXPECT_EQ(gm.normal_attack_cooldown_remaining(0), 0.0);
    // Leaving play mode readied the skill attack; the rest outlive the world.
    EXPECT_EQ(gm.player_ability_cooldown_remaining(), 0.0);
    EXPECT_DOUBLE_EQ(gm.piglin_command_cooldown_remaining(), 60.0);
    EXPECT_DOUBLE_EQ(gm.lapis_water_cooldown_remaining(), 60.0);
    EXPECT_DOUBLE_EQ(gm.lapis_enchant_cooldown_remaining(), 60.0);
    EXPECT_DOUBLE_EQ(gm.coal_lava_cooldown_remaining(), 60.0);

    // The reset outside play mode sends nothing.
    gm.reset_game_state();
    EXPECT_EQ(changes.size(), 1u);
}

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
        gm.register_nation(0, Faction::Coal);
        std::vector<Country*> mine;
        for (const Cell& cell : c.cells) {
            Country* m = gm.spawn_country_in_dim(cell.dim, cell.pos, Faction::Coal, 0);
            ASSERT_NE(m, nullptr) << c.name;
            m->population = cell.population;
            mine.push_back(m);
        }
        Country* target = w.spawn(target_pos, Faction::Gold, 1);
        gm.set_relation(0, 1, Relation::War);
        gm.set_ability_cooldown(0, 1000.0);
        gm.enter_play_mode(0);

        Country* expected = c.attacker < 0 ? nullptr : mine[static_cast<std::size_t>(c.attacker)];
        EXPECT_EQ(gm._pick_player_attacker(target), expected) << c.name;
        EXPECT_EQ(gm._has_adjacent_attacker(target), expected != nullptr) << c.name;
        if (expected) continue;
        // With nobody to fight, no order starts its cooldown.
        EXPECT_FALSE(gm.player_attack(target)) << c.name;
        EXPECT_FALSE(gm.player_ability_attack(target)) << c.name;
        EXPECT_EQ(gm.normal_attack_cooldown_remaining(0), 0.0) << c.name;
        EXPECT_EQ(gm.player_ability_cooldown_remaining(), 0.0) << c.name;
    }
}

TEST(PlayMode, WithoutATargetTheAttackerIsTheRichestCellAnywhere) {
    WorldFixture w(7);
    GameManager& gm = w.game();
    EXPECT_EQ(gm._pick_player_attacker(nullptr), nullptr);  // no player's nation
    Country* a = w.spawn({0, 0}, Faction::Diamond, 0);
    Country* b = w.spawn({5, 5}, Faction::Diamond, 0);
    w.spawn({3, 3}, Faction::Gold, 1)->population = 500.0;
    a->population = 12.0;
    b->population = 40.0;
    gm.enter_play_mode(0);
    EXPECT_EQ(gm._pick_player_attacker(nullptr), b);
}
