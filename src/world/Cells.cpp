#include "world/Cells.h"

#include <QCoreApplication>

#include <algorithm>

#include "engine/Log.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"
#include "world/WorldEvents.h"

Cells::Cells(GameManager& game) : game_(game) {}

Cells::~Cells() {
    close_all();
}

Cells::WorldContainers Cells::open_world() {
    OpenWorld& w = worlds_.emplace_back();
    w.cells = std::make_unique<CountriesRoot>();
    w.cells->setObjectName(QStringLiteral("CountriesRoot"));
    w.structures = std::make_unique<StructuresRoot>(game_);
    w.structures->setObjectName(QStringLiteral("StructuresRoot"));
    set_countries_root(w.cells.get());
    set_structures_root(w.structures.get());
    return {w.cells.get(), w.structures.get()};
}

void Cells::close_world(const CountriesRoot* cells) {
    const auto it =
        std::find_if(worlds_.begin(), worlds_.end(), [cells](const OpenWorld& w) { return w.cells.get() == cells; });
    if (it == worlds_.end()) return;
    OpenWorld closing = std::move(*it);
    worlds_.erase(it);
    closing.cells.reset();
    closing.structures.reset();
}

void Cells::close_all() {
    // Cells and piglins hold timers on the engine and reach back into the
    // world, so they go while the rest of it stands.
    while (!worlds_.empty()) close_world(worlds_.back().cells.get());
}

void Cells::set_countries_root(CountriesRoot* root) {
    countries_root_ = root;
    border_cells_.clear();
}

void Cells::set_structures_root(StructuresRoot* root) {
    structures_root_ = root;
}

StructuresRoot* Cells::structures_root() const {
    return structures_root_.data();
}

Country* Cells::replace_cell_in_own_dimension(Country* cell, Faction faction, int nation_id, CaptureCause cause) {
    const GridPos pos = cell->grid_pos();
    const int dim = cell->dimension();
    const int from = cell->is_resource() ? -1 : cell->nation_id();
    GridManager& g = game_.grid();
    const int viewed = g.current_dimension();
    cell->die();
    // Creation goes through the grid in view, so a conversion elsewhere
    // borrows the view for the one spawn and hands it straight back.
    const bool switched = dim != viewed;
    if (switched) g.switch_dimension(dim);
    Country* fresh = spawn_country(pos, faction, nation_id);
    if (switched) g.switch_dimension(viewed);
    WorldEvents& events = game_.services().events();
    if (fresh && events.listening(WorldEventKind::CellTaken))
        events.publish(WorldEvent::cell_taken(dim, pos, from, nation_id, cause));
    return fresh;
}

std::unique_ptr<Country> Cells::make_cell(int dim, GridPos grid_pos) {
    if (!countries_root_) return nullptr;
    if (!game_.grid().is_cell_empty_in_dim(dim, grid_pos)) return nullptr;
    return std::make_unique<Country>(game_, dim);
}

Country* Cells::spawn_country(GridPos grid_pos, Faction faction, int nation_id) {
    return spawn_country_in_dim(game_.grid().current_dimension(), grid_pos, faction, nation_id);
}

Country* Cells::spawn_country_in_dim(int dim, GridPos grid_pos, Faction faction, int nation_id) {
    std::unique_ptr<Country> cell = make_cell(dim, grid_pos);
    if (!cell) return nullptr;
    cell->setup(grid_pos, faction, nation_id);
    Country* c = countries_root_->add(std::move(cell));
    game_.grid().set_cell_in_dim(dim, grid_pos.x, grid_pos.y, c);
    return c;
}

Country* Cells::spawn_resource_tile(GridPos grid_pos, ResourceType resource_type) {
    return spawn_resource_tile_in_dim(game_.grid().current_dimension(), grid_pos, resource_type);
}

Country* Cells::spawn_resource_tile_in_dim(int dim, GridPos grid_pos, ResourceType resource_type) {
    if (!game_.grid().is_cell_empty_in_dim(dim, grid_pos)) return nullptr;
    Country* reacted = nullptr;
    if (game_.reactions().resource_tile_reaction(dim, grid_pos, resource_type, reacted)) return reacted;
    std::unique_ptr<Country> tile = make_cell(dim, grid_pos);
    if (!tile) return nullptr;
    tile->setup_resource(grid_pos, resource_type);
    Country* c = countries_root_->add(std::move(tile));
    game_.grid().set_cell_in_dim(dim, grid_pos.x, grid_pos.y, c);
    return c;
}

