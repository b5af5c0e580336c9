#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "world/Enchant.h"
#include "world/Faction.h"
#include "world/GridPos.h"
#include "world/Relation.h"

class Country;
class GameManager;
class StructuresRoot;

// Command of one nation by the player, and every order the player can give
// it. Each order checks what it needs (play mode, the faction, the
// relation, its cooldown), answers false and changes nothing when a check
// fails, and otherwise carries the order out through the world's rules, so
// the interface only ever asks and shows the answer.
//
// The normal attack cools down on the simulated clock (kept by the nation);
// the other cooldowns here run on the wall clock, so they run out at speed 0
// and while paused.
class PlayerMode {
public:
    // The wall-clock cooldowns of the orders.
    enum class Cooldown : std::size_t {
        Ability,
        Piglin,
        LapisWater,
        LapisEnchant,
        CoalLava,
        LapisRain,
        EmeraldVolunteer,
        PurpurCrystal,
    };
    static constexpr std::size_t COOLDOWN_COUNT = 8;

    explicit PlayerMode(GameManager& game);

    bool active() const { return active_; }
    // The commanded nation, -1 outside play mode.
    int nation() const { return nation_; }
    // The player's nation is of this faction, in play mode.
    bool is(Faction faction) const;

    // --- taking and giving up command ---
    void enter(int nation_id);
    void exit();

    // --- diplomacy, from the detail card of another nation ---
    bool declare_war(int target);
    bool sue_for_peace(int target);
    // The world refuses an alliance the other side does not like enough.
    bool propose_alliance(int target);
    // One favour step up or down, with its log line.
    bool improve_relations(int target);
    bool worsen_relations(int target);
    // From the player's own card: ends the war with `enemy`.
    bool ceasefire(int enemy);

    // --- attacks on an enemy cell ---
    bool attack(Country* target);
    bool ability_attack(Country* target);
    bool piglin_attack(Country* target);
    // The sculk cooldowns and swift sneak are checked by the cell's own skill.
    bool sculk_shrieker_attack(Country* target);
    bool sculk_catalyst_attack(Country* target);
    // The player's cell that fights for an order: the most populous one on a
    // square next to the target (any of the nation's cells without a target),
    // the oldest on a tie.
    Country* pick_attacker(Country* target) const;
    bool has_adjacent_attacker(Country* target) const { return pick_attacker(target) != nullptr; }
    bool has_piglin() const;

    // --- the factions' skills ---
    bool start_water_picking();
    void cancel_water_picking();
    bool try_place_water_pick(GridPos pos);
    bool water_picking() const { return water_picking_; }
    int water_picks_left() const { return water_picks_left_; }
    bool start_lava_picking();
    void cancel_lava_picking();
    bool try_place_lava_pick(GridPos pos);
    bool lava_picking() const { return lava_picking_; }
    bool enchant_ally(int ally_nation, Enchant type);
    bool trigger_rain();
    bool swift_sneak(int ally_nation);
    // The allies at war, whom volunteers may help.
    std::vector<int> volunteer_candidates() const;
    bool send_volunteers(int ally_nation);
    bool trigger_crystal();
    // A piglin on the square in view, into `structures`: in play mode only on
    // the player's own land, otherwise on any nation's square. Refused, with
    // a log line saying why, on a square without one or with a piglin.
    bool place_piglin(GridPos pos, StructuresRoot* structures);

    // --- cooldowns ---
    // Seconds left, 0 when ready.
    double cooldown_remaining(Cooldown which) const;
    // Wall-clock ms at which an order is ready again; tests set it directly.
    double ready_at(Cooldown which) const { return ready_at_[index(which)]; }
    void set_ready_at(Cooldown which, double wall_ms) { ready_at_[index(which)] = wall_ms; }
    // A new world starts without the rain, volunteer and crystal cooldowns;
    // the others outlive even a new world.
    void reset_world_cooldowns();

private:
    static constexpr std::size_t index(Cooldown c) { return static_cast<std::size_t>(c); }
    // The checks every attack order shares: play mode with a nation, a live
    // enemy cell (not a tile, not the player's) at war with it.
    bool may_attack(const Country* target) const;
    // Play mode, and a live nation other than the player's.
    bool may_treat_with(int target) const;
    // War or an alliance as asked; Neutral sues for peace on the rules' terms.
    bool ask_for(int target, Relation relation);
    bool ready(Cooldown which) const;
    void start(Cooldown which, double seconds);
    double wall_ms() const;

    GameManager& game_;
    bool active_ = false;
    int nation_ = -1;
    bool water_picking_ = false;
    int water_picks_left_ = 0;
    bool lava_picking_ = false;
    std::array<double, COOLDOWN_COUNT> ready_at_{};
};
