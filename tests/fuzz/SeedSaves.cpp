/*
 * Makes save files by simulating small worlds and serializing each one as it stands at the end. A
 * table row becomes the options of a SimRunner, which is set up and run, and its save manager then
 * builds the bytes. A world whose setup fails is left out, so the result can be shorter than the
 * table.
 */
#include "SeedSaves.h"

#include <optional>

#include "SimRunner.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/SaveManager.h"
#include "world/Services.h"

namespace {

struct World {
    const char* name;
    int width;
    int height;
    std::vector<FactionPlacement> factions;  // empty: all seventeen
    bool fill;
    double seconds;
    bool other_dimensions = false;
};

// Land, cells and structures beyond the overworld: a nether and an end
// portal pair (which make land on both sides), cells and a water tile in
// the nether and the end, and piglins in two dimensions.
void reach_other_dimensions(Services& services) {
    GridManager& grid = services.grid();
    GameManager& game = services.game();
    StructuresRoot* structures = game.cells().structures_root();
    // The portals come first because they make land in the other dimensions for the cells below.
    // The end cell uses its portal's own square, {22, 0} in a world 24 wide.
    grid.spawn_portal_pair({0, 0}, structures, true);
    grid.spawn_end_portal_pair({grid.grid_width() - 2, 0}, structures, true);
    const int nether = game.nations().take_nation_id();
    const int end = game.nations().take_nation_id();
    game.register_nation(nether, Faction::Netherite);
    game.register_nation(end, Faction::EndStone);
    game.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {0, 0}, Faction::Netherite, nether);
    game.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {1, 0}, Faction::Netherite, nether);
    game.cells().spawn_resource_tile_in_dim(GridManager::DIM_NETHER, {1, 1}, ResourceType::Lava);
    game.cells().spawn_country_in_dim(GridManager::DIM_END, {grid.grid_width() - 2, 0}, Faction::EndStone, end);
    // spawn_piglin takes no dimension, so the current one is switched around the first call and
    // put back before the second.
    grid.switch_dimension(GridManager::DIM_NETHER);
    grid.spawn_piglin({0, 0}, structures, true);
    grid.switch_dimension(GridManager::DIM_OVERWORLD);
    grid.spawn_piglin({grid.grid_width() / 2, grid.grid_height() / 2}, structures, true);
}

}  // namespace

std::vector<SeedSave> make_seed_saves() {
    using F = FactionPlacement;
    const std::vector<World> worlds = {
        {"one-square", 1, 1, {F{Faction::Coal, GridPos{0, 0}}}, false, 4.0},
        {"tiny-pair", 4, 3, {F{Faction::Diamond, {}}, F{Faction::SoulSand, {}}}, false, 30.0},
        {"strip", 48, 2, {F{Faction::Copper, {}}, F{Faction::Lapis, {}}, F{Faction::Sculk, {}}}, false, 40.0},
        {"growing-20", 20, 20, {}, false, 20.0},
        {"war-20", 20, 20, {}, true, 30.0},
        {"dimensions", 24, 12, {F{Faction::Obsidian, {}}, F{Faction::Emerald, {}}}, false, 12.0, true},
        {"war-40x30", 40, 30, {}, true, 20.0},
        // Long enough for a history of some thirty frames, wars and alliances.
        {"history-24", 24, 24, {}, false, 240.0},
    };
    std::vector<SeedSave> out;
    // Seeds follow table order, and a skipped world still uses up its number. A row inserted in
    // the middle therefore changes the seed of every world after it.
    std::uint64_t seed = 1;
    for (const World& w : worlds) {
        SimOptions o;
        o.width = w.width;
        o.height = w.height;
        o.size_given = true;
        o.factions = w.factions;
        o.seed = seed++;
        o.duration = w.seconds;
        o.step = 0.25;
        o.fill = w.fill;
        o.war = w.fill;
        SimRunner runner(o);
        QString error;
        if (!runner.setup(&error)) continue;
        runner.run();
        // Done after the run, so these cells and structures are saved just as placed, with no
        // simulated time in between.
        if (w.other_dimensions) reach_other_dimensions(runner.services());
        out.push_back({QString::fromLatin1(w.name), runner.services().save_manager().build_save_bytes()});
    }
    return out;
}
