#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/OrderedMap.h"
#include "world/CellHandle.h"
#include "world/GridOccupants.h"
#include "world/GridPos.h"
#include "world/GridSlotIndex.h"

class Country;
class JsonValue;
class Piglin;
class Portal;
class SaveSections;
class StructuresRoot;

// A set of squares that walks in insertion order (the save writes land in
// the order it grew) with hashed lookup.
class PosSet {
public:
    bool contains(const GridPos& p) const { return squares().contains(p); }
    bool insert(const GridPos& p) {
        if (squares().contains(p)) return false;
        map_.set(p, 1);
        return true;
    }
    bool erase(const GridPos& p) { return squares().erase(p); }
    void clear() {
        later_ = {};
        map_.clear();
    }
    std::size_t size() const { return squares().size(); }
    bool empty() const { return squares().empty(); }
    std::vector<GridPos> to_vector() const { return squares().keys(); }

    template <typename F>
    void for_each(F&& fn) const {
        for (const auto& kv : squares()) fn(kv.first);
    }

    // Becomes the rectangle from 0, 0 of `width` x `height` squares, laid
    // column by column as inserts would, but only when first asked about:
    // a new world's default land is nearly always replaced before anyone
    // looks at it, and a fuzzer makes a new world for every input.
    void assign_rectangle_later(int width, int height) {
        clear();
        later_ = {width, height};
    }

private:
    using Map = OrderedMap<GridPos, char, GridPosHash, GridSlotIndex>;
    const Map& squares() const {
        if (later_.width > 0) [[unlikely]]
            lay_rectangle();
        return map_;
    }
    Map& squares() {
        if (later_.width > 0) [[unlikely]]
            lay_rectangle();
        return map_;
    }
    void lay_rectangle() const {
        const Later r = later_;
        later_ = {};
        for (int x = 0; x < r.width; ++x)
            for (int y = 0; y < r.height; ++y) map_.set({x, y}, 1);
    }

    struct Later {
        int width = 0, height = 0;
    };
    // What assign_rectangle_later left to lay; the set reads as if laid.
    mutable Later later_;
    mutable Map map_;
};

// Geometry of the three dimensions: which squares are land, which cell,
// structure or piglin stands where, and the rectangle around the land. It
// holds no rules; cells, nations, structures and the world screen decide.
//
// Every operation has a form that names its dimension (the *_in_dim ones);
// the plain form acts on the dimension in view. A cell's own land actions go
// through the named form so all three dimensions live on whichever is viewed.
class GridManager : public QObject {
    Q_OBJECT
public:
    static constexpr int CELL_SIZE = 32;
    static constexpr int DIM_OVERWORLD = 0;
    static constexpr int DIM_NETHER = 1;
    static constexpr int DIM_END = 2;
    static constexpr int DIM_COUNT = 3;

    using CellMap = OrderedMap<GridPos, CellHandle, GridPosHash, GridSlotIndex>;
    using StructureMap = OrderedMap<GridPos, QPointer<QObject>, GridPosHash, GridSlotIndex>;
    using PiglinMap = OrderedMap<GridPos, QPointer<QObject>, GridPosHash, GridSlotIndex>;

    struct Bounds {
        int min_x = 0, min_y = 0, max_x = 0, max_y = 0, width = 1, height = 1;
        bool operator==(const Bounds&) const = default;
    };

    explicit GridManager(QObject* parent = nullptr);

    // --- set-up and dimensions ---
    void configure(int width, int height);
    // A new world like configure's, but each dimension gets the given land
    // (within the width x height box, which stays the bounds of all three).
    void configure_land(int width, int height, const std::array<std::vector<GridPos>, DIM_COUNT>& land);
    void switch_dimension(int dim);
    int current_dimension() const { return current_; }
    bool is_nether() const { return current_ == DIM_NETHER; }
    bool is_end() const { return current_ == DIM_END; }
    static bool is_dimension(int dim) { return dim >= 0 && dim < DIM_COUNT; }

    // Live maps of a dimension; for an unknown id a detached empty map whose
    // writes are lost.
    PosSet& get_valid_cells_for_dim(int dim);
    StructureMap& get_structures_for_dim(int dim);
    PiglinMap& get_piglins_for_dim(int dim);
    CellMap& get_grid_for_dim(int dim);
    // The current dimension's maps themselves.
    PosSet& valid_cells() { return dims_[current_].valid; }
    CellMap& grid() { return dims_[current_].grid; }
    StructureMap& structures() { return dims_[current_].structures; }
    PiglinMap& piglins() { return dims_[current_].piglins; }

    // Bounds of the dimension in view, inclusive.
    int min_x() const { return bounds_.min_x; }
    int min_y() const { return bounds_.min_y; }
    int max_x() const { return bounds_.max_x; }
    int max_y() const { return bounds_.max_y; }
    int grid_width() const { return bounds_.width; }
    int grid_height() const { return bounds_.height; }
    const Bounds& bounds() const { return bounds_; }
    // A dimension's bounds: the live ones for the dimension in view, the
    // stored ones otherwise (none before the first configure).
    std::optional<Bounds> bounds_for_dim(int dim) const;

