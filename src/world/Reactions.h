#pragma once

#include "world/GridPos.h"
#include "world/ResourceType.h"

class Country;
class GameManager;

// Transformations of the world that are not fights: water and lava meeting
// each other or soul sand, obsidian weeping in the rain and being relit,
// coal ripening into diamond in the nether. It keeps no state of its own.
class Reactions {
public:
    explicit Reactions(GameManager& game) : game_(game) {}

    // What a new water or lava tile sets off with its neighbours. True when
    // a reaction applied; `result` is then what stands on the square instead
    // (or none), and no tile is laid.
    bool resource_tile_reaction(int dim, GridPos grid_pos, ResourceType resource_type, Country*& result);
    void convert_obsidian_to_crying(Country* cell);
    // Every cell of the crying nation turns back to obsidian; returns how many.
    int revert_crying_obsidian_nation(int crying_nation_id);
    void convert_coal_to_diamond_in_nether(Country* cell);

private:
    // Clears every occupant of the 4 x 4 block around a lava square that
    // touched soul sand; returns how many squares were cleared.
    int soul_fire_explosion(int dim, GridPos center);

    GameManager& game_;
};
