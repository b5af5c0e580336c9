#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "support/WorldFixture.h"

// Ceded land is the loser's cell nearest to the winner. The choice is made
// without looking at every pair of cells; here it is checked against the
// plain pair scan, oldest first, on lands that touch, lands far apart, lands
// spread over huge coordinates and lands in several dimensions.

namespace {

using GM = GameManager;

// The rule as a scan of every pair: closer than every pair before replaces
// the choice; a pair at 1 or less ends the scan.
Country* scanned_choice(GameManager& gm, int loser, int winner) {
    Country* chosen = nullptr;
    int best = INT_MAX;
    for (Country* l : gm.cells().nation_cells(loser)) {
        for (Country* s : gm.cells().nation_cells(winner)) {
            const int d = std::abs(l->grid_pos().x - s->grid_pos().x) + std::abs(l->grid_pos().y - s->grid_pos().y);
            if (d < best) {
                best = d;
                chosen = l;
                if (best <= 1) break;
            }
        }
        if (best <= 1) break;
    }
    return chosen;
}

struct Layout {
    const char* name;
    int loser_cells;
    int winner_cells;
    // Squares are drawn from [-spread, spread] around each side's centre.
    int spread;
    int loser_centre_x;
    int winner_centre_x;
    bool other_dimensions;
};

std::unique_ptr<WorldFixture> scattered_world(const Layout& layout, std::uint64_t seed) {
    auto w = std::make_unique<WorldFixture>(1, seed);
    GameManager& gm = w->game();
    GridManager& grid = w->grid();
    Random rnd(seed);
    gm.register_nation(0, Faction::Gold);
    gm.register_nation(1, Faction::Iron);
    const auto scatter = [&](int nation, int count, int centre_x) {
        for (int placed = 0; placed < count;) {
            const int dim = layout.other_dimensions ? static_cast<int>(rnd.randi_range(0, 2)) : 0;
            const GridPos p{centre_x + static_cast<int>(rnd.randi_range(-layout.spread, layout.spread)),
                            static_cast<int>(rnd.randi_range(-layout.spread, layout.spread))};
            grid.expand_cells_in_dim(dim, {p});
            if (gm.cells().spawn_country_in_dim(dim, p, gm.nations().faction_of(nation), nation)) ++placed;
        }
    };
    scatter(0, layout.loser_cells, layout.loser_centre_x);
    scatter(1, layout.winner_cells, layout.winner_centre_x);
    return w;
}

void check_layout(const Layout& layout, std::uint64_t seed) {
    // One cell at a time, so every step is compared.
    std::vector<std::pair<int, GridPos>> ceded;
    {
        auto w = scattered_world(layout, seed);
        GameManager& gm = w->game();
        for (int step = 0; step < layout.loser_cells; ++step) {
            SCOPED_TRACE(step);
            Country* expected = scanned_choice(gm, 0, 1);
            ASSERT_NE(expected, nullptr);
            const GridPos pos = expected->grid_pos();
            const int dim = expected->dimension();
            ASSERT_EQ(gm.peace().cede_land(0, 1, 1), 1);
            EXPECT_TRUE(expected->is_gone());
            Country* now = w->grid().get_cell_in_dim(dim, pos);
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->nation_id(), 1);
            ceded.emplace_back(dim, pos);
        }
        EXPECT_EQ(gm.cells().nation_cell_count(0), 0);
    }

    // Handfuls of cells in one peace give up the same squares as the same
    // number of peaces of one cell each.
    auto w = scattered_world(layout, seed);
    GameManager& gm = w->game();
    std::size_t done = 0;
    while (done < ceded.size()) {
        const int n = static_cast<int>(std::min<std::size_t>(7, ceded.size() - done));
        ASSERT_EQ(gm.peace().cede_land(0, 1, n), n);
        done += static_cast<std::size_t>(n);
        SCOPED_TRACE(done);
        for (std::size_t k = 0; k < done; ++k) {
            const Country* now = w->grid().get_cell_in_dim(ceded[k].first, ceded[k].second);
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->nation_id(), 1);
        }
        EXPECT_EQ(gm.cells().nation_cell_count(0), layout.loser_cells - static_cast<int>(done));
    }
}

}  // namespace

TEST(CedeNearest, ChoosesWhatThePairScanChooses) {
    const Layout layouts[] = {
        {"touching, mixed", 40, 40, 6, 0, 0, false},
        {"apart, walked", 60, 60, 8, -20, 20, false},
        {"rectangles overlapping", 40, 40, 8, 0, 12, false},
        {"apart, far and thin", 6, 5, 20000, -300000, 300000, false},
        {"three dimensions folded", 30, 30, 7, 0, 4, true},
        {"one winner cell", 25, 1, 10, 0, 30, false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            check_layout(layout, seed);
        }
    }
}

TEST(CedeNearest, TiesGoToTheOldestCell) {
    WorldFixture w(20);
    GameManager& gm = w.game();
    Country* older = w.spawn({2, 10}, Faction::Gold, 0);
    Country* younger = w.spawn({18, 10}, Faction::Gold, 0);
    w.spawn({10, 10}, Faction::Iron, 1);
    ASSERT_EQ(gm.peace().cede_land(0, 1, 1), 1);
    EXPECT_TRUE(older->is_gone());
    EXPECT_FALSE(younger->is_gone());
    // Touching beats age: a young cell next to the winner goes first.
    Country* far = w.spawn({0, 0}, Faction::Gold, 0);
    w.spawn({11, 10}, Faction::Gold, 0);
    ASSERT_EQ(gm.peace().cede_land(0, 1, 1), 1);
    EXPECT_FALSE(younger->is_gone());
    EXPECT_FALSE(far->is_gone());
    EXPECT_EQ(w.grid().get_cell(11, 10)->nation_id(), 1);
}
