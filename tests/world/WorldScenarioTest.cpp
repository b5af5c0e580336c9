/*
 * Lets three nations grow until a 20 x 20 land is full, checking the nation queries along the way.
 * After every 5 s of simulated time a helper recounts cells and population from the container and
 * compares them with the grid and the queries. The run is repeated for three seeds and ends at the
 * first mismatch.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "support/WorldFixture.h"

namespace {

// What the nation queries must agree with: a plain walk over every cell.
void expect_queries_match_brute_force(WorldFixture& w) {
    GameManager& gm = w.game();
    std::map<int, std::vector<Country*>> by_nation;
    std::map<int, double> population;
    for (Country* c : w.root().cells()) {
        ASSERT_FALSE(c->is_gone());
        EXPECT_EQ(w.grid().get_cell_in_dim(c->dimension(), c->grid_pos()), c);
        // Resource cells must match the grid too, but count for no nation.
        if (c->is_resource()) continue;
        EXPECT_TRUE(gm.nations().is_registered(c->nation_id())) << c->nation_id();
        by_nation[c->nation_id()].push_back(c);
        population[c->nation_id()] += c->population();
    }
    std::vector<int> active;
    for (const int nid : gm.nations().registered_ids()) {
        // Vectors compare in order, so nation_cells must follow the container's order. A
        // registered nation without cells is compared with an empty list.
        EXPECT_EQ(gm.cells().nation_cells(nid), by_nation[nid]) << nid;
        EXPECT_DOUBLE_EQ(gm.cells().nation_population(nid), population[nid]) << nid;
        if (!by_nation[nid].empty()) active.push_back(nid);
    }
    std::sort(active.begin(), active.end());
    EXPECT_EQ(gm.get_active_nation_ids(), active);
}

}  // namespace

TEST(WorldScenario, ThreeNationsFillATwentySquareLandAndTheQueriesAgreeThroughout) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        WorldFixture w(20, seed);
        w.place({0, 0}, Faction::Diamond);
        w.place({19, 19}, Faction::Iron);
        w.place({10, 0}, Faction::Netherite);

        double t = 0.0;
        // The 600 s cap ends a run whose growth stalls.
        while (w.grid().get_fill_ratio() < 1.0 && t < 600.0) {
            w.engine().run_for(5.0, 0.05);
            t += 5.0;
            expect_queries_match_brute_force(w);
            // A failed ASSERT leaves only the helper, so the test has to stop itself.
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 1.0) << "seed " << seed << " after " << t << " s";
        EXPECT_LT(t, 600.0);
        EXPECT_EQ(w.root().size(), 400u);
    }
}
