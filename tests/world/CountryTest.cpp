/*
 * Checks the life of single cells in small worlds: setup from the faction record, growth per tick,
 * spreading to free neighbours, countdown of timed effects, and death. Cells start with population
 * 10 and, when spawned through the fixture, tick at an interval of 2.0 seconds, so expected
 * populations follow from 10 + growth * ticks. Some tests call tick() or check_neighbors()
 * directly to isolate one step; others move the whole engine with step(), so that timers and the
 * end-of-frame freeing of dead cells take part. What was sent to the display is read back from the
 * recorded feedback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"
#include "world/CellHandle.h"

namespace {

using Kind = RecordingFeedback::Kind;

// Counts through the nation index, so water and lava tiles, which carry nation id -1, do not add
// to a real nation's total.
int cells_of(WorldFixture& w, int nid) {
    return w.game().cells().nation_cell_count(nid);
}

}  // namespace

TEST(Country, SetupTakesStrengthGrowthAndImageFromTheFactionRecord) {
    struct Case {
        Faction fid;
        int attack, defense;
        double growth;
        const char* texture;  // nullptr: none loaded
    };
    const Case cases[] = {{Faction::Diamond, 9, 10, 1.0, "assets/factions/diamond.png"},
                          {Faction::Emerald, 4, 6, 1.4, "assets/factions/emerald.png"},
                          {Faction::Quartz, 3, 3, 1.4, "assets/factions/quartz.png"},
                          {Faction::None, 1, 1, 1.0, nullptr}};
    for (const Case& c : cases) {
        WorldFixture w(8);
        Country* cell = w.spawn({3, 4}, c.fid);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->attack(), c.attack) << c.fid;
        EXPECT_EQ(cell->defense(), c.defense) << c.fid;
        EXPECT_DOUBLE_EQ(cell->growth_rate(), c.growth) << c.fid;
        // The numbers fit the centre of a 32-unit square: 3 * 32 + 16 = 112 and 4 * 32 + 16 = 144.
        EXPECT_EQ(cell->position(), QPointF(112, 144));
        EXPECT_EQ(cell->dimension(), GridManager::DIM_OVERWORLD);
        EXPECT_DOUBLE_EQ(cell->tick_interval(), 2.0);
        // A null texture pointer becomes an empty QString, which last_text must return when no
        // texture was ever loaded for the cell.
        EXPECT_EQ(w.feedback().last_text(Kind::Texture, cell), c.texture ? QString::fromUtf8(c.texture) : QString());
        EXPECT_EQ(w.feedback().last_text(Kind::Label, cell), QStringLiteral("10"));
    }
}

TEST(Country, SpreadsOnlyWhileItHoldsSixteenBeforeEachSquare) {
    struct Case {
        double population;
        int free_squares;
        int spread;
        double left;
    };
    // A spread costs 10 and the threshold of 16 is tested again before each one. 26.0 goes to 16.0
    // and then 6.0, two spreads; 25.9 goes to 15.9 and stops, although a second square is free.
    for (const Case& c :
         {Case{16.0, 1, 1, 6.0}, Case{15.99, 1, 0, 15.99}, Case{26.0, 2, 2, 6.0}, Case{25.9, 2, 1, 15.9}}) {
        WorldFixture w(40);
        Country* cell = w.spawn({0, 0}, Faction::Diamond, 0);
        // The corner cell has two neighbours, so a blocker on (0, 1) leaves only (1, 0) free. It
        // must be spawned before the count is taken, or it would pass for a spread.
        if (c.free_squares == 1) w.spawn({0, 1}, Faction::Diamond, 0);
        const int before = cells_of(w, 0);
        cell->set_population(c.population);
        cell->check_neighbors();
        EXPECT_EQ(cells_of(w, 0) - before, c.spread) << c.population;
        EXPECT_NEAR(cell->population(), c.left, 1e-9) << c.population;
        for (Country* n : w.game().cells().nation_cells(0)) {
            // The parent has a population of its own to check, and (0, 1) holds the blocker in the
            // one-square cases, so neither is tested for a newborn's values.
            if (n == cell || n->grid_pos() == GridPos{0, 1}) continue;
            EXPECT_DOUBLE_EQ(n->population(), 10.0);
            EXPECT_EQ(n->faction(), Faction::Diamond);
        }
        if (c.spread > 0) {
            // The label shows the whole part only: 15.9 left reads "15".
            EXPECT_EQ(w.feedback().last_text(Kind::Label, cell), QString::number(static_cast<int>(c.left)));
        }
    }
}

TEST(Country, ANewCellFirstSpreadsAfterSixTicksOrFiveForTheMerchants) {
    struct Case {
        Faction fid;
        int ticks;
    };
    // Diamond grows 1.0 a tick and reaches 16 on the sixth. The other two grow 1.4: 15.6 after
    // four ticks is still short, 17.0 after five is enough.
    for (const Case& c : {Case{Faction::Diamond, 6}, Case{Faction::Emerald, 5}, Case{Faction::Quartz, 5}}) {
        WorldFixture w(2);
        Country* cell = w.spawn({0, 0}, c.fid, 0);
        // Stops 0.1 s before the decisive tick, then steps 0.1 s past it, for Diamond 11.9 s and
        // 12.1 s, so a spread that comes a tick early or late fails either way.
        w.step(2.0 * c.ticks - 0.1);
        EXPECT_EQ(cells_of(w, 0), 1) << c.fid;
        w.step(0.2);
        EXPECT_EQ(cells_of(w, 0), 2) << c.fid;
        EXPECT_LT(cell->population(), 16.0);
    }
}

TEST(Country, AShutInCellGrowsWithoutLimitOneStepPerTick) {
    WorldFixture w(1);
    Country* cell = w.spawn({0, 0}, Faction::Diamond);
    // 100.1 s hold 50 ticks of 2 s, so 10 grows to 60. On a one-square grid there is nowhere to
    // spread, and nothing is ever spent.
    w.step(100.1);
    EXPECT_DOUBLE_EQ(cell->population(), 60.0);
    EXPECT_EQ(w.feedback().last_text(Kind::Label, cell), QStringLiteral("60"));
    // A fraction of .9 tells cutting off from rounding, which would show 17.
    cell->set_population(16.9);
    cell->update_label();
    EXPECT_EQ(w.feedback().last_text(Kind::Label, cell), QStringLiteral("16"));
}

TEST(Country, TheTickPeriodIsTwoSecondsGiveOrTakeThreeTenths) {
    WorldFixture w(4);
    for (double draw : {0.0, 0.999999}) {
        // The spawn takes this draw for its tick interval, 1.7 + 0.6 * draw: 0.0 gives 1.7 s and
        // 0.999999 gives almost 2.3 s.
        w.random().push(draw);
        const int nid = w.game().nations().take_nation_id();
        w.game().register_nation(nid, Faction::Diamond);
        // Both rounds share one world, so the fresh nation id doubles as the column to keep the
        // two cells on separate squares.
        Country* c = w.game().cells().spawn_country({nid, 0}, Faction::Diamond, nid);
        EXPECT_NEAR(c->tick_interval(), draw == 0.0 ? 1.7 : 2.3, 1e-5);
        EXPECT_NEAR(c->tick_timer().time_left(), c->tick_interval(), 1e-9);
    }
}

TEST(Country, EachTickCountsDownEnchantmentAndEffectsByItsInterval) {
    WorldFixture w(1);
    Country* c = w.spawn({0, 0}, Faction::Diamond);
    c->set_enchant(Enchant::Sharp);
    // Each tick takes off 2.0. Enchantment goes 3, 1, -1 and is cleared on the second tick, when
    // its timer drops below zero.
    c->set_enchant_timer(3.0);
    c->set_water_shield_timer(1.0);
    c->set_consolidation_timer(6.0);
    c->tick();
    EXPECT_TRUE(c->enchanted());
    EXPECT_DOUBLE_EQ(c->enchant_timer(), 1.0);
    // The timer may overshoot zero. It is not clamped, and once it is no longer positive it is not
    // lowered again, hence the same -1.0 after the second tick.
    EXPECT_DOUBLE_EQ(c->water_shield_timer(), -1.0);
    EXPECT_DOUBLE_EQ(c->consolidation_timer(), 4.0);
    EXPECT_DOUBLE_EQ(c->poison_timer(), 0.0);  // inactive timers stay put
    c->tick();
    EXPECT_FALSE(c->enchanted());
    EXPECT_EQ(c->enchant(), Enchant::None);
    EXPECT_DOUBLE_EQ(c->water_shield_timer(), -1.0);
    EXPECT_DOUBLE_EQ(c->population(), 12.0);

    // Once every timer has run out the ticks pass them by; a timer set
    // afterwards counts down again from the next tick.
    c->tick();
    c->tick();
    // Four ticks take 6 through 4 and 2 to exactly 0, where it stays.
    EXPECT_DOUBLE_EQ(c->consolidation_timer(), 0.0);
    c->set_poison_timer(3.0);
    c->tick();
    EXPECT_DOUBLE_EQ(c->poison_timer(), 1.0);
    EXPECT_DOUBLE_EQ(c->consolidation_timer(), 0.0);
}

TEST(Country, RedstoneCraftsIntoTheSharedStockAndMerchantsEarnWealth) {
    WorldFixture w(4);
    Country* red = w.spawn({0, 0}, Faction::Redstone, 0);
    // Three ticks of progress make one TNT, after which the progress starts again from 0.
    for (int i = 0; i < 3; ++i) red->tick();
    EXPECT_EQ(w.game().nations().tnt_stock(0), 1);
    EXPECT_EQ(red->tnt_progress(), 0);
    // The stock is capped at 5: adding 10 to the 1 already there leaves 5, not 11.
    w.game().nations().add_tnt_stock(0, 10);
    red->tick();
    EXPECT_EQ(red->tnt_progress(), 0);  // a full stock crafts nothing
    EXPECT_EQ(w.game().nations().tnt_stock(0), 5);

    Country* quartz = w.spawn({3, 3}, Faction::Quartz, 1);
    quartz->tick();
    quartz->tick();
    EXPECT_DOUBLE_EQ(w.game().nations().wealth(1), 2.0);
}

TEST(Country, NoTickAtSpeedZeroOrWhilePaused) {
    for (bool pause : {false, true}) {
        WorldFixture w(1);
        Country* c = w.spawn({0, 0}, Faction::Diamond);
        if (pause)
            w.engine().set_paused(true);
        else
            w.engine().set_time_scale(0.0);
        // Neither the game clock nor the cell may move, and the 30 s must not be saved up: the
        // short step further down yields a single tick, 10 to 11.
        w.step(30.0);
        EXPECT_DOUBLE_EQ(c->population(), 10.0);
        EXPECT_DOUBLE_EQ(w.game().clock().ms(), 0.0);
        w.engine().set_paused(false);
        w.engine().set_time_scale(16.0);
        w.step(0.13);  // 2.08 s of game time
        EXPECT_DOUBLE_EQ(c->population(), 11.0);
    }
}

TEST(Country, WaterAndLavaHoldTheirSquareForTheirLifetimeThenFadeWithALogLine) {
    struct Case {
        ResourceType type;
        double life;
        const char* image;
        const char* line;
    };
    for (const Case& c :
         {Case{ResourceType::Water, 10.0, "assets/effects/water_tile.png", "[天气] 水在(1, 0)自然消散了"},
          Case{ResourceType::Lava, 16.0, "assets/effects/lava_tile.png", "[天气] 岩浆在(1, 0)自然消散了"}}) {
        WorldFixture w(1);
        // Two squares in all, one for the tile and one for the cell, so the tile stands on the
        // only square the cell could spread to. It also counts as filled land in the ratio.
        w.grid().configure(2, 1);
        Country* tile = w.game().cells().spawn_resource_tile({1, 0}, c.type);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->nation_id(), -1);
        EXPECT_EQ(tile->faction(), Faction::None);
        EXPECT_EQ(w.feedback().last_text(Kind::Texture, tile), QString::fromUtf8(c.image));
        EXPECT_FALSE(w.feedback().of(Kind::Label, tile).back().visible);

        Country* cell = w.spawn({0, 0}, Faction::Diamond, 0);
        // Far above the threshold of 16, so population never holds the cell back and only the tile
        // keeps it from spreading.
        cell->set_population(1000.0);
        EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 1.0);
        w.step(c.life - 0.1);
        EXPECT_EQ(w.grid().get_cell(1, 0), tile);
        EXPECT_EQ(cells_of(w, 0), 1);
        // The tile fades on the cell's own tick, which then spreads there; its
        // memory goes at the end of that frame, so only a handle may ask after it.
        const CellHandle handle(tile);
        w.step(0.2);
        EXPECT_EQ(handle.get(), nullptr);
        EXPECT_EQ(w.log().lines_starting(QStringLiteral("[天气]")), QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(cells_of(w, 0), 2);
        EXPECT_EQ(w.grid().get_cell(1, 0)->nation_id(), 0);
    }
}

TEST(Country, ADeadCellIsGoneAtOnceButStaysReadableUntilTheFrameEnds) {
    WorldFixture w(4);
    Country* a = w.spawn({0, 0}, Faction::Diamond, 0);
    Country* b = w.spawn({2, 2}, Faction::Diamond, 0);
    CellHandle handle(a);
    GridPos seen{-9, -9};
    int destroyed = 0;
    // The slot reads grid_pos() to show that the cell still knows its square while the signal is
    // being sent.
    QObject::connect(a, &Country::country_destroyed, [&](Country* c) {
        ++destroyed;
        seen = c->grid_pos();
    });
    a->die();
    // A second die() must do nothing: the signal and the Gone feedback are both counted once.
    a->die();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(seen, (GridPos{0, 0}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(a->is_gone());
    EXPECT_EQ(w.grid().get_cell(0, 0), nullptr);
    // Searches the registry itself, to show that the entry was removed and not merely that its
    // handle went null.
    EXPECT_TRUE(w.grid().grid().find({0, 0}) == nullptr);
    EXPECT_EQ(w.game().cells().nation_cells(0), std::vector<Country*>{b});
    EXPECT_EQ(w.root().size(), 1u);
    EXPECT_EQ(w.feedback().count(Kind::Gone, a), 1);
    EXPECT_FALSE(a->tick_timer().is_running());
    EXPECT_EQ(w.root().graveyard_size(), 1u);
    w.step(1.0 / 60.0);
    EXPECT_EQ(w.root().graveyard_size(), 0u);
    EXPECT_EQ(handle.raw(), nullptr);
    // The nation outlives its last cell until something removes it.
    b->die();
    EXPECT_TRUE(w.game().nations().is_registered(0));
}

TEST(Country, ACellOfAnotherDimensionSpreadsOnItsOwnLandOnly) {
    WorldFixture w(40);
    int switches = 0;
    QObject::connect(&w.grid(), &GridManager::dimension_changed, [&] { ++switches; });
    w.game().register_nation(0, Faction::Netherite);
    // Taking (1, 0) out of this dimension leaves (0, 1) as the corner cell's only neighbour. A
    // population of 26 could pay for two spreads, yet just one child appears.
    w.grid().remove_single_cell_in_dim(GridManager::DIM_NETHER, 1, 0);
    Country* c = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {0, 0}, Faction::Netherite, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->dimension(), GridManager::DIM_NETHER);
    c->set_population(26.0);
    c->check_neighbors();
    ASSERT_EQ(cells_of(w, 0), 2);
    Country* child = w.game().cells().nation_cells(0)[1];
    EXPECT_EQ(child->dimension(), GridManager::DIM_NETHER);
    EXPECT_EQ(child->grid_pos(), (GridPos{0, 1}));
    EXPECT_EQ(w.grid().get_cell_in_dim(GridManager::DIM_NETHER, 0, 1), child);
    EXPECT_TRUE(w.grid().grid().empty());  // the overworld in view is untouched
    // Spawning and spreading in another dimension must work without switching the one in view.
    EXPECT_EQ(switches, 0);
}

TEST(Country, InPlayModeThePlayersCellsLeaveTheirWarsToThePlayer) {
    WorldFixture w(1);
    // The enemy holds the only neighbouring square, so there is no free land that could use up
    // population. While nation 0 is being played, both populations must therefore stay exactly as
    // they were.
    w.grid().configure(2, 1);
    Country* mine = w.spawn({0, 0}, Faction::Diamond, 0);
    Country* enemy = w.spawn({1, 0}, Faction::Gold, 1);
    w.game().diplomacy().set_relation(0, 1, Relation::War);
    ASSERT_EQ(w.game().diplomacy().relation(0, 1), Relation::War);
    mine->set_population(100.0);
    w.game().player().enter(0);
    mine->check_neighbors();
    EXPECT_DOUBLE_EQ(mine->population(), 100.0);
    EXPECT_DOUBLE_EQ(enemy->population(), 10.0);
    w.game().player().exit();
    mine->check_neighbors();
    EXPECT_LT(mine->population(), 100.0);  // paid for an attack
}
