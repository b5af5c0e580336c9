/*
 * Finds the squares around or away from a cell that its abilities act on: one empty neighbour,
 * several for water, or a random landing. The methods draw through the shared random service and
 * pass dimension_ to the grid. The landing only picks a square; area_capture_from does the
 * claiming.
 */
#include <QCoreApplication>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

// The land an ability touches around its cell, always in the cell's own
// dimension whichever one is in view.

GridPos Country::find_empty_neighbor() {
    GridManager& g = gm_.grid();
    std::vector<GridPos> around = g.get_neighbors_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    gm_.services().random().shuffle(around);
    for (const GridPos& p : around)
        if (g.is_cell_empty_in_dim(dimension_, p)) return p;
    // This off-map position means no empty neighbour was found, so callers must test for it.
    return GridPos{-9999, -9999};
}

void Country::spawn_water_barrier(int count) {
    GridManager& g = gm_.grid();
    std::vector<GridPos> around = g.get_neighbors_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    gm_.services().random().shuffle(around);
    int placed = 0;
    for (const GridPos& p : around) {
        // count is an upper limit: three empty neighbours take three tiles even when five were
        // asked for.
        if (placed >= count) break;
        if (!g.is_cell_empty_in_dim(dimension_, p)) continue;
        // Counted even when the water met lava and became obsidian instead.
        gm_.cells().spawn_resource_tile_in_dim(dimension_, p, ResourceType::Water);
        ++placed;
    }
    if (placed > 0)
        gm_.services().log().info(
            QCoreApplication::translate("Country", "[技能] 国家%1 一口气放下%n格水源阻挡战线,10秒后自然消散变回空地",
                                        nullptr, placed)
                .arg(nation_id_));
}

void Country::_random_landing(int count, const QString& label) {
    const std::vector<GridPos> land = gm_.grid().get_valid_cells_for_dim(dimension_).to_vector();
    if (land.empty()) return;
    area_capture_from(gm_.services().random().pick(land), count, label);
}