    // --- land ---
    bool is_valid_cell(int x, int y) const { return is_valid_cell_in_dim(current_, x, y); }
    bool is_valid_cell_in_dim(int dim, int x, int y) const;
    bool expand_single_cell(int x, int y) { return expand_single_cell_in_dim(current_, x, y); }
    bool expand_single_cell_in_dim(int dim, int x, int y);
    int expand_cells(const std::vector<GridPos>& cells);
    // Another dimension gains the land silently; its stored bounds grow with
    // it so the next switch there still encloses all its land.
    void expand_cells_in_dim(int dim, const std::vector<GridPos>& cells);
    bool remove_single_cell(int x, int y) { return remove_single_cell_in_dim(current_, x, y); }
    bool remove_single_cell_in_dim(int dim, int x, int y);
    void restore_valid_cells(const std::vector<GridPos>& positions);
    // The save file's land: each dimension's squares in the order they
    // grew, and the overworld's size and bounds.
    void save(SaveSections& out);
    // Into a grid configured at the file's size: the overworld's list (or,
    // in older files, its bounds' rectangle), then the other dimensions'.
    // The overworld is in view afterwards.
    void load_land(const JsonValue& root);
    double get_fill_ratio() const { return get_fill_ratio_in_dim(current_); }
    double get_fill_ratio_in_dim(int dim) const;

    // --- occupancy ---
    bool is_cell_empty(int x, int y) { return is_cell_empty_in_dim(current_, x, y); }
    bool is_cell_empty_in_dim(int dim, int x, int y);
    Country* get_cell(int x, int y) { return get_cell_in_dim(current_, x, y); }
    Country* get_cell_in_dim(int dim, int x, int y);
    void set_cell(int x, int y, Country* cell) { set_cell_in_dim(current_, x, y, cell); }
    void set_cell_in_dim(int dim, int x, int y, Country* cell);
    void clear_cell(int x, int y) { clear_cell_in_dim(current_, x, y); }
    void clear_cell_in_dim(int dim, int x, int y);
    // A cell that leaves the world, or is destroyed, tells the grid, which
    // keeps plain pointers to the cells of its squares for fast lookups.
    void forget_cell(const Country* cell);
    // A cell that changed nation tells the grid too.
    void note_nation(const Country* cell);
    // Changes whenever land is added or removed in any dimension, so an
    // answer worked out from the land can be kept until it does.
    std::uint64_t land_stamp() const { return land_stamp_; }
    // Fetches what surrounded_by_nation_in_dim will read, ahead of a tick.
    void prefetch_around_in_dim(int dim, GridPos p) const {
        if (const Dim* d = dim_or_null(dim)) d->occupants.prefetch_around(p);
    }
    // The nation of the live cell on the square when the grid knows it
    // without asking the cell; -1 otherwise (no cell, a tile, or unknown:
    // ask get_cell_in_dim then).
    int known_nation_in_dim(int dim, GridPos p) const {
        const Dim* d = dim_or_null(dim);
        return d ? d->occupants.nation(p) : -1;
    }
    // The cell known_nation_in_dim answers for, nullptr where it answers -1.
    Country* known_cell_in_dim(int dim, GridPos p) const {
        const Dim* d = dim_or_null(dim);
        return d ? d->occupants.get(p) : nullptr;
    }
    // The faction of the cell known_cell_in_dim answers for; None where that
    // is nullptr, and for a tile.
    Faction known_faction_in_dim(int dim, GridPos p) const {
        const Dim* d = dim_or_null(dim);
        return d ? d->occupants.faction(p) : Faction::None;
    }
    // Whether the grid knows all four squares beside `p` to hold live cells
    // of `nation` (so all four are land). Answered from the occupants alone:
    // the common case deep inside a nation's land costs no other lookup.
    bool surrounded_by_nation_in_dim(int dim, GridPos p, int nation) const {
        const Dim* d = dim_or_null(dim);
        return d && nation >= 0 && d->occupants.nation({p.x + 1, p.y}) == nation &&
               d->occupants.nation({p.x - 1, p.y}) == nation && d->occupants.nation({p.x, p.y + 1}) == nation &&
               d->occupants.nation({p.x, p.y - 1}) == nation;
    }
    std::vector<GridPos> get_neighbors(int x, int y) const { return get_neighbors_in_dim(current_, x, y); }
    std::vector<GridPos> get_neighbors_in_dim(int dim, int x, int y) const;
    // The same squares in the same order without a heap allocation, for
    // the cell tick that asks on every beat.
    struct Neighbors {
        std::array<GridPos, 4> pos;
        std::size_t count = 0;
        GridPos* begin() { return pos.data(); }
        GridPos* end() { return pos.data() + count; }
    };
    Neighbors neighbors_in_dim(int dim, int x, int y) const;

