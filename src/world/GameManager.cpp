/*
 * Wires the parts of the world together and carries out the changes that touch several of them.
 * Each frame moves the simulated clock, and ability and attack cooldowns are stored as absolute
 * times on it, in milliseconds. Nations are founded through register_nation and leave through
 * remove_nation, which clears cells, records and relations before it tells listeners.
 * reset_game_state takes the same parts back to an empty world.
 */
#include "world/GameManager.h"

#include <QCoreApplication>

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

// The rules over the parts keep nothing between calls, which is why a new
// world has nothing of theirs to reset. One that comes to hold state needs a
// reset() and its place in reset_game_state() before this lets it build.
static_assert(sizeof(Peace) == sizeof(GameManager*) && sizeof(Reactions) == sizeof(GameManager*) &&
                  sizeof(Travel) == sizeof(GameManager*) && sizeof(Sculk) == sizeof(GameManager*),
              "a rule part with state of its own needs a reset");

// Each rule part gets a reference to this object while it is still being built, so a part's
// constructor must not reach for members declared after it.
GameManager::GameManager(Services& services)
    : services_(services),
      cells_(*this),
      diplomacy_(*this),
      peace_(*this),
      crises_(*this),
      reactions_(*this),
      travel_(*this),
      sculk_(*this),
      player_(*this) {
    // Passed on as signals of this class, so listeners need not know the part they come from.
    connect(&diplomacy_, &Diplomacy::relation_changed, this, &GameManager::diplomacy_changed);
    connect(&diplomacy_, &Diplomacy::alliance_renamed, this, &GameManager::alliance_renamed);
    // The clock follows game time, so it stands still at speed 0 and while
    // paused. Cells that left during the frame are freed here, after every
    // timer of the frame has run.
    frame_ = services_.engine().on_frame(Clock::Game, [this](double step) {
        clock_.advance(step);
        if (CountriesRoot* root = cells_.countries_root()) root->reclaim();
    });
    // The event stream now reads this object's clock, so the destructor has to take it back before
    // the clock is gone.
    services_.events().set_clock(clock_.ms_source());
    diplomacy_.timer().set_one_shot(false);
    diplomacy_.timer().start(tune::diplomacy::INTERVAL);
}

GameManager::~GameManager() {
    // Cells and piglins hold timers on the engine and reach back here.
    cells_.close_all();
    // frame_ is the last member declared and so the first destroyed, before the clock and cells
    // its callback uses.
    services_.events().set_clock(nullptr);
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

// May be called again for a known nation: an existing name is kept and the founding is published
// just once.
void GameManager::register_nation(int nation_id, Faction faction) {
    // Has to be read before the registration below, after which it could no longer tell a new
    // nation from an old one.
    const bool founded = !nations_.is_registered(nation_id);
    nations_.register_nation(nation_id, faction);
    if (!nations_.name(nation_id)) {
        const FactionRecord& rec = factions().get_faction(faction);
        const QString name = rec.is_empty() ? QStringLiteral("?") : rec.name;
        nations_.set_name(nation_id, QCoreApplication::translate("GameManager", "%1国 #%2").arg(name).arg(nation_id));
    }
    if (founded) services_.events().publish(WorldEvent::nation_founded(nation_id, faction));
}

int GameManager::nation_for_faction(Faction faction) {
    int nation = nations_.nation_of_faction(faction);
    // A faction may still point to a nation that has since been removed; it then gets a fresh id.
    if (nation < 0 || !nations_.is_registered(nation)) {
        nation = nations_.take_nation_id();
        nations_.set_faction_nation(faction, nation);
    }
    register_nation(nation, faction);
    return nation;
}

Country* GameManager::place_new_country_at(GridPos grid_pos, Faction faction) {
    if (faction == Faction::None) faction = nations_.take_next_faction(factions().get_faction_count());
    // The nation is registered before its first cell is spawned, as its id is needed for the call.
    return cells_.spawn_country(grid_pos, faction, nation_for_faction(faction));
}

QString GameManager::get_nation_display_name(int nation_id) const {
    if (const QString* n = nations_.name(nation_id)) return *n;
    return QCoreApplication::translate("GameManager", "国家 #%1").arg(nation_id);
}

std::vector<int> GameManager::get_active_nation_ids() const {
    std::vector<int> out;
    for (int id : nations_.registered_ids())
        if (cells_.nation_cell_count(id) > 0) out.push_back(id);
    // Sorted by id, so the result does not depend on the order of registration.
    std::sort(out.begin(), out.end());
    return out;
}

bool GameManager::is_ability_ready(int nation_id) const {
    return clock_.ms() >= nations_.ability_ready_at(nation_id);
}

void GameManager::set_ability_cooldown(int nation_id, double seconds) {
    // With the clock at 5000 ms, a cooldown of 12 s is stored as 17000.
    nations_.set_ability_ready_at(nation_id, clock_.ms() + seconds * 1000.0);
}

void GameManager::remove_nation(int nation_id) {
    // Name and faction are read first, because the records holding them are erased below but the
    // signal and the event still need them.
    const QString name = get_nation_display_name(nation_id);
    const Faction faction = nations_.faction_of(nation_id);
    // The uprising needs an iron nation that still has land, so it comes before the cells are
    // removed.
    if (nations_.faction_of(nation_id) == Faction::Iron && cells_.nation_cell_count(nation_id) > 0)
        crises_.iron_nation_removed(nation_id);
    for (Country* c : cells_.nation_cells(nation_id)) cells_.remove_cell_silently(c);

    nations_.remove(nation_id);
    diplomacy_.erase_nation(nation_id);

    // Sent once the nation is gone from all parts; listeners get the name as an argument because
    // they can't look it up any more.
    emit nation_removed(nation_id);
    emit nation_eliminated(nation_id, name);
    services_.events().publish(WorldEvent::nation_eliminated(nation_id, faction, name));
    if (player_.active() && player_.nation() == nation_id) player_.exit();
}

// Checks the registration again for each id, since removing one nation can set off changes to
// others.
void GameManager::cleanup_dead_nations() {
    for (int nid : nations_.registered_ids())
        if (nations_.is_registered(nid) && cells_.nation_cell_count(nid) == 0) remove_nation(nid);
}

// Cooldowns are absolute times, so nations and clock go back together: a ready time of 90000 left
// over at clock 0 would block an ability for 90 s. The event goes out last, when subscribers can
// already read the new world.
void GameManager::reset_game_state() {
    cells_.reset();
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

// In seconds: ready at 8000 with the clock at 5500 gives 2.5, and a time already past gives 0.
double GameManager::normal_attack_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (nations_.normal_attack_ready_at(nation_id) - clock_.ms()) / 1000.0);
}
