#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/Services.h"

// The player's attack orders. Each one first runs the shared checks, then
// its own cooldown, then lets one cell of the nation fight.

bool GameManager::player_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    // Factions whose attacks can release an ability wait between orders, so
    // clicking fast cannot chain abilities; the others attack at will.
    const bool cooled = factions().has_active_ability(get_nation_faction(player_nation_id));
    if (cooled && sim_time_ms < normal_attack_ready_at.value(player_nation_id, 0.0)) return false;
    Country* attacker = _pick_player_attacker(target);
    if (!attacker) return false;
    if (cooled) normal_attack_ready_at.set(player_nation_id, sim_time_ms + NORMAL_ATTACK_COOLDOWN * 1000.0);
    return attacker->player_initiate_attack(target);
}

bool GameManager::player_ability_attack(Country* target) {
    if (!_player_may_attack(target)) return false;
    if (_wall_ms() < player_ability_ready_at) return false;
    Country* attacker = _pick_player_attacker(target);
    if (!attacker) return false;
    player_ability_ready_at = _wall_ms() + PLAYER_ABILITY_COOLDOWN * 1000.0;
    // Ready every skill of the nation so the attack below releases it.
    const int nation = attacker->nation_id();
    ability_ready_at.set(nation, 0.0);
    sculk_shrieker_ready_at.set(nation, 0.0);
    sculk_catalyst_ready_at.set(nation, 0.0);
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
