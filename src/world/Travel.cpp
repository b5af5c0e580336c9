/*
 * Moves a nation's cells from one dimension to the same squares of another. A trip to DIM_END
 * first requires one of its cells to be near an end portal in the dimension it leaves. Each cell
 * is then handled by itself: missing land is opened, a square already holding a structure or a
 * cell is skipped, and the old cell dies before its successor is spawned. One event at the end
 * reports how many arrived.
 */
#include "world/Travel.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include "engine/Log.h"
#include "world/CellHandle.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/WorldEvents.h"

namespace {
// Squares between v and the span [lo, hi]; 0 inside it.
int gap(int v, int lo, int hi) {
    // With a span of 4 to 6, v = 2 gives 2 and v = 9 gives 3.
    if (v < lo) return lo - v;
    if (v > hi) return v - hi;
    return 0;
}
}  // namespace

bool Travel::nation_near_end_portal(int nation_id, int dim, int radius) const {
    GridManager& g = game_.grid();
    std::vector<const EndPortal*> portals;
    QSet<const EndPortal*> seen;
    for (const auto& kv : g.get_structures_for_dim(dim)) {
        const auto* p = qobject_cast<const EndPortal*>(kv.second.data());
        // The same portal can turn up under more than one entry; it is measured once.
        if (!p || !p->is_live() || seen.contains(p)) continue;
        seen.insert(p);
        portals.push_back(p);
    }
    CountriesRoot* cells = game_.cells().countries_root();
    if (portals.empty() || !cells) return false;
    bool near = false;
    cells->for_each_nation_cell(nation_id, [&](Country* c) {
        // The walk has no early exit here, so after a hit the remaining cells fall straight
        // through.
        if (near || c->dimension() != dim) return;
        for (const EndPortal* p : portals) {
            const int dx = gap(c->grid_pos().x, p->top_left().x, p->top_left().x + EndPortal::WIDTH - 1);
            const int dy = gap(c->grid_pos().y, p->top_left().y, p->top_left().y + EndPortal::HEIGHT - 1);
            // The larger gap decides, so diagonals cost nothing extra: gaps of 2 and 3 are within
            // a radius of 3.
            if (std::max(dx, dy) <= radius) {
                near = true;
                return;
            }
        }
    });
    return near;
}

int Travel::teleport_nation_cells(int nation_id, int from_dim, int to_dim) {
    if (from_dim == to_dim) return 0;
    if (to_dim == GridManager::DIM_END && !nation_near_end_portal(nation_id, from_dim)) {
        game_.services().log().info(
            QCoreApplication::translate("Travel", "[末地] 国家%1 在%2维度没有领土靠近任何末地传送门,无法传送")
                .arg(nation_id)
                .arg(from_dim));
        return 0;
    }
    // Gathered before anything moves, since the loop below kills and spawns cells; a handle that
    // has gone empty by its turn is skipped.
    std::vector<CellHandle> movers;
    for (Country* c : game_.cells().nation_cells(nation_id))
        if (c->dimension() == from_dim) movers.emplace_back(c);
    if (movers.empty()) return 0;
    const Faction faction = game_.nations().faction_of(nation_id);
    if (faction == Faction::None) return 0;

    GridManager& g = game_.grid();
    // Occupancy and creation go through the grid in view; a target that is
    // not in view is borrowed for each test and handed straight back.
    auto in_target = [&](auto&& fn) {
        const int viewed = g.current_dimension();
        const bool switched = viewed != to_dim;
        if (switched) g.switch_dimension(to_dim);
        auto result = fn();
        if (switched) g.switch_dimension(viewed);
        return result;
    };

    int moved = 0;
    for (const CellHandle& h : movers) {
        Country* c = h.get();
        if (!c) continue;
        // Copied out, because the spawn still needs the position after the old cell has died.
        const GridPos p = c->grid_pos();
        if (!g.is_valid_cell_in_dim(to_dim, p.x, p.y)) g.expand_cells_in_dim(to_dim, {p});
        if (g.is_cell_structure_in_dim(to_dim, p.x, p.y)) continue;
        if (in_target([&] { return g.get_cell(p) != nullptr; })) continue;
        c->die();
        // Only a successful spawn counts as moved.
        if (in_target([&] { return game_.cells().spawn_country(p, faction, nation_id); })) ++moved;
    }

    if (moved > 0) game_.services().events().publish(WorldEvent::nation_travelled(nation_id, from_dim, to_dim, moved));
    return moved;
}
