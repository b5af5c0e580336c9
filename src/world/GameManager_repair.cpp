#include "engine/Log.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"

// Paths that act on cell objects rather than through a cell's death can
// leave the grid's registry out of step with the container. This pass heals
// the dimension in view: a live cell that lost its entry is registered again,
// and a second object on an occupied square is taken away quietly.
void GameManager::reconcile_grid_ghosts() {
    if (!countries_root_) return;
    GridManager& g = grid();
    const int dim = g.current_dimension();
    Log& log = services_.log();
    // Every diplomacy tick reads every cell, a large world's worth of
    // memory: the walk asks for the cells ahead, and a cell its square
    // names, the usual case, is settled by one read of the grid.
    countries_root_->for_each([&](Country* cell) {
        if (cell->dimension != dim) return;
        const GridPos pos = cell->grid_pos;
        if (g.known_cell_in_dim(dim, pos) == cell && !cell->is_gone()) return;
        if (cell->is_gone() || !g.is_valid_cell_in_dim(dim, pos.x, pos.y)) return;
        // A stale entry whose object has died reads as no occupant here, so
        // a live cell is never thrown out in favour of a dead one.
        Country* occupant = g.get_cell_in_dim(dim, pos);
        if (occupant == cell) return;
        if (!occupant) {
            g.set_cell_in_dim(dim, pos.x, pos.y, cell);
            log.info(QStringLiteral("[自愈] 发现一块脱离登记的幽灵地块%1,已重新登记").arg(pos.to_string()));
        } else {
            log.info(QStringLiteral("[自愈] 发现一块重复的幽灵地块%1,已清除多余节点").arg(pos.to_string()));
            remove_cell_silently(cell);
        }
    });
}
