#include <algorithm>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/Services.h"

// Entering and leaving command of one nation, the checks every order shares,
// the choice of the cell that fights for an order, and the cooldown queries.

void GameManager::enter_play_mode(int nation_id) {
    if (!is_registered(nation_id)) return;
    // Switching nations keeps every cooldown: they belong to the player.
    play_mode = true;
    player_nation_id = nation_id;
    emit play_mode_changed(true, nation_id);
    services_.log().info(QStringLiteral("[游玩模式] 开始操控国家") + QString::number(nation_id) + QStringLiteral("(") +
                         get_nation_display_name(nation_id) + QStringLiteral(")"));
}

void GameManager::exit_play_mode() {
    play_mode = false;
    player_nation_id = -1;
    // Only the skill attack starts afresh; the faction skills keep cooling
    // down so leaving and coming back cannot skip them.
    player_ability_ready_at = 0.0;
    water_picking_active = false;
    water_picks_left = 0;
    lava_picking_active = false;
    emit play_mode_changed(false, -1);
    services_.log().info(QStringLiteral("[游玩模式] 返回造物主模式"));
}

void GameManager::_reset_world_player_cooldowns() {
    lapis_rain_ready_at = 0.0;
    emerald_volunteer_ready_at = 0.0;
    purpur_crystal_ready_at = 0.0;
}

bool GameManager::_player_may_attack(const Country* target) const {
    if (!play_mode || player_nation_id < 0) return false;
    if (!target || target->is_gone() || target->is_resource) return false;
    if (target->nation_id() == player_nation_id) return false;
    return get_relation(player_nation_id, target->nation_id()) == Relation::War;
}

bool GameManager::_player_is(Faction faction) const {
    return play_mode && player_nation_id >= 0 && get_nation_faction(player_nation_id) == faction;
}

Country* GameManager::_pick_player_attacker(Country* target) const {
    if (player_nation_id < 0) return nullptr;
    if (target && target->is_gone()) return nullptr;
    // The nation's cells come oldest first, so keeping the first of equals
    // settles a tie for the older cell.
    Country* best = nullptr;
    for (Country* c : get_nation_cells(player_nation_id)) {
        if (target) {
            if (c->dimension != target->dimension) continue;
            const int dx = std::abs(c->grid_pos.x - target->grid_pos.x);
            const int dy = std::abs(c->grid_pos.y - target->grid_pos.y);
            if (dx + dy != 1) continue;
        }
        if (!best || c->population > best->population) best = c;
    }
    return best;
}

bool GameManager::_has_adjacent_attacker(Country* target) const {
    return _pick_player_attacker(target) != nullptr;
}

// --- cooldowns ---

double GameManager::_wall_ms() const {
    return static_cast<double>(services_.engine().wall_clock_ms());
}

double GameManager::_wall_remaining(double ready_at_ms) const {
    return std::max(0.0, (ready_at_ms - _wall_ms()) / 1000.0);
}

double GameManager::normal_attack_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (nations_.normal_attack_ready_at(nation_id) - sim_time_ms) / 1000.0);
}

double GameManager::player_ability_cooldown_remaining() const {
    return _wall_remaining(player_ability_ready_at);
}
double GameManager::piglin_command_cooldown_remaining() const {
    return _wall_remaining(piglin_command_ready_at);
}
double GameManager::lapis_water_cooldown_remaining() const {
    return _wall_remaining(lapis_water_ready_at);
}
double GameManager::lapis_enchant_cooldown_remaining() const {
    return _wall_remaining(lapis_enchant_ready_at);
}
double GameManager::coal_lava_cooldown_remaining() const {
    return _wall_remaining(coal_lava_ready_at);
}
double GameManager::lapis_rain_cooldown_remaining() const {
    return _wall_remaining(lapis_rain_ready_at);
}
double GameManager::emerald_volunteer_cooldown_remaining() const {
    return _wall_remaining(emerald_volunteer_ready_at);
}
double GameManager::purpur_crystal_cooldown_remaining() const {
    return _wall_remaining(purpur_crystal_ready_at);
}
