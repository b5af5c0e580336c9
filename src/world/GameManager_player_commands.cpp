#include <cstdlib>

#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Piglin.h"
#include "world/Services.h"

// The player's attack orders. Each one first runs the shared checks, then
// its own cooldown, then lets one cell of the nation fight.

bool GameManager::player_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    // Factions whose attacks can release an ability wait between orders, so
    // clicking fast cannot chain abilities; the others attack at will.
    const bool cooled = factions().has_active_ability(get_nation_faction(player_nation_id));
    if (cooled && sim_time_ms < nations_.normal_attack_ready_at(player_nation_id)) return false;
    Country* attacker = _pick_player_attacker(target);
    if (!attacker) return false;
    if (cooled)
        nations_.set_normal_attack_ready_at(player_nation_id,
                                            sim_time_ms + tune::play::NORMAL_ATTACK_COOLDOWN * 1000.0);
    return attacker->player_initiate_attack(target);
}

bool GameManager::player_ability_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    if (_wall_ms() < player_ability_ready_at) return false;
    Country* attacker = _pick_player_attacker(target);
    if (!attacker) return false;
    player_ability_ready_at = _wall_ms() + tune::play::PLAYER_ABILITY_COOLDOWN * 1000.0;
    // Ready every skill of the nation so the attack below releases it.
    const int nation = attacker->nation_id();
    nations_.set_ability_ready_at(nation, 0.0);
    nations_.set_sculk_shrieker_ready_at(nation, 0.0);
    nations_.set_sculk_catalyst_ready_at(nation, 0.0);
    return attacker->player_initiate_attack(target);
}

bool GameManager::sculk_manual_shrieker_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    Country* attacker = _pick_player_attacker(target);
    return attacker && attacker->sculk_manual_warden(target);
}

bool GameManager::sculk_manual_catalyst_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    Country* attacker = _pick_player_attacker(target);
    return attacker && attacker->sculk_manual_catalyst(target);
}

// Only piglins of the land in view take orders, and only those standing on
// the player's own cells; the first one beside the target that takes it ends
// the order.
bool GameManager::piglin_command_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    if (_wall_ms() < piglin_command_ready_at) return false;
    GridManager& g = grid();
    if (target->dimension != g.current_dimension()) return false;
    // A capture moves its piglin in the map, so walk a copy of the squares.
    for (const GridPos& pos : g.piglins().keys()) {
        if (target->is_gone()) break;
        if (std::abs(pos.x - target->grid_pos.x) + std::abs(pos.y - target->grid_pos.y) != 1) continue;
        Piglin* piglin = g.get_piglin(pos.x, pos.y);
        const Country* under = g.get_cell(pos);
        if (!piglin || !under || under->is_resource || under->nation_id() != player_nation_id) continue;
        if (piglin->manual_attack_target(target)) {
            piglin_command_ready_at = _wall_ms() + tune::play::PIGLIN_COMMAND_COOLDOWN * 1000.0;
            return true;
        }
    }
    return false;
}

bool GameManager::player_has_piglin() {
    if (!play_mode || player_nation_id < 0) return false;
    GridManager& g = grid();
    for (const GridPos& pos : g.piglins().keys()) {
        const Country* under = g.get_cell(pos);
        if (g.get_piglin(pos.x, pos.y) && under && !under->is_resource && under->nation_id() == player_nation_id)
            return true;
    }
    return false;
}
