#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "world/CaptureLog.h"
#include "world/Cells.h"
#include "world/CountriesRoot.h"
#include "world/Crises.h"
#include "world/Diplomacy.h"
#include "world/Enchant.h"
#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/Nations.h"
#include "world/Peace.h"
#include "world/PlayerMode.h"
#include "world/Reactions.h"
#include "world/Relation.h"
#include "world/ResourceType.h"
#include "world/Sculk.h"
#include "world/SimClock.h"
#include "world/Travel.h"
#include "world/Tunables.h"
#include "world/WorldEvent.h"

class CellFeedback;
class Country;
class FactionData;
class FrameHandle;
class GridManager;
class Services;
class StructuresRoot;

// The world in play, composed of its parts: the simulated clock and the
// captures counted on it, the nations' records (Nations), the cells and
// their containers (Cells), Diplomacy, the rules that move land between
// nations over them (Peace, Crises, Reactions, Travel, Sculk) and the
// player's command (PlayerMode). It keeps no state of its own: it wires the
// parts together (the frame that moves the clock, the diplomacy timer), does
// what reaches into several parts at once (registering and removing a
// nation, a new world), and keeps the older names its many callers use.
class GameManager : public QObject {
    Q_OBJECT
public:
    explicit GameManager(Services& services);
    ~GameManager() override;

    Services& services() { return services_; }
    GridManager& grid();
    const FactionData& factions() const;
    CellFeedback& feedback();
    // One record per nation: faction, name, wealth, stock, cooldowns.
    Nations& nations() { return nations_; }
    const Nations& nations() const { return nations_; }
    // Relations, favour, wars, truces, alliances and the diplomacy tick.
    Diplomacy& diplomacy() { return diplomacy_; }
    const Diplomacy& diplomacy() const { return diplomacy_; }
    // Peace, surrender and ceded land.
    Peace& peace() { return peace_; }
    const Peace& peace() const { return peace_; }
    // The iron uprising and the lapis and redstone ending.
    Crises& crises() { return crises_; }
    const Crises& crises() const { return crises_; }
    // Water and lava, weeping obsidian, coal turning to diamond.
    Reactions& reactions() { return reactions_; }
    const Reactions& reactions() const { return reactions_; }
    // Nations travelling between dimensions.
    Travel& travel() { return travel_; }
    const Travel& travel() const { return travel_; }
    // Sculk's skills and veins, and lapis's swift sneak against them.
    Sculk& sculk() { return sculk_; }
    const Sculk& sculk() const { return sculk_; }

    // The cells and their containers, how cells are made and taken away,
    // and the nation queries the container answers.
    Cells& cells() { return cells_; }
    const Cells& cells() const { return cells_; }
    // The containers, as their many users name them.
    void set_countries_root(CountriesRoot* root) { cells_.set_countries_root(root); }
    CountriesRoot* countries_root() const { return cells_.countries_root(); }
    void set_structures_root(StructuresRoot* root) { cells_.set_structures_root(root); }
    StructuresRoot* structures_root() const { return cells_.structures_root(); }

    // --- creating cells and nations ---
    void register_nation(int nation_id, Faction faction);
    // None: the next faction in turn.
    Country* place_new_country_at(GridPos grid_pos, Faction faction = Faction::None);
    // The nation standing for a faction, founded when there is none.
    int nation_for_faction(Faction faction);
    // Cells' own, as their many callers name them: in the dimension in view,
    // or in a named one without switching the grid.
    Country* spawn_country(GridPos grid_pos, Faction faction, int nation_id) {
        return cells_.spawn_country(grid_pos, faction, nation_id);
    }
    Country* spawn_country_in_dim(int dim, GridPos grid_pos, Faction faction, int nation_id) {
        return cells_.spawn_country_in_dim(dim, grid_pos, faction, nation_id);
    }
    Country* spawn_resource_tile(GridPos grid_pos, ResourceType resource_type) {
        return cells_.spawn_resource_tile(grid_pos, resource_type);
    }
    Country* spawn_resource_tile_in_dim(int dim, GridPos grid_pos, ResourceType resource_type) {
        return cells_.spawn_resource_tile_in_dim(dim, grid_pos, resource_type);
    }

