/*
 * Checks portal pairs through the grid: where the two halves land, what refuses them, how force
 * overrides a refusal, and how pairs are counted and taken away. A test builds a PortalWorld,
 * arranges cells or portals in it, places a pair while passing the structures container, then
 * compares the container with what the grid reports per dimension. Counters on two grid signals
 * show how often the bounds grew and the view changed. Shape, destination and pulse colour are
 * checked on portals built directly, without a grid.
 */
#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "support/WorldFixture.h"
#include "world/EndPortal.h"
#include "world/NetherPortal.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;

// A world with its structures container and counters on the grid's signals.
struct PortalWorld {
    // The initialiser of structures reads w, so w has to stay declared above it: members are built
    // in declaration order. The lambdas capture this, so a PortalWorld must stay where it was
    // built while its grid can still emit. Stopping the diplomacy timer keeps timed events out of
    // the tests.
    explicit PortalWorld(int size = 40) : w(size), structures(w.game()) {
        w.game().diplomacy().timer().stop();
        QObject::connect(&w.grid(), &GridManager::bounds_expanded, [this] { ++bounds_signals; });
        QObject::connect(&w.grid(), &GridManager::dimension_changed, [this](int) { ++dimension_signals; });
    }
    GridManager& grid() { return w.grid(); }
    std::size_t land(int dim) { return grid().get_valid_cells_for_dim(dim).size(); }
    std::size_t structure_cells(int dim) { return grid().get_structures_for_dim(dim).size(); }

    WorldFixture w;
    StructuresRoot structures;
    int bounds_signals = 0;
    int dimension_signals = 0;
};

}  // namespace

TEST(Portals, PairAtTheCornerGrowsLandInBothDimensionsWithOneSignal) {
    PortalWorld pw;
    GridManager& g = pw.grid();
    // The land is 40 x 40, with x and y from 0 to 39, so a 4 x 5 footprint at (38, 36) hangs two
    // columns over the right edge and one row over the bottom.
    const std::vector<Portal*> pair = g.spawn_portal_pair({38, 36}, &pw.structures);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->dimension(), OW);
    EXPECT_EQ(pair[1]->dimension(), NE);
    for (Portal* p : pair) {
        EXPECT_EQ(p->top_left(), GridPos(38, 36));
        EXPECT_EQ(p->kind(), Portal::Kind::Nether);
        EXPECT_EQ(p->position(), QPointF(38 * 32, 36 * 32));
    }
    // One signal for the whole pair, not one per half. Growing land is no change of view, so the
    // other counter stays at zero.
    EXPECT_EQ(pw.bounds_signals, 1);
    EXPECT_EQ(pw.dimension_signals, 0);

    // x 38..41 and y 36..40: the squares with x of 40 or 41 or y of 40 are new.
    const std::size_t grown = 4 * 5 - 2 * 4;
    // The footprint has 20 squares and 8 of them were land already (x 38..39, y 36..39), so 12 are
    // new and the total is 1612. The end takes no part in a nether pair and keeps its 1600.
    EXPECT_EQ(pw.land(OW), 1600 + grown);
    EXPECT_EQ(pw.land(NE), 1600 + grown);
    EXPECT_EQ(pw.land(EN), 1600u);
    EXPECT_EQ(g.max_x(), 41);
    EXPECT_EQ(g.max_y(), 40);
    for (int x = 38; x <= 41; ++x)
        for (int y = 36; y <= 40; ++y) {
            EXPECT_TRUE(g.is_valid_cell_in_dim(NE, x, y));
            EXPECT_EQ(g.get_structure_in_dim(OW, x, y), pair[0]);
            EXPECT_EQ(g.get_structure_in_dim(NE, x, y), pair[1]);
            EXPECT_FALSE(g.is_cell_empty_in_dim(OW, x, y));
        }
    EXPECT_EQ(pw.structure_cells(EN), 0u);
    // A footprint holds no cell.
    EXPECT_EQ(pw.w.place({39, 37}, Faction::Coal), nullptr);
    // The nether's bounds follow its new land when it comes into view.
    g.switch_dimension(NE);
    EXPECT_EQ(g.max_x(), 41);
    EXPECT_EQ(g.max_y(), 40);
}

