#include <algorithm>
#include <optional>

#include "world/GameManager.h"

// Lapis's swift sneak: six charges that come back one a minute, each buying
// an ally two minutes of immunity to the sculk skills. The charges and the
// buff are the nations' own (Nations); these read them on the clock.

int GameManager::get_swift_sneak_charges(int nation_id) {
    return nations_.swift_sneak_charges(nation_id, sim_time_ms_);
}

bool GameManager::can_cast_swift_sneak(int nation_id) {
    return get_swift_sneak_charges(nation_id) > 0;
}

bool GameManager::cast_swift_sneak(int lapis_nation_id, int ally_nation_id) {
    return nations_.cast_swift_sneak(lapis_nation_id, ally_nation_id, sim_time_ms_);
}

bool GameManager::has_swift_sneak(int nation_id) {
    return nations_.has_swift_sneak(nation_id, sim_time_ms_);
}

double GameManager::swift_sneak_remaining(int nation_id) const {
    const std::optional<SwiftSneakBuff> buff = nations_.swift_sneak_buff(nation_id);
    if (!buff) return 0.0;
    return std::max(0.0, (buff->until - sim_time_ms_) / 1000.0);
}
