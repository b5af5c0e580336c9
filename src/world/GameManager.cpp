#include "world/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "world/CountriesRoot.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/ReplayRecorder.h"
#include "world/Services.h"
#include "world/StructuresRoot.h"
#include "world/Weather.h"
#include "world/WorldEvents.h"

GameManager::GameManager(Services& services) : services_(services), diplomacy_(*this), peace_(*this), crises_(*this), reactions_(*this), travel_(*this), sculk_(*this), player_(*this) {
    connect(&diplomacy_, &Diplomacy::relation_changed, this, &GameManager::diplomacy_changed);
    connect(&diplomacy_, &Diplomacy::alliance_renamed, this, &GameManager::alliance_renamed);
    // The clock follows game time, so it stands still at speed 0 and while
    // paused. Cells that left during the frame are freed here, after every
    // timer of the frame has run.
    frame_ = services_.engine().on_frame(Clock::Game, [this](double step) {
        clock_.advance(step);
        if (countries_root_) countries_root_->reclaim();
    });
    services_.events().set_clock(clock_.ms_source());
    diplomacy_.timer().set_one_shot(false);
    diplomacy_.timer().start(tune::diplomacy::INTERVAL);
}

GameManager::~GameManager() {
    // Cells and piglins hold timers on the engine and reach back here.
    while (!worlds_.empty()) close_world(worlds_.back().cells.get());
    services_.events().set_clock(nullptr);
}

GameManager::WorldContainers GameManager::open_world() {
    OpenWorld& w = worlds_.emplace_back();
    w.cells = std::make_unique<CountriesRoot>();
    w.cells->setObjectName(QStringLiteral("CountriesRoot"));
    w.structures = std::make_unique<StructuresRoot>(*this);
    w.structures->setObjectName(QStringLiteral("StructuresRoot"));
    set_countries_root(w.cells.get());
    set_structures_root(w.structures.get());
    return {w.cells.get(), w.structures.get()};
}

void GameManager::close_world(const CountriesRoot* cells) {
    const auto it =
        std::find_if(worlds_.begin(), worlds_.end(), [cells](const OpenWorld& w) { return w.cells.get() == cells; });
    if (it == worlds_.end()) return;
    OpenWorld closing = std::move(*it);
    worlds_.erase(it);
    closing.cells.reset();
    closing.structures.reset();
}

GridManager& GameManager::grid() {
    return services_.grid();
}
const FactionData& GameManager::factions() const {
    return services_.factions();
}
CellFeedback& GameManager::feedback() {
    return services_.feedback();
}

void GameManager::set_countries_root(CountriesRoot* root) {
    countries_root_ = root;
    border_cells_.clear();
}

void GameManager::set_structures_root(StructuresRoot* root) {
    structures_root_ = root;
}

StructuresRoot* GameManager::structures_root() const {
    return structures_root_.data();
}

void GameManager::register_nation(int nation_id, Faction faction) {
    const bool founded = !nations_.is_registered(nation_id);
    nations_.register_nation(nation_id, faction);
    if (!nations_.name(nation_id)) {
        const FactionRecord& rec = factions().get_faction(faction);
        const QString name = rec.is_empty() ? QStringLiteral("?") : rec.name;
        nations_.set_name(nation_id, QStringLiteral("%1国 #%2").arg(name).arg(nation_id));
    }
    if (founded) services_.events().publish(WorldEvent::nation_founded(nation_id, faction));
}

int GameManager::nation_for_faction(Faction faction) {
    int nation = nations_.nation_of_faction(faction);
    if (nation < 0 || !is_registered(nation)) {
        nation = nations_.take_nation_id();
        nations_.set_faction_nation(faction, nation);
    }
    register_nation(nation, faction);
    return nation;
}

