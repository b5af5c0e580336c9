/*
 * Poisons one nation's cells inside a square, in a given dimension or the current one.
 */
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"

void GameManager::debuff_area(GridPos center, int radius, int enemy_nation, double duration) {
    debuff_area_in_dim(grid().current_dimension(), center, radius, enemy_nation, duration);
}

// The radius excludes the centre, so 2 covers 5 x 5 cells. Positions off the grid, empty cells,
// resources and other nations' cells are passed over.
void GameManager::debuff_area_in_dim(int dim, GridPos center, int radius, int enemy_nation, double duration) {
    GridManager& g = grid();
    for (int y = center.y - radius; y <= center.y + radius; ++y) {
        for (int x = center.x - radius; x <= center.x + radius; ++x) {
            if (!g.is_valid_cell_in_dim(dim, x, y)) continue;
            Country* c = g.get_cell_in_dim(dim, x, y);
            // A fresh dose replaces whatever poison was left.
            if (c && !c->is_resource && c->nation_id() == enemy_nation) c->set_poison_timer(duration);
        }
    }
}
