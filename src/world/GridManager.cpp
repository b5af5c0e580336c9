/*
 * Keeps the land, cells and structures of three dimensions and the rectangle around each one's
 * land. The dimension in view has its rectangle in bounds_, the others in their stored copy, and
 * switch_dimension swaps the two. A square's cell is kept twice: a handle in grid, the registry,
 * and a plain pointer in occupants, which answers first. Lookups fall back from pointer to handle,
 * then refill the pointer if the cell lives or drop the entry if it has died.
 */
#include "world/GridManager.h"

#include <algorithm>
#include <cmath>

#include "world/Country.h"

GridManager::GridManager(QObject* parent) : QObject(parent) {
    // A fresh service already holds a 40 x 40 overworld, so anything that
    // looks at the grid before the first new game sees sensible land.
    Dim& over = dims_[DIM_OVERWORLD];
    over.valid.assign_rectangle_later(40, 40);
    // Equals the default of bounds_, 0 to 39 both ways, so rectangle and land agree; the nether
    // and the end have neither until configured.
    over.stored = bounds_;
}

// While a dimension is in view its stored copy can lag, since growth goes to bounds_ alone; hence
// current_ is tested first.
GridManager::Bounds* GridManager::live_bounds(int dim) {
    if (dim == current_) return &bounds_;
    Dim* d = dim_or_null(dim);
    return d && d->stored ? &*d->stored : nullptr;
}

// Resets every dimension, not just the one in view, and returns to the overworld without emitting
// dimension_changed.
void GridManager::configure(int width, int height) {
    current_ = DIM_OVERWORLD;
    ++land_stamp_;
    for (Dim& d : dims_) {
        d.grid.clear();
        d.occupants.clear();
        d.valid.clear();
        d.structures.clear();
        d.piglins.clear();
        d.stored.reset();
    }
    bounds_ = Bounds{0, 0, width - 1, height - 1, width, height};
    Dim& over = dims_[DIM_OVERWORLD];
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) over.valid.insert({x, y});
    over.stored = bounds_;
    // The nether and the end start as copies of the overworld's rectangle
    // and go their own ways from here.
    for (int dim : {DIM_NETHER, DIM_END}) {
        dims_[dim].valid = over.valid;
        dims_[dim].stored = bounds_;
    }
}

void GridManager::configure_land(int width, int height, const std::array<std::vector<GridPos>, DIM_COUNT>& land) {
    configure(0, 0);
    bounds_ = Bounds{0, 0, width - 1, height - 1, width, height};
    for (int dim = 0; dim < DIM_COUNT; ++dim) {
        Dim& d = dims_[static_cast<std::size_t>(dim)];
        for (const GridPos& p : land[static_cast<std::size_t>(dim)]) d.valid.insert(p);
        d.stored = bounds_;
    }
}

void GridManager::switch_dimension(int dim) {
    if (dim == current_ || !is_dimension(dim)) return;
    // Save the outgoing bounds before current_ moves on, or land gained while in view would fall
    // outside them on return.
    dims_[current_].stored = bounds_;
    current_ = dim;
    if (dims_[dim].stored) {
        bounds_ = *dims_[dim].stored;
    } else {
        // No stored bounds yet: keep the size but start from the origin, so -3 to 39 (width 43)
        // becomes 0 to 42.
        bounds_ = Bounds{0, 0, bounds_.width - 1, bounds_.height - 1, bounds_.width, bounds_.height};
    }
    emit dimension_changed(dim);
}

PosSet& GridManager::get_valid_cells_for_dim(int dim) {
    if (Dim* d = dim_or_null(dim)) return d->valid;
    // Cleared on each request, so what one caller wrote under an unknown id is not seen by the
    // next.
    scratch_valid_.clear();
    return scratch_valid_;
}
GridManager::StructureMap& GridManager::get_structures_for_dim(int dim) {
    if (Dim* d = dim_or_null(dim)) return d->structures;
    scratch_structures_.clear();
    return scratch_structures_;
}
GridManager::PiglinMap& GridManager::get_piglins_for_dim(int dim) {
    if (Dim* d = dim_or_null(dim)) return d->piglins;
    scratch_piglins_.clear();
    return scratch_piglins_;
}
GridManager::CellMap& GridManager::get_grid_for_dim(int dim) {
    if (Dim* d = dim_or_null(dim)) return d->grid;
    scratch_grid_.clear();
    return scratch_grid_;
}

std::optional<GridManager::Bounds> GridManager::bounds_for_dim(int dim) const {
    if (dim == current_) return bounds_;
    const Dim* d = dim_or_null(dim);
    return d ? d->stored : std::nullopt;
}

