/*
 * Spawns blocks of cells in a WorldFixture, kills or clears many of them, and compares the root's
 * ordered cell list, the per-nation index and the grid. A dead cell leaves the live views at once,
 * while its object waits in the graveyard until reclaim() runs outside a walk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

TEST(CountriesRoot, OrderSurvivesHeavyRemovalAndTheNationIndexFollows) {
    WorldFixture w(20);
    std::vector<Country*> kept_all, kept_even;
    // The 400 cells fill the 20 by 20 grid, alternating between nations 0 and 1. One in five is
    // kept, 80 in all: the 40 with an even i belong to nation 0, the other 40 to nation 1.
    for (int i = 0; i < 400; ++i) {
        Country* c = w.spawn({i % 20, i / 20}, Faction::Diamond, i % 2, false);
        if (i % 5 == 0) {
            kept_all.push_back(c);
            if (i % 2 == 0) kept_even.push_back(c);
        }
    }
    for (Country* c : w.root().cells())
        if (std::find(kept_all.begin(), kept_all.end(), c) == kept_all.end()) c->die();
    EXPECT_EQ(w.root().cells(), kept_all);
    EXPECT_EQ(w.game().cells().nation_cells(0), kept_even);
    w.root().reclaim();
    EXPECT_EQ(w.root().cells(), kept_all);
    EXPECT_EQ(w.game().cells().nation_cells(0), kept_even);
    EXPECT_EQ(w.game().cells().nation_cell_count(1), static_cast<int>(kept_all.size() - kept_even.size()));
}

TEST(CountriesRoot, AWalkSkipsCellsThatDieDuringItAndNothingIsFreedUnderIt) {
    WorldFixture w(10);
    std::vector<Country*> cells;
    for (int i = 0; i < 100; ++i) cells.push_back(w.spawn({i % 10, i / 10}, Faction::Gold, 0, false));
    std::vector<Country*> visited;
    w.root().for_each_nation_cell(0, [&](Country* c) {
        visited.push_back(c);
        // Each visited cell kills the next one in line.
        const auto it = std::find(cells.begin(), cells.end(), c);
        if (it + 1 != cells.end()) (*(it + 1))->die();
        w.root().reclaim();  // refused while walking
    });
    // Cell 0 kills 1, the walk goes on to 2, which kills 3, and so on up to 98 and 99: 50 visited,
    // 50 waiting in the graveyard.
    EXPECT_EQ(visited.size(), 50u);
    EXPECT_EQ(w.root().graveyard_size(), 50u);
    for (Country* c : visited) EXPECT_FALSE(c->is_gone());
    w.root().reclaim();
    EXPECT_EQ(w.root().graveyard_size(), 0u);
    EXPECT_EQ(w.game().cells().nation_cells(0), visited);
}

TEST(CountriesRoot, ClearTakesEveryCellOutOfTheWorld) {
    WorldFixture w(16);
    for (int i = 0; i < 160; ++i) w.spawn({i % 16, i / 16}, Faction::Coal, i % 3, false);
    w.root().clear();
    EXPECT_TRUE(w.root().cells().empty());
    for (int n = 0; n < 3; ++n) EXPECT_EQ(w.game().cells().nation_cell_count(n), 0);
    for (int i = 0; i < 160; ++i) EXPECT_TRUE(w.grid().is_cell_empty(i % 16, i / 16)) << i;
}
