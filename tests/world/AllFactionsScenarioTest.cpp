#include <gtest/gtest.h>

#include <set>

#include "engine/Timer.h"
#include "support/WorldFixture.h"

// All seventeen factions grow, meet, fight and make peace on one land (with
// a few of them in the nether and the end) for several game minutes. After
// every diplomacy tick the registries, the grid and the cells must agree.

namespace {

using GM = GameManager;

// The first disagreement found, or "" when everything agrees.
QString first_disagreement(WorldFixture& w) {
    GameManager& gm = w.game();
    GridManager& grid = w.grid();

    std::size_t occupied = 0;
    for (Country* c : w.root().cells()) {
        if (c->is_gone()) return QStringLiteral("a gone cell is still in the container");
        if (!grid.is_valid_cell_in_dim(c->dimension(), c->grid_pos().x, c->grid_pos().y))
            return QStringLiteral("cell on void at ") + c->grid_pos().to_string();
        if (grid.get_cell_in_dim(c->dimension(), c->grid_pos()) != c)
            return QStringLiteral("square does not name its cell at ") + c->grid_pos().to_string();
        if (c->is_resource()) continue;
        ++occupied;
        if (!gm.nations().is_registered(c->nation_id()))
            return QStringLiteral("cell of unregistered nation %1").arg(c->nation_id());
    }

    std::size_t on_grid = 0;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim) {
        for (const GridPos& p : grid.get_grid_for_dim(dim).keys()) {
            Country* c = grid.get_cell_in_dim(dim, p);
            if (!c) continue;
            ++on_grid;
            if (c->dimension() != dim || !(c->grid_pos() == p))
                return QStringLiteral("square names a cell of another place at ") + p.to_string();
            if (!w.root().contains(c)) return QStringLiteral("square names a cell outside the container");
        }
    }
    if (on_grid != w.root().size()) return QStringLiteral("grid and container differ in size");

    std::size_t indexed = 0;
    for (const int nid : gm.nations().registered_ids()) {
        for (Country* c : gm.cells().nation_cells(nid))
            if (c->nation_id() != nid || c->is_gone()) return QStringLiteral("nation index out of step");
        indexed += static_cast<std::size_t>(gm.cells().nation_cell_count(nid));
        if (!gm.nations().name(nid)) return QStringLiteral("registered nation without a name");
    }
    if (indexed != occupied) return QStringLiteral("nation index misses cells");
    for (const auto& [fid, nid] : gm.nations().faction_nations())
        if (!gm.nations().is_registered(nid)) return QStringLiteral("faction names a removed nation");

    for (const auto& [a, inner] : gm.diplomacy().table()) {
        if (!gm.nations().is_registered(a)) return QStringLiteral("relations of removed nation %1").arg(a);
        for (const auto& [b, rel] : inner) {
            const auto* back = gm.diplomacy().table().find(b);
            if (!back || back->value(a) != rel) return QStringLiteral("relation %1-%2 not symmetric").arg(a).arg(b);
        }
    }
    const auto keys_registered = [&](const auto& map) {
        for (const auto& kv : map)
            if (!gm.nations().is_registered(kv.first)) return false;
        return true;
    };
    // A name, wealth, cooldown, peak or swift sneak left behind would keep a
    // record of a removed nation.
    if (!keys_registered(gm.nations().records())) return QStringLiteral("a record outlived its nation");
    if (!keys_registered(gm.diplomacy().alliance_membership()))
        return QStringLiteral("an alliance names a removed nation");
    return QString();
}

void run_world(std::uint64_t seed) {
    WorldFixture w(40, seed);
    GameManager& gm = w.game();
    GridManager& grid = w.grid();

    for (int fid = 0; fid < FACTION_COUNT; ++fid) {
        const GridPos at{3 + (fid % 5) * 8, 3 + (fid / 5) * 10};
        w.place(at, faction_from_id(fid));
        w.place(at + GridPos{1, 0}, faction_from_id(fid));
    }
    // Coal cooks into diamond in the nether; the end factions also live at home.
    grid.switch_dimension(GridManager::DIM_NETHER);
    for (Faction fid : {Faction::Coal, Faction::Netherite, Faction::Quartz, Faction::SoulSand})
        w.place({5 + faction_id(fid), 5}, fid);
    grid.switch_dimension(GridManager::DIM_END);
    for (Faction fid : {Faction::EndStone, Faction::Purpur, Faction::Sculk}) w.place({20, faction_id(fid)}, fid);
    grid.switch_dimension(GridManager::DIM_OVERWORLD);

    // Armed after the diplomacy timer with the same period, so it fires
    // right behind every diplomacy tick.
    int ticks = 0;
    QString problem;
    Timer after_diplomacy(w.engine(), Clock::Game, [&] {
        ++ticks;
        if (problem.isEmpty()) {
            const QString p = first_disagreement(w);
            if (!p.isEmpty()) problem = QStringLiteral("after diplomacy tick %1: ").arg(ticks) + p;
        }
    });
    after_diplomacy.start(tune::diplomacy::INTERVAL);

    w.engine().set_time_scale(4.0);
    w.step(60.0);  // four game minutes

    EXPECT_EQ(ticks, 30);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_FALSE(w.log().lines_starting(QStringLiteral("[战争]")).isEmpty());
    EXPECT_GT(gm.get_active_nation_ids().size(), 0u);
}

}  // namespace

TEST(AllFactionsScenario, SeventeenFactionsForFourMinutesKeepTheRegistriesInAgreement) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        run_world(seed);
    }
}