Country* GameManager::replace_cell_in_own_dimension(Country* cell, Faction faction, int nation_id, CaptureCause cause) {
    const GridPos pos = cell->grid_pos;
    const int dim = cell->dimension;
    const int from = cell->is_resource ? -1 : cell->nation_id();
    GridManager& g = grid();
    const int viewed = g.current_dimension();
    cell->_die();
    // Creation goes through the grid in view, so a conversion elsewhere
    // borrows the view for the one spawn and hands it straight back.
    const bool switched = dim != viewed;
    if (switched) g.switch_dimension(dim);
    Country* fresh = spawn_country(pos, faction, nation_id);
    if (switched) g.switch_dimension(viewed);
    WorldEvents& events = services_.events();
    if (fresh && events.listening(WorldEventKind::CellTaken))
        events.publish(WorldEvent::cell_taken(dim, pos, from, nation_id, cause));
    return fresh;
}

std::unique_ptr<Country> GameManager::make_cell(int dim, GridPos grid_pos) {
    if (!countries_root_) return nullptr;
    if (!grid().is_cell_empty_in_dim(dim, grid_pos)) return nullptr;
    auto cell = std::make_unique<Country>(*this);
    cell->dimension = dim;
    cell->grid_pos = grid_pos;
    return cell;
}

Country* GameManager::spawn_country(GridPos grid_pos, Faction faction, int nation_id) {
    return spawn_country_in_dim(grid().current_dimension(), grid_pos, faction, nation_id);
}

Country* GameManager::spawn_country_in_dim(int dim, GridPos grid_pos, Faction faction, int nation_id) {
    std::unique_ptr<Country> cell = make_cell(dim, grid_pos);
    if (!cell) return nullptr;
    cell->setup(grid_pos, faction, nation_id);
    Country* c = countries_root_->add(std::move(cell));
    grid().set_cell_in_dim(dim, grid_pos.x, grid_pos.y, c);
    return c;
}

Country* GameManager::place_new_country_at(GridPos grid_pos, Faction faction) {
    if (faction == Faction::None) faction = nations_.take_next_faction(factions().get_faction_count());
    return spawn_country(grid_pos, faction, nation_for_faction(faction));
}

Country* GameManager::spawn_resource_tile(GridPos grid_pos, ResourceType resource_type) {
    return spawn_resource_tile_in_dim(grid().current_dimension(), grid_pos, resource_type);
}

Country* GameManager::spawn_resource_tile_in_dim(int dim, GridPos grid_pos, ResourceType resource_type) {
    if (!grid().is_cell_empty_in_dim(dim, grid_pos)) return nullptr;
    Country* reacted = nullptr;
    if (reactions_.resource_tile_reaction(dim, grid_pos, resource_type, reacted)) return reacted;
    std::unique_ptr<Country> tile = make_cell(dim, grid_pos);
    if (!tile) return nullptr;
    tile->setup_resource(grid_pos, resource_type);
    Country* c = countries_root_->add(std::move(tile));
    grid().set_cell_in_dim(dim, grid_pos.x, grid_pos.y, c);
    return c;
}

std::vector<Country*> GameManager::get_nation_cells(int nation_id) const {
    if (!countries_root_) return {};
    return countries_root_->nation_cells(nation_id);
}

const std::vector<Country*>& GameManager::get_nation_border_cells(int nation_id) {
    BorderCells& memo = border_cells_[nation_id];
    const std::uint64_t nation_stamp = countries_root_ ? countries_root_->nation_stamp(nation_id) : 0;
    const std::uint64_t land_stamp = grid().land_stamp();
    if (memo.nation_stamp == nation_stamp && memo.land_stamp == land_stamp && nation_stamp != 0) return memo.cells;
    memo.nation_stamp = nation_stamp;
    memo.land_stamp = land_stamp;
    memo.cells.clear();
    const GridManager& g = grid();
    for (Country* c : get_nation_cells(nation_id)) {
        bool at_edge = false;
        for (int dy = -1; dy <= 1 && !at_edge; ++dy)
            for (int dx = -1; dx <= 1 && !at_edge; ++dx)
                if ((dx || dy) && !g.is_valid_cell_in_dim(c->dimension, c->grid_pos.x + dx, c->grid_pos.y + dy))
                    at_edge = true;
        if (at_edge) memo.cells.push_back(c);
    }
    return memo.cells;
}

