#include <algorithm>

#include "engine/Log.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/Services.h"

// Sculk's two skills cool down apart from the general ability cooldown; a
// missing entry reads as ready.

bool GameManager::sculk_shrieker_ready(int nation_id) const {
    return sim_time_ms_ >= nations_.sculk_shrieker_ready_at(nation_id);
}

bool GameManager::sculk_catalyst_ready(int nation_id) const {
    return sim_time_ms_ >= nations_.sculk_catalyst_ready_at(nation_id);
}

double GameManager::sculk_shrieker_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (nations_.sculk_shrieker_ready_at(nation_id) - sim_time_ms_) / 1000.0);
}

double GameManager::sculk_catalyst_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (nations_.sculk_catalyst_ready_at(nation_id) - sim_time_ms_) / 1000.0);
}

void GameManager::set_sculk_shrieker_cooldown(int nation_id) {
    nations_.set_sculk_shrieker_ready_at(nation_id, sim_time_ms_ + tune::sculk::SHRIEKER_COOLDOWN * 1000.0);
}

void GameManager::set_sculk_catalyst_cooldown(int nation_id) {
    nations_.set_sculk_catalyst_ready_at(nation_id, sim_time_ms_ + tune::sculk::CATALYST_COOLDOWN * 1000.0);
}

// A vein's claim ignores the relation: a vein laid in war takes its cell
// even when peace was made in the seconds since.
void GameManager::sculk_claim_cell(Country* cell, int sculk_nation_id) {
    if (!cell || cell->is_gone() || !is_registered(sculk_nation_id) || cell->is_resource) return;
    if (cell->nation_id() == sculk_nation_id) return;
    const GridPos pos = cell->grid_pos;
    const int old_nation = cell->nation_id();
    Country* claimed = replace_cell_in_own_dimension(cell, Faction::Sculk, sculk_nation_id, CaptureCause::Vein);
    if (!claimed) return;
    record_capture(1);
    services_.log().info(QStringLiteral("[技能] 幽匿脉络在") + pos.to_string() + QStringLiteral(" 蔓延完成,原属国家") +
                         QString::number(old_nation) + QStringLiteral(" 的地块被幽匿块国家") +
                         QString::number(sculk_nation_id) + QStringLiteral(" 吞噬"));
}