TEST(Portals, RefusedPlacementsChangeNothingAndForceNeverRefuses) {
    struct Case {
        const char* name;
        std::function<void(PortalWorld&)> arrange;
        GridPos at;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a live cell under the footprint",
         [](PortalWorld& pw) {
             // The footprint at (10, 10) covers x 10..13 and y 10..14, so this cell stands in its
             // bottom row.
             pw.w.place({12, 14}, Faction::Coal);
         },
         {10, 10},
         true},
        {"an existing portal",
         [](PortalWorld& pw) {
             // Only (13, 14) is shared: the last square of the nether footprint and the top-left
             // corner of the end portal. That corner shows nothing, yet it blocks.
             pw.grid().spawn_end_portal_pair({13, 14}, &pw.structures);
         },
         {10, 10},
         true},
        {"a water tile",
         [](PortalWorld& pw) {
             pw.w.game().cells().spawn_resource_tile({10, 10}, ResourceType::Water);
         },
         {10, 10},
         true},
        {"a cell only in the partner dimension",
         [](PortalWorld& pw) {
             // The overworld is in view here, and a cell under the nether half alone does not stop
             // the placement.
             pw.w.game().cells().spawn_country_in_dim(NE, {11, 11}, Faction::Coal, 0);
         },
         {10, 10},
         false},
        {"void only", [](PortalWorld&) {}, {-20, -20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalWorld pw(20);
        c.arrange(pw);
        // Starts the count again after arranging, so that it shows only what the placement under
        // test emits.
        pw.bounds_signals = 0;
        const std::size_t land_ow = pw.land(OW), land_ne = pw.land(NE);
        const std::size_t st_ow = pw.structure_cells(OW), st_ne = pw.structure_cells(NE);
        const std::size_t nodes = pw.structures.size();
        const std::vector<Portal*> pair = pw.grid().spawn_portal_pair(c.at, &pw.structures);
        if (c.refused) {
            // An empty vector is the sign of a refusal, so a caller has to check the size before
            // indexing. Land, mapped squares, container and signal count must all be as they were,
            // in both dimensions of the pair.
            EXPECT_TRUE(pair.empty());
            EXPECT_EQ(pw.land(OW), land_ow);
            EXPECT_EQ(pw.land(NE), land_ne);
            EXPECT_EQ(pw.structure_cells(OW), st_ow);
            EXPECT_EQ(pw.structure_cells(NE), st_ne);
            EXPECT_EQ(pw.structures.size(), nodes);
            EXPECT_EQ(pw.bounds_signals, 0);
            // The loader's force places it all the same.
            const std::vector<Portal*> forced = pw.grid().spawn_portal_pair(c.at, &pw.structures, true);
            ASSERT_EQ(forced.size(), 2u);
            EXPECT_EQ(pw.grid().get_structure_in_dim(OW, c.at.x, c.at.y), forced[0]);
        } else {
            ASSERT_EQ(pair.size(), 2u);
            // The footprint is 4 x 5 and shares no square with an earlier structure, so exactly 20
            // are added.
            EXPECT_EQ(pw.structure_cells(OW), st_ow + 20);
        }
    }
}

TEST(Portals, PairsAreCountedOnceAndClearedTogether) {
    PortalWorld pw;
    GridManager& g = pw.grid();
    ASSERT_EQ(g.clear_all_portals(), 0);
    ASSERT_EQ(g.spawn_portal_pair({2, 2}, &pw.structures).size(), 2u);
    ASSERT_EQ(g.spawn_end_portal_pair({10, 2}, &pw.structures).size(), 2u);
    // Placed while the nether is in view: still an overworld-nether pair.
    g.switch_dimension(NE);
    ASSERT_EQ(g.spawn_portal_pair({20, 30}, &pw.structures).size(), 2u);
    // The is_cell_empty call further down names no dimension and asks about the one in view, so
    // the view has to be the overworld again.
    g.switch_dimension(OW);

    EXPECT_EQ(g.collect_portal_positions(), (std::vector<GridPos>{{2, 2}, {20, 30}}));
    EXPECT_EQ(g.collect_end_portal_positions(), (std::vector<GridPos>{{10, 2}}));
    const std::vector<Portal*> nodes = g.get_all_portal_nodes();
    // Three pairs make six portals: three in the overworld (indices 0 to 2), two in the nether (3
    // and 4) and one in the end (5).
    ASSERT_EQ(nodes.size(), 6u);
    // The overworld's first, then the nether's, then the end's.
    EXPECT_EQ(nodes[0]->dimension(), OW);
    EXPECT_EQ(nodes[3]->dimension(), NE);
    EXPECT_EQ(nodes[5]->dimension(), EN);

    const std::size_t land = pw.land(OW);
    // The result counts pairs, so it is 3 and not 6. The next line still reads the nodes fetched
    // earlier, so the objects have to outlast the call that clears them.
    EXPECT_EQ(g.clear_all_portals(), 3);
    for (Portal* p : nodes) EXPECT_TRUE(p->is_gone());
    EXPECT_TRUE(g.get_all_portal_nodes().empty());
    for (int d : {OW, NE, EN}) EXPECT_EQ(pw.structure_cells(d), 0u);
    // Clearing takes the portals off the maps but leaves the land, including any that a portal
    // once added.
    EXPECT_EQ(pw.land(OW), land);
    EXPECT_TRUE(g.is_cell_empty(3, 3));
    EXPECT_EQ(pw.structures.size(), 0u);
    EXPECT_EQ(g.clear_all_portals(), 0);
}

TEST(Portals, APairPlacedOverAnOldPortalTakesTheOldPairAwayWhole) {
    struct Case {
        const char* name;
        std::function<void(PortalWorld&)> arrange;
        std::function<std::vector<Portal*>(PortalWorld&)> place;
        int pairs_left;
    };
    const std::vector<Case> cases = {
        {"a forced load on the same square",
         [](PortalWorld& pw) {
             pw.grid().spawn_portal_pair({10, 10}, &pw.structures);
         },
         [](PortalWorld& pw) {
             return pw.grid().spawn_portal_pair({10, 10}, &pw.structures, true);
         },
         1},
        {"a forced load one square aside",
         [](PortalWorld& pw) {
             pw.grid().spawn_portal_pair({10, 10}, &pw.structures);
         },
         [](PortalWorld& pw) {
             // The end pair stands in the overworld and the end, covering x 11..15, so it never
             // touches the old nether half. That half has to go with its overworld partner all the
             // same.
             return pw.grid().spawn_end_portal_pair({11, 10}, &pw.structures, true);
         },
         1},
        // Seen from the nether the end pair's overworld half is not in view.
        {"a nether pair placed from the nether over an end pair",
         [](PortalWorld& pw) {
             pw.grid().spawn_end_portal_pair({10, 10}, &pw.structures);
             pw.grid().spawn_portal_pair({30, 30}, &pw.structures);
             pw.grid().switch_dimension(NE);
         },
         [](PortalWorld& pw) {
             // The new footprint, x 8..11 and y 8..12, meets the old one at x 10..11 and y 10..12.
             // It is placed without force, and the pair at (30, 30) is clear of it, which leaves
             // two pairs.
             return pw.grid().spawn_portal_pair({8, 8}, &pw.structures);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalWorld pw;
        GridManager& g = pw.grid();
        c.arrange(pw);
        // Taken before placing, so that new portals at (10, 10) are not mistaken for old ones in
        // the check below.
        const std::vector<Portal*> before = pw.structures.portals();
        const std::vector<Portal*> pair = c.place(pw);
        ASSERT_EQ(pair.size(), 2u);
        for (Portal* p : pair)
            for (const GridPos& q : p->footprint_cells())
                EXPECT_EQ(g.get_structure_in_dim(p->dimension(), q.x, q.y), p);
        // What the container holds and what the maps find are the same portals.
        std::vector<Portal*> held = pw.structures.portals(), found = g.get_all_portal_nodes();
        // Sorting both lists by address makes the comparison one of membership, whatever order
        // they came in.
        std::sort(held.begin(), held.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(held, found);
        EXPECT_EQ(held.size(), static_cast<std::size_t>(2 * c.pairs_left));
        for (Portal* old : before) {
            if (old->top_left() == GridPos(10, 10)) {
                EXPECT_TRUE(old->is_gone());
            }
        }
        EXPECT_EQ(g.clear_all_portals(), c.pairs_left);
        EXPECT_TRUE(pw.structures.portals().empty());
    }
}

TEST(Portals, InnerBlockFrameAndEmptyCorners) {
    NetherPortal nether;
    nether.setup({10, 20}, OW);
    EndPortal end;
    end.setup({10, 20}, EN);
    // Local offsets of the inner block: 2 x 3 and 3 x 3 within a one-cell frame.
    auto inner_of = [](const Portal& p, GridPos l) {
        // For the 4 x 5 portal this gives x 1..2 and y 1..3, six squares; for the 5 x 5 one it
        // gives 1..3 both ways, nine squares.
        return l.x >= 1 && l.x <= p.width() - 2 && l.y >= 1 && l.y <= p.height() - 2;
    };
    for (const Portal* p : {static_cast<const Portal*>(&nether), static_cast<const Portal*>(&end)}) {
        const std::vector<GridPos> cells = p->footprint_cells();
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(p->width() * p->height()));
        // x in the outer loop.
        EXPECT_EQ(cells[1], GridPos(10, 21));
        int inner = 0;
        for (const GridPos& c : cells) {
            EXPECT_TRUE(p->contains_cell(c));
            EXPECT_EQ(p->is_inner_cell(c), inner_of(*p, c - p->top_left()));
            inner += p->is_inner_cell(c) ? 1 : 0;
        }
        EXPECT_EQ(inner, (p->width() - 2) * (p->height() - 2));
        EXPECT_TRUE(p->is_inner_cell({11, 21}));
        EXPECT_FALSE(p->is_inner_cell({10, 21}));
        EXPECT_FALSE(p->contains_cell({10 + p->width(), 20}));
        EXPECT_FALSE(p->contains_cell({9, 20}));
    }
    // Local (3, 1) is the right frame column of the portal four squares wide, while local (3, 3)
    // is still inside the one five wide.
    EXPECT_FALSE(nether.is_inner_cell({13, 21}));
    EXPECT_TRUE(end.is_inner_cell({13, 23}));
    for (GridPos l : {GridPos(0, 0), GridPos(4, 0), GridPos(0, 4), GridPos(4, 4)}) {
        EXPECT_TRUE(end.is_empty_corner(l.x, l.y));
        // Capping x at 3 turns the end portal's right column into the nether portal's own. Both
        // are five high, so y needs no cap.
        EXPECT_FALSE(nether.is_empty_corner(std::min(l.x, 3), l.y));
    }
    EXPECT_FALSE(end.is_empty_corner(2, 0));

    // The corners show nothing but still belong to the portal.
    PortalWorld pw;
    ASSERT_EQ(pw.grid().spawn_end_portal_pair({5, 5}, &pw.structures).size(), 2u);
    EXPECT_TRUE(pw.grid().is_cell_structure(5, 5));
    EXPECT_TRUE(pw.grid().is_cell_structure(9, 9));
    EXPECT_FALSE(pw.grid().is_cell_empty(9, 5));
}

TEST(Portals, TargetDimensions) {
    NetherPortal nether;
    EndPortal end;
    // The destination follows from the dimension passed in: setup has not been called on either
    // portal.
    EXPECT_EQ(nether.target_dimension(OW), NE);
    EXPECT_EQ(nether.target_dimension(NE), OW);
    EXPECT_EQ(end.target_dimension(OW), EN);
    EXPECT_EQ(end.target_dimension(EN), OW);
}

TEST(Portals, InnerPulseRunsFromWhiteThenBetweenItsTwoColours) {
    NetherPortal p;
    const double s = NetherPortal::PULSE_STEP;
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) < 1e-9 && std::abs(a.g - b.g) < 1e-9 && std::abs(a.b - b.b) < 1e-9;
    };
    EXPECT_TRUE(near(p.pulse_color(0.0), Rgb{1, 1, 1}));
    EXPECT_TRUE(near(p.pulse_color(s), NetherPortal::PULSE_FIRST));
    EXPECT_TRUE(near(p.pulse_color(2 * s), NetherPortal::PULSE_SECOND));
    EXPECT_TRUE(near(p.pulse_color(3 * s), NetherPortal::PULSE_FIRST));
    // After the opening white, odd step counts land on the first colour and even ones on the
    // second, so 40 gives the same as 2.
    EXPECT_TRUE(near(p.pulse_color(40 * s), NetherPortal::PULSE_SECOND));
    // Half way through a step the sine ease is half way too.
    const Rgb mid = p.pulse_color(1.5 * s);
    EXPECT_NEAR(mid.b, (1.5 + 1.0) / 2.0, 1e-9);
    // A quarter of the way it has covered less than a quarter (eased in).
    EXPECT_LT(p.pulse_color(0.25 * s).b, 1.0 + 0.25 * 0.5);
    EXPECT_TRUE(near(EndPortal().pulse_color(EndPortal::PULSE_STEP), EndPortal::PULSE_FIRST));
}
