/*
 * Pins down the special abilities of the factions on a small simulated world. Each test builds a
 * fresh WorldFixture, places cells, queues random draws where an outcome depends on chance, and
 * then sets off an ability through `trigger_ability`, through `fight`, or by calling a single step
 * of one directly. The results are read back from the grid, nation cell counts, log lines,
 * recorded feedback and the time at which the ability is ready again. Draws are consumed in the
 * order queued, so they must be pushed before the call and match the sequence in which the ability
 * asks for them.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <vector>

#include "support/WorldFixture.h"
#include "world/Weather.h"

using Kind = RecordingFeedback::Kind;
using GM = GameManager;

namespace {

// `n` cells of the faction's nation laid in rows of `width` from `origin`.
int lay(WorldFixture& w, Faction fid, GridPos origin, int n, int width = 20) {
    // Stays -1 when `n` is zero or less. Otherwise the id comes from the last cell placed, so
    // callers rely on the whole batch joining one nation.
    int nid = -1;
    // Fills left to right, then moves down a row: with a width of 5 and origin (1, 0), the eighth
    // cell (i = 7) lands on (3, 1).
    for (int i = 0; i < n; ++i) nid = w.place({origin.x + i % width, origin.y + i / width}, fid)->nation_id();
    return nid;
}

// Both corners are inclusive, so {6, 5} to {11, 5} covers six squares. Empty squares and resource
// tiles are skipped before the faction is compared.
int count_faction_in(WorldFixture& w, Faction fid, GridPos from, GridPos to) {
    int n = 0;
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            if (Country* c = w.grid().get_cell({x, y}); c && !c->is_resource() && c->faction() == fid) ++n;
    return n;
}

// Looks only at the squares `get_neighbors` yields for `p`, not at `p` itself. A tile counts only
// if it is a resource of the requested type, so countries next to it never add to the total.
int resource_tiles_around(WorldFixture& w, GridPos p, ResourceType type) {
    int n = 0;
    for (const GridPos& q : w.grid().get_neighbors(p.x, p.y))
        if (Country* c = w.grid().get_cell(q); c && c->is_resource() && c->resource_type() == type) ++n;
    return n;
}

// Milliseconds on the game clock. The tests compare it with the bare cooldown, which works because
// the ability is used before any time has been advanced.
double ready_at(WorldFixture& w, int nid) {
    return w.game().nations().ability_ready_at(nid);
}

}  // namespace

// Covers the ways the fire raid can come to nothing: a fireproof target or rain. In each case the
// raid must leave the ability ready and let the ordinary duel follow in the same `fight` call.
TEST(Abilities, CoalFizzlesWithoutCooldownInRainAndOnFireproofTargetsThenDuels) {
    struct Case {
        bool rain;
        Faction target_fid;
        const char* log;    // after "[技能] 煤炭国家{A} "
        const char* shown;  // on the target, "" for none
        Rgb color;
    };
    const Case cases[] = {
        {false, Faction::Netherite, "的烈焰突袭对天生防火的下界合金完全没用", "天生防火!", {0.7, 0.5, 1.0}},
        {false, Faction::Obsidian, "的烈焰突袭对天生防火防爆的黑曜石完全没用", "天生防火防爆!", {0.6, 0.5, 0.9}},
        {true, Faction::CryingObsidian, "的烈焰突袭被雨浇灭,未能触发", "", {}},
        {true, Faction::Diamond, "的烈焰突袭被雨浇灭,未能触发", "", {}},
    };
    for (const Case& c : cases) {
        // A new world per case keeps rain, cooldowns and log lines of one case from leaking into
        // the next.
        WorldFixture w(20);
        Country* coal = w.place({5, 5}, Faction::Coal);
        Country* target = w.place({6, 5}, c.target_fid);
        lay(w, c.target_fid, {7, 5}, 5);
        if (c.rain) w.services().weather().try_trigger_rain(true);
        coal->set_population(30.0);
        // Drops whatever the setup recorded, so the counts below reflect the attack alone.
        w.feedback().clear();
        w.random().push_all({0.5, 0.5});  // the duel's two shakes: none

        coal->fight(target);

        // Names the failing row in the output, since all rows share the same assertions.
        SCOPED_TRACE(c.log);
        const int a = coal->nation_id();
        EXPECT_EQ(w.log().lines_starting(QStringLiteral("[技能]")),
                  QStringList{QStringLiteral("[技能] 煤炭国家%1 ").arg(a) + QString::fromUtf8(c.log)});
        const auto texts = w.feedback().of(Kind::FloatingText, target);
        if (*c.shown) {
            // ASSERT rather than EXPECT because the next lines index `texts[0]`. A failure leaves
            // the whole test, including the remaining cases.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].text, QString::fromUtf8(c.shown));
            EXPECT_EQ(texts[0].color, c.color);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        EXPECT_EQ(w.feedback().count(Kind::Effect, coal), 0);
        // A fizzled raid must not start the cooldown, unlike the successful raids below that push
        // readiness to 11000 ms.
        EXPECT_TRUE(w.game().is_ability_ready(a));
        EXPECT_EQ(resource_tiles_around(w, {5, 5}, ResourceType::Lava), 0);
        // Then the plain duel, at 5 against the target's defense.
        const QStringList war = w.log().lines_starting(QStringLiteral("[战争]"));
        ASSERT_EQ(war.size(), 1);
        EXPECT_TRUE(war[0].startsWith(QStringLiteral("[战争] 国家%1(攻5.0) ").arg(a))) << war[0].toStdString();
        // The attacker pays for the duel: 30 falls to 24, the same 6 in all four cases.
        EXPECT_DOUBLE_EQ(coal->population(), 24.0);
    }
}

// Goes through `fight` rather than `trigger_ability`, because the point is also that a successful
// relighting stops the attack before the duel is reached.
TEST(Abilities, CoalRelightsACryingObsidianNationOfThirtyAndTheAttackEnds) {
    WorldFixture w(20);
    Country* coal = w.place({0, 0}, Faction::Coal);
    // Thirty cells in rows of ten fill x 1 to 10 and y 0 to 2, exactly the rectangle counted after
    // the attack.
    const int crying = lay(w, Faction::CryingObsidian, {1, 0}, 30, 10);
    Country* target = w.grid().get_cell({1, 0});
    coal->set_population(30.0);

    coal->fight(target);

    // `target` still points at the replaced cell, which can be asked whether it is gone and used
    // to look up its feedback. The square itself now belongs to a different cell.
    EXPECT_TRUE(target->is_gone());
    EXPECT_EQ(w.game().cells().nation_cell_count(crying), 0);
    // The converted land belongs to a different nation, so its id is looked up by faction. The old
    // id must be left with no cells.
    const int obsidian = w.game().nations().nation_of_faction(Faction::Obsidian);
    EXPECT_EQ(w.game().cells().nation_cell_count(obsidian), 30);
    EXPECT_EQ(count_faction_in(w, Faction::Obsidian, {1, 0}, {10, 2}), 30);
    // The replaced target ends the attack: no duel.
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[战争]")).isEmpty());
    const auto texts = w.feedback().of(Kind::FloatingText, target);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("🔥 被烈焰重新点燃,全境打回黑曜石!"));
    EXPECT_EQ(w.feedback().last_text(Kind::Effect, coal), QStringLiteral("assets/effects/fire.png"));
    EXPECT_DOUBLE_EQ(ready_at(w, coal->nation_id()), 11000.0);
}

// Calls the ability directly, so no duel can disturb the cell counts. Eight enemy cells in a line
// are two more than the raid takes, which shows where it stops.
TEST(Abilities, CoalRaidDropsLavaBesideItselfAndBreaksThroughSix) {
    WorldFixture w(20);
    Country* coal = w.place({5, 5}, Faction::Coal);
    lay(w, Faction::Diamond, {6, 5}, 8);
    coal->trigger_ability(w.grid().get_cell({6, 5}));

    EXPECT_EQ(resource_tiles_around(w, {5, 5}, ResourceType::Lava), 1);
    // The enemy starts on x 6 to 13. Six cells fall in order from the border, x 6 to 11, and x 12
    // and 13 stay Diamond.
    EXPECT_EQ(count_faction_in(w, Faction::Coal, {6, 5}, {11, 5}), 6);
    EXPECT_EQ(count_faction_in(w, Faction::Diamond, {12, 5}, {13, 5}), 2);
    EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, coal), QStringLiteral("烈焰突袭!占领一大块地盘 6格"));
    EXPECT_DOUBLE_EQ(ready_at(w, coal->nation_id()), 11000.0);

    // Hemmed in on every side: no lava, the breakthrough all the same.
    WorldFixture v(20);
    Country* boxed = v.place({0, 0}, Faction::Coal);
    v.place({1, 0}, Faction::Diamond);
    v.place({0, 1}, Faction::Diamond);
    boxed->trigger_ability(v.grid().get_cell({1, 0}));
    // Three is the raider plus both Diamond cells; (1, 1) was never occupied. With fewer than six
    // enemy cells on offer, the raid takes what there is.
    EXPECT_EQ(count_faction_in(v, Faction::Coal, {0, 0}, {1, 1}), 3);
    EXPECT_EQ(resource_tiles_around(v, {0, 0}, ResourceType::Lava), 0);
}

// The neighbours of (5, 5) are filled except (5, 4), which forces the lava there. That square
// touches Soul Sand at (6, 4), so placing it sets off the explosion.
TEST(Abilities, CoalLavaBesideSoulSandBlowsUpTheAttackerAndEndsTheAttack) {
    WorldFixture w(20);
    Country* coal = w.place({5, 5}, Faction::Coal);
    Country* target = w.place({6, 5}, Faction::SoulSand);
    w.place({4, 5}, Faction::SoulSand);
    w.place({5, 6}, Faction::SoulSand);
    w.place({6, 4}, Faction::SoulSand);  // touches the only free square, (5, 4)
    coal->set_population(30.0);

    coal->fight(target);

    EXPECT_TRUE(coal->is_gone());
    // Of the five cells placed, four are destroyed: the attacker, the target, (4, 5) and (6, 4).
    // This matches the 4 in the log line; (5, 6) is the survivor.
    EXPECT_TRUE(target->is_gone());
    EXPECT_EQ(w.grid().get_cell({5, 4}), nullptr);  // no lava tile either
    EXPECT_NE(w.grid().get_cell({5, 6}), nullptr);  // below the block
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[反应]")),
              QStringList{QStringLiteral("[反应] 灵魂沙的领土与煤炭的岩浆相遇,剧烈爆炸!周围4×4范围内4格地块被夷平")});
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[战争]")).isEmpty());
    // The raid did go off, so the cooldown is charged to the nation even though the attacking cell
    // is gone.
    EXPECT_DOUBLE_EQ(ready_at(w, coal->nation_id()), 11000.0);
}

TEST(Abilities, RedstoneSalvoIsSizedByTheEnemyAndSpendsOneTnt) {
    struct Case {
        int enemy_cells, tnt;
    };
    // The rows fit 40% of the enemy's cells, rounded and held between 1 and 9: 3 cells give 1.2,
    // so 1; 4 give 1.6, so 2; 40 give 16, capped at 9.
    for (const Case c : {Case{10, 4}, Case{1, 1}, Case{40, 9}, Case{3, 1}, Case{4, 2}}) {
        WorldFixture w(30);
        Country* red = w.place({0, 0}, Faction::Redstone);
        const int enemy = lay(w, Faction::Diamond, {1, 0}, c.enemy_cells);
        // A stock of two shows that a salvo costs one unit however many explosions it makes: one
        // is left after nine blasts just as after one.
        w.game().nations().add_tnt_stock(red->nation_id(), 2);

        red->trigger_ability(w.grid().get_cell({1, 0}));

        SCOPED_TRACE(c.enemy_cells);
        EXPECT_EQ(w.feedback().count(Kind::Explosion, red), c.tnt);
        // Each explosion takes exactly one enemy cell, so the loss equals the blast count. In the
        // one-cell case the enemy nation ends with none.
        EXPECT_EQ(w.game().cells().nation_cell_count(enemy), c.enemy_cells - c.tnt);
        EXPECT_EQ(w.game().nations().tnt_stock(red->nation_id()), 1);
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, red),
                  QStringLiteral("TNT齐爆(%1连爆,库存剩1)!占领一大块地盘 %1格").arg(c.tnt));
        EXPECT_DOUBLE_EQ(ready_at(w, red->nation_id()), 30000.0);
    }
}

// When the salvo is called off, nothing may be spent: the stock is unchanged, the ability stays
// ready and the target survives. Immune targets are tested with stock in hand, so the refusal
// can't be mistaken for an empty store.
TEST(Abilities, RedstoneKeepsItsAbilityReadyAgainstObsidianOrWithAnEmptyStock) {
    struct Case {
        Faction target_fid;
        int stock;
        const char* log;
        const char* shown;
    };
    const Case cases[] = {
        {Faction::Obsidian, 3, "的TNT对天生防爆的黑曜石完全没用", "天生防爆!"},
        {Faction::CryingObsidian, 3, "的TNT对天生防爆的黑曜石完全没用", "天生防爆!"},
        {Faction::Diamond, 0, "的TNT库存空了,这次先用普通攻击", ""},
    };
    for (const Case& c : cases) {
        WorldFixture w(20);
        Country* red = w.place({0, 0}, Faction::Redstone);
        Country* target = w.place({1, 0}, c.target_fid);
        w.game().nations().add_tnt_stock(red->nation_id(), c.stock);
        red->trigger_ability(target);

        SCOPED_TRACE(c.log);
        EXPECT_EQ(w.log().lines_starting(QStringLiteral("[技能]")),
                  QStringList{QStringLiteral("[技能] 红石国家%1 ").arg(red->nation_id()) + QString::fromUtf8(c.log)});
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, target), QString::fromUtf8(c.shown));
        EXPECT_EQ(w.feedback().count(Kind::Explosion), 0);
        EXPECT_EQ(w.game().nations().tnt_stock(red->nation_id()), c.stock);
        EXPECT_TRUE(w.game().is_ability_ready(red->nation_id()));
        EXPECT_FALSE(target->is_gone());
    }
}

// The better apple needs a running enchantment of the right type. The Protect row has the same
// 45-second timer as the Sharp row and still gets the plain apple, so an active timer alone is not
// enough.
TEST(Abilities, GoldUsesTheEnchantedAppleOnlyWhenSharp) {
    struct Case {
        bool enchanted;
        Enchant type;
        const char* effect;
        double life;
        const char* label;
    };
    const Case cases[] = {
        {false, Enchant::None, "assets/effects/golden_apple.png", 1.0, "金苹果"},
        {true, Enchant::Sharp, "assets/effects/enchanted_golden_apple_icon.png", 1.2, "附魔金苹果"},
        {true, Enchant::Protect, "assets/effects/golden_apple.png", 1.0, "金苹果"},
    };
    for (const Case& c : cases) {
        WorldFixture w(20);
        Country* gold = w.place({5, 5}, Faction::Gold);
        gold->set_enchant(c.type);
        gold->set_enchant_timer(c.enchanted ? 45.0 : 0.0);
        w.place({6, 5}, Faction::Diamond);
        gold->trigger_ability(w.grid().get_cell({6, 5}));

        SCOPED_TRACE(c.type);
        const auto effects = w.feedback().of(Kind::Effect, gold);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].text, QString::fromUtf8(c.effect));
        EXPECT_DOUBLE_EQ(effects[0].life, c.life);
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, gold),
                  QString::fromUtf8(c.label) + QStringLiteral("!占领一大块地盘 1格"));
        // The apples differ in icon, label and display time only; the population and cooldown
        // checked here are the same for all three rows.
        EXPECT_DOUBLE_EQ(gold->population(), 13.0);
        EXPECT_DOUBLE_EQ(ready_at(w, gold->nation_id()), 11000.0);
    }
}

// Two factions break through for six cells, while the other two leave the border alone and show
// nothing. Running both kinds through one table checks that the cooldown starts even when no land
// changes hands.
TEST(Abilities, BreakthroughFactionsAndTheMerchantsThatOnlySetTheirCooldown) {
    struct Case {
        Faction fid;
        const char* effect;  // "" for none
        const char* label;
        double cooldown_ms;
        int taken;
    };
    const Case cases[] = {
        {Faction::Iron, "assets/effects/iron_golem.png", "铁傀儡突击", 12000.0, 6},
        {Faction::Copper, "assets/effects/copper_golem.png", "铜傀儡突击", 12000.0, 6},
        {Faction::Emerald, "", "", 18000.0, 0},
        {Faction::Quartz, "", "", 22000.0, 0},
    };
    for (const Case& c : cases) {
        WorldFixture w(20);
        Country* cell = w.place({0, 0}, c.fid);
        const int enemy = lay(w, Faction::Diamond, {1, 0}, 8);
        cell->trigger_ability(w.grid().get_cell({1, 0}));

        SCOPED_TRACE(c.fid);
        // Starting from eight cells, a breakthrough leaves two and a merchant leaves all eight.
        EXPECT_EQ(w.game().cells().nation_cell_count(enemy), 8 - c.taken);
        EXPECT_EQ(w.feedback().last_text(Kind::Effect, cell), QString::fromUtf8(c.effect));
        if (c.taken > 0)
            EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, cell),
                      QString::fromUtf8(c.label) + QStringLiteral("!占领一大块地盘 6格"));
        else
            EXPECT_EQ(w.feedback().count(Kind::FloatingText), 0);
        EXPECT_DOUBLE_EQ(ready_at(w, cell->nation_id()), c.cooldown_ms);
    }
}

// The enemy occupies one of the four neighbours, so the barrier fills the remaining three with
// water.
TEST(Abilities, LapisShieldsBuildsItsBarrierAndMayBringRain) {
    WorldFixture w(20);
    Country* lapis = w.place({5, 5}, Faction::Lapis);
    Country* enemy = w.place({6, 5}, Faction::Diamond);
    // The barrier's shuffle of the four neighbours (three draws), then the rain.
    w.random().push_all({0.0, 0.0, 0.0, 0.2});
    lapis->trigger_ability(enemy);

    EXPECT_DOUBLE_EQ(lapis->water_shield_timer(), 14.0);
    const auto texts = w.feedback().of(Kind::FloatingText, lapis);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("水盾 防御+30%"));
    EXPECT_EQ(texts[0].color, (Rgb{0.4, 0.75, 1.0}));
    EXPECT_EQ(resource_tiles_around(w, {5, 5}, ResourceType::Water), 3);
    EXPECT_EQ(
        w.log().lines_starting(QStringLiteral("[技能]")),
        QStringList{
            QStringLiteral("[技能] 国家%1 一口气放下3格水源阻挡战线,10秒后自然消散变回空地").arg(lapis->nation_id())});
    EXPECT_TRUE(w.services().weather().is_raining());
    EXPECT_DOUBLE_EQ(ready_at(w, lapis->nation_id()), 12000.0);
}

// In the corner the cell has just two neighbours, both taken. Shuffling two items uses one draw,
// so only a single value is queued ahead of the rain roll. With no water placed, the barrier must
// log nothing.
TEST(Abilities, LapisWithoutAnEmptyNeighbourGetsOnlyItsShield) {
    WorldFixture w(20);
    Country* lapis = w.place({0, 0}, Faction::Lapis);
    Country* enemy = w.place({1, 0}, Faction::Diamond);
    w.place({0, 1}, Faction::Diamond);
    w.random().push_all({0.0, 0.9});  // the shuffle, then no rain
    lapis->trigger_ability(enemy);

    EXPECT_DOUBLE_EQ(lapis->water_shield_timer(), 14.0);
    EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, lapis), QStringLiteral("水盾 防御+30%"));
    EXPECT_TRUE(w.log().lines_starting(QStringLiteral("[技能]")).isEmpty());
    EXPECT_FALSE(w.services().weather().is_raining());
    EXPECT_DOUBLE_EQ(ready_at(w, lapis->nation_id()), 12000.0);
}

TEST(Abilities, SoulSandOutcomesAtTheirBoundaries) {
    enum Outcome { FireResistance, Wither, Strength, Poison };
    struct Case {
        bool war_with_coal;
        std::vector<double> draws;
        Outcome outcome;
    };
    const Case cases[] = {
        {false, {0.0}, Wither},           {false, {0.1199}, Wither},  {false, {0.12}, Strength},
        {false, {0.5499}, Strength},      {false, {0.55}, Poison},    {false, {0.99}, Poison},
        {true, {0.5999}, FireResistance}, {true, {0.6, 0.0}, Wither}, {true, {0.6, 0.55}, Poison},
    };
    for (const Case& c : cases) {
        WorldFixture w(30);
        Country* soul = w.place({0, 2}, Faction::SoulSand);
        const int enemy = lay(w, Faction::Diamond, {1, 0}, 20, 5);  // x 1..5, y 0..3
        Country* target = w.grid().get_cell({1, 2});
        // The 5 x 5 square around (1, 2) reaches x 3 and y 0 to 4. So (3, 0) is its corner and
        // gets poisoned, while (5, 0) lies two columns beyond.
        Country* far_enemy = w.grid().get_cell({5, 0});  // outside the 5 x 5 around the target
        if (c.war_with_coal) {
            // Placed in the far corner so that Coal matters only through the war relation, not as
            // a neighbour or a possible victim.
            const int coal = w.place({29, 29}, Faction::Coal)->nation_id();
            w.game().diplomacy().set_relation(soul->nation_id(), coal, Relation::War);
        }
        for (double d : c.draws) w.random().push(d);
        w.feedback().clear();

        soul->trigger_ability(target);

        SCOPED_TRACE(testing::Message() << c.draws.back() << " coal war " << c.war_with_coal);
        // Proves how many draws were used. A fire-resistance result must stop after the first, and
        // without a Coal war that first roll must not happen at all.
        EXPECT_EQ(w.random().remaining(), 0u);
        const int a = soul->nation_id();
        const QString effect = w.feedback().last_text(Kind::Effect, soul);
        const QString text = w.feedback().last_text(Kind::FloatingText, soul);
        // Enemy cells lost, whatever became of them; the potions that only protect or weaken must
        // leave this at 0.
        const int taken = 20 - w.game().cells().nation_cell_count(enemy);
        switch (c.outcome) {
            case FireResistance:
                EXPECT_EQ(effect, QStringLiteral("assets/effects/fire_resistance_potion.png"));
                EXPECT_EQ(text, QStringLiteral("抗火药水 防御+40%"));
                EXPECT_DOUBLE_EQ(soul->fire_resistance_timer(), 14.0);
                EXPECT_EQ(taken, 0);
                EXPECT_EQ(w.log().lines_starting(QStringLiteral("[技能]")),
                          QStringList{QStringLiteral("[技能] 灵魂沙国家%1 喝下抗火药水,抵消煤炭的烈焰突袭").arg(a)});
                break;
            case Wither:
                EXPECT_EQ(effect, QStringLiteral("assets/effects/wither.png"));
                EXPECT_EQ(taken, 8);
                EXPECT_EQ(text, QStringLiteral("凋零降临!占领一大块地盘 8格"));
                break;
            case Strength:
                EXPECT_EQ(effect, QStringLiteral("assets/effects/strength_potion.png"));
                EXPECT_EQ(taken, 5);
                // Strength shows two texts on the same cell, the buff first and the conquest
                // afterwards, so the first and last entries are checked separately.
                EXPECT_EQ(w.feedback().of(Kind::FloatingText, soul).front().text, QStringLiteral("力量药水 攻击+45%"));
                EXPECT_EQ(text, QStringLiteral("力量药水突袭!占领一大块地盘 5格"));
                EXPECT_DOUBLE_EQ(soul->volunteer_timer(), 0.0);  // no attack modifier
                break;
            case Poison:
                EXPECT_EQ(effect, QStringLiteral("assets/effects/poison_potion.png"));
                EXPECT_EQ(text, QStringLiteral("剧毒药水! 5×5范围内敌方削弱10秒"));
                EXPECT_EQ(taken, 0);
                EXPECT_DOUBLE_EQ(target->poison_timer(), 10.0);
                EXPECT_DOUBLE_EQ(w.grid().get_cell({3, 0})->poison_timer(), 10.0);
                EXPECT_DOUBLE_EQ(far_enemy->poison_timer(), 0.0);
                // The attacker at (0, 2) stands inside the poisoned square, yet its own side is
                // spared.
                EXPECT_DOUBLE_EQ(soul->poison_timer(), 0.0);
                EXPECT_EQ(w.log().lines_starting(QStringLiteral("[技能]")),
                          QStringList{QStringLiteral("[技能] 灵魂沙国家%1 用剧毒药水削弱了敌方国家%2 周围5×5范围的领土")
                                          .arg(a)
                                          .arg(enemy)});
                break;
        }
        // Outside the switch because the cooldown is the same for all four outcomes.
        EXPECT_DOUBLE_EQ(ready_at(w, a), 14000.0);
    }
}

// Landing spots come from an integer draw rather than from the border, so the land gained need not
// touch the attacker or belong to the target.
TEST(Abilities, EndStoneAndPurpurLandAnywhereOnTheirLand) {
    struct Case {
        Faction fid;
        const char* effect;
        const char* label;
        double cooldown_ms;
    };
    const Case cases[] = {
        {Faction::EndStone, "assets/effects/ender_pearl.png", "末影珍珠奇袭", 13000.0},
        {Faction::Purpur, "assets/effects/chorus_fruit.png", "紫颂果传送占领", 16000.0},
    };
    for (const Case& c : cases) {
        WorldFixture w(20);
        Country* cell = w.place({0, 0}, c.fid);
        Country* target = w.place({1, 0}, Faction::Diamond);
        Country* far = w.place({10, 10}, Faction::Gold);  // neutral land is claimed too
        // The land walks in the order it was laid: x rows of 20 squares.
        w.random().push_int(10 * 20 + 10);
        cell->trigger_ability(target);

        SCOPED_TRACE(c.label);
        EXPECT_TRUE(far->is_gone());
        // One original cell plus nine claimed around the landing spot, the Gold square among them.
        // The Diamond target that prompted the ability is not touched.
        EXPECT_EQ(w.game().cells().nation_cell_count(cell->nation_id()), 1 + 9);
        EXPECT_EQ(w.grid().get_cell({10, 10})->nation_id(), cell->nation_id());
        EXPECT_FALSE(target->is_gone());
        EXPECT_EQ(w.feedback().last_text(Kind::Effect, cell), QString::fromUtf8(c.effect));
        EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, cell),
                  QString::fromUtf8(c.label) + QStringLiteral("!占领了 9格"));
        EXPECT_DOUBLE_EQ(ready_at(w, cell->nation_id()), c.cooldown_ms);
    }

    // Landing on a structure claims nothing; the cooldown runs all the same.
    WorldFixture w(20);
    Country* pearl = w.place({0, 0}, Faction::EndStone);
    QObject portal;
    w.grid().set_structure_cell(4, 4, &portal);
    Country* enemy = w.place({1, 0}, Faction::Diamond);
    // Index 84 is x 4, y 4, the square just marked as a structure.
    w.random().push_int(4 * 20 + 4);
    pearl->trigger_ability(enemy);
    EXPECT_EQ(w.game().cells().nation_cell_count(pearl->nation_id()), 1);
    EXPECT_EQ(w.feedback().count(Kind::FloatingText), 0);
    EXPECT_DOUBLE_EQ(ready_at(w, pearl->nation_id()), 13000.0);
    // `portal` is declared after the fixture and so is destroyed before it. Clearing the square
    // keeps the grid from holding the address of a dead object while the world is torn down.
    w.grid().clear_structure_cell(4, 4);
}

// Overworld and nether share coordinates, so the same square is given opposite states: (6, 5) is
// occupied in the overworld and free in the nether. A search in the wrong dimension would give a
// different answer.
TEST(Abilities, WaterBarrierAndEmptyNeighbourKeepToTheCellsOwnDimension) {
    WorldFixture w(20);
    const int lapis = w.place({0, 0}, Faction::Lapis)->nation_id();
    w.random().push(0.5);
    Country* nether = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {5, 5}, Faction::Lapis, lapis);
    w.place({6, 5}, Faction::Diamond);  // overworld squares are no business of the nether cell
    w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {4, 5}, Faction::Diamond, 99);
    w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {5, 4}, Faction::Diamond, 99);
    w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {5, 6}, Faction::Diamond, 99);

    // The nether neighbours (4, 5), (5, 4) and (5, 6) are taken, which leaves (6, 5) as the one
    // possible result.
    EXPECT_EQ(nether->find_empty_neighbor(), (GridPos{6, 5}));
    // Asks for three water tiles but has room for one; the log line below must report the number
    // placed, not the number requested.
    nether->spawn_water_barrier(3);
    Country* water = w.grid().get_cell_in_dim(GridManager::DIM_NETHER, {6, 5});
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->is_resource());
    // The water now fills the last gap, and a resource tile counts as occupied. (-9999, -9999) is
    // the answer for no free neighbour, so callers must test for it before using the position.
    EXPECT_EQ(nether->find_empty_neighbor(), (GridPos{-9999, -9999}));
    EXPECT_EQ(w.log().lines_starting(QStringLiteral("[技能]")),
              QStringList{QStringLiteral("[技能] 国家%1 一口气放下1格水源阻挡战线,10秒后自然消散变回空地").arg(lapis)});
    EXPECT_EQ(resource_tiles_around(w, {5, 5}, ResourceType::Water), 0);  // overworld untouched
}
