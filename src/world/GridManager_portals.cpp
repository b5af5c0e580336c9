// GridManager: portal pairs and the piglin registry.

#include <QSet>

#include <algorithm>
#include <memory>

#include "world/Country.h"
#include "world/EndPortal.h"
#include "world/GridManager.h"
#include "world/NetherPortal.h"
#include "world/Piglin.h"
#include "world/StructuresRoot.h"

namespace {

// Null, an object of another class and an object that is no longer live all come back as null.
// qobject_cast accepts a null pointer, so callers can pass a handle's data() unchecked.
template <typename T>
T* live_as(QObject* o) {
    auto* t = qobject_cast<T*>(o);
    return t && t->is_live() ? t : nullptr;
}

// The live portal that is the other half of `old`'s pair, or none.
Portal* partner_of(GridManager& grid, const Portal* old) {
    // An overworld portal is asked which dimension it leads to; a portal anywhere else has its
    // other half in the overworld.
    const int other = old->dimension() == GridManager::DIM_OVERWORLD ? old->target_dimension(GridManager::DIM_OVERWORLD)
                                                                     : GridManager::DIM_OVERWORLD;
    for (const GridPos& p : old->footprint_cells()) {
        Portal* q = live_as<Portal>(grid.get_structure_in_dim(other, p.x, p.y));
        // Both halves stand on the same squares, so kind and top-left together identify the pair.
        // A portal that merely overlaps part of this footprint fails the test and is passed over.
        if (q && q != old && q->kind() == old->kind() && q->top_left() == old->top_left()) return q;
    }
    return nullptr;
}

// A new footprint can land on an old portal: a forced load, or a pair placed
// while the one dimension in view does not show the old pair's half. The old
// pair goes whole, or its object would stay in the container with no square
// left to find it by, drawn yet never clicked and never cleared.
void remove_pairs_under(GridManager& grid, const std::vector<GridPos>& footprint, int partner_dim) {
    // The list is completed before anything is cleared, because partner_of finds the other half
    // through the very squares the second loop empties. A portal covers several squares and is
    // also reached through its partner, so doom() keeps each one once.
    std::vector<Portal*> doomed;
    auto doom = [&doomed](Portal* p) {
        if (p && std::find(doomed.begin(), doomed.end(), p) == doomed.end()) doomed.push_back(p);
    };
    for (int dim : {int(GridManager::DIM_OVERWORLD), partner_dim})
        for (const GridPos& p : footprint) {
            Portal* old = live_as<Portal>(grid.get_structure_in_dim(dim, p.x, p.y));
            if (!old) continue;
            doom(old);
            doom(partner_of(grid, old));
        }
    for (Portal* old : doomed) {
        // Only squares that still name this portal are cleared; one that has since gone to another
        // structure keeps its entry.
        for (const GridPos& p : old->footprint_cells())
            if (grid.get_structure_in_dim(old->dimension(), p.x, p.y) == old)
                grid.clear_structure_cell_in_dim(old->dimension(), p.x, p.y);
        old->destroy();
    }
}

// Puts one half in the overworld and one in partner_dim, on the same squares, and returns them in
// that order. A null parent or an unforced spot that is taken gives an empty vector, and since the
// checks come before the first change, a refusal leaves the grid untouched.
template <typename P>
std::vector<Portal*> spawn_pair(GridManager& grid, GridPos pos, StructuresRoot* parent, bool force, int partner_dim) {
    if (!parent) return {};
    std::vector<GridPos> footprint;
    footprint.reserve(P::WIDTH * P::HEIGHT);
    // The footprint grows from pos towards larger x and y: a portal 2 wide and 3 high at (4, 7)
    // would take x 4 to 5 and y 7 to 9.
    for (int gx = 0; gx < P::WIDTH; ++gx)
        for (int gy = 0; gy < P::HEIGHT; ++gy) footprint.push_back(pos + GridPos(gx, gy));

    if (!force) {
        // Void squares become land; only the land in view can be in the way.
        for (const GridPos& p : footprint)
            if (grid.is_valid_cell(p) && !grid.is_cell_empty(p)) return {};
    }

    // This has to come before the new halves are entered below, since old pairs are found through
    // the squares that loop writes over.
    remove_pairs_under(grid, footprint, partner_dim);

    auto home = std::make_unique<P>();
    home->setup(pos, GridManager::DIM_OVERWORLD);
    auto partner = std::make_unique<P>();
    partner->setup(pos, partner_dim);
    // The parent takes over both objects; a and b are plain pointers for the grid and the caller.
    P* a = parent->add(std::move(home));
    P* b = parent->add(std::move(partner));

    // Both dimensions get land under the whole footprint, so neither half is left standing on
    // void.
    grid.expand_cells_in_dim(GridManager::DIM_OVERWORLD, footprint);
    grid.expand_cells_in_dim(partner_dim, footprint);
    for (const GridPos& p : footprint) {
        grid.set_structure_cell_in_dim(GridManager::DIM_OVERWORLD, p.x, p.y, a);
        grid.set_structure_cell_in_dim(partner_dim, p.x, p.y, b);
    }
    return {a, b};
}

// Reading the overworld alone is enough, as a pair has a half there and both halves share their
// top-left. A portal is met once for each square it fills, so `seen` reduces those to one
// position.
template <typename P>
std::vector<GridPos> collect_pairs(const GridManager::StructureMap& overworld) {
    std::vector<GridPos> out;
    QSet<QPair<int, int>> seen;
    for (const auto& kv : overworld) {
        P* p = live_as<P>(kv.second.data());
        if (!p) continue;
        const QPair<int, int> key(p->top_left().x, p->top_left().y);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.push_back(p->top_left());
    }
    return out;
}

}  // namespace

