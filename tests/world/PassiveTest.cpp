/*
 * Drives the things cells do on their own ticks: coal turning into diamond, TNT and wealth, lapis
 * shields and enchantments, emerald volunteers, and the ways of copper, obsidian and purpur. A
 * test sets up cells and relations, queues random draws in the order the code will take them, then
 * calls tick or a single ability step. Results are read from the cells, the nations' records, the
 * log and the recorded feedback. One draw more or fewer in the code shifts those queued after it,
 * so the order of the pushes is part of each test.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"
#include "world/Weather.h"

// Faction steps between battles. Cells are driven tick by tick by hand
// (their timers stopped) so each step sees exactly the draws it is given.

namespace {

using GM = GameManager;
using Kind = RecordingFeedback::Kind;

// Counts lines equal to the whole text, not lines that merely contain it.
int count_lines(const Log& log, const QString& line) {
    return static_cast<int>(log.lines().count(line));
}

}  // namespace

TEST(PassiveCoal, NetherCoalBecomesDiamondAtItsTwentyFifthTickWithoutMovingTheView) {
    WorldFixture w(6);
    const int coal = w.game().nations().take_nation_id();
    w.game().register_nation(coal, Faction::Coal);
    w.random().push(0.5);  // a tick of exactly 2 s
    Country* c = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {2, 2}, Faction::Coal, coal);
    ASSERT_NE(c, nullptr);
    // Out of reach, so the cell doesn't expand during the 50 s of the test.
    c->set_expansion_threshold(1e9);
    // Tells whether the first cell still exists; after the change c must no longer be read.
    CellHandle handle(c);

    w.step(48.5);  // 24 ticks
    ASSERT_TRUE(handle);
    EXPECT_EQ(c->nether_diamond_progress(), 24);

    // The clock goes from 48.5 to 50.5 s, past the 25th tick at 50 s.
    w.step(2.0);
    EXPECT_FALSE(handle);
    Country* diamond = w.grid().get_cell_in_dim(GridManager::DIM_NETHER, {2, 2});
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->faction(), Faction::Diamond);
    EXPECT_EQ(diamond->dimension(), GridManager::DIM_NETHER);
    // The change took place in the nether, so the view stays on the overworld and the same square
    // there stays empty.
    EXPECT_EQ(w.grid().current_dimension(), GridManager::DIM_OVERWORLD);
    EXPECT_EQ(w.grid().get_cell({2, 2}), nullptr);
}

TEST(PassiveCoal, OverworldCoalNeverCountsTowardDiamond) {
    WorldFixture w(6);
    Country* c = still(w, {2, 2}, Faction::Coal);
    // More ticks than the 25 that turn a nether coal cell.
    for (int i = 0; i < 30; ++i) c->tick();
    EXPECT_FALSE(c->is_gone());
    EXPECT_EQ(c->nether_diamond_progress(), 0);
}

TEST(PassiveRedstone, FifthTntFillsTheStockAndThenNoProgressMoves) {
    WorldFixture w(6);
    Country* a = still(w, {1, 1}, Faction::Redstone);
    // Both cells belong to one nation: they share its stock, but each counts its own progress.
    Country* b = still(w, {4, 4}, Faction::Redstone, a->nation_id());
    const int nid = a->nation_id();
    // One short of the full stock of 5. a stands at 2, so its next tick is the third and completes
    // a TNT.
    w.game().nations().add_tnt_stock(nid, 4);
    a->set_tnt_progress(2);
    b->set_tnt_progress(1);

    a->tick();
    EXPECT_EQ(w.game().nations().tnt_stock(nid), 5);
    EXPECT_EQ(a->tnt_progress(), 0);

    // With the stock full, ticks neither add to progress nor clear it: b stays at 1.
    for (int i = 0; i < 4; ++i) {
        a->tick();
        b->tick();
    }
    EXPECT_EQ(w.game().nations().tnt_stock(nid), 5);
    EXPECT_EQ(a->tnt_progress(), 0);
    EXPECT_EQ(b->tnt_progress(), 1);

    // A salvo spends one; crafting resumes where each cell left off.
    ASSERT_TRUE(w.game().nations().consume_tnt_stock(nid, 1));
    // From 1, two ticks bring b to the third step, which refills the stock from 4 to 5 and sets
    // its progress back to 0.
    b->tick();
    b->tick();
    EXPECT_EQ(w.game().nations().tnt_stock(nid), 5);
    EXPECT_EQ(b->tnt_progress(), 0);
}

TEST(PassiveWealth, EmeraldAndQuartzCellsEarnOneEachPerTick) {
    WorldFixture w(6);
    Country* e = still(w, {1, 1}, Faction::Emerald);
    Country* q = still(w, {4, 4}, Faction::Quartz);
    // The control: a faction that earns nothing from its ticks.
    Country* d = still(w, {1, 4}, Faction::Diamond);
    for (int i = 0; i < 3; ++i) {
        e->tick();
        q->tick();
        d->tick();
    }
    EXPECT_DOUBLE_EQ(w.game().nations().wealth(e->nation_id()), 3.0);
    EXPECT_DOUBLE_EQ(w.game().nations().wealth(q->nation_id()), 3.0);
    EXPECT_DOUBLE_EQ(w.game().nations().wealth(d->nation_id()), 0.0);
}

TEST(PassiveLapis, ShieldsAlwaysAgainstCoalAndOtherwiseBelowSixtyFivePercent) {
    struct Case {
        Faction enemy_faction;
        double draw;
        bool shields;
    };
    // 0.64 and 0.65 sit on either side of the limit, which is itself excluded. 0.99 would fail
    // against iron, so the coal case shows that the draw isn't consulted there.
    const Case cases[] = {
        {Faction::Coal, 0.99, true},
        {Faction::Iron, 0.64, true},
        {Faction::Iron, 0.65, false},
    };
    for (const Case& k : cases) {
        // Packs faction and draw into one number for the failure message; the last two digits are
        // the draw in hundredths.
        SCOPED_TRACE(faction_id(k.enemy_faction) * 100 + static_cast<int>(k.draw * 100));
        // A new world for each case, so no cooldown, rain or leftover draw carries over.
        WorldFixture w(8);
        Country* lapis = still(w, {3, 3}, Faction::Lapis);
        Country* enemy = still(w, {7, 7}, k.enemy_faction);
        relate(w.game(), lapis->nation_id(), enemy->nation_id(), Relation::War);
        // Against coal no draw decides the shield. The low draws after it go
        // to the barrier's shuffle and then to the rain, which they let start.
        w.random().push(k.draw).push(0.0).push(0.0).push(0.0).push(0.0);

        lapis->tick();

        const QString shield_line =
            QStringLiteral("[技能] 青金石国家0 召唤水盾防御,防御力临时提升30%,并连放3格水源阻挡");
        EXPECT_EQ(count_lines(w.log(), shield_line), k.shields ? 1 : 0);
        EXPECT_DOUBLE_EQ(lapis->water_shield_timer(), k.shields ? 14.0 : 0.0);
        EXPECT_EQ(w.services().weather().is_raining(), k.shields);
        // Shield and enchantment exclude each other in a tick: when no shield is raised, the lapis
        // cell enchants instead. Both start the same 12 s cooldown, kept as a clock time in
        // milliseconds.
        EXPECT_EQ(lapis->enchanted(), !k.shields);
        EXPECT_DOUBLE_EQ(w.game().nations().ability_ready_at(lapis->nation_id()), w.game().clock().ms() + 12000.0);
        if (k.shields) {
            EXPECT_EQ(w.feedback().last_text(Kind::FloatingText, lapis), QStringLiteral("水盾 防御+30%"));
            EXPECT_EQ(w.feedback().last_text(Kind::Effect, lapis), QStringLiteral("assets/effects/water_tile.png"));
        }
    }
}

TEST(PassiveLapis, EnchantCoversItselfAndTheWarringAllyOnly) {
    WorldFixture w(10);
    GameManager& gm = w.game();
    Country* l1 = still(w, {0, 0}, Faction::Lapis);
    const int lapis = l1->nation_id();
    Country* l2 = still(w, {0, 1}, Faction::Lapis, lapis);
    Country* a1 = still(w, {5, 0}, Faction::Iron);
    Country* a2 = still(w, {5, 1}, Faction::Iron, a1->nation_id());
    // An ally at war with nobody, which must be passed over.
    Country* calm = still(w, {9, 9}, Faction::Diamond);
    Country* enemy = still(w, {9, 0}, Faction::Gold);
    relate(gm, lapis, a1->nation_id(), Relation::Ally);
    relate(gm, lapis, calm->nation_id(), Relation::Ally);
    relate(gm, lapis, enemy->nation_id(), Relation::War);
    relate(gm, a1->nation_id(), enemy->nation_id(), Relation::War);

    // No shield, the shuffle of the three candidates, then "sharp".
    w.random().push_all({0.9, 0.0, 0.0, 0.2});
    l1->lapis_war_tick();

    // All cells of the chosen nations are covered, not just the one that ticked: two of lapis and
    // two of iron, the 4 in the log line and the floating text.
    for (Country* c : {l1, l2, a1, a2}) {
        EXPECT_TRUE(c->enchanted());
        EXPECT_EQ(c->enchant(), Enchant::Sharp);
        EXPECT_DOUBLE_EQ(c->enchant_timer(), 45.0);
        EXPECT_EQ(w.feedback().last_text(Kind::Effect, c), QStringLiteral("assets/effects/enchant_book_icon.png"));
    }
    EXPECT_FALSE(calm->enchanted());
    EXPECT_FALSE(enemy->enchanted());
    EXPECT_EQ(
        w.log().lines().back(),
        QStringLiteral("[技能] 青金石国家0 用附魔书(锋利(攻击大幅提升))支援了2个正在交战的国家(含自己),覆盖4格地块"));
    const auto texts = w.feedback().of(Kind::FloatingText);
    // One text for the whole action, not one for each cell.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("附魔:锋利(攻击大幅提升) ×4"));
    EXPECT_EQ(texts[0].color, (Rgb{1.0, 0.5, 0.3}));
    EXPECT_FALSE(gm.is_ability_ready(lapis));
}

TEST(PassiveEmerald, VolunteersHelpTheWarringAllyWhichThanksWithLandOrStrength) {
    for (const bool land : {true, false}) {
        SCOPED_TRACE(land);
        WorldFixture w(10);
        GameManager& gm = w.game();
        Country* m1 = still(w, {0, 0}, Faction::Emerald);
        Country* m2 = still(w, {0, 1}, Faction::Emerald, m1->nation_id());
        const int emerald = m1->nation_id();
        // The ally's cells run in a row from beside the emerald land, so there is a bordering cell
        // to cede.
        Country* t1 = still(w, {1, 0}, Faction::Iron);
        const int ally = t1->nation_id();
        still(w, {2, 0}, Faction::Iron, ally);
        still(w, {3, 0}, Faction::Iron, ally);
        Country* foe = still(w, {9, 9}, Faction::Gold);
        Country* idle = still(w, {9, 0}, Faction::Diamond);
        relate(gm, emerald, ally, Relation::Ally);
        relate(gm, emerald, idle->nation_id(), Relation::Ally);  // at peace: no candidate
        relate(gm, ally, foe->nation_id(), Relation::War);

        // The shuffle of the ally's three cells, then the thanks (and, for
        // strength, the shuffle of the emerald's own two).
        w.random().push_all({0.0, 0.0, land ? 0.49 : 0.5, 0.0});
        m1->emerald_volunteer_tick();

        int helped = 0;
        // Asks for the ally's cells afresh, since one of the pointers taken above may have changed
        // hands.
        for (Country* c : gm.cells().nation_cells(ally)) helped += c->volunteer_timer() == 20.0 ? 1 : 0;
        EXPECT_EQ(helped, land ? 2 : 3);  // one of the three may have been ceded
        EXPECT_DOUBLE_EQ(gm.nations().ability_ready_at(emerald), gm.clock().ms() + 18000.0);
        const QString sent = QStringLiteral(
            "[志愿军] 绿宝石国家0 向交战中的盟友国家1 派遣志愿军,攻击力临时提升45%,持续20秒,覆盖3格地块");
        EXPECT_EQ(count_lines(w.log(), sent), 1);
        // The thanks are one or the other. With land, a cell moves over, 2 to 3 against 3 to 2,
        // and the emerald gains no strength; otherwise the counts stay and both emerald cells get
        // the 20 s.
        if (land) {
            EXPECT_EQ(gm.cells().nation_cell_count(emerald), 3);
            EXPECT_EQ(gm.cells().nation_cell_count(ally), 2);
            EXPECT_EQ(w.log().lines().back(),
                      QStringLiteral("[志愿军] 国家1 为感谢志愿军相助,割让了一块地给绿宝石国家0"));
            EXPECT_DOUBLE_EQ(m1->volunteer_timer(), 0.0);
        } else {
            EXPECT_EQ(gm.cells().nation_cell_count(emerald), 2);
            EXPECT_DOUBLE_EQ(m1->volunteer_timer(), 20.0);
            EXPECT_DOUBLE_EQ(m2->volunteer_timer(), 20.0);
            const QString borrowed = QStringLiteral("借用") + w.factions().get_faction(Faction::Iron).name +
                                     QStringLiteral("之力! 攻击+35%");
            EXPECT_EQ(w.feedback().of(Kind::FloatingText).back().text, borrowed);
            EXPECT_EQ(
                w.log().lines().back(),
                QStringLiteral("[志愿军] 作为回报,国家1 让绿宝石国家0 也借用了一次战斗力,攻击力临时提升35%,持续20秒"));
        }
    }
}

TEST(PassiveEmerald, NoWarringAllyMeansNoVolunteersAndNoCooldown) {
    WorldFixture w(6);
    Country* m = still(w, {0, 0}, Faction::Emerald);
    Country* peaceful = still(w, {5, 5}, Faction::Iron);
    relate(w.game(), m->nation_id(), peaceful->nation_id(), Relation::Ally);
    m->emerald_volunteer_tick();
    // A try that finds nobody to help must not use up the ability, or a war starting just
    // afterwards would meet a cooldown.
    EXPECT_TRUE(w.game().is_ability_ready(m->nation_id()));
    EXPECT_TRUE(w.log().lines().isEmpty());
}

TEST(PassiveCopper, OxidisesInStepsUpToTheFourthImageAndNoFurther) {
    WorldFixture w(6);
    Country* c = still(w, {2, 2}, Faction::Copper);
    // The comparison is strict: 0.15 changes nothing, while 0.149 below does.
    w.random().push(0.15);  // no change at exactly the odds
    c->try_oxidize();
    EXPECT_EQ(c->oxidation_level(), 0);

    c->set_oxidation_level(2);
    w.random().push(0.149);
    c->try_oxidize();
    // Levels run from 0 to 3 but images and log count from 1, so level 3 shows copper_4 and 4/4.
    EXPECT_EQ(c->oxidation_level(), 3);
    EXPECT_EQ(w.feedback().last_text(Kind::Texture, c), QStringLiteral("assets/factions/copper_4.png"));
    EXPECT_EQ(w.log().lines().back(), QStringLiteral("[氧化] 铜块国家0 氧化加深 (4/4)"));

    // Emptied so that the check below speaks only of the next attempt.
    w.log().clear();
    w.random().push(0.0);
    c->try_oxidize();
    EXPECT_EQ(c->oxidation_level(), 3);
    EXPECT_TRUE(w.log().lines().isEmpty());
    EXPECT_EQ(w.random().remaining(), 1u);  // level 3 does not even draw
}

TEST(PassiveObsidian, WeepsBelowTwelvePercentAndEndsItsTick) {
    for (const double draw : {0.119, 0.12}) {
        SCOPED_TRACE(draw);
        WorldFixture w(6);
        Country* o = w.place({2, 2}, Faction::Obsidian);
        o->tick_timer().stop();
        // Weeping replaces the cell on its square, so o may be gone after the call; the handle
        // tells without reading it.
        CellHandle handle(o);
        w.random().push(draw);
        const bool wept = o->try_weep();
        EXPECT_EQ(wept, draw < 0.12);
        // The old cell disappears exactly when try_weep returns true, and survives otherwise.
        EXPECT_EQ(!handle, wept);
        const Country* now = w.grid().get_cell({2, 2});
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->faction(), wept ? Faction::CryingObsidian : Faction::Obsidian);
    }
}

TEST(PassiveCryingObsidian, SwallowsAnAlliedObsidianNeighbour) {
    WorldFixture w(6);
    Country* crying = w.place({2, 2}, Faction::CryingObsidian);
    Country* obsidian = w.place({3, 2}, Faction::Obsidian);
    crying->tick_timer().stop();
    obsidian->tick_timer().stop();
    relate(w.game(), crying->nation_id(), obsidian->nation_id(), Relation::Ally);

    crying->try_consume_obsidian_neighbor();

    const Country* now = w.grid().get_cell({3, 2});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->faction(), Faction::CryingObsidian);
    // The swallowed square joins the crying nation; it doesn't merely change faction under its old
    // owner.
    EXPECT_EQ(now->nation_id(), crying->nation_id());
    EXPECT_EQ(w.log().lines().back(), QStringLiteral("[反应] 哭泣的黑曜石国家0 熄灭并吞并了相邻的黑曜石(3, 2)"));
}

TEST(PassiveCryingObsidian, TakesAtMostOneNeighbourPerTick) {
    WorldFixture w(6);
    Country* crying = w.place({2, 2}, Faction::CryingObsidian);
    crying->tick_timer().stop();
    for (GridPos p : {GridPos{1, 2}, GridPos{3, 2}, GridPos{2, 1}}) w.place(p, Faction::Obsidian)->tick_timer().stop();
    crying->try_consume_obsidian_neighbor();
    // The cell itself and one of the three neighbours.
    EXPECT_EQ(w.game().cells().nation_cell_count(crying->nation_id()), 2);
}

// A save may put an obsidian cell into the crying nation itself: deep inside
// that nation's land it is still swallowed, though all four squares are
// the nation's own.
TEST(PassiveCryingObsidian, SwallowsObsidianOfItsOwnNationAmongItsOwnCells) {
    WorldFixture w(6);
    Country* crying = w.spawn({2, 2}, Faction::CryingObsidian);
    const int nid = crying->nation_id();
    // With the obsidian placed next at (2, 1), these fill all four sides of (2, 2).
    for (GridPos p : {GridPos{3, 2}, GridPos{1, 2}, GridPos{2, 3}}) w.spawn(p, Faction::CryingObsidian, nid);
    Country* odd = w.spawn({2, 1}, Faction::Obsidian, nid);
    ASSERT_NE(odd, nullptr);
    // Guards the set-up: unless the cell counts as surrounded by its own nation, the test would
    // not cover the case it is meant for.
    ASSERT_TRUE(w.grid().surrounded_by_nation_in_dim(GridManager::DIM_OVERWORLD, {2, 2}, nid));
    for (Country* c : w.root().cells()) c->tick_timer().stop();

    crying->try_consume_obsidian_neighbor();

    const Country* now = w.grid().get_cell({2, 1});
    ASSERT_NE(now, nullptr);
    // Compares addresses only: the square must hold a new cell, not the old one with another
    // faction.
    EXPECT_NE(now, odd);
    EXPECT_EQ(now->faction(), Faction::CryingObsidian);
    EXPECT_EQ(w.log().lines().back(),
              QStringLiteral("[反应] 哭泣的黑曜石国家%1 熄灭并吞并了相邻的黑曜石(2, 1)").arg(nid));
}

TEST(PassiveCryingObsidian, ReachesOnlyNeighboursInItsOwnDimension) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    // Stands beside (2, 2), but in the overworld, which is the dimension in view. Looking up
    // neighbours through the view instead of the cell's own dimension would find it.
    Country* viewed = w.place({3, 2}, Faction::Obsidian);
    viewed->tick_timer().stop();
    const int crying = gm.nations().take_nation_id();
    gm.register_nation(crying, Faction::CryingObsidian);
    Country* nether = gm.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {2, 2}, Faction::CryingObsidian, crying);
    ASSERT_NE(nether, nullptr);
    nether->tick_timer().stop();

    nether->try_consume_obsidian_neighbor();
    EXPECT_EQ(w.grid().get_cell({3, 2}), viewed);
    EXPECT_EQ(viewed->faction(), Faction::Obsidian);
}

TEST(PassivePurpur, BorderCellsAreThoseTouchingTheEdgeEvenOnlyDiagonally) {
    WorldFixture w(8);
    Country* inner = still(w, {3, 3}, Faction::Purpur);
    const int nid = inner->nation_id();
    Country* corner_near = still(w, {1, 1}, Faction::Purpur, nid);
    Country* edge = still(w, {0, 5}, Faction::Purpur, nid);
    // Any cell of the nation can be asked; the answer covers the whole nation. (0, 5) lies on the
    // edge, while (1, 1) is still ringed by land. Vectors are compared, so the order counts as
    // well.
    EXPECT_EQ(inner->own_border_cells(), (std::vector<Country*>{edge}));

    // Land gone at (0, 0) puts (1, 1) on the edge through its corner.
    w.grid().remove_single_cell(0, 0);
    EXPECT_EQ(inner->own_border_cells(), (std::vector<Country*>{corner_near, edge}));

    // The answer follows the nation's cells as they come and go.
    edge->die();
    EXPECT_EQ(inner->own_border_cells(), (std::vector<Country*>{corner_near}));
    // The far corner of the 8 x 8 map, and so on the edge from the start.
    Country* later = still(w, {7, 7}, Faction::Purpur, nid);
    EXPECT_EQ(inner->own_border_cells(), (std::vector<Country*>{corner_near, later}));
}

TEST(PassivePurpur, EdgeIsReadInTheCellsOwnDimension) {
    WorldFixture w(8);
    const int nid = w.game().nations().take_nation_id();
    w.game().register_nation(nid, Faction::Purpur);
    Country* nether = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {3, 3}, Faction::Purpur, nid);
    ASSERT_NE(nether, nullptr);
    EXPECT_TRUE(nether->own_border_cells().empty());
    // The diagonal neighbour of (3, 3), taken away in the nether only; the last check confirms
    // that the overworld keeps its square.
    w.grid().remove_single_cell_in_dim(GridManager::DIM_NETHER, 2, 2);
    EXPECT_EQ(nether->own_border_cells(), (std::vector<Country*>{nether}));
    EXPECT_TRUE(w.grid().is_valid_cell(2, 2));
}

TEST(PassivePurpur, WithoutAnEdgeCellTheCrystalWaitsAndTheAbilityStaysReady) {
    WorldFixture w(8);
    // Well inside the 8 x 8 map, so the nation has no border cell at which to set off a crystal.
    Country* p = still(w, {3, 3}, Faction::Purpur);
    p->tick();
    EXPECT_TRUE(w.game().is_ability_ready(p->nation_id()));
    EXPECT_EQ(w.feedback().count(Kind::Effect), 0);
}

TEST(PassivePurpur, CrystalBlowsUpAtTheEdgeAndStartsTheCooldown) {
    WorldFixture w(8);
    Country* p = still(w, {0, 3}, Faction::Purpur);
    // A second cell of the nation, away from the edge, so the crystal has only p's square to
    // appear at.
    still(w, {4, 4}, Faction::Purpur, p->nation_id());
    p->tick();
    EXPECT_EQ(w.feedback().last_text(Kind::Effect, p), QStringLiteral("assets/effects/end_crystal.gif"));
    const auto texts = w.feedback().of(Kind::FloatingText, p);
    // front() on an empty list would be undefined, so the test stops here if no text was shown.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, QStringLiteral("💥 末地水晶爆炸!占领4×4"));
    // The 16 s run from the clock's present value, which a tick called by hand doesn't move.
    EXPECT_DOUBLE_EQ(w.game().nations().ability_ready_at(p->nation_id()), w.game().clock().ms() + 16000.0);
}
