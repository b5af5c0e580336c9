#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/CountriesRoot.h"
#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/ResourceType.h"
#include "world/WorldEvent.h"

class Country;
class GameManager;
class JsonValue;
class SaveSections;
class StructuresRoot;

// The world's cells: the containers they and the structures live in, how a
// cell or a water and lava tile is made, replaced or taken away, the grid's
// registry kept in step with the cell objects, and the nation queries the
// container's index answers. A nation's land is the set of cells carrying its
// id.
class Cells {
public:
    explicit Cells(GameManager& game);
    ~Cells();

    // --- the containers of the world's cells and structures ---
    // A world in play has both: open_world makes them and they are the
    // world's from then on (the world screen opens one as it starts), and
    // close_world destroys them, cells first (as that screen ends). The
    // screen that follows opens its own before the one it replaces is gone,
    // so a world closes by its cells' container and the newer stays. Once
    // the world in play closes there are none, and every nation query finds
    // no cells. A test or a bench may hand over containers of its own.
    struct WorldContainers {
        CountriesRoot* cells = nullptr;
        StructuresRoot* structures = nullptr;
    };
    WorldContainers open_world();
    void close_world(const CountriesRoot* cells);
    // Every world this part opened, newest first (as the world goes).
    void close_all();
    void set_countries_root(CountriesRoot* root);
    CountriesRoot* countries_root() const { return countries_root_.data(); }
    // The container of portals and piglins; the save loader restores into it.
    void set_structures_root(StructuresRoot* root);
    StructuresRoot* structures_root() const;

    // --- making and taking away cells ---
    // In the dimension in view.
    Country* spawn_country(GridPos grid_pos, Faction faction, int nation_id);
    // In a named dimension, without switching the grid.
    Country* spawn_country_in_dim(int dim, GridPos grid_pos, Faction faction, int nation_id);
    // A water or lava tile; what it sets off with its neighbours comes first.
    Country* spawn_resource_tile(GridPos grid_pos, ResourceType resource_type);
    Country* spawn_resource_tile_in_dim(int dim, GridPos grid_pos, ResourceType resource_type);
    // The cell dies and a cell of the given faction and nation takes its
    // square in the cell's own dimension; the grid is switched there and
    // back when that dimension is not in view.
    // The change of hands is announced as a capture for `cause`.
    Country* replace_cell_in_own_dimension(Country* cell, Faction faction, int nation_id,
                                           CaptureCause cause = CaptureCause::Reaction);
    // The cell on the square in view dies.
    void erase_cell(GridPos grid_pos);
    // Takes a cell out of its square and the container without dying.
    void remove_cell_silently(Country* cell);
    // The grid's registry of the dimension in view made to agree with the
    // cell objects: lost entries come back, duplicates go.
    void reconcile_grid_ghosts();

    // --- a nation's cells ---
    std::vector<Country*> nation_cells(int nation_id) const;
    // The nation's cells that touch the edge of their dimension's land (see
    // Country::own_border_cells), in container order.
    const std::vector<Country*>& nation_border_cells(int nation_id);
    int nation_cell_count(int nation_id) const;
    double nation_population(int nation_id) const;

    // A new world on the same containers: what was kept about the old one's
    // land goes.
    void reset();

    // --- the save file ---
    // The cells and tiles of the three dimensions, the portals and the
    // piglins, as members of the file's object.
    void save(SaveSections& out) const;
    // Those members into the containers of a reset world on the file's
    // land, leniently (see SaveFieldRead.h): the cells as saved, then the
    // structures (when there is a structures container). Answers the
    // largest nation id among the cells placed, -1 for none.
    int load(const JsonValue& root, int faction_count);

private:
    std::unique_ptr<Country> make_cell(int dim, GridPos grid_pos);
    Country* restore_tile(int dim, GridPos pos, ResourceType type);
    int load_cells(const JsonValue& cells, int faction_count);
    void load_structures(const JsonValue& root);

    GameManager& game_;
    QPointer<CountriesRoot> countries_root_;
    QPointer<StructuresRoot> structures_root_;
    // A purpur nation asks for its border cells on every tick of every cell
    // while its crystal is ready, and most often neither its cells nor the
    // land changed since the last time; the answer is kept until they do.
    struct BorderCells {
        std::uint64_t nation_stamp = 0;
        std::uint64_t land_stamp = 0;
        std::vector<Country*> cells;
    };
    std::unordered_map<int, BorderCells> border_cells_;
    // The containers open_world made, the world in play's last.
    struct OpenWorld {
        std::unique_ptr<CountriesRoot> cells;
        std::unique_ptr<StructuresRoot> structures;
    };
    std::vector<OpenWorld> worlds_;
};
