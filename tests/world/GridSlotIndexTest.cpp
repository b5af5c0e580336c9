#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/OrderedMap.h"
#include "engine/Random.h"
#include "support/WorldFixture.h"
#include "world/GridSlotIndex.h"

// The grid's ordered maps answer lookups from blocks of squares. Random
// sets, takes and lookups must agree with a plain map, on squares that sit
// on block edges, on negative and extreme coordinates, and in copies.

namespace {

using Ref = std::map<std::pair<int, int>, std::size_t>;

GridPos draw_square(Random& rnd) {
    // Mostly a small area across zero, so blocks are shared and reused;
    // now and then the far ends of the coordinates.
    const int pick = static_cast<int>(rnd.randi_range(0, 19));
    if (pick == 0)
        return {INT_MIN + static_cast<int>(rnd.randi_range(0, 9)), INT_MAX - static_cast<int>(rnd.randi_range(0, 9))};
    if (pick == 1)
        return {INT_MAX - static_cast<int>(rnd.randi_range(0, 9)), INT_MIN + static_cast<int>(rnd.randi_range(0, 9))};
    return {static_cast<int>(rnd.randi_range(-20, 20)), static_cast<int>(rnd.randi_range(-20, 20))};
}

void expect_same(const GridSlotIndex& index, const Ref& ref, Random& rnd) {
    EXPECT_EQ(index.size(), ref.size());
    for (int i = 0; i < 200; ++i) {
        const GridPos p = draw_square(rnd);
        auto it = ref.find({p.x, p.y});
        EXPECT_EQ(index.find(p), it == ref.end() ? GridSlotIndex::npos : it->second) << p.to_string().toStdString();
    }
    for (const auto& [xy, slot] : ref) EXPECT_EQ(index.find({xy.first, xy.second}), slot);
}

}  // namespace

TEST(GridSlotIndex, AgreesWithAPlainMapUnderRandomChanges) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random rnd(seed);
        GridSlotIndex index;
        Ref ref;
        for (int op = 0; op < 4000; ++op) {
            const GridPos p = draw_square(rnd);
            if (rnd.chance(0.6)) {
                const auto slot = static_cast<std::size_t>(rnd.randi_range(0, 1000000));
                index.set(p, slot);
                ref[{p.x, p.y}] = slot;
            } else {
                auto it = ref.find({p.x, p.y});
                EXPECT_EQ(index.take(p), it == ref.end() ? GridSlotIndex::npos : it->second);
                if (it != ref.end()) ref.erase(it);
            }
        }
        expect_same(index, ref, rnd);

        // A copy goes its own way.
        GridSlotIndex copy = index;
        Ref copy_ref = ref;
        copy.set({-1, -1}, 7);
        copy_ref[{-1, -1}] = 7;
        copy.take({0, 0});
        copy_ref.erase({0, 0});
        expect_same(index, ref, rnd);
        expect_same(copy, copy_ref, rnd);

        index.clear();
        expect_same(index, Ref{}, rnd);
    }
}

TEST(GridSlotIndex, SquaresAcrossBlockEdgesStayApart) {
    GridSlotIndex index;
    const GridPos squares[] = {{-1, -1}, {0, 0},   {-1, 0},  {0, -1}, {7, 7},
                               {8, 8},   {-8, -8}, {-9, -9}, {7, -8}, {8, -9}};
    for (std::size_t i = 0; i < std::size(squares); ++i) index.set(squares[i], i);
    for (std::size_t i = 0; i < std::size(squares); ++i) EXPECT_EQ(index.find(squares[i]), i);
    EXPECT_EQ(index.find({1, 1}), GridSlotIndex::npos);
    EXPECT_EQ(index.size(), std::size(squares));
}

TEST(GridSlotIndex, OrderedMapOnItKeepsOrderThroughCompaction) {
    OrderedMap<GridPos, int, GridPosHash, GridSlotIndex> map;
    for (int i = 0; i < 100; ++i) map.set({i % 10 - 5, i / 10 - 5}, i);
    // Enough holes to compact; the survivors keep their order and values.
    for (int i = 0; i < 100; ++i)
        if (i % 3 != 1) map.erase({i % 10 - 5, i / 10 - 5});
    map.set({-5, -5}, 1000);  // erased above, so it comes back at the end
    std::vector<int> seen;
    for (const auto& [pos, v] : map) seen.push_back(v);
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (i % 3 == 1) expected.push_back(i);
    expected.push_back(1000);
    EXPECT_EQ(seen, expected);
    for (int i = 1; i < 100; ++i) {
        const int* v = map.find({i % 10 - 5, i / 10 - 5});
        if (i % 3 != 1) {
            EXPECT_EQ(v, nullptr);
        } else {
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(*v, i);
        }
    }
}

// The grid answers from plain pointers to its cells; a cell that goes by
// any road must never be read through one afterwards.
TEST(GridOccupants, CellsGoneByAnyRoadReadAsEmpty) {
    WorldFixture w(6);
    GridManager& grid = w.grid();
    GameManager& gm = w.game();
    auto other = std::make_unique<CountriesRoot>();
    gm.cells().set_countries_root(other.get());
    Country* died = w.spawn({0, 0}, Faction::Gold);
    Country* removed = w.spawn({1, 0}, Faction::Gold, died->nation_id());
    w.spawn({2, 0}, Faction::Gold, died->nation_id());
    w.spawn({3, 0}, Faction::Gold, died->nation_id());
    ASSERT_EQ(grid.get_cell(2, 0)->nation_id(), died->nation_id());

    died->die();
    other->remove(removed);  // leaves its square to the next lookup
    EXPECT_EQ(grid.get_cell(0, 0), nullptr);
    EXPECT_EQ(grid.get_cell(1, 0), nullptr);
    // The container goes with the last two cells still on their squares.
    gm.cells().set_countries_root(&w.root());
    other.reset();
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(grid.is_cell_empty(x, 0)) << x;
        EXPECT_EQ(grid.get_cell(x, 0), nullptr) << x;
    }
    EXPECT_NE(w.spawn({2, 0}, Faction::Iron), nullptr);
    EXPECT_EQ(grid.get_cell(2, 0)->faction(), Faction::Iron);
}

// Squares of a cell's own nation are passed over from the grid's note of
// each square's nation; a cell that changes nation must not be taken for
// a friend afterwards.
TEST(GridOccupants, ANeighbourThatChangedNationIsFoughtNotPassedOver) {
    WorldFixture w(2);
    GameManager& gm = w.game();
    Country* a = w.spawn({0, 0}, Faction::Diamond, 0);
    Country* b = w.spawn({1, 0}, Faction::Diamond, 0);
    w.spawn({0, 1}, Faction::Diamond, 0);
    w.spawn({1, 1}, Faction::Diamond, 0);
    a->set_population(100.0);
    a->check_neighbors();
    EXPECT_DOUBLE_EQ(a->population(), 100.0);  // its own nation: nothing to do

    gm.register_nation(1, Faction::Diamond);
    b->set_nation_id(1);
    gm.diplomacy().set_relation(0, 1, Relation::War);
    a->check_neighbors();
    EXPECT_DOUBLE_EQ(a->population(), 100.0 - a->attack_cost());
    EXPECT_FALSE(w.log().lines_starting(QStringLiteral("[战争]")).isEmpty());
}
