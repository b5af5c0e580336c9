#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using GM = GameManager;

// The grid's registry, the container and the nation index describe the same
// world: every live cell stands registered on its own square, every entry
// names a live cell of the container on that square, and each nation's cells
// are exactly the container's cells of that nation, in container order.
void expect_world_agrees(WorldFixture& w, int tick) {
    std::map<int, std::vector<Country*>> by_nation;
    std::size_t live = 0;
    for (Country* c : w.root().cells()) {
        ASSERT_FALSE(c->is_gone()) << "tick " << tick;
        ++live;
        ASSERT_EQ(w.grid().get_cell_in_dim(c->dimension(), c->grid_pos()), c)
            << "tick " << tick << " cell at " << c->grid_pos().to_string().toStdString();
        if (!c->is_resource()) by_nation[c->nation_id()].push_back(c);
    }
    std::size_t entries = 0;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        for (const auto& [pos, handle] : w.grid().get_grid_for_dim(dim)) {
            Country* c = handle.get();
            ASSERT_NE(c, nullptr) << "tick " << tick << " stale entry " << pos.to_string().toStdString();
            ASSERT_TRUE(w.root().contains(c)) << "tick " << tick;
            ASSERT_EQ(c->grid_pos(), pos) << "tick " << tick;
            ASSERT_EQ(c->dimension(), dim) << "tick " << tick;
            ++entries;
        }
    }
    ASSERT_EQ(entries, live) << "tick " << tick;
    for (const auto& [nation, cells] : by_nation) {
        ASSERT_TRUE(w.game().nations().is_registered(nation)) << "tick " << tick << " nation " << nation;
        ASSERT_EQ(w.game().cells().nation_cells(nation), cells) << "tick " << tick << " nation " << nation;
    }
}

TEST(DiplomacyScenarioTest, EightNationsOnAThirtySquareLand) {
    WorldFixture w(30, 20240611);
    w.log().set_capture(true);

    int wars = 0, peaces = 0;
    std::set<int> eliminated;
    QObject::connect(&w.game(), &GameManager::diplomacy_changed, [&](int, int, Relation now, Relation old) {
        if (now == Relation::War) ++wars;
        if (old == Relation::War && now == Relation::Neutral) ++peaces;
    });
    QObject::connect(&w.game(), &GameManager::nation_eliminated,
                     [&](int nation, const QString&) { eliminated.insert(nation); });

    const GridPos seeds[] = {{3, 3}, {15, 2}, {26, 3}, {3, 15}, {26, 15}, {3, 26}, {15, 27}, {26, 26}};
    for (int fid = 0; fid < 8; ++fid) ASSERT_TRUE(w.place(seeds[fid], faction_from_id(fid)));

    // Six game minutes, looked at just after every diplomacy tick.
    const int ticks = 45;
    for (int t = 1; t <= ticks; ++t) {
        w.step(tune::diplomacy::INTERVAL);
        expect_world_agrees(w, t);
        if (::testing::Test::HasFatalFailure()) return;
    }

    EXPECT_GT(wars, 0);
    EXPECT_GT(peaces, 0);
    EXPECT_FALSE(w.log().lines_starting("[求和] 国家").filter("割让了离对方最近的").isEmpty());
    EXPECT_FALSE(eliminated.empty());
    // Nobody that is gone still counts as a nation.
    for (int nation : eliminated) EXPECT_FALSE(w.game().nations().is_registered(nation));
}

}  // namespace