int GameManager::get_nation_cell_count(int nation_id) const {
    if (!countries_root_) return 0;
    return static_cast<int>(countries_root_->nation_cell_count(nation_id));
}

double GameManager::get_nation_population(int nation_id) const {
    double total = 0.0;
    if (countries_root_) countries_root_->for_each_nation_cell(nation_id, [&](Country* c) { total += c->population; });
    return total;
}

QString GameManager::get_nation_display_name(int nation_id) const {
    if (const QString* n = nations_.name(nation_id)) return *n;
    return QStringLiteral("国家 #%1").arg(nation_id);
}

std::vector<int> GameManager::get_active_nation_ids() const {
    std::vector<int> out;
    for (int id : nations_.registered_ids())
        if (get_nation_cell_count(id) > 0) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

double GameManager::get_emerald_wealth(int nation_id) const {
    return nations_.wealth(nation_id);
}

int GameManager::get_redstone_tnt_stock(int nation_id) const {
    return nations_.tnt_stock(nation_id);
}

bool GameManager::is_ability_ready(int nation_id) const {
    return clock_.ms() >= nations_.ability_ready_at(nation_id);
}

void GameManager::add_emerald_wealth(int nation_id, double amount) {
    nations_.set_wealth(nation_id, nations_.wealth(nation_id) + amount);
}

void GameManager::add_redstone_tnt_stock(int nation_id, int amount) {
    nations_.add_tnt_stock(nation_id, amount);
}

bool GameManager::consume_redstone_tnt_stock(int nation_id, int amount) {
    return nations_.consume_tnt_stock(nation_id, amount);
}

void GameManager::set_ability_cooldown(int nation_id, double seconds) {
    nations_.set_ability_ready_at(nation_id, clock_.ms() + seconds * 1000.0);
}

void GameManager::erase_cell(GridPos grid_pos) {
    if (Country* c = grid().get_cell(grid_pos)) c->_die();
}

void GameManager::remove_cell_silently(Country* cell) {
    if (!cell || cell->is_gone()) return;
    GridManager& g = grid();
    if (g.get_cell_in_dim(cell->dimension, cell->grid_pos) == cell)
        g.clear_cell_in_dim(cell->dimension, cell->grid_pos.x, cell->grid_pos.y);
    if (countries_root_) countries_root_->remove(cell);
}

void GameManager::remove_nation(int nation_id) {
    const QString name = get_nation_display_name(nation_id);
    const Faction faction = get_nation_faction(nation_id);
    if (get_nation_faction(nation_id) == Faction::Iron && get_nation_cell_count(nation_id) > 0)
        crises_.iron_nation_removed(nation_id);
    for (Country* c : get_nation_cells(nation_id)) remove_cell_silently(c);

    nations_.remove(nation_id);
    diplomacy_.erase_nation(nation_id);

    emit nation_removed(nation_id);
    emit nation_eliminated(nation_id, name);
    services_.events().publish(WorldEvent::nation_eliminated(nation_id, faction, name));
    if (player_.active() && player_.nation() == nation_id) player_.exit();
}

void GameManager::cleanup_dead_nations() {
    for (int nid : nations_.registered_ids())
        if (is_registered(nid) && get_nation_cell_count(nid) == 0) remove_nation(nid);
}

void GameManager::reset_game_state() {
    border_cells_.clear();
    nations_.reset();
    diplomacy_.reset();
    captures_.clear();
    player_.reset_world_cooldowns();
    crises_.reset();
    clock_.set_ms(0.0);
    services_.weather().reset_weather();
    if (player_.active()) player_.exit();
    services_.history().clear();
    services_.replay().clear();
    services_.events().publish(WorldEvent::world_reset());
}

double GameManager::normal_attack_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (nations_.normal_attack_ready_at(nation_id) - clock_.ms()) / 1000.0);
}

bool GameManager::is_raining() const {
    return services_.weather().is_raining();
}
