#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/Timer.h"
#include "world/CellFeedback.h"
#include "world/Enchant.h"
#include "world/FactionData.h"
#include "world/GridPos.h"
#include "world/ResourceType.h"
#include "world/Tunables.h"
#include "world/WorldEvent.h"

class CountriesRoot;
class GameManager;

// One occupied square: a nation's cell, or a short-lived water or lava tile.
// Owned by the CountriesRoot; everyone else holds a CellHandle. A cell that
// dies leaves its square, the container and every nation query at once and
// never ticks again; its memory is reclaimed later at a safe point.
//
// A world ticks tens of thousands of cells, each a cache miss away, so the
// fields an ordinary tick reads come first and fill the cell's first cache
// line; the effect timers fill the second, read only while one of them runs.
// The tick timer is a plain call with the cell as its owner, and the
// scheduler fetches that first line a few firings ahead. Fields read only
// when something happens (the cell fights, grows onto a square or changes)
// lie further on.
class alignas(64) Country : public QObject {
    Q_OBJECT

    GameManager& gm_;
    int nation_id_ = -1;
    bool alive_ = false;
    bool gone_ = false;
    // The faction of `faction_data`, beside the other hot fields.
    Faction faction_ = Faction::None;
    // Some effect timer was set above zero and may still be running.
    bool timed_ = false;
    // Read by every tick (see the class comment).
    GridPos grid_pos_;
    int dimension_ = 0;
    bool is_resource_ = false;
    // None while the cell carries no enchantment.
    Enchant enchant_ = Enchant::None;
    // The enchant label is made on first need; until then hiding is a no-op.
    bool enchant_label_created_ = false;
    // The vein overlay is made the first time a vein is laid and stays.
    bool vein_overlay_created_ = false;
    double population_ = tune::growth::START_POPULATION;
    double expansion_threshold_ = tune::growth::EXPANSION_THRESHOLD;
    // Read and set through the accessors below; counted down while timed.
    double sculk_vein_timer_ = 0.0;
    double enchant_timer_ = 0.0;
    double water_shield_timer_ = 0.0;
    double consolidation_timer_ = 0.0;
    double volunteer_timer_ = 0.0;
    double fire_resistance_timer_ = 0.0;
    double poison_timer_ = 0.0;
    // The beat of the tick; the timers above count down by it.
    double tick_interval_ = tune::growth::TICK_BASE;
    // Read when the cell fights, trades or changes.
    // Set once by setup (with the faction beside the hot fields).
    const FactionRecord* faction_data_ = &FactionData::empty_record();
    double expansion_cost_ = tune::growth::EXPANSION_COST;
    ResourceType resource_type_ = ResourceType::Water;
    int attack_ = 1;
    int defense_ = 1;
    double attack_cost_ = tune::combat::ATTACK_COST;
    int oxidation_level_ = 0;
    int nether_diamond_progress_ = 0;
    int tnt_progress_ = 0;
    int sculk_vein_nation_ = -1;

public:
    // A cell of dimension `dim`; it stands nowhere until setup.
    Country(GameManager& gm, int dim);
    // Cells live in a pool of huge-page chunks (see BlockPool).
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* cell, std::size_t size, std::align_val_t alignment) noexcept;
    ~Country() override;

    // Places the cell on `pos` (again, for a cell that already stands).
    void setup(GridPos pos, Faction faction, int nid);
    void setup_resource(GridPos pos, ResourceType type);

    // The cell dies: the one way a single cell leaves the world.
    void die();
    bool is_gone() const { return gone_; }
    bool is_alive() const { return alive_ && !gone_; }

    int nation_id() const { return nation_id_; }
    // None for a water or lava tile.
    Faction faction() const { return faction_; }
    // Moves the cell to another nation, keeping the nation queries in step.
    void set_nation_id(int nid);

    GridPos grid_pos() const { return grid_pos_; }
    int dimension() const { return dimension_; }
    // A water or lava tile rather than a nation's cell.
    bool is_resource() const { return is_resource_; }
    ResourceType resource_type() const { return resource_type_; }
    // The catalogue's record of the faction (an empty one for a tile).
    const FactionRecord& faction_data() const { return *faction_data_; }

    double population() const { return population_; }
    void set_population(double p) { population_ = p; }
    // The population from which the cell spreads and attacks.
    double expansion_threshold() const { return expansion_threshold_; }
    void set_expansion_threshold(double t) { expansion_threshold_ = t; }
    // What one attack costs the attacker's population.
    double attack_cost() const { return attack_cost_; }
    // The base strengths, from the faction until set otherwise.
    int attack() const { return attack_; }
    int defense() const { return defense_; }
    void set_attack(int a) { attack_ = a; }
    void set_defense(int d) { defense_ = d; }
    // Copper's rust, 0 to tune::passives::MAX_OXIDATION.
    int oxidation_level() const { return oxidation_level_; }
    void set_oxidation_level(int level) { oxidation_level_ = level; }
    // Ticks a coal cell has spent in the nether towards turning to diamond.
    int nether_diamond_progress() const { return nether_diamond_progress_; }
    // Ticks of a redstone cell towards its next TNT.
    int tnt_progress() const { return tnt_progress_; }
    void set_tnt_progress(int ticks) { tnt_progress_ = ticks; }
    // The sculk nation whose vein lies on the cell, -1 for none.
    int sculk_vein_nation() const { return sculk_vein_nation_; }
    bool vein_overlay_created() const { return vein_overlay_created_; }

    // A lapis enchantment, lasting while the enchant timer runs; None clears it.
    Enchant enchant() const { return enchant_; }
    bool enchanted() const { return enchant_ != Enchant::None; }
    void set_enchant(Enchant e) { enchant_ = e; }

    // Population added per tick: more for the merchant factions.
    double growth_rate() const {
        return is_merchant(faction_) ? tune::growth::MERCHANT_GROWTH_PER_TICK : tune::growth::GROWTH_PER_TICK;
    }

    // The effect timers, in seconds; each counts down by the tick interval
    // on every tick while above zero. Set only through these setters, which
    // mark the cell as timed: an ordinary tick does not read them at all.
    double sculk_vein_timer() const { return sculk_vein_timer_; }
    double enchant_timer() const { return enchant_timer_; }
    double water_shield_timer() const { return water_shield_timer_; }
    double consolidation_timer() const { return consolidation_timer_; }
    double volunteer_timer() const { return volunteer_timer_; }
    double fire_resistance_timer() const { return fire_resistance_timer_; }
    double poison_timer() const { return poison_timer_; }
    void set_sculk_vein_timer(double s) { timed(sculk_vein_timer_ = s); }
    void set_enchant_timer(double s) { timed(enchant_timer_ = s); }
    void set_water_shield_timer(double s) { timed(water_shield_timer_ = s); }
    void set_consolidation_timer(double s) { timed(consolidation_timer_ = s); }
    void set_volunteer_timer(double s) { timed(volunteer_timer_ = s); }
    void set_fire_resistance_timer(double s) { timed(fire_resistance_timer_ = s); }
    void set_poison_timer(double s) { timed(poison_timer_ = s); }
    // The beat of the tick, drawn when the cell comes alive.
    double tick_interval() const { return tick_interval_; }

    // The cell's centre in world units.
    QPointF position() const { return position_; }

    // One firing of the tick timer; public, like the steps below, so the
    // rules can be stepped alone.
    void tick();
    void check_neighbors();

    // What the cell shows.
    void load_texture(const QString& path);
    void update_label();
    void update_copper_visual();
    void update_enchant_label();
    void spawn_effect(const QString& texture_path, double life = 1.0);
    void spawn_floating_text(const QString& text, Rgb color, double life = 1.4);
    void spawn_explosion();

    // Timers, for tests and the save.
    Timer& tick_timer() { return tick_timer_; }
    Timer* lifetime_timer() { return lifetime_timer_.get(); }

    GameManager& game() { return gm_; }

    // --- passive faction steps, called by the tick in this order ---
    void lapis_war_tick();
    void emerald_volunteer_tick();
    void lapis_swift_sneak_tick();
    void try_oxidize();
    bool try_weep();
    void try_consume_obsidian_neighbor();
    // The nation's cells at the edge of their dimension's land, in container
    // order (GameManager::get_nation_border_cells).
    std::vector<Country*> own_border_cells();

    // Relations, alliances and combat
    bool player_initiate_attack(Country* target);
    // One attack on `target`: its cost, the faction's ability, the battle.
    void fight(Country* target);
    double get_effective_attack() const;
    double get_effective_defense() const;
    void take_damage(double amount);
    // An empty label names the walk plainly: a breakthrough, an explosion.
    void breakthrough_capture(int enemy_nation, int count, const QString& label = QString(),
                              CaptureCause cause = CaptureCause::Ability);
    void area_capture_from(GridPos start_pos, int count, const QString& label = QString());
    Country* claim_cell(GridPos pos);
    // The faction's battle ability, released at the start of an attack.
    void trigger_ability(Country* target);

    // Abilities, weather and world reactions
    // Water tiles on up to `count` empty neighbour squares, in shuffled order.
    void spawn_water_barrier(int count);
    // The first empty neighbour square in shuffled order, or (-9999, -9999).
    GridPos find_empty_neighbor();

    // Passive faction mechanics and sculk
    // The sculk faction's battle ability: `trigger_ability` hands every
    // attack of a sculk cell here with its target (no general cooldown).
    void sculk_battle_ability(Country* target);
    // The skills by hand, for the play-mode commands; true when used.
    bool sculk_manual_warden(Country* target);
    bool sculk_manual_catalyst(Country* target);
    // Lays a vein of the sculk nation on this cell; it claims the cell at
    // the cell's third tick.
    void apply_sculk_vein(int sculk_nation_id);

