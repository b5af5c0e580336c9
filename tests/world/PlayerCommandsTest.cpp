/*
 * Checks the orders a player gives by hand: normal and skill attacks, the faction skills, and the
 * placing and sending of piglins. Most tests start from a Front, a tiny frozen war between nations
 * 0 and 1, give an order through gm.player(), and compare its return value with cells, cooldowns,
 * log lines and recorded feedback. Two clocks matter throughout: the normal attack waits on game
 * time, while PlayerMode's own cooldowns run on wall-clock time and go on during a pause. A
 * refused order usually has to cost nothing, so many checks look for a cooldown still at zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/WorldFixture.h"
#include "world/Piglin.h"
#include "world/StructuresRoot.h"
#include "world/Weather.h"

namespace {

using GM = GameManager;
using Kind = RecordingFeedback::Kind;

constexpr Relation kWar = Relation::War;
constexpr Relation kAlly = Relation::Ally;

// The player's nation 0 holds (0, 1) at the edge of a small land, at war
// with nation 1 on (1, 1) whose cell no attack can take. Nothing ticks on its own, so only
// the orders change the cells, and the diplomacy tick stays out.
struct Front {
    // Declared first because the constructor body spawns both cells into it. The two pointers
    // below are plain handles into this world, and a test that kills or captures a cell should
    // look it up in the grid again.
    WorldFixture w;
    Country* mine = nullptr;
    Country* enemy = nullptr;

    // Order matters here: spawning brings in nation 0, which enter(0) needs, and the log is
    // cleared last so that a test reads only the lines its own orders wrote. The defense of 100000
    // keeps normal attacks from taking the enemy's cell, which lets a test attack it again and
    // again.
    explicit Front(Faction player_fid, int size = 3) : w(size) {
        mine = w.spawn({0, 1}, player_fid, 0);
        enemy = w.spawn({1, 1}, Faction::Gold, 1);
        hold(mine);
        hold(enemy);
        mine->set_population(1000.0);
        enemy->set_population(1000.0);
        enemy->set_defense(100000);
        gm().diplomacy().set_relation(0, 1, kWar);
        gm().diplomacy().timer().stop();
        gm().player().enter(0);
        w.log().clear();
    }
    GameManager& gm() { return w.game(); }
    // Stops the cell's own tick. Cells that a test spawns later are not covered by the
    // constructor, so they need this call too if they must stay still while time is stepped.
    static void hold(Country* c) { c->tick_timer().stop(); }
    // An ally of the player's nation, made before favorability gates it.
    void ally(int nid, std::vector<GridPos> cells, Faction fid = Faction::Iron) {
        // The cells are spawned before the relation is set, so nation nid already has land when it
        // becomes an ally.
        for (GridPos p : cells) hold(w.spawn(p, fid, nid));
        gm().diplomacy().adjust_favorability(0, nid, 100.0);
        gm().diplomacy().set_relation(0, nid, kAlly);
    }
    // Real time passes; game time stands still.
    void wait_paused(double seconds) {
        // Stepping the engine while it is paused moves the wall clock but not the game clock. The
        // pause is lifted at the end, so a later step() runs game time again.
        w.engine().set_paused(true);
        w.step(seconds);
        w.engine().set_paused(false);
    }
    // Filters by prefix, so lines from play mode, diplomacy or combat do not disturb an exact
    // comparison.
    QStringList skill_lines() { return w.log().lines_starting(QStringLiteral("[技能]")); }
};

}  // namespace

TEST(PlayerCommands, AttackOrdersNeedPlayModeALiveEnemyCellAndWar) {
    // The target function may change the Front before it returns the cell to attack. Each case
    // gets a Front of its own, so a killed enemy or an exit from play mode does not leak into the
    // next one.
    struct Case {
        const char* name;
        std::function<Country*(Front&)> target;
    };
    const Case cases[] = {
        {"outside play mode",
         [](Front& f) {
             f.gm().player().exit();
             return f.enemy;
         }},
        {"no target", [](Front&) -> Country* { return nullptr; }},
        {"a dead cell",
         [](Front& f) {
             // The pointer returned here is not null but its cell is dead, so the orders have to
             // check for life as well as for null.
             f.enemy->die();
             return f.enemy;
         }},
        {"a water tile",
         [](Front& f) {
             return f.gm().cells().spawn_resource_tile({1, 0}, ResourceType::Water);
         }},
        {"the player's own cell",
         [](Front& f) {
             return f.w.spawn({0, 2}, Faction::Coal, 0);
         }},
        {"a nation never met",
         [](Front& f) {
             // Nation 2 is spawned without setting a relation to the player, so there is no war
             // for the order to rest on.
             return f.w.spawn({2, 1}, Faction::Iron, 2);
         }},
        {"a neutral nation",
         [](Front& f) {
             Country* c = f.w.spawn({2, 1}, Faction::Iron, 2);
             f.gm().diplomacy().set_relation(0, 2, Relation::Neutral);
             return c;
         }},
    };
    for (const Case& c : cases) {
        Front f(Faction::Coal);
        f.gm().set_ability_cooldown(0, 1000.0);
        Country* target = c.target(f);
        EXPECT_FALSE(f.gm().player().attack(target)) << c.name;
        EXPECT_FALSE(f.gm().player().ability_attack(target)) << c.name;
        EXPECT_FALSE(f.gm().player().sculk_shrieker_attack(target)) << c.name;
        EXPECT_FALSE(f.gm().player().sculk_catalyst_attack(target)) << c.name;
        // A refusal must be free: neither cooldown starts and the attacking cell keeps its full
        // 1000, without the 6 that an attack costs.
        EXPECT_EQ(f.gm().normal_attack_cooldown_remaining(0), 0.0) << c.name;
        EXPECT_EQ(f.gm().player().cooldown_remaining(PlayerMode::Cooldown::Ability), 0.0) << c.name;
        EXPECT_DOUBLE_EQ(f.mine->population(), 1000.0) << c.name;
    }
}

// An attack costs the attacking cell 6 population. The diamond player's five in a row leave 1000 -
// 30 = 970 with no wait between them, while the coal player's second order is refused until five
// seconds of game time are over.
TEST(PlayerCommands, ADiamondPlayerAttacksAtWillWhileACoalPlayerWaitsFiveSecondsOfGameTime) {
    Front diamond(Faction::Diamond);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(diamond.gm().player().attack(diamond.enemy)) << i;
    EXPECT_DOUBLE_EQ(diamond.mine->population(), 1000.0 - 5 * 6.0);
    EXPECT_EQ(diamond.gm().normal_attack_cooldown_remaining(0), 0.0);

    Front coal(Faction::Coal);
    GameManager& gm = coal.gm();
    gm.set_ability_cooldown(0, 1000.0);  // keep the flame raid out of the duel
    EXPECT_TRUE(gm.player().attack(coal.enemy));
    EXPECT_FALSE(gm.player().attack(coal.enemy));
    EXPECT_DOUBLE_EQ(gm.normal_attack_cooldown_remaining(0), 5.0);

    // At speed 0, and while paused, the wait never ends.
    coal.w.engine().set_time_scale(0.0);
    coal.w.step(60.0);
    coal.wait_paused(60.0);
    EXPECT_FALSE(gm.player().attack(coal.enemy));
    EXPECT_DOUBLE_EQ(gm.normal_attack_cooldown_remaining(0), 5.0);

    coal.w.engine().set_time_scale(1.0);
    // After 4.9 of the 5 seconds the order is still refused, and the 0.2 that follow bring the
    // total to 5.1 and free it. By then two attacks have gone through, leaving 1000 - 12 = 988.
    coal.w.step(4.9);
    EXPECT_FALSE(gm.player().attack(coal.enemy));
    coal.w.step(0.2);
    EXPECT_TRUE(gm.player().attack(coal.enemy));
    EXPECT_DOUBLE_EQ(coal.mine->population(), 1000.0 - 2 * 6.0);

    // A cell too poor to attack still spends the order.
    coal.w.step(5.1);
    // 5 is less than the 6 an attack costs, so attack() returns false and takes nothing, yet the
    // cooldown starts. A false result therefore does not tell a caller that the order is still
    // available.
    coal.mine->set_population(5.0);
    EXPECT_FALSE(gm.player().attack(coal.enemy));
    // Compared with a tolerance because the game clock is by now a sum of fractional steps such as
    // 4.9, 0.2 and 5.1.
    EXPECT_NEAR(gm.normal_attack_cooldown_remaining(0), 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(coal.mine->population(), 5.0);
}

TEST(PlayerCommands, TheAbilityAttackReadiesTheNationsSkillsAndCoolsDownTwentySecondsOfWallClock) {
    Front f(Faction::Diamond);
    GameManager& gm = f.gm();
    // Puts the general ability and both sculk skills on cooldown first, so that finding them ready
    // afterwards can only come from the ability attack.
    gm.set_ability_cooldown(0, 1000.0);
    gm.sculk().start_shrieker_cooldown(0);
    gm.sculk().start_catalyst_cooldown(0);

    EXPECT_TRUE(gm.player().ability_attack(f.enemy));
    EXPECT_TRUE(gm.is_ability_ready(0));
    EXPECT_TRUE(gm.sculk().shrieker_ready(0));
    EXPECT_TRUE(gm.sculk().catalyst_ready(0));
    // The skill attack includes an ordinary attack and pays the same 6 for it: 1000 - 6 = 994.
    EXPECT_DOUBLE_EQ(f.mine->population(), 994.0);
    EXPECT_FALSE(gm.player().ability_attack(f.enemy));
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Ability), 20.0);

    // The twenty seconds pass while the game is paused.
    const double clock = gm.clock().ms();
    // 19.9 of the 20 seconds are not enough, and the further 0.2 are. The game clock read before
    // the wait must still show the same value at the end.
    f.wait_paused(19.9);
    EXPECT_FALSE(gm.player().ability_attack(f.enemy));
    f.wait_paused(0.2);
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Ability), 0.0);
    EXPECT_TRUE(gm.player().ability_attack(f.enemy));
    EXPECT_DOUBLE_EQ(gm.clock().ms(), clock);
}

TEST(PlayerCommands, LeavingPlayModeReadiesOnlyTheAbilityAttack) {
    Front f(Faction::Lapis, 5);
    GameManager& gm = f.gm();
    f.ally(2, {{4, 4}});
    // The skill attack goes last: lapis's own ability may bring rain and
    // water of its own.
    ASSERT_TRUE(gm.player().trigger_rain());
    ASSERT_TRUE(gm.player().enchant_ally(2, Enchant::Sharp));
    ASSERT_TRUE(gm.player().start_water_picking());
    // The water cooldown starts only with the third pick, so three free squares are filled here to
    // get it running.
    for (GridPos p : {GridPos{0, 0}, GridPos{0, 2}, GridPos{0, 3}}) ASSERT_TRUE(gm.player().try_place_water_pick(p));
    ASSERT_TRUE(gm.player().ability_attack(f.enemy));
    // Five seconds make the later numbers tell two things apart: a cooldown that kept running
    // shows 40 - 5 = 35 or 30 - 5 = 25, while one restarted by leaving or entering would show its
    // full length.
    f.wait_paused(5.0);

    gm.player().exit();
    gm.player().enter(0);
    // Without the exit 15 of the 20 seconds would remain, so the zero comes from leaving play mode
    // and not from the wait.
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Ability), 0.0);
    EXPECT_TRUE(gm.player().ability_attack(f.enemy));
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisEnchant), 35.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisRain), 25.0);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater), 25.0);
    EXPECT_FALSE(gm.player().start_water_picking());
}

// Three gates are tried for each skill: the wrong faction in play mode, the right faction outside
// it, and the right faction in it. The last use must work once and then be refused by its own
// cooldown.
TEST(PlayerCommands, HandSkillsBelongToTheirFactionAndToPlayMode) {
    struct Case {
        Faction fid;
        std::function<bool(GameManager&)> use;
    };
    const Case cases[] = {
        {Faction::Lapis,
         [](GameManager& gm) {
             // The chain is true only if picking starts and all three squares are accepted. On the
             // 3 by 3 land the ally holds (0, 0) and the two fighters hold (0, 1) and (1, 1), so
             // the squares chosen here are free.
             return gm.player().start_water_picking() && gm.player().try_place_water_pick({1, 0}) &&
                    gm.player().try_place_water_pick({2, 0}) && gm.player().try_place_water_pick({2, 2});
         }},
        {Faction::Lapis, [](GameManager& gm) { return gm.player().trigger_rain(); }},
        {Faction::Lapis, [](GameManager& gm) { return gm.player().enchant_ally(2, Enchant::Sharp); }},
        {Faction::Coal,
         [](GameManager& gm) {
             return gm.player().start_lava_picking() && gm.player().try_place_lava_pick({1, 0});
         }},
        {Faction::Emerald, [](GameManager& gm) { return gm.player().send_volunteers(2); }},
        {Faction::Purpur, [](GameManager& gm) { return gm.player().trigger_crystal(); }},
    };
    for (const Case& c : cases) {
        Front other(Faction::Diamond);
        // Nation 2 is made an ally here too, so the enchant and volunteer orders are refused for
        // the player's faction and not for want of an ally.
        other.ally(2, {{0, 0}});
        EXPECT_FALSE(c.use(other.gm())) << c.fid;

        Front own(c.fid);
        own.ally(2, {{0, 0}});
        own.gm().player().exit();
        EXPECT_FALSE(c.use(own.gm())) << c.fid;
        own.gm().player().enter(0);
        EXPECT_TRUE(c.use(own.gm())) << c.fid;
        // For water and lava the refusal already comes from the start of picking, so the squares
        // filled the first time play no part in it.
        EXPECT_FALSE(c.use(own.gm())) << c.fid << " cooling down";
    }
}

TEST(PlayerCommands, WaterPicksAnyThreeEmptySquaresAndCoolsDownOnlyAfterTheLast) {
    Front f(Faction::Lapis);
    GameManager& gm = f.gm();
    EXPECT_FALSE(gm.player().try_place_water_pick({0, 0}));  // not picking
    ASSERT_TRUE(gm.player().start_water_picking());
    EXPECT_EQ(gm.player().water_picks_left(), 3);
    EXPECT_FALSE(gm.player().try_place_water_pick({1, 1}));  // occupied
    EXPECT_FALSE(gm.player().try_place_water_pick({5, 5}));  // void
    EXPECT_TRUE(gm.player().try_place_water_pick({0, 0}));
    EXPECT_TRUE(gm.player().try_place_water_pick({0, 2}));
    // The two refused squares did not use up a pick: 3 minus the two tiles actually laid leaves 1.
    EXPECT_EQ(gm.player().water_picks_left(), 1);

    // Cancelling gives up the remaining pick but keeps the tiles already laid and starts no
    // cooldown. The next round then begins with a full three.
    gm.player().cancel_water_picking();
    EXPECT_FALSE(gm.player().water_picking());
    EXPECT_EQ(gm.player().water_picks_left(), 0);
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater), 0.0);
    EXPECT_FALSE(gm.player().try_place_water_pick({2, 2}));

    ASSERT_TRUE(gm.player().start_water_picking());
    EXPECT_EQ(gm.player().water_picks_left(), 3);
    for (GridPos p : {GridPos{2, 2}, GridPos{2, 0}}) EXPECT_TRUE(gm.player().try_place_water_pick(p));
    // Two of three picks are done and the cooldown is still zero. Only the last one below ends the
    // picking and starts the 30 seconds.
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater), 0.0);
    EXPECT_TRUE(gm.player().try_place_water_pick({1, 0}));
    EXPECT_FALSE(gm.player().water_picking());
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisWater), 30.0);
    EXPECT_FALSE(gm.player().start_water_picking());

    // Five tiles in all: two from the cancelled round and three from the completed one.
    for (GridPos p : {GridPos{0, 0}, GridPos{0, 2}, GridPos{2, 2}, GridPos{2, 0}, GridPos{1, 0}}) {
        Country* tile = f.w.grid().get_cell(p);
        ASSERT_NE(tile, nullptr) << p.to_string().toStdString();
        EXPECT_EQ(tile->resource_type(), ResourceType::Water);
    }
    EXPECT_EQ(f.skill_lines(), (QStringList{QStringLiteral("[技能] 青金石国家0 在(0, 0) 落地一格水源,还剩2格待选"),
                                            QStringLiteral("[技能] 青金石国家0 在(0, 2) 落地一格水源,还剩1格待选"),
                                            QStringLiteral("[技能] 青金石国家0 在(2, 2) 落地一格水源,还剩2格待选"),
                                            QStringLiteral("[技能] 青金石国家0 在(2, 0) 落地一格水源,还剩1格待选"),
                                            QStringLiteral("[技能] 青金石国家0 在(1, 0) 落地一格水源,还剩0格待选")}));
    f.wait_paused(30.0);
    EXPECT_TRUE(gm.player().start_water_picking());
}

TEST(PlayerCommands, LavaGoesOnOneEmptySquareAndCoolsDownThirtySeconds) {
    Front f(Faction::Coal);
    GameManager& gm = f.gm();
    EXPECT_FALSE(gm.player().try_place_lava_pick({0, 0}));
    ASSERT_TRUE(gm.player().start_lava_picking());
    // Cancelling before a square is chosen closes the picking without a cooldown, so it can be
    // started again at once.
    gm.player().cancel_lava_picking();
    EXPECT_FALSE(gm.player().try_place_lava_pick({0, 0}));
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::CoalLava), 0.0);

    ASSERT_TRUE(gm.player().start_lava_picking());
    // A refused square leaves the picking open, which is why the next line can place the lava
    // without starting over.
    EXPECT_FALSE(gm.player().try_place_lava_pick({1, 1}));  // the enemy's square
    EXPECT_TRUE(gm.player().try_place_lava_pick({0, 0}));
    EXPECT_FALSE(gm.player().lava_picking());
    ASSERT_NE(f.w.grid().get_cell({0, 0}), nullptr);
    EXPECT_EQ(f.w.grid().get_cell({0, 0})->resource_type(), ResourceType::Lava);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::CoalLava), 30.0);
    EXPECT_FALSE(gm.player().start_lava_picking());
    EXPECT_EQ(f.skill_lines(), QStringList{QStringLiteral("[技能] 煤炭国家0 在(0, 0) 释放了一格岩浆")});
}

TEST(PlayerCommands, LapisRainFailsWhileItRainsWithoutStartingItsCooldown) {
    Front f(Faction::Lapis);
    GameManager& gm = f.gm();
    Weather& weather = f.w.services().weather();
    // Rain is started through the weather itself and not by the player's skill, so the skill's
    // cooldown is still untouched when the order fails.
    ASSERT_TRUE(weather.try_trigger_rain(true));
    EXPECT_FALSE(gm.player().trigger_rain());
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisRain), 0.0);
    EXPECT_TRUE(f.skill_lines().isEmpty());

    // Ends the rain, the one thing in the way: the same order now succeeds, and only then do the
    // cooldown and the log line appear.
    weather.reset_weather();
    EXPECT_TRUE(gm.player().trigger_rain());
    EXPECT_TRUE(weather.is_raining());
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisRain), 30.0);
    EXPECT_EQ(f.w.feedback().last_text(Kind::FloatingText, f.mine), QStringLiteral("☔ 召唤降雨!"));
    EXPECT_EQ(f.skill_lines(), QStringList{QStringLiteral("[技能] 青金石国家0 手动召唤了一场降雨")});
}

TEST(PlayerCommands, LapisEnchantsEveryCellOfAnAllyInEveryDimension) {
    Front f(Faction::Lapis, 5);
    GameManager& gm = f.gm();
    f.ally(2, {{4, 4}, {4, 3}});
    // Puts one of the ally's cells in the nether, outside the dimension in which the order is
    // given, to show that the skill does not stop at the overworld.
    Country* far = gm.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {0, 0}, Faction::Iron, 2);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(gm.player().enchant_ally(1, Enchant::Sharp));  // an enemy
    EXPECT_FALSE(gm.player().enchant_ally(0, Enchant::Sharp));  // itself
    EXPECT_FALSE(gm.player().enchant_ally(9, Enchant::Sharp));  // no such nation

    ASSERT_TRUE(gm.player().enchant_ally(2, Enchant::Sharp));
    const std::vector<Country*> cells = gm.cells().nation_cells(2);
    // Two overworld cells and the nether one. The ×3 in the floating text and the 3格 in the log
    // give this same count.
    ASSERT_EQ(cells.size(), 3u);
    for (Country* c : cells) {
        EXPECT_TRUE(c->enchanted());
        EXPECT_EQ(c->enchant(), Enchant::Sharp);
        // The enchantment is set to 35 seconds and the skill's cooldown to 40.
        EXPECT_DOUBLE_EQ(c->enchant_timer(), 35.0);
        EXPECT_EQ(f.w.feedback().last_text(Kind::Effect, c), QStringLiteral("assets/effects/enchant_book_icon.png"));
    }
    EXPECT_EQ(f.w.feedback().last_text(Kind::FloatingText, cells.front()),
              QStringLiteral("青金石附魔: 锋利(攻击+220%) ×3"));
    EXPECT_EQ(f.skill_lines(),
              QStringList{QStringLiteral("[技能] 青金石国家0 用附魔书(锋利(攻击+220%))支援了盟友国家2,覆盖3格")});
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::LapisEnchant), 40.0);
    EXPECT_FALSE(gm.player().enchant_ally(2, Enchant::Protect));

    f.wait_paused(40.0);
    ASSERT_TRUE(gm.player().enchant_ally(2, Enchant::Protect));
    // The second enchantment takes the place of the first, on the nether cell as well.
    EXPECT_EQ(far->enchant(), Enchant::Protect);
    EXPECT_EQ(f.w.feedback().last_text(Kind::FloatingText, cells.front()),
              QStringLiteral("青金石附魔: 保护(防御+220%) ×3"));
}

TEST(PlayerCommands, EmeraldSendsVolunteersToAnyAllyAndIsThankedWithLandOrHelpAtHome) {
    WorldFixture w(10);
    GameManager& gm = w.game();
    // The emerald nation starts with this one cell. The ally's cell at (1, 0) lies right beside it
    // and is the land that will be given in thanks.
    Country* home = w.spawn({0, 0}, Faction::Emerald, 0);
    // Ally 2 fights nation 4; ally 3 made peace with it; 5 is only neutral.
    for (GridPos p : {GridPos{5, 5}, GridPos{6, 5}, GridPos{7, 5}, GridPos{8, 5}, GridPos{1, 0}})
        w.spawn(p, Faction::Iron, 2);
    for (GridPos p : {GridPos{5, 8}, GridPos{6, 8}, GridPos{7, 8}}) w.spawn(p, Faction::Gold, 3);
    w.spawn({9, 9}, Faction::Coal, 4);
    w.spawn({9, 0}, Faction::Copper, 5);
    // Stops the cells spawned so far, so that only the orders change land or volunteer timers.
    for (Country* c : w.root().cells()) c->tick_timer().stop();
    gm.diplomacy().set_relation(2, 4, kWar);
    gm.diplomacy().set_relation(0, 3, kAlly);
    gm.diplomacy().set_relation(0, 2, kAlly);
    gm.diplomacy().set_relation(3, 4, Relation::Neutral);
    gm.diplomacy().set_relation(0, 4, Relation::Neutral);
    gm.diplomacy().set_relation(0, 5, Relation::Neutral);
    // Several relations were set after this war, so the two asserts make sure it still stands and
    // that nation 3 has none. The candidate list below rests on both.
    ASSERT_EQ(gm.diplomacy().relation(2, 4), kWar);
    ASSERT_TRUE(gm.diplomacy().relations_lists(3).wars.empty());

    EXPECT_TRUE(gm.player().volunteer_candidates().empty());  // not in play mode
    gm.player().enter(0);
    // The list names only allies that are at war, so 3 is missing although send_volunteers(3)
    // works further down. Nation 5 is no ally and is refused outright.
    EXPECT_EQ(gm.player().volunteer_candidates(), std::vector<int>{2});
    EXPECT_FALSE(gm.player().send_volunteers(5));
    w.log().clear();

    // The shuffle keeps the ally's order; the roll gives land.
    w.random().push_int(4).push_int(3).push_int(2).push_int(1).push(0.3);
    // Taken before the order because one of these cells changes hands during it. Of the scripted
    // draws, 4, 3, 2 and 1 leave the five cells in their places, and 0.3 then decides for the gift
    // of land.
    const std::vector<Country*> helped = gm.cells().nation_cells(2);
    ASSERT_TRUE(gm.player().send_volunteers(2));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(helped[i]->volunteer_timer(), 20.0) << i;
    EXPECT_EQ(w.feedback().last_text(Kind::Effect, helped[3]), QStringLiteral("assets/effects/emerald_gem.png"));
    EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, helped[0]), QStringLiteral("绿宝石志愿军支援! 攻击+45%"));
    EXPECT_EQ(gm.cells().nation_cell_count(2), 4);  // (1, 0), next to the emerald land, was given
    ASSERT_NE(w.grid().get_cell({1, 0}), nullptr);
    EXPECT_EQ(w.grid().get_cell({1, 0})->nation_id(), 0);
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[志愿军]")),
              (QStringList{QStringLiteral("[志愿军] 玩家绿宝石国家0 手动派遣志愿军支援盟友国家2"),
                           QStringLiteral("[志愿军] 国家2 为感谢志愿军相助,割让了一块地给绿宝石国家0")}));
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::EmeraldVolunteer), 25.0);
    // Nation 3 is an ally, so it is the cooldown started by the first order that refuses this one.
    EXPECT_FALSE(gm.player().send_volunteers(3));

    // An ally at peace may be helped too; this time the volunteers also
    // stand by at home.
    w.engine().set_paused(true);
    // Only the wall clock moves during the pause, and 25 seconds are exactly the volunteer
    // cooldown.
    w.step(25.0);
    w.log().clear();
    // Three cells of nation 3 need two draws to keep their order. The 0.7 picks help at home
    // instead of land, and the final 1 does the same for nation 0, which holds two cells since the
    // gift.
    w.random().push_int(2).push_int(1).push(0.7).push_int(1);
    ASSERT_TRUE(gm.player().send_volunteers(3));
    for (Country* c : gm.cells().nation_cells(3)) EXPECT_DOUBLE_EQ(c->volunteer_timer(), 20.0);
    for (Country* c : gm.cells().nation_cells(0)) EXPECT_DOUBLE_EQ(c->volunteer_timer(), 20.0);
    // No land was given this time: nation 3 keeps its three cells and the log has only the line
    // for the sending.
    EXPECT_EQ(gm.cells().nation_cell_count(3), 3);
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[志愿军]")).size(), 1);
    EXPECT_DOUBLE_EQ(home->volunteer_timer(), 20.0);
}

TEST(PlayerCommands, ThePurpurCrystalNeedsACellAtTheEdgeOfTheLand) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* inner = w.spawn({2, 2}, Faction::Purpur, 0);
    inner->tick_timer().stop();
    gm.player().enter(0);
    gm.set_ability_cooldown(0, 7.0);
    // On the 6 by 6 land (2, 2) does not lie at the edge, so the order fails, and it fails without
    // starting the cooldown.
    EXPECT_FALSE(gm.player().trigger_crystal());
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::PurpurCrystal), 0.0);

    Country* edge = w.spawn({0, 3}, Faction::Purpur, 0);
    edge->tick_timer().stop();
    w.log().clear();
    ASSERT_TRUE(gm.player().trigger_crystal());
    EXPECT_EQ(w.feedback().last_text(Kind::Effect, edge), QStringLiteral("assets/effects/end_crystal.gif"));
    // Reads the first floating text on the cell rather than the last, so further texts that follow
    // on the same cell do not matter.
    EXPECT_EQ(w.feedback().of(Kind::FloatingText, edge).front().text, QStringLiteral("💥 末地水晶爆炸!占领4×4"));
    EXPECT_EQ(w.log().lines().last(), QStringLiteral("[技能] 玩家紫珀块国家0 在(0, 3) 手动引爆末地水晶"));
    EXPECT_GT(gm.cells().nation_cell_count(0), 2);
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::PurpurCrystal), 25.0);
    // The 7 seconds set above are stored as 7000 ms and must come through unchanged, because the
    // crystal by hand neither needs the general ability to be ready nor restarts it.
    EXPECT_NEAR(gm.nations().ability_ready_at(0), 7000.0, 1e-9);  // the general cooldown is its own
}

TEST(PlayerCommands, SculkByHandFightsFromTheCellBesideTheTarget) {
    Front f(Faction::Sculk, 5);
    GameManager& gm = f.gm();
    // This cell belongs to the enemy nation and is a lawful target, but no cell of the player
    // touches it. The refusal must leave the shrieker's cooldown at zero.
    Country* far = f.w.spawn({4, 4}, Faction::Gold, 1);
    EXPECT_FALSE(gm.player().sculk_shrieker_attack(far));
    EXPECT_EQ(gm.sculk().shrieker_cooldown_remaining(0), 0.0);

    EXPECT_TRUE(gm.player().sculk_shrieker_attack(f.enemy));
    EXPECT_DOUBLE_EQ(gm.sculk().shrieker_cooldown_remaining(0), 120.0);
}

TEST(PlayerCommands, OnlyThePlayersPiglinsBesideTheTargetTakeOrders) {
    Front f(Faction::Diamond, 5);
    GameManager& gm = f.gm();
    GridManager& grid = f.w.grid();
    StructuresRoot structures(gm);
    // Gives the player (0, 0), diagonal to the target at (1, 1), and (1, 2), which shares a side
    // with it. The two piglins placed later stand on these squares.
    for (GridPos p : {GridPos{0, 0}, GridPos{1, 2}}) Front::hold(f.w.spawn(p, Faction::Diamond, 0));
    Country* second = f.w.spawn({2, 1}, Faction::Gold, 1);
    Front::hold(second);
    EXPECT_FALSE(gm.player().has_piglin());
    EXPECT_FALSE(gm.player().piglin_attack(f.enemy));

    // Whose piglin it is follows from the land it stands on, so one on nation 1's square does not
    // count for the player.
    ASSERT_NE(grid.spawn_piglin({2, 1}, &structures), nullptr);  // the enemy's
    EXPECT_FALSE(gm.player().has_piglin());
    ASSERT_NE(grid.spawn_piglin({0, 0}, &structures), nullptr);  // only diagonal to the target
    EXPECT_TRUE(gm.player().has_piglin());
    EXPECT_FALSE(gm.player().piglin_attack(f.enemy));
    EXPECT_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Piglin), 0.0);

    Piglin* beside = grid.spawn_piglin({1, 2}, &structures);
    ASSERT_NE(beside, nullptr);
    // The piglin takes the square in spite of the 100000 defense that holds off normal attacks,
    // and it moves from (1, 2) onto the land it won.
    EXPECT_TRUE(gm.player().piglin_attack(f.enemy));
    ASSERT_NE(grid.get_cell({1, 1}), nullptr);
    EXPECT_EQ(grid.get_cell({1, 1})->nation_id(), 0);
    EXPECT_EQ(beside->grid_pos(), GridPos(1, 1));
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Piglin), 8.0);
    // From (1, 1) the piglin now stands beside the second target at (2, 1), so only the 8-second
    // cooldown holds this order back.
    EXPECT_FALSE(gm.player().piglin_attack(second));

    // The wait runs on the wall clock alone. Paused at four-fold, four real
    // seconds are sixteen on the unpaused game clock and none on the game's;
    // staying paused also keeps the piglins from raiding on their own.
    f.w.engine().set_time_scale(4.0);
    f.wait_paused(4.0);
    EXPECT_FALSE(gm.player().piglin_attack(second));
    // 8 minus the four real seconds leaves 4. Had the time scale counted, sixteen seconds would
    // have ended the wait.
    EXPECT_DOUBLE_EQ(gm.player().cooldown_remaining(PlayerMode::Cooldown::Piglin), 4.0);
    f.w.engine().set_time_scale(1.0);
    f.wait_paused(4.0);
    EXPECT_TRUE(gm.player().piglin_attack(second));
    EXPECT_EQ(grid.get_cell({2, 1})->nation_id(), 0);

    // The nether in view has none of the player's piglins; outside play mode
    // nobody has any.
    grid.switch_dimension(GridManager::DIM_NETHER);
    // has_piglin looks at the dimension in view, so the same piglins are found again once the
    // overworld is back.
    EXPECT_FALSE(gm.player().has_piglin());
    grid.switch_dimension(GridManager::DIM_OVERWORLD);
    gm.player().exit();
    EXPECT_FALSE(gm.player().has_piglin());
}

// A piglin goes on the player's own land in play mode and on any nation's
// square outside it; everywhere else the order is refused and says why.
TEST(PlayerCommands, PiglinsArePlacedOnlyWhereTheModeAllows) {
    // The refusal text depends on the mode and not on what is wrong with the square: water, an
    // empty square and, in play mode, the enemy's land all get the text of their mode.
    const QString own_only =
        QStringLiteral("[猪灵] 这里放不了猪灵:游玩模式下只能摆在自己的领土上,而且这一格不能已经有猪灵了");
    const QString nation_only =
        QStringLiteral("[猪灵] 这里放不了猪灵:得点一块已经有国家的地块,而且这一格不能已经有猪灵了");
    struct Case {
        const char* name;
        bool play;
        GridPos pos;
        bool placed;
    };
    const Case cases[] = {
        {"own land in play", true, {0, 1}, true},
        {"the enemy's land in play", true, {1, 1}, false},
        {"water in play", true, {2, 2}, false},
        {"empty square in play", true, {0, 2}, false},
        {"any nation outside play", false, {1, 1}, true},
        {"water outside play", false, {2, 2}, false},
        {"empty square outside play", false, {0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Front f(Faction::Diamond);
        StructuresRoot structures(f.gm());
        // Water lies at (2, 2) in every case, so the two water rows need no setup of their own.
        ASSERT_NE(f.gm().cells().spawn_resource_tile({2, 2}, ResourceType::Water), nullptr);
        if (!c.play) f.gm().player().exit();
        f.w.log().clear();
        EXPECT_EQ(f.gm().player().place_piglin(c.pos, &structures), c.placed);
        // The grid has to agree with the return value, so a refused order must not leave a piglin
        // behind.
        EXPECT_EQ(f.w.grid().has_piglin(c.pos.x, c.pos.y), c.placed);
        const QStringList lines = f.w.log().lines_starting(QStringLiteral("[猪灵]"));
        const QString want =
            c.placed ? QStringLiteral("[猪灵] 在") + c.pos.to_string() + QStringLiteral(" 摆放了一只独立猪灵")
                     : (c.play ? own_only : nation_only);
        // One line is expected either way: the success text with the position, or the refusal that
        // fits the mode.
        EXPECT_EQ(lines, QStringList{want});
        if (!c.placed) continue;
        // A second piglin on the same square is refused.
        EXPECT_FALSE(f.gm().player().place_piglin(c.pos, &structures));
        // The refused second piglin must not have been added to the structures either.
        EXPECT_EQ(structures.piglins().size(), 1u);
    }
}
