#pragma once

#include "world/Tunables.h"

class GameManager;

// Nations travelling between dimensions: through the end portals' reach
// into the end, and square by square wherever the target square is free.
// It keeps no state of its own.
class Travel {
public:
    explicit Travel(GameManager& game) : game_(game) {}

    // Some square of the nation in `dim` lies within `radius` squares (the
    // larger of the two gaps) of an end portal's footprint there.
    bool nation_near_end_portal(int nation_id, int dim, int radius = tune::travel::END_PORTAL_PROXIMITY_RADIUS) const;
    // Moves the nation's cells square by square from one dimension to
    // another where the square is free; returns how many moved.
    int teleport_nation_cells(int nation_id, int from_dim, int to_dim);

private:
    GameManager& game_;
};