std::vector<Portal*> GridManager::spawn_portal_pair(GridPos pos, StructuresRoot* parent, bool force) {
    return spawn_pair<NetherPortal>(*this, pos, parent, force, DIM_NETHER);
}

std::vector<Portal*> GridManager::spawn_end_portal_pair(GridPos pos, StructuresRoot* parent, bool force) {
    return spawn_pair<EndPortal>(*this, pos, parent, force, DIM_END);
}

std::vector<GridPos> GridManager::collect_portal_positions() const {
    return collect_pairs<NetherPortal>(dims_[DIM_OVERWORLD].structures);
}

std::vector<GridPos> GridManager::collect_end_portal_positions() const {
    return collect_pairs<EndPortal>(dims_[DIM_OVERWORLD].structures);
}

// Lists halves, not pairs: an intact pair gives two entries, one from each dimension's map.
std::vector<Portal*> GridManager::get_all_portal_nodes() const {
    std::vector<Portal*> out;
    QSet<const Portal*> seen;
    for (const Dim& d : dims_)
        for (const auto& kv : d.structures) {
            Portal* p = live_as<Portal>(kv.second.data());
            if (!p || seen.contains(p)) continue;
            seen.insert(p);
            out.push_back(p);
        }
    return out;
}

int GridManager::clear_all_portals() {
    // Taken before the maps are emptied, since they are the only way this method finds the
    // portals.
    const std::vector<Portal*> portals = get_all_portal_nodes();
    if (portals.empty()) return 0;
    for (Dim& d : dims_) {
        // Squares are noted first and erased afterwards, so the map does not change while it is
        // being walked.
        std::vector<GridPos> doomed;
        for (const auto& kv : d.structures)
            if (live_as<Portal>(kv.second.data())) doomed.push_back(kv.first);
        for (const GridPos& p : doomed) d.structures.erase(p);
    }
    int destroyed = 0;
    for (Portal* p : portals) {
        // A portal that stopped being live after the list was taken is neither destroyed again nor
        // counted.
        if (!p->is_live()) continue;
        p->destroy();
        ++destroyed;
    }
    // Turns halves into pairs, rounding up so that a lone half counts as one: 4 destroyed give 2,
    // and 3 also give 2.
    return (destroyed + 1) / 2;
}

// --- piglins ------------------------------------------------------------------

Piglin* GridManager::spawn_piglin(GridPos pos, StructuresRoot* parent, bool force) {
    if (!parent) return nullptr;
    if (!force) {
        // Unforced, a piglin needs a cell on the square that is not a resource and no live piglin
        // there already.
        const Country* c = get_cell(pos);
        if (!c || c->is_resource() || has_piglin(pos.x, pos.y)) return nullptr;
    }
    auto made = std::make_unique<Piglin>(parent->game());
    made->setup(pos, current_);
    Piglin* p = parent->add(std::move(made));
    piglins().set(pos, p);
    return p;
}

bool GridManager::has_piglin_in_dim(int dim, int x, int y) const {
    return get_piglin_in_dim(dim, x, y) != nullptr;
}

Piglin* GridManager::get_piglin_in_dim(int dim, int x, int y) const {
    const Dim* d = dim_or_null(dim);
    if (!d) return nullptr;
    const QPointer<QObject>* entry = d->piglins.find(GridPos(x, y));
    return entry ? live_as<Piglin>(entry->data()) : nullptr;
}

void GridManager::clear_piglin_cell_in_dim(int dim, int x, int y) {
    // Only the registry entry goes; the piglin object itself is not destroyed here.
    if (Dim* d = dim_or_null(dim)) d->piglins.erase(GridPos(x, y));
}

void GridManager::move_piglin_in_dim(int dim, GridPos old_pos, GridPos new_pos) {
    Dim* d = dim_or_null(dim);
    if (!d) return;
    const QPointer<QObject>* entry = d->piglins.find(old_pos);
    // Any entry at new_pos stops the move with nothing changed, which also covers a move onto the
    // same square.
    if (!entry || d->piglins.contains(new_pos)) return;
    // The handle is copied out first because `entry` points into the map that the erase changes.
    const QPointer<QObject> p = *entry;
    d->piglins.erase(old_pos);
    d->piglins.set(new_pos, p);
}

std::vector<GridManager::PiglinPlace> GridManager::collect_piglin_positions() const {
    std::vector<PiglinPlace> out;
    for (int dim = 0; dim < DIM_COUNT; ++dim)
        for (const auto& kv : dims_[dim].piglins) out.push_back(PiglinPlace{kv.first, dim});
    return out;
}

// No duplicate check as for portals: a piglin is entered under one square, and a move takes that
// entry along.
std::vector<Piglin*> GridManager::get_all_piglin_nodes() const {
    std::vector<Piglin*> out;
    for (const Dim& d : dims_)
        for (const auto& kv : d.piglins)
            if (Piglin* p = live_as<Piglin>(kv.second.data())) out.push_back(p);
    return out;
}