    // --- structures ---
    bool is_cell_structure(int x, int y) const { return is_cell_structure_in_dim(current_, x, y); }
    bool is_cell_structure_in_dim(int dim, int x, int y) const;
    QObject* get_structure(int x, int y) const { return get_structure_in_dim(current_, x, y); }
    QObject* get_structure_in_dim(int dim, int x, int y) const;
    void set_structure_cell(int x, int y, QObject* s) { set_structure_cell_in_dim(current_, x, y, s); }
    void set_structure_cell_in_dim(int dim, int x, int y, QObject* s);
    void clear_structure_cell(int x, int y) { clear_structure_cell_in_dim(current_, x, y); }
    void clear_structure_cell_in_dim(int dim, int x, int y);

    // --- coordinates ---
    static GridPos world_to_grid(QPointF p);
    static QPointF grid_to_world(GridPos g);

    // GridPos forms of the most used calls.
    bool is_valid_cell(GridPos p) const { return is_valid_cell(p.x, p.y); }
    bool is_cell_empty(GridPos p) { return is_cell_empty(p.x, p.y); }
    Country* get_cell(GridPos p) { return get_cell(p.x, p.y); }
    bool is_cell_empty_in_dim(int dim, GridPos p) { return is_cell_empty_in_dim(dim, p.x, p.y); }
    Country* get_cell_in_dim(int dim, GridPos p) { return get_cell_in_dim(dim, p.x, p.y); }

    // Portals, travel and piglins
    // A pair of portals on the same top-left in the overworld and its partner
    // dimension, the footprint made land in both. Refused (empty) when a land
    // square of the footprint is taken in the dimension in view, unless forced.
    std::vector<Portal*> spawn_portal_pair(GridPos pos, StructuresRoot* parent, bool force = false);
    std::vector<Portal*> spawn_end_portal_pair(GridPos pos, StructuresRoot* parent, bool force = false);
    // One top-left per pair, in the order of the overworld's structure map.
    std::vector<GridPos> collect_portal_positions() const;
    std::vector<GridPos> collect_end_portal_positions() const;
    // Every live portal of the three dimensions, each once.
    std::vector<Portal*> get_all_portal_nodes() const;
    // Destroys every portal; returns the number of pairs. The land stays.
    int clear_all_portals();

    // A piglin on a nation cell of the dimension in view; none when refused.
    Piglin* spawn_piglin(GridPos pos, StructuresRoot* parent, bool force = false);
    bool has_piglin(int x, int y) const { return has_piglin_in_dim(current_, x, y); }
    bool has_piglin_in_dim(int dim, int x, int y) const;
    Piglin* get_piglin(int x, int y) const { return get_piglin_in_dim(current_, x, y); }
    Piglin* get_piglin_in_dim(int dim, int x, int y) const;
    void clear_piglin_cell(int x, int y) { clear_piglin_cell_in_dim(current_, x, y); }
    void clear_piglin_cell_in_dim(int dim, int x, int y);
    // Only when old_pos has an entry and new_pos has none.
    void move_piglin(GridPos old_pos, GridPos new_pos) { move_piglin_in_dim(current_, old_pos, new_pos); }
    void move_piglin_in_dim(int dim, GridPos old_pos, GridPos new_pos);
    struct PiglinPlace {
        GridPos pos;
        int dim = 0;
        bool operator==(const PiglinPlace&) const = default;
    };
    // Every registry entry of the overworld, then the nether, then the end.
    std::vector<PiglinPlace> collect_piglin_positions() const;
    std::vector<Piglin*> get_all_piglin_nodes() const;

signals:
    // Land grew or shrank in the dimension in view.
    void bounds_expanded();
    void dimension_changed(int new_dimension);

private:
    struct Dim {
        CellMap grid;
        PosSet valid;
        StructureMap structures;
        PiglinMap piglins;
        std::optional<Bounds> stored;
        // The live cell of each square of `grid`, for fast questions.
        GridOccupants occupants;
    };

    // Inline: every neighbour question of a cell's tick starts here.
    Dim* dim_or_null(int dim) { return is_dimension(dim) ? &dims_[dim] : nullptr; }
    const Dim* dim_or_null(int dim) const { return is_dimension(dim) ? &dims_[dim] : nullptr; }
    void remember_occupant(int dim, GridPos p, Country* cell);
    // The bounds record that a change of dim's land must keep enclosing it.
    Bounds* live_bounds(int dim);
    static void extend(Bounds& b, int x, int y);
    static void recompute(Bounds& b, const PosSet& land);

    std::array<Dim, DIM_COUNT> dims_;
    int current_ = DIM_OVERWORLD;
    Bounds bounds_{0, 0, 39, 39, 40, 40};
    std::uint64_t land_stamp_ = 0;

    // Targets of writes to an unknown dimension.
    PosSet scratch_valid_;
    StructureMap scratch_structures_;
    PiglinMap scratch_piglins_;
    CellMap scratch_grid_;
};
