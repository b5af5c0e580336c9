/*
 * Checks the pass that compares the live cell objects with the grid's entries and mends the
 * difference. The tests break the link on purpose, by clearing a grid entry or giving an object
 * another square, then run the pass and look at the grid, the container and the repair log.
 * Signals for destroyed cells and removed nations are collected to show what happens quietly and
 * what is still announced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

using GM = GameManager;

class RepairTest : public ::testing::Test {
protected:
    RepairTest() : w(10) {
        QObject::connect(&w.game(), &GameManager::nation_removed, [this](int n) { removed.push_back(n); });
    }
    void watch(Country* c) {
        QObject::connect(c, &Country::country_destroyed, [this](Country* d) { destroyed.push_back(d); });
    }
    QStringList repair_lines() { return w.log().lines_starting("[自愈]"); }

    WorldFixture w;
    std::vector<Country*> destroyed;
    std::vector<int> removed;
};

TEST_F(RepairTest, LostEntryIsRegisteredAgain) {
    Country* c = w.spawn({3, 4}, Faction::Diamond);
    // Just the grid entry goes; the object stays in the container, which is what makes it possible
    // to register it again.
    w.grid().clear_cell(3, 4);
    w.game().cells().reconcile_grid_ghosts();
    EXPECT_EQ(w.grid().get_cell(3, 4), c);
    EXPECT_EQ(repair_lines(), QStringList{"[自愈] 发现一块脱离登记的幽灵地块(3, 4),已重新登记"});

    w.game().cells().reconcile_grid_ghosts();  // nothing left to heal
    EXPECT_EQ(repair_lines().size(), 1);
}

TEST_F(RepairTest, DuplicateOnAnOccupiedSquareGoesWithoutDying) {
    Country* kept = w.spawn({2, 2}, Faction::Diamond);
    Country* extra = w.spawn({5, 5}, Faction::Diamond, kept->nation_id());
    watch(extra);
    // A second object that believes it stands on (2, 2).
    w.grid().clear_cell(5, 5);
    extra->setup({2, 2}, Faction::Diamond, kept->nation_id());

    w.game().cells().reconcile_grid_ghosts();
    EXPECT_EQ(w.grid().get_cell(2, 2), kept);
    EXPECT_TRUE(extra->is_gone());
    // An empty list means the extra object left without the destroyed signal, so listeners do not
    // count it as a death.
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(w.root().size(), 1u);
    EXPECT_EQ(w.game().cells().nation_cell_count(kept->nation_id()), 1);
    EXPECT_EQ(repair_lines(), QStringList{"[自愈] 发现一块重复的幽灵地块(2, 2),已清除多余节点"});
}

TEST_F(RepairTest, DeadEntryDoesNotOutrankALiveCell) {
    Country* dead = w.spawn({1, 1}, Faction::Coal);
    Country* live = w.spawn({6, 6}, Faction::Coal, dead->nation_id());
    w.grid().clear_cell(6, 6);
    live->setup({1, 1}, Faction::Coal, dead->nation_id());
    // The first object leaves the container without clearing its square.
    w.root().remove(dead);

    w.game().cells().reconcile_grid_ghosts();
    EXPECT_EQ(w.grid().get_cell(1, 1), live);
    EXPECT_FALSE(live->is_gone());
    EXPECT_EQ(repair_lines(), QStringList{"[自愈] 发现一块脱离登记的幽灵地块(1, 1),已重新登记"});
}

TEST_F(RepairTest, OnlyTheDimensionInViewAndItsLandAreHealed) {
    Country* over = w.spawn({4, 4}, Faction::Diamond, 0);
    w.random().push(0.5);
    Country* nether = w.game().cells().spawn_country_in_dim(GridManager::DIM_NETHER, {4, 4}, Faction::Diamond, 0);
    ASSERT_TRUE(nether);
    w.grid().clear_cell_in_dim(GridManager::DIM_NETHER, 4, 4);
    // A cell whose square is no longer land is left alone.
    Country* off = w.spawn({7, 7}, Faction::Diamond, 0);
    w.grid().clear_cell(7, 7);
    ASSERT_TRUE(w.grid().remove_single_cell(7, 7));

    w.game().cells().reconcile_grid_ghosts();
    EXPECT_TRUE(repair_lines().isEmpty());
    EXPECT_EQ(w.grid().get_cell(4, 4), over);
    EXPECT_EQ(w.grid().get_cell_in_dim(GridManager::DIM_NETHER, {4, 4}), nullptr);
    EXPECT_FALSE(nether->is_gone());
    EXPECT_FALSE(off->is_gone());

    w.grid().switch_dimension(GridManager::DIM_NETHER);
    w.game().cells().reconcile_grid_ghosts();
    // After the switch the plain get_cell reads the nether, so the same {4, 4} that gave the
    // overworld cell before now gives this one.
    EXPECT_EQ(w.grid().get_cell(4, 4), nether);
    EXPECT_EQ(repair_lines().size(), 1);
}

TEST_F(RepairTest, TickHealsBeforeItBuriesNations) {
    // A nation whose only cell lost its entry is still alive at the cleanup.
    Country* c = w.spawn({0, 9}, Faction::Gold, 0);
    w.grid().clear_cell(0, 9);
    // Nation 1 has no cell at all and serves as the control: it is removed in the same tick that
    // keeps nation 0.
    w.game().register_nation(1, Faction::Coal);
    w.game().diplomacy().tick();
    EXPECT_EQ(w.grid().get_cell(0, 9), c);
    EXPECT_TRUE(w.game().nations().is_registered(0));
    EXPECT_EQ(removed, std::vector<int>{1});
}

}  // namespace