std::vector<Country*> Cells::nation_cells(int nation_id) const {
    if (!countries_root_) return {};
    return countries_root_->nation_cells(nation_id);
}

const std::vector<Country*>& Cells::nation_border_cells(int nation_id) {
    BorderCells& memo = border_cells_[nation_id];
    const std::uint64_t nation_stamp = countries_root_ ? countries_root_->nation_stamp(nation_id) : 0;
    const std::uint64_t land_stamp = game_.grid().land_stamp();
    if (memo.nation_stamp == nation_stamp && memo.land_stamp == land_stamp && nation_stamp != 0) return memo.cells;
    memo.nation_stamp = nation_stamp;
    memo.land_stamp = land_stamp;
    memo.cells.clear();
    const GridManager& g = game_.grid();
    for (Country* c : nation_cells(nation_id)) {
        bool at_edge = false;
        for (int dy = -1; dy <= 1 && !at_edge; ++dy)
            for (int dx = -1; dx <= 1 && !at_edge; ++dx)
                if ((dx || dy) && !g.is_valid_cell_in_dim(c->dimension(), c->grid_pos().x + dx, c->grid_pos().y + dy))
                    at_edge = true;
        if (at_edge) memo.cells.push_back(c);
    }
    return memo.cells;
}

int Cells::nation_cell_count(int nation_id) const {
    if (!countries_root_) return 0;
    return static_cast<int>(countries_root_->nation_cell_count(nation_id));
}

double Cells::nation_population(int nation_id) const {
    double total = 0.0;
    if (countries_root_)
        countries_root_->for_each_nation_cell(nation_id, [&](Country* c) { total += c->population(); });
    return total;
}

void Cells::erase_cell(GridPos grid_pos) {
    if (Country* c = game_.grid().get_cell(grid_pos)) c->die();
}

void Cells::remove_cell_silently(Country* cell) {
    if (!cell || cell->is_gone()) return;
    GridManager& g = game_.grid();
    if (g.get_cell_in_dim(cell->dimension(), cell->grid_pos()) == cell)
        g.clear_cell_in_dim(cell->dimension(), cell->grid_pos().x, cell->grid_pos().y);
    if (countries_root_) countries_root_->remove(cell);
}

void Cells::reset() {
    border_cells_.clear();
}

// Paths that act on cell objects rather than through a cell's death can
// leave the grid's registry out of step with the container. This pass heals
// the dimension in view: a live cell that lost its entry is registered again,
// and a second object on an occupied square is taken away quietly.
void Cells::reconcile_grid_ghosts() {
    if (!countries_root_) return;
    GridManager& g = game_.grid();
    const int dim = g.current_dimension();
    Log& log = game_.services().log();
    // Every diplomacy tick reads every cell, a large world's worth of
    // memory: the walk asks for the cells ahead, and a cell its square
    // names, the usual case, is settled by one read of the grid.
    countries_root_->for_each([&](Country* cell) {
        if (cell->dimension() != dim) return;
        const GridPos pos = cell->grid_pos();
        if (g.known_cell_in_dim(dim, pos) == cell && !cell->is_gone()) return;
        if (cell->is_gone() || !g.is_valid_cell_in_dim(dim, pos.x, pos.y)) return;
        // A stale entry whose object has died reads as no occupant here, so
        // a live cell is never thrown out in favour of a dead one.
        Country* occupant = g.get_cell_in_dim(dim, pos);
        if (occupant == cell) return;
        if (!occupant) {
            g.set_cell_in_dim(dim, pos.x, pos.y, cell);
            log.info(QCoreApplication::translate("Cells", "[自愈] 发现一块脱离登记的幽灵地块%1,已重新登记")
                         .arg(pos.to_string()));
        } else {
            log.info(QCoreApplication::translate("Cells", "[自愈] 发现一块重复的幽灵地块%1,已清除多余节点")
                         .arg(pos.to_string()));
            remove_cell_silently(cell);
        }
    });
}
