#include <algorithm>

#include "world/GameManager.h"

// Lapis's swift sneak: six charges that come back one a minute, each buying
// an ally two minutes of immunity to the sculk skills. Charges come back
// lazily, when they are read or spent, so nothing has to tick for them.

void GameManager::_regenerate_swift_sneak(int nation_id) {
    int* charges = swift_sneak_charges.find(nation_id);
    if (!charges) {
        swift_sneak_charges.set(nation_id, SWIFT_SNEAK_MAX_CHARGES);
        return;
    }
    if (*charges >= SWIFT_SNEAK_MAX_CHARGES) return;
    const double* due = swift_sneak_recharge_at.find(nation_id);
    if (!due || sim_time_ms < *due) return;
    // One charge per reading; the next period counts from now, not from
    // when the charge was due.
    *charges += 1;
    if (*charges < SWIFT_SNEAK_MAX_CHARGES)
        swift_sneak_recharge_at.set(nation_id, sim_time_ms + SWIFT_SNEAK_RECHARGE * 1000.0);
    else
        swift_sneak_recharge_at.erase(nation_id);
}

int GameManager::get_swift_sneak_charges(int nation_id) {
    _regenerate_swift_sneak(nation_id);
    return swift_sneak_charges.value(nation_id, SWIFT_SNEAK_MAX_CHARGES);
}

bool GameManager::can_cast_swift_sneak(int nation_id) { return get_swift_sneak_charges(nation_id) > 0; }

bool GameManager::cast_swift_sneak(int lapis_nation_id, int ally_nation_id) {
    _regenerate_swift_sneak(lapis_nation_id);
    int& charges = swift_sneak_charges[lapis_nation_id];
    if (charges <= 0) return false;
    charges -= 1;
    if (!swift_sneak_recharge_at.contains(lapis_nation_id))
        swift_sneak_recharge_at.set(lapis_nation_id, sim_time_ms + SWIFT_SNEAK_RECHARGE * 1000.0);
    swift_sneak_buff.set(ally_nation_id, SwiftSneakBuff{sim_time_ms + SWIFT_SNEAK_DURATION * 1000.0, lapis_nation_id});
    return true;
}

bool GameManager::has_swift_sneak(int nation_id) {
    const SwiftSneakBuff* buff = swift_sneak_buff.find(nation_id);
    if (!buff) return false;
    if (sim_time_ms < buff->until) return true;
    swift_sneak_buff.erase(nation_id);
    return false;
}

double GameManager::swift_sneak_remaining(int nation_id) const {
    const SwiftSneakBuff* buff = swift_sneak_buff.find(nation_id);
    if (!buff) return 0.0;
    return std::max(0.0, (buff->until - sim_time_ms) / 1000.0);
}