void GridManager::extend(Bounds& b, int x, int y) {
    b.min_x = std::min(b.min_x, x);
    b.min_y = std::min(b.min_y, y);
    b.max_x = std::max(b.max_x, x);
    b.max_y = std::max(b.max_y, y);
    b.width = b.max_x - b.min_x + 1;
    b.height = b.max_y - b.min_y + 1;
}

// Losing a square can pull an edge inwards, which extend cannot do, so the rectangle is rebuilt
// from all remaining land. No land gives 1 x 1, not a zero size.
void GridManager::recompute(Bounds& b, const PosSet& land) {
    if (land.empty()) {
        b = Bounds{0, 0, 0, 0, 1, 1};
        return;
    }
    bool first = true;
    land.for_each([&](const GridPos& p) {
        if (first) {
            b = Bounds{p.x, p.y, p.x, p.y, 1, 1};
            first = false;
        } else {
            extend(b, p.x, p.y);
        }
    });
}

bool GridManager::is_valid_cell_in_dim(int dim, int x, int y) const {
    const Dim* d = dim_or_null(dim);
    return d && d->valid.contains({x, y});
}

bool GridManager::expand_single_cell_in_dim(int dim, int x, int y) {
    Dim* d = dim_or_null(dim);
    // A square that is already land returns false here, before the stamp or a signal can report a
    // change.
    if (!d || !d->valid.insert({x, y})) return false;
    ++land_stamp_;
    if (Bounds* b = live_bounds(dim)) extend(*b, x, y);
    if (dim == current_) emit bounds_expanded();
    return true;
}

int GridManager::expand_cells(const std::vector<GridPos>& cells) {
    Dim& d = dims_[current_];
    int added = 0;
    for (const GridPos& p : cells) {
        if (!d.valid.insert(p)) continue;
        ++land_stamp_;
        extend(bounds_, p.x, p.y);
        ++added;
    }
    // One signal for the whole batch, and none if every square was land already.
    if (added > 0) emit bounds_expanded();
    return added;
}

void GridManager::expand_cells_in_dim(int dim, const std::vector<GridPos>& cells) {
    if (dim == current_) {
        expand_cells(cells);
        return;
    }
    Dim* d = dim_or_null(dim);
    if (!d) return;
    for (const GridPos& p : cells) {
        if (!d->valid.insert(p)) continue;
        ++land_stamp_;
        if (d->stored) extend(*d->stored, p.x, p.y);
    }
}

bool GridManager::remove_single_cell_in_dim(int dim, int x, int y) {
    Dim* d = dim_or_null(dim);
    if (!d || !d->valid.contains({x, y})) return false;
    // Any registry entry blocks removal, even one whose cell has died and that no lookup has
    // dropped yet.
    if (d->grid.contains({x, y})) return false;
    d->valid.erase({x, y});
    ++land_stamp_;
    if (Bounds* b = live_bounds(dim)) recompute(*b, d->valid);
    if (dim == current_) emit bounds_expanded();
    return true;
}

void GridManager::restore_valid_cells(const std::vector<GridPos>& positions) {
    Dim& d = dims_[current_];
    d.valid.clear();
    ++land_stamp_;
    if (positions.empty()) return;
    // Start from the first square, not the old bounds, since extend can only widen.
    bounds_ = Bounds{positions[0].x, positions[0].y, positions[0].x, positions[0].y, 1, 1};
    for (const GridPos& p : positions) {
        d.valid.insert(p);
        extend(bounds_, p.x, p.y);
    }
}

double GridManager::get_fill_ratio_in_dim(int dim) const {
    const Dim* d = dim_or_null(dim);
    if (!d || d->valid.empty()) return 0.0;
    return static_cast<double>(d->grid.size()) / static_cast<double>(d->valid.size());
}

// Empty means free to take: squares off the land or under a structure answer false. Not const,
// because a dead handle found on the way is erased.
bool GridManager::is_cell_empty_in_dim(int dim, int x, int y) {
    Dim* d = dim_or_null(dim);
    if (!d || !d->valid.contains({x, y})) return false;
    if (d->structures.contains({x, y})) return false;
    if (Country* c = d->occupants.get({x, y}); c && !c->is_gone()) return false;
    const CellHandle* h = d->grid.find({x, y});
    if (!h) return true;
    if (Country* c = h->get()) {
        remember_occupant(dim, {x, y}, c);
        return false;
    }
    d->grid.erase({x, y});
    d->occupants.set({x, y}, nullptr);
    return true;
}

Country* GridManager::get_cell_in_dim(int dim, int x, int y) {
    Dim* d = dim_or_null(dim);
    if (!d || !d->valid.contains({x, y})) return nullptr;
    if (Country* c = d->occupants.get({x, y}); c && !c->is_gone()) return c;
    const CellHandle* h = d->grid.find({x, y});
    if (!h) return nullptr;
    if (Country* c = h->get()) {
        remember_occupant(dim, {x, y}, c);
        return c;
    }
    d->grid.erase({x, y});
    d->occupants.set({x, y}, nullptr);
    return nullptr;
}

