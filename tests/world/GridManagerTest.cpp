/*
 * Checks the land of the three dimensions, the bounds around it and what stands on its squares.
 * Most tests work on a bare grid inside GridRig, which counts the signals; those about stale
 * entries need real cells and use a WorldFixture. Land and occupants are separate: a square must
 * be land before it can hold a cell, and it cannot stop being land while it has an entry. One test
 * covers PosSet by itself, the set that holds the land.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/WorldFixture.h"
#include "world/GridManager.h"

namespace {

using Bounds = GridManager::Bounds;

// Records what the grid announces, so that a test can also prove silence. The lambdas hold a
// pointer to the rig, which therefore has to stay where it was built.
struct GridRig {
    GridManager grid;
    int expanded = 0;
    std::vector<int> switched;
    GridRig() {
        QObject::connect(&grid, &GridManager::bounds_expanded, [this] { ++expanded; });
        QObject::connect(&grid, &GridManager::dimension_changed, [this](int d) { switched.push_back(d); });
    }
};

}  // namespace

TEST(GridManager, StartsAsFortyByFortyAndConfigureMirrorsTheRectangleIntoAllDimensionsSilently) {
    GridRig r;
    EXPECT_EQ(r.grid.get_valid_cells_for_dim(GridManager::DIM_OVERWORLD).size(), 1600u);
    // The fields are min x, min y, max x, max y, width and height. Both maxima are inclusive, so
    // the width is max - min + 1.
    EXPECT_EQ(r.grid.bounds(), (Bounds{0, 0, 39, 39, 40, 40}));
    EXPECT_EQ(r.grid.current_dimension(), GridManager::DIM_OVERWORLD);

    // Puts the grid out of shape first, with extra land and another dimension in view, so that
    // configure has something to undo. Both calls send signals, which is why the records are
    // cleared before it.
    r.grid.expand_single_cell(50, 50);
    r.grid.switch_dimension(GridManager::DIM_END);
    r.expanded = 0;
    r.switched.clear();
    r.grid.configure(40, 40);
    EXPECT_EQ(r.grid.current_dimension(), GridManager::DIM_OVERWORLD);
    for (int dim : {0, 1, 2}) {
        EXPECT_EQ(r.grid.get_valid_cells_for_dim(dim).size(), 1600u) << dim;
        EXPECT_EQ(r.grid.bounds_for_dim(dim), (Bounds{0, 0, 39, 39, 40, 40})) << dim;
    }
    EXPECT_DOUBLE_EQ(r.grid.get_fill_ratio(), 0.0);
    EXPECT_EQ(r.expanded, 0);
    EXPECT_TRUE(r.switched.empty());
}

// A fresh grid's land is laid only when first asked about; whatever comes
// first, the set reads as the same rectangle inserted column by column.
TEST(PosSet, ARectangleLaidLaterReadsAsTheSameInsertsWhateverComesFirst) {
    // Each entry is the first thing done to a set whose rectangle is still waiting. It runs on the
    // eager set too, so the return values inside must hold for both.
    const std::function<void(PosSet&)> firsts[] = {
        [](PosSet& s) { EXPECT_TRUE(s.insert({9, 9})); },  [](PosSet& s) { EXPECT_FALSE(s.insert({1, 2})); },
        [](PosSet& s) { EXPECT_TRUE(s.erase({0, 1})); },   [](PosSet& s) { EXPECT_TRUE(s.contains({2, 3})); },
        [](PosSet& s) { EXPECT_EQ(s.size(), 12u); },       [](PosSet& s) { s.clear(); },
        [](PosSet& s) { s.assign_rectangle_later(2, 2); },
    };
    for (std::size_t i = 0; i < std::size(firsts); ++i) {
        PosSet eager;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 4; ++y) eager.insert({x, y});
        PosSet later;
        later.assign_rectangle_later(3, 4);
        // Taken before the first touch, so the copy has its own rectangle still to lay and must
        // not see what is done to the original.
        PosSet copy = later;  // a dimension's land starts as a copy
        firsts[i](eager);
        firsts[i](later);
        EXPECT_EQ(later.to_vector(), eager.to_vector()) << "case " << i;
        EXPECT_EQ(copy.to_vector().size(), 12u) << "case " << i;
    }
}

TEST(GridManager, GrowingLandExtendsBoundsAndAnnouncesOnlyRealGrowth) {
    GridRig r;
    EXPECT_FALSE(r.grid.expand_single_cell(3, 3));
    EXPECT_EQ(r.expanded, 0);

    std::vector<GridPos> ten;
    for (int i = 0; i < 7; ++i) ten.push_back({i, 0});       // already land
    for (int i = 0; i < 3; ++i) ten.push_back({40 + i, 0});  // new
    // The return value counts new squares only, 3 out of 10, and the whole batch is announced
    // once.
    EXPECT_EQ(r.grid.expand_cells(ten), 3);
    EXPECT_EQ(r.expanded, 1);
    EXPECT_EQ(r.grid.expand_cells(ten), 0);
    EXPECT_EQ(r.expanded, 1);
    EXPECT_EQ(r.grid.max_x(), 42);

    EXPECT_TRUE(r.grid.expand_single_cell(-1, 5));
    EXPECT_EQ(r.expanded, 2);
    EXPECT_EQ(r.grid.min_x(), -1);
    // Land now runs from x = -1 to x = 42, and 42 - (-1) + 1 is 44.
    EXPECT_EQ(r.grid.grid_width(), 44);
    EXPECT_TRUE(r.grid.is_valid_cell(-1, 5));
}

TEST(GridManager, RemovingLandShrinksBoundsOnlyWhenAnEdgeGoes) {
    GridRig r;
    r.grid.configure(3, 3);
    EXPECT_TRUE(r.grid.remove_single_cell(1, 1));  // inner
    EXPECT_EQ(r.grid.bounds(), (Bounds{0, 0, 2, 2, 3, 3}));
    // The same signal also reports lost land, even when the bounds stay as they were. Trying to
    // remove void stays silent.
    EXPECT_EQ(r.expanded, 1);
    EXPECT_FALSE(r.grid.remove_single_cell(1, 1));  // void now
    EXPECT_EQ(r.expanded, 1);

    // The right column has to go completely before the edge can move in from 2 to 1.
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(r.grid.remove_single_cell(2, y));
    EXPECT_EQ(r.grid.max_x(), 1);
    EXPECT_EQ(r.grid.grid_width(), 2);

    for (GridPos p : {GridPos{0, 0}, GridPos{0, 1}, GridPos{0, 2}, GridPos{1, 0}, GridPos{1, 2}})
        EXPECT_TRUE(r.grid.remove_single_cell(p.x, p.y));
    EXPECT_TRUE(r.grid.valid_cells().empty());
    // With no land left the bounds fall back to a single square at the origin, so width and height
    // stay at 1 and not 0.
    EXPECT_EQ(r.grid.bounds(), (Bounds{0, 0, 0, 0, 1, 1}));
}

TEST(GridManager, LandThatHoldsAGridEntryCannotBeRemovedEvenWhenTheEntryIsStale) {
    WorldFixture w(4);
    Country* c = w.spawn({1, 1}, Faction::Diamond);
    EXPECT_FALSE(w.grid().remove_single_cell(1, 1));
    w.root().remove(c);  // leaves its entry behind
    // The check asks whether there is an entry, not whether its cell is still alive. A lookup has
    // to clear the stale entry first, which is what get_cell does next.
    EXPECT_FALSE(w.grid().remove_single_cell(1, 1));
    EXPECT_EQ(w.grid().get_cell(1, 1), nullptr);  // drops the stale entry
    EXPECT_TRUE(w.grid().remove_single_cell(1, 1));
}

TEST(GridManager, StaleEntriesAreDroppedByTheNextLookupAndStopCountingInTheFillRatio) {
    WorldFixture w(2);
    Country* a = w.spawn({0, 0}, Faction::Diamond);
    w.spawn({1, 0}, Faction::Diamond);
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 0.5);
    w.root().remove(a);
    // The ratio counts entries over land: 2 of 4 until a lookup drops the stale one, then 1 of 4.
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 0.5);  // not looked at yet
    EXPECT_TRUE(w.grid().is_cell_empty(0, 0));
    EXPECT_DOUBLE_EQ(w.grid().get_fill_ratio(), 0.25);
}

TEST(GridManager, RestoreReplacesLandAndBoundsButAnEmptyListKeepsTheOldBounds) {
    GridRig r;
    r.grid.restore_valid_cells({{5, 7}, {-2, 9}, {3, 3}});
    EXPECT_EQ(r.grid.valid_cells().size(), 3u);
    // The bounds come from the extremes of the list: x from -2 to 5 gives a width of 8, y from 3
    // to 9 a height of 7.
    EXPECT_EQ(r.grid.bounds(), (Bounds{-2, 3, 5, 9, 8, 7}));
    r.grid.restore_valid_cells({});
    EXPECT_TRUE(r.grid.valid_cells().empty());
    EXPECT_EQ(r.grid.bounds(), (Bounds{-2, 3, 5, 9, 8, 7}));
    EXPECT_EQ(r.expanded, 0);
}

TEST(GridManager, SwitchingKeepsEachDimensionsOwnLandAndBounds) {
    GridRig r;
    r.grid.configure(10, 10);
    r.grid.switch_dimension(GridManager::DIM_OVERWORLD);
    EXPECT_TRUE(r.switched.empty());
    // Neither the dimension already in view nor an unknown number counts as a switch.
    r.grid.switch_dimension(7);
    EXPECT_TRUE(r.switched.empty());

    r.grid.expand_single_cell(-3, 0);
    r.grid.switch_dimension(GridManager::DIM_NETHER);
    EXPECT_TRUE(r.grid.is_nether());
    EXPECT_EQ(r.grid.bounds(), (Bounds{0, 0, 9, 9, 10, 10}));
    EXPECT_FALSE(r.grid.is_valid_cell(-3, 0));
    r.grid.remove_single_cell(9, 9);
    r.grid.switch_dimension(GridManager::DIM_OVERWORLD);
    // The square at x = -3 widened the overworld alone, to 13. The one removed in the Nether is
    // still land here.
    EXPECT_EQ(r.grid.bounds(), (Bounds{-3, 0, 9, 9, 13, 10}));
    EXPECT_TRUE(r.grid.is_valid_cell(9, 9));
    EXPECT_EQ(r.switched, (std::vector<int>{1, 0}));
}

TEST(GridManager, LandAddedToAnotherDimensionIsSilentAndStillEnclosedOnArrival) {
    GridRig r;
    r.grid.configure(5, 5);
    // Of the two squares only 20, 20 is new, and the End is not in view, so nothing is announced.
    // Once it is in view, the same call does send the signal.
    r.grid.expand_cells_in_dim(GridManager::DIM_END, {{20, 20}, {0, 0}});
    EXPECT_EQ(r.expanded, 0);
    EXPECT_FALSE(r.grid.is_valid_cell(20, 20));
    EXPECT_TRUE(r.grid.is_valid_cell_in_dim(GridManager::DIM_END, 20, 20));
    r.grid.switch_dimension(GridManager::DIM_END);
    EXPECT_EQ(r.grid.max_x(), 20);
    r.grid.expand_cells_in_dim(GridManager::DIM_END, {{21, 20}});
    EXPECT_EQ(r.expanded, 1);
}

TEST(GridManager, UnknownDimensionsGiveDetachedMapsWhoseWritesAreLost) {
    GridRig r;
    r.grid.get_valid_cells_for_dim(5).insert({1, 1});
    EXPECT_TRUE(r.grid.get_valid_cells_for_dim(5).empty());
    EXPECT_TRUE(r.grid.get_structures_for_dim(-1).empty());
    // Growing an unknown dimension must not spill over into the one in view.
    EXPECT_FALSE(r.grid.expand_single_cell_in_dim(3, 100, 100));
    EXPECT_FALSE(r.grid.is_valid_cell(100, 100));
}

TEST(GridManager, StructuresAreNeverEmptyPiglinsDoNotOccupyAndSetCellNeedsLand) {
    GridRig r;
    QObject portal;
    // One object may stand on several squares, and clearing one of them leaves the other alone.
    r.grid.set_structure_cell(2, 2, &portal);
    r.grid.set_structure_cell(2, 3, &portal);
    EXPECT_FALSE(r.grid.is_cell_empty(2, 2));
    EXPECT_EQ(r.grid.get_structure(2, 3), &portal);
    r.grid.clear_structure_cell(2, 2);
    EXPECT_TRUE(r.grid.is_cell_empty(2, 2));

    QObject piglin;
    r.grid.piglins().set({4, 4}, &piglin);
    EXPECT_TRUE(r.grid.is_cell_empty(4, 4));
    EXPECT_FALSE(r.grid.is_cell_empty(-1, 0));  // void

    r.grid.set_cell(-5, -5, nullptr);
    EXPECT_TRUE(r.grid.grid().empty());
}

TEST(GridManager, NeighboursAreLandOnlyInTheFixedOrder) {
    GridRig r;
    // The order is right, left, down, up, that is x + 1, x - 1, y + 1, y - 1. Squares that are not
    // land are skipped without changing it.
    EXPECT_EQ(r.grid.get_neighbors(0, 0), (std::vector<GridPos>{{1, 0}, {0, 1}}));
    EXPECT_EQ(r.grid.get_neighbors(5, 5), (std::vector<GridPos>{{6, 5}, {4, 5}, {5, 6}, {5, 4}}));
    r.grid.switch_dimension(GridManager::DIM_NETHER);  // no land until configured
    EXPECT_TRUE(r.grid.get_neighbors(5, 5).empty());
    EXPECT_EQ(r.grid.get_neighbors_in_dim(GridManager::DIM_OVERWORLD, 39, 39),
              (std::vector<GridPos>{{38, 39}, {39, 38}}));
}

TEST(GridManager, WorldPointsMapToTheCellThatContainsThem) {
    struct Case {
        double x, y;
        GridPos g;
    };
    // A cell is 32 units wide and owns its lower edge, so 32 already belongs to cell 1. Negative
    // values must round down and not towards zero: -0.5 is in cell -1 and -32.01 in cell -2.
    for (const Case& c :
         {Case{-0.5, 31.9, {-1, 0}}, Case{32, 32, {1, 1}}, Case{0, 0, {0, 0}}, Case{-32, -32.01, {-1, -2}}}) {
        EXPECT_EQ(GridManager::world_to_grid({c.x, c.y}), c.g) << c.x << "," << c.y;
    }
    // The answer is the corner of the cell with the smallest coordinates, not its centre.
    EXPECT_EQ(GridManager::grid_to_world({-2, 3}), QPointF(-64, 96));
}
