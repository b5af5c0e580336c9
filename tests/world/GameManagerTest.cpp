/*
 * Exercises a small world through GameManager: nations being registered, placed and removed, the
 * cells they hold, their stocks and cooldowns, the game clock, capture counts and play mode. Every
 * test builds its own WorldFixture, so ids start from 0 again each time. Cells come in by two
 * roads: place lets the game choose the nation from the faction, while spawn is given the nation
 * id by the test. Time passes only when a test calls step or sets the clock, which makes the timer
 * limits exact enough to check from both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

TEST(GameManager, RegisteringNamesANationOnceFromItsFaction) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    gm.register_nation(0, Faction::Diamond);
    // A nation without a faction still gets a name, with a question mark where the faction's name
    // would stand.
    gm.register_nation(5, Faction::None);
    EXPECT_EQ(gm.get_nation_display_name(0), QStringLiteral("钻石块国 #0"));
    EXPECT_EQ(gm.get_nation_display_name(5), QStringLiteral("?国 #5"));
    // Registering the same id again changes its faction but not its name, so the two can disagree
    // from here on.
    gm.register_nation(0, Faction::Coal);
    EXPECT_EQ(gm.get_nation_display_name(0), QStringLiteral("钻石块国 #0"));
    EXPECT_EQ(gm.nations().faction_of(0), Faction::Coal);
    // Id 9 was not registered, so the name falls back to a general one built from the id.
    EXPECT_EQ(gm.get_nation_display_name(9), QStringLiteral("国家 #9"));
}

TEST(GameManager, PlacementWithoutAFactionCyclesAndTheEighteenthIsDiamondAgain) {
    WorldFixture w(40);
    std::vector<Country*> placed;
    // The squares run from x = 0 to x = 34 in steps of two, so all fit and no two of the new cells
    // touch.
    for (int i = 0; i < 18; ++i) placed.push_back(w.game().place_new_country_at({2 * i, 0}));
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(placed[i]->faction(), faction_from_id(i));
        EXPECT_EQ(placed[i]->nation_id(), i);
    }
    EXPECT_EQ(placed[17]->faction(), Faction::Diamond);
    // The cycle is back at Diamond, which already has nation 0, so the cell joins it. That is why
    // the next nation id stays at 17 while the next faction id moves on to 1.
    EXPECT_EQ(placed[17]->nation_id(), 0);
    EXPECT_EQ(w.game().nations().next_faction_id(), 1);
    EXPECT_EQ(w.game().nations().next_nation_id(), 17);
}

TEST(GameManager, OneNationPerFactionUntilThatNationIsRemoved) {
    WorldFixture w(10);
    GameManager& gm = w.game();
    EXPECT_EQ(w.place({0, 0}, Faction::Diamond)->nation_id(), 0);
    EXPECT_EQ(w.place({5, 5}, Faction::Coal)->nation_id(), 1);
    EXPECT_EQ(w.place({9, 9}, Faction::Diamond)->nation_id(), 0);
    EXPECT_EQ(gm.cells().nation_cell_count(0), 2);
    gm.remove_nation(0);
    Country* again = w.place({0, 0}, Faction::Diamond);
    // Diamond gets a new id, not its old 0: Coal holds 1, so the next free one is 2. Stores that
    // outlive a nation rely on ids not coming round again.
    EXPECT_EQ(again->nation_id(), 2);
    EXPECT_EQ(gm.get_nation_display_name(2), QStringLiteral("钻石块国 #2"));

    // An occupied square: the nation is registered all the same.
    EXPECT_EQ(w.place({0, 0}, Faction::Gold), nullptr);
    // The failed placement of Gold has used up id 3, although no cell was made.
    EXPECT_TRUE(gm.nations().is_registered(3));
    EXPECT_EQ(gm.cells().spawn_country({0, 0}, Faction::Gold, 3), nullptr);
    EXPECT_EQ(gm.cells().spawn_resource_tile({0, 0}, ResourceType::Water), nullptr);
    EXPECT_EQ(gm.cells().spawn_country({-1, 0}, Faction::Gold, 3), nullptr);  // void
    // Nation 3 is registered but holds no land, so it does not count as active.
    EXPECT_EQ(gm.get_active_nation_ids(), (std::vector<int>{1, 2}));
}

TEST(GameManager, NoContainerMeansNoCellsAndEmptyQueries) {
    WorldFixture w(4);
    Country* c = w.spawn({0, 0}, Faction::Diamond, 0);
    ASSERT_NE(c, nullptr);
    // Without a container, queries give empty answers and spawning gives null, even though the
    // cell placed above still exists.
    w.game().cells().set_countries_root(nullptr);
    EXPECT_TRUE(w.game().cells().nation_cells(0).empty());
    EXPECT_DOUBLE_EQ(w.game().cells().nation_population(0), 0.0);
    EXPECT_EQ(w.game().cells().spawn_country({1, 1}, Faction::Diamond, 0), nullptr);
    w.game().cells().set_countries_root(&w.root());
}

TEST(GameManager, NationQueriesKeepContainerOrderAndIgnoreTiles) {
    WorldFixture w(10);
    GameManager& gm = w.game();
    Country* a = w.spawn({0, 0}, Faction::Iron, 4);
    w.spawn({5, 5}, Faction::Gold, 2);
    Country* b = w.spawn({1, 0}, Faction::Iron, 4);
    Country* c = w.spawn({2, 0}, Faction::Iron, 4);
    gm.cells().spawn_resource_tile({3, 0}, ResourceType::Water);
    b->set_population(14.5);
    gm.register_nation(7, Faction::Coal);  // no cells yet
    EXPECT_EQ(gm.cells().nation_cells(4), (std::vector<Country*>{a, b, c}));
    // The sum is 10 + 14.5 + 10, as a and c still have the population they were spawned with. The
    // water tile adds nothing.
    EXPECT_DOUBLE_EQ(gm.cells().nation_population(4), 34.5);
    EXPECT_TRUE(gm.cells().nation_cells(-1).empty());
    // The ids come in ascending order, although nation 4 was placed before nation 2, and nation 7
    // is left out for want of cells.
    EXPECT_EQ(gm.get_active_nation_ids(), (std::vector<int>{2, 4}));

    // Moving a cell to another nation moves it between the answers.
    b->set_nation_id(2);
    EXPECT_EQ(gm.cells().nation_cells(4), (std::vector<Country*>{a, c}));
    EXPECT_EQ(gm.cells().nation_cell_count(2), 2);
}

TEST(GameManager, TntStockWealthAndTheAbilityCooldown) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    // A nation with no stock, not even registered here, is refused rather than driven below zero.
    EXPECT_FALSE(gm.nations().consume_tnt_stock(3, 1));
    gm.nations().add_tnt_stock(3, 4);
    gm.nations().add_tnt_stock(3, 3);
    // The stock is capped: 4 + 3 would be 7, but 5 is the most a nation can hold.
    EXPECT_EQ(gm.nations().tnt_stock(3), 5);
    // A request for more than there is takes nothing at all. The full 5 are still there for the
    // next call, which leaves 3.
    EXPECT_FALSE(gm.nations().consume_tnt_stock(3, 6));
    EXPECT_TRUE(gm.nations().consume_tnt_stock(3, 2));
    EXPECT_EQ(gm.nations().tnt_stock(3), 3);
    gm.nations().add_wealth(3, 2.5);
    EXPECT_DOUBLE_EQ(gm.nations().wealth(3), 2.5);
    EXPECT_DOUBLE_EQ(gm.nations().wealth(4), 0.0);

    EXPECT_TRUE(gm.is_ability_ready(3));
    gm.set_ability_cooldown(3, 10.0);
    gm.set_ability_cooldown(3, 2.0);  // replaces, even a later end
    EXPECT_FALSE(gm.is_ability_ready(3));
    // The two steps come to 1.9 and then 2.1 seconds, on either side of the 2 second cooldown that
    // replaced the one of 10.
    w.step(1.9);
    EXPECT_FALSE(gm.is_ability_ready(3));
    w.step(0.2);
    EXPECT_TRUE(gm.is_ability_ready(3));
}

TEST(GameManager, TheClockFollowsGameTimeOnly) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    w.step(1.0);
    EXPECT_NEAR(gm.clock().ms(), 1000.0, 1e-6);
    // Both a pause and a time scale of zero must hold the clock, so ten seconds of steps add
    // nothing.
    w.engine().set_paused(true);
    w.step(5.0);
    EXPECT_NEAR(gm.clock().ms(), 1000.0, 1e-6);
    w.engine().set_paused(false);
    w.engine().set_time_scale(0.0);
    w.step(5.0);
    EXPECT_NEAR(gm.clock().ms(), 1000.0, 1e-6);
    w.engine().set_time_scale(16.0);
    w.step(1.0);
    // One second at 16 times the speed adds 16000 ms to the 1000 already there.
    EXPECT_NEAR(gm.clock().ms(), 17000.0, 1e-6);
}

TEST(GameManager, CapturesGoIntoWholeSecondBucketsKeptForNinetySeconds) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    for (double s : {0.0, 2.0, 4.9, 5.0, 34.0, 35.0, 95.0}) {
        gm.clock().set_ms(s * 1000.0);
        gm.captures().record();
    }
    gm.clock().set_ms(95500.0);
    gm.captures().record(2);
    // The bucket is the whole second, so 4.9 goes into 4. Recording at 95 drops what lies before
    // 95 - 90 = 5, which removes 0, 2 and 4 but keeps 5.
    EXPECT_EQ(gm.captures().buckets().keys(), (std::vector<int>{5, 34, 35, 95}));
    // One capture at 95.0 and two more at 95.5 share the bucket of second 95.
    EXPECT_EQ(gm.captures().buckets().value(95), 3);
    EXPECT_EQ(gm.captures().in_window(60.0), 4);  // seconds 35 to 95
    EXPECT_EQ(gm.captures().in_window(61.9), 5);  // a cut window: from 34
    // A window of zero still covers the current second, hence the three captures in bucket 95.
    EXPECT_EQ(gm.captures().in_window(0.0), 3);
    gm.clock().set_ms(200000.0);
    EXPECT_EQ(gm.captures().in_window(60.0), 0);
    EXPECT_EQ(gm.captures().buckets().size(), 4u);  // a query drops nothing
}

TEST(GameManager, EraseKillsTheOccupantOfTheSquareInView) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    Country* c = w.spawn({1, 1}, Faction::Diamond, 0);
    Country* tile = gm.cells().spawn_resource_tile({2, 2}, ResourceType::Lava);
    int destroyed = 0;
    QObject::connect(c, &Country::country_destroyed, [&] { ++destroyed; });
    // Erasing counts as a death, so the signal is heard; remove_nation, by contrast, clears land
    // without it. The empty square at 3, 3 is simply passed over.
    gm.cells().erase_cell({1, 1});
    gm.cells().erase_cell({2, 2});
    gm.cells().erase_cell({3, 3});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(c->is_gone());
    EXPECT_TRUE(tile->is_gone());
    EXPECT_EQ(w.root().size(), 0u);

    // erase_cell looks at the dimension in view, which is still the overworld, so a cell on the
    // same square in the Nether survives.
    Country* nether = gm.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {0, 0}, Faction::Diamond, 0);
    gm.cells().erase_cell({0, 0});
    EXPECT_FALSE(nether->is_gone());
}

TEST(GameManager, RemovingANationClearsItsLandInEveryDimensionAndItsStoresWithoutDeaths) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    Country* a = w.place({0, 0}, Faction::Redstone);
    // Redstone was placed first and is nation 0, so this cell in the End belongs to the same
    // nation.
    Country* b = gm.cells().spawn_country_in_dim(GridManager::DIM_END, {3, 3}, Faction::Redstone, 0);
    Country* other = w.place({5, 5}, Faction::Gold);
    gm.nations().add_wealth(0, 3.0);
    gm.nations().add_tnt_stock(0, 2);
    gm.set_ability_cooldown(0, 30.0);
    gm.nations().set_peak_cells(0, 9);
    gm.nations().set_swift_sneak_charges(0, 2);
    int destroyed = 0;
    for (Country* c : {a, b}) QObject::connect(c, &Country::country_destroyed, [&] { ++destroyed; });
    std::vector<QString> heard;
    QObject::connect(&gm, &GameManager::nation_removed,
                     [&](int id) { heard.push_back(QString("removed %1").arg(id)); });
    QObject::connect(&gm, &GameManager::nation_eliminated,
                     [&](int id, const QString& name) { heard.push_back(QString("eliminated %1 ").arg(id) + name); });

    gm.remove_nation(0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(a->is_gone());
    EXPECT_TRUE(b->is_gone());
    EXPECT_FALSE(other->is_gone());
    EXPECT_EQ(w.grid().get_cell(0, 0), nullptr);
    EXPECT_TRUE(w.grid().get_grid_for_dim(GridManager::DIM_END).empty());
    EXPECT_FALSE(gm.nations().is_registered(0));
    EXPECT_EQ(gm.nations().find(0), nullptr);  // the whole record
    EXPECT_FALSE(gm.nations().faction_nations().contains(Faction::Redstone));
    EXPECT_DOUBLE_EQ(gm.nations().wealth(0), 0.0);
    EXPECT_TRUE(gm.is_ability_ready(0));
    EXPECT_EQ(gm.nations().peak_cells(0), 0);
    // The charges were set to 2 above. With the record gone the answer is the default, which is a
    // full set.
    EXPECT_EQ(gm.sculk().swift_sneak_charges(0), tune::swift_sneak::MAX_CHARGES);
    EXPECT_EQ(gm.nations().tnt_stock(0), 2);  // stays: ids are not reused
    // The order is part of the contract: removed first, then eliminated. The second signal still
    // carries the nation's own name, so that has to be read before the record goes; afterwards
    // only the general name would be left.
    EXPECT_EQ(heard, (std::vector<QString>{"removed 0", QStringLiteral("eliminated 0 红石块国 #0")}));

    heard.clear();
    // An id that was never registered is announced in the same way, with the general name.
    gm.remove_nation(42);
    EXPECT_EQ(heard, (std::vector<QString>{"removed 42", QStringLiteral("eliminated 42 国家 #42")}));
}

TEST(GameManager, RemovingThePlayersNationLeavesPlayMode) {
    WorldFixture w(4);
    GameManager& gm = w.game();
    w.place({0, 0}, Faction::Gold);
    w.place({3, 3}, Faction::Coal);
    std::vector<std::pair<bool, int>> changes;
    QObject::connect(&gm, &GameManager::play_mode_changed, [&](bool on, int n) { changes.emplace_back(on, n); });
    // Gold was placed first and is nation 0, so the player takes Coal. Removing nation 0 must
    // therefore leave play mode alone.
    gm.player().enter(1);
    gm.remove_nation(0);
    EXPECT_TRUE(gm.player().active());
    gm.remove_nation(1);
    EXPECT_FALSE(gm.player().active());
    EXPECT_EQ(gm.player().nation(), -1);
    EXPECT_EQ(changes, (std::vector<std::pair<bool, int>>{{true, 1}, {false, -1}}));
}

TEST(GameManager, TheDiplomacyTimerClearsNationsWithoutCellsEveryEightSeconds) {
    WorldFixture w(1);
    GameManager& gm = w.game();
    w.spawn({0, 0}, Faction::Diamond, 0);
    gm.register_nation(1, Faction::Coal);
    // The steps end at 7.9 and 8.1 seconds, on either side of the timer. Nation 0 holds a cell and
    // must outlast the same sweep.
    w.step(7.9);
    EXPECT_TRUE(gm.nations().is_registered(1));
    w.step(0.2);
    EXPECT_FALSE(gm.nations().is_registered(1));
    EXPECT_TRUE(gm.nations().is_registered(0));
}

TEST(GameManager, ResetStartsANewWorldsStateButLeavesTheCellsToTheCaller) {
    WorldFixture w(6);
    GameManager& gm = w.game();
    w.game().place_new_country_at({0, 0});
    w.place({2, 2}, Faction::Emerald);
    gm.nations().add_wealth(1, 5.0);
    gm.captures().record(3);
    w.step(3.0);
    gm.reset_game_state();
    EXPECT_EQ(gm.nations().next_faction_id(), 0);
    EXPECT_EQ(gm.nations().next_nation_id(), 0);
    EXPECT_TRUE(gm.nations().records().empty());
    EXPECT_TRUE(gm.nations().faction_nations().empty());
    EXPECT_TRUE(gm.captures().buckets().empty());
    EXPECT_DOUBLE_EQ(gm.clock().ms(), 0.0);
    // Both cells are still in the container after the reset, while the nations they belonged to
    // are gone. The caller has to clear them before building the new world.
    EXPECT_EQ(w.root().size(), 2u);

    w.root().clear();
    EXPECT_EQ(w.place({4, 4}, Faction::Gold)->nation_id(), 0);
}

TEST(GameManager, TilesCountInTheFillRatioAndFullLandIsOne) {
    WorldFixture w(2);
    GameManager& gm = w.game();
    w.place({0, 0}, Faction::Diamond);
    w.place({1, 0}, Faction::Diamond);
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 0.5);
    gm.cells().spawn_resource_tile({0, 1}, ResourceType::Water);
    gm.cells().spawn_resource_tile({1, 1}, ResourceType::Water);
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 1.0);
}