void GridManager::set_cell_in_dim(int dim, int x, int y, Country* cell) {
    Dim* d = dim_or_null(dim);
    if (!d || !d->valid.contains({x, y})) return;
    d->grid.set({x, y}, CellHandle(cell));
    // Cleared first because remember_occupant may decline the new cell, and the previous cell's
    // pointer would then keep answering.
    d->occupants.set({x, y}, nullptr);
    remember_occupant(dim, {x, y}, cell);
}

void GridManager::remember_occupant(int dim, GridPos p, Country* cell) {
    // Only a live cell on its own square: that is the square forget_cell
    // clears when the cell goes. Any other entry is answered by its handle.
    if (!cell || cell->is_gone() || cell->dimension() != dim || !(cell->grid_pos() == p)) return;
    // A resource is stored without a faction. dim indexes unchecked here, so callers must have
    // validated it.
    dims_[dim].occupants.set(p, cell, cell->nation_id(), cell->is_resource() ? Faction::None : cell->faction());
}

void GridManager::note_nation(const Country* cell) {
    Dim* d = cell ? dim_or_null(cell->dimension()) : nullptr;
    // Only if this cell is the known occupant; otherwise another cell's nation would be
    // overwritten.
    if (d && d->occupants.get(cell->grid_pos()) == cell) d->occupants.set_nation(cell->grid_pos(), cell->nation_id());
}

void GridManager::clear_cell_in_dim(int dim, int x, int y) {
    Dim* d = dim_or_null(dim);
    if (!d) return;
    d->grid.erase({x, y});
    d->occupants.set({x, y}, nullptr);
}

void GridManager::forget_cell(const Country* cell) {
    Dim* d = cell ? dim_or_null(cell->dimension()) : nullptr;
    // A cell already replaced on its square must not wipe its successor's pointer.
    if (!d || d->occupants.get(cell->grid_pos()) != cell) return;
    // The map's handle stays: it reads as gone and is dropped by the next
    // lookup, as a stale entry always was.
    d->occupants.set(cell->grid_pos(), nullptr);
}

std::vector<GridPos> GridManager::get_neighbors_in_dim(int dim, int x, int y) const {
    Neighbors n = neighbors_in_dim(dim, x, y);
    return std::vector<GridPos>(n.begin(), n.end());
}

GridManager::Neighbors GridManager::neighbors_in_dim(int dim, int x, int y) const {
    Neighbors out;
    const Dim* d = dim_or_null(dim);
    if (!d) return out;
    // The order is fixed: x + 1, x - 1, y + 1, y - 1. Squares off the land are skipped, so pos is
    // filled only up to count.
    for (const GridPos& p : {GridPos{x + 1, y}, GridPos{x - 1, y}, GridPos{x, y + 1}, GridPos{x, y - 1}}) {
        if (d->valid.contains(p)) out.pos[out.count++] = p;
    }
    return out;
}

bool GridManager::is_cell_structure_in_dim(int dim, int x, int y) const {
    const Dim* d = dim_or_null(dim);
    return d && d->structures.contains({x, y});
}

QObject* GridManager::get_structure_in_dim(int dim, int x, int y) const {
    const Dim* d = dim_or_null(dim);
    if (!d) return nullptr;
    const QPointer<QObject>* s = d->structures.find({x, y});
    // QPointer turns null when its object is destroyed, so nullptr may also mean an entry that
    // outlived its structure.
    return s ? s->data() : nullptr;
}

void GridManager::set_structure_cell_in_dim(int dim, int x, int y, QObject* s) {
    if (Dim* d = dim_or_null(dim)) d->structures.set({x, y}, QPointer<QObject>(s));
}

void GridManager::clear_structure_cell_in_dim(int dim, int x, int y) {
    if (Dim* d = dim_or_null(dim)) d->structures.erase({x, y});
}

GridPos GridManager::world_to_grid(QPointF p) {
    // floor, not a plain cast, which rounds towards zero: x = -1 gives about -0.03 and so column
    // -1, where the cast would give 0.
    return {static_cast<int>(std::floor(p.x() / CELL_SIZE)), static_cast<int>(std::floor(p.y() / CELL_SIZE))};
}

// Gives the square's corner of least x and y, not its centre: 2, 3 becomes 64, 96.
QPointF GridManager::grid_to_world(GridPos g) {
    return {static_cast<double>(g.x) * CELL_SIZE, static_cast<double>(g.y) * CELL_SIZE};
}