signals:
    void country_destroyed(Country* cell);

private:
    friend class CountriesRoot;
    // Called by the container when the cell is added: it comes alive.
    void come_alive();
    // Called by the container when the cell leaves it, by death or removal.
    void leave_world();
    void _on_lifetime_end();
    void timed(double s) {
        if (s > 0.0) timed_ = true;
    }
    // The tick's step for the effect timers (see the accessors).
    void _count_down_effects();
    void _place_at_centre();
    CellFeedback& feedback();

    void _try_purpur_crystal();
    void _ability_coal(Country* target);
    void _ability_redstone(Country* target);
    void _ability_soul_sand(Country* target);
    // End stone and purpur: an area walk from a random square of the land.
    void _random_landing(int count, const QString& label);
    void _set_own_ability_cooldown();
    bool _sculk_try_catalyst(Country* target);
    void _sculk_summon_warden(int enemy_nation);
    // The faction's own cooldown, or `fallback` for a record without one.
    double _ability_cooldown_or(double fallback) const;

    Timer tick_timer_;
    std::unique_ptr<Timer> lifetime_timer_;
    QPointF position_;
    // Where the container keeps the cell; -1 while outside.
    std::ptrdiff_t root_slot_ = -1;
    std::ptrdiff_t nation_slot_ = -1;
    CountriesRoot* root_ = nullptr;
};
