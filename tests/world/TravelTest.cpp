#include <gtest/gtest.h>

#include <QObject>

#include <vector>

#include "support/WorldFixture.h"
#include "world/EndPortal.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;
constexpr Faction D = Faction::Diamond;
constexpr Faction C = Faction::Coal;

struct TravelWorld {
    explicit TravelWorld(int size = 30) : w(size), structures(w.game()) {
        w.game().diplomacy().timer().stop();
        QObject::connect(&w.grid(), &GridManager::dimension_changed, [this](int) { ++dimension_signals; });
    }
    // A cell of `nation` in `dim` whose tick is stopped, so nothing spreads.
    Country* cell(int dim, GridPos p, int nation, Faction fid = D) {
        GameManager& gm = w.game();
        if (!gm.nations().is_registered(nation)) gm.register_nation(nation, fid);
        Country* c = gm.cells().spawn_country_in_dim(dim, p, fid, nation);
        EXPECT_NE(c, nullptr);
        if (c) c->tick_timer().stop();
        return c;
    }
    int cells_in(int nation, int dim) {
        int n = 0;
        for (Country* c : w.game().cells().nation_cells(nation)) n += c->dimension() == dim ? 1 : 0;
        return n;
    }
    QStringList lines(const char* prefix) { return w.log().lines_starting(QString::fromUtf8(prefix)); }

    WorldFixture w;
    StructuresRoot structures;
    int dimension_signals = 0;
};

}  // namespace

TEST(Travel, NearAnEndPortalMeansWithinFourSquaresOfItsFootprint) {
    struct Case {
        GridPos cell;
        bool near;
    };
    // The footprint covers 10..14 both ways.
    const std::vector<Case> cases = {
        {{18, 12}, true}, {{19, 12}, false}, {{6, 12}, true},   {{5, 12}, false},
        {{18, 18}, true}, {{19, 18}, false}, {{12, 19}, false}, {{12, 18}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        TravelWorld tw;
        ASSERT_EQ(tw.w.grid().spawn_end_portal_pair({10, 10}, &tw.structures).size(), 2u);
        tw.cell(OW, c.cell, 0);
        EXPECT_EQ(tw.w.game().travel().nation_near_end_portal(0, OW), c.near);
        // The partner in the end counts only for land in the end.
        EXPECT_FALSE(tw.w.game().travel().nation_near_end_portal(0, EN));
        EXPECT_FALSE(tw.w.game().travel().nation_near_end_portal(0, OW, 0));
    }
    TravelWorld none;
    none.cell(OW, {12, 12}, 0);
    EXPECT_FALSE(none.w.game().travel().nation_near_end_portal(0, OW));
}

TEST(Travel, ToTheNetherMovesEveryFreeSquareAndLeavesTheRest) {
    TravelWorld tw;
    GameManager& gm = tw.w.game();
    Country* a = tw.cell(OW, {1, 1}, 0);
    tw.cell(OW, {2, 1}, 0);
    tw.cell(OW, {3, 1}, 0);
    a->set_population(55);
    tw.cell(NE, {2, 1}, 1, C);
    tw.dimension_signals = 0;

    EXPECT_EQ(gm.travel().teleport_nation_cells(0, OW, NE), 2);
    EXPECT_TRUE(a->is_gone());
    EXPECT_EQ(tw.cells_in(0, OW), 1);
    EXPECT_EQ(tw.cells_in(0, NE), 2);
    EXPECT_EQ(gm.cells().nation_cell_count(0), 3);
    Country* moved = tw.w.grid().get_cell_in_dim(NE, {1, 1});
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->nation_id(), 0);
    EXPECT_EQ(moved->dimension(), NE);
    EXPECT_EQ(moved->population(), 10.0);
    EXPECT_EQ(tw.w.grid().get_cell_in_dim(NE, {2, 1})->nation_id(), 1);
    EXPECT_EQ(tw.w.grid().get_cell_in_dim(OW, {2, 1})->nation_id(), 0);
    EXPECT_EQ(tw.lines("[地狱]"), QStringList{"[地狱] 国家0 有2格领土完成了跨维度传送"});
    // The nether was borrowed and handed back for every test and creation.
    EXPECT_EQ(tw.w.grid().current_dimension(), OW);
    EXPECT_EQ(tw.dimension_signals % 2, 0);
    EXPECT_GT(tw.dimension_signals, 0);

    // Back again: only the two nether cells are asked, and both squares are free.
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, NE, OW), 2);
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, OW, OW), 0);
}

TEST(Travel, NothingMovesWhenEverySquareIsTakenOrCovered) {
    TravelWorld tw;
    GameManager& gm = tw.w.game();
    tw.w.grid().switch_dimension(NE);
    // From the nether to the overworld: one square is held there, one lies
    // under the overworld's half of an end portal, which the nether lacks.
    ASSERT_EQ(tw.w.grid().spawn_end_portal_pair({10, 10}, &tw.structures).size(), 2u);
    tw.cell(NE, {2, 1}, 0);
    tw.cell(NE, {11, 11}, 0);
    tw.cell(OW, {2, 1}, 1, C);
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, NE, OW), 0);
    EXPECT_EQ(tw.cells_in(0, NE), 2);
    EXPECT_TRUE(tw.lines("[地狱]").isEmpty());
    EXPECT_EQ(tw.w.grid().current_dimension(), NE);
    // No cells in the source dimension at all.
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, EN, OW), 0);
}

TEST(Travel, IntoTheEndNeedsAPortalNearAndMakesVoidLandFirst) {
    TravelWorld tw(20);
    GameManager& gm = tw.w.game();
    GridManager& g = tw.w.grid();
    // Land the end does not have.
    ASSERT_TRUE(g.expand_single_cell(-3, 5));
    tw.cell(OW, {-3, 5}, 0);
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, OW, EN), 0);
    EXPECT_EQ(tw.lines("[末地]"), QStringList{"[末地] 国家0 在0维度没有领土靠近任何末地传送门,无法传送"});

    ASSERT_EQ(g.spawn_end_portal_pair({0, 3}, &tw.structures).size(), 2u);
    ASSERT_FALSE(g.is_valid_cell_in_dim(EN, -3, 5));
    tw.w.log().clear();
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, OW, EN), 1);
    EXPECT_TRUE(g.is_valid_cell_in_dim(EN, -3, 5));
    ASSERT_NE(g.get_cell_in_dim(EN, {-3, 5}), nullptr);
    EXPECT_EQ(g.get_cell_in_dim(EN, {-3, 5})->dimension(), EN);
    EXPECT_EQ(tw.lines("[末地]"), QStringList{"[末地] 国家0 有1格领土完成了跨维度传送"});
    // Back from the end is tagged for the end too, and needs no portal.
    tw.w.log().clear();
    EXPECT_EQ(gm.travel().teleport_nation_cells(0, EN, OW), 1);
    EXPECT_EQ(tw.lines("[末地]"), QStringList{"[末地] 国家0 有1格领土完成了跨维度传送"});
}