    // --- queries ---
    std::vector<Country*> get_nation_cells(int nation_id) const { return cells_.nation_cells(nation_id); }
    int get_nation_cell_count(int nation_id) const { return cells_.nation_cell_count(nation_id); }
    QString get_nation_display_name(int nation_id) const;
    std::vector<int> get_active_nation_ids() const;
    bool is_registered(int nation_id) const { return nations_.is_registered(nation_id); }
    // The nation's faction, None when not registered.
    Faction get_nation_faction(int nation_id) const { return nations_.faction_of(nation_id); }
    double get_emerald_wealth(int nation_id) const;
    int get_redstone_tnt_stock(int nation_id) const;
    bool is_ability_ready(int nation_id) const;

    // --- changes ---
    void add_emerald_wealth(int nation_id, double amount);
    void add_redstone_tnt_stock(int nation_id, int amount = 1);
    bool consume_redstone_tnt_stock(int nation_id, int amount = 1);
    void set_ability_cooldown(int nation_id, double seconds);
    void remove_nation(int nation_id);
    void reset_game_state();
    // Every registered nation without cells is removed.
    void cleanup_dead_nations();

    // --- the simulated clock and the captures counted on it ---
    SimClock& clock() { return clock_; }
    const SimClock& clock() const { return clock_; }
    // The clock's reading, as its many readers name it.
    double sim_time_ms() const { return clock_.ms(); }
    void set_sim_time_ms(double ms) { clock_.set_ms(ms); }
    double now_seconds() const { return clock_.seconds(); }
    CaptureLog& captures() { return captures_; }
    const CaptureLog& captures() const { return captures_; }

    // --- play mode: the player's command of one nation, and every order ---
    PlayerMode& player() { return player_; }
    const PlayerMode& player() const { return player_; }
    // The nation's normal attack cools down on the simulated clock.
    double normal_attack_cooldown_remaining(int nation_id) const;

    // A nation's strength in a war: its cells in every dimension.
    double get_nation_power(int nation_id) const { return get_nation_cell_count(nation_id); }
    int get_peak_cells(int nation_id) const { return nations_.peak_cells(nation_id); }

    // --- weather as the rules see it ---
    bool is_raining() const;

    // Relations and alliances, as Diplomacy holds them.
    Relation get_relation(int a, int b) const { return diplomacy_.relation(a, b); }
    Relation establish_contact(int a, int b) { return diplomacy_.establish_contact(a, b); }
    void set_relation(int a, int b, Relation rel) { diplomacy_.set_relation(a, b, rel); }
    double get_favorability(int a, int b) const { return diplomacy_.favorability(a, b); }
    void adjust_favorability(int a, int b, double delta) { diplomacy_.adjust_favorability(a, b, delta); }
    bool is_in_peace_cooldown(int a, int b) const { return diplomacy_.in_peace_cooldown(a, b); }
    double peace_cooldown_remaining(int a, int b) const { return diplomacy_.peace_cooldown_remaining(a, b); }
    RelationsLists get_relations_lists(int nation_id) const { return diplomacy_.relations_lists(nation_id); }
    // The same nations as get_relations_lists, without the names it builds
    // for the panels: cells ask these on their ticks.
    std::vector<int> get_nations_in_relation(int nation_id, Relation rel) const {
        return diplomacy_.nations_in_relation(nation_id, rel);
    }
    bool has_nation_in_relation(int nation_id, Relation rel) const {
        return diplomacy_.has_nation_in_relation(nation_id, rel);
    }
    int get_alliance_id(int nation_id) const { return diplomacy_.alliance_id(nation_id); }
    QString get_alliance_name(int nation_id) const { return diplomacy_.alliance_name(nation_id); }
    std::vector<int> get_alliance_members(int alliance_id) const { return diplomacy_.alliance_members(alliance_id); }
    void set_alliance_name(int alliance_id, const QString& name) { diplomacy_.set_alliance_name(alliance_id, name); }

signals:
    void nation_removed(int nation_id);
    void nation_eliminated(int nation_id, const QString& name);
    void portals_cleared(int pairs);
    void diplomacy_changed(int a, int b, Relation new_relation, Relation old_relation);
    void alliance_renamed(int alliance_id, const QString& name);
    void play_mode_changed(bool active, int nation_id);

private:
    Services& services_;
    SimClock clock_;
    CaptureLog captures_{clock_};
    Nations nations_;
    Cells cells_;
    // After the nations and the cells: its tick reads them.
    Diplomacy diplomacy_;
    Peace peace_;
    Crises crises_;
    Reactions reactions_;
    Travel travel_;
    Sculk sculk_;
    PlayerMode player_;
    std::unique_ptr<FrameHandle> frame_;
};
