/*
 * Times the shrieker and catalyst skills, hands over cells that veins reach and answers for the
 * swift sneak buff. A cooldown is kept per nation as the clock reading at which it ends, so
 * nothing counts down: the ready checks compare that reading with the clock, and the remaining
 * calls turn the difference into seconds. Starting a cooldown does not test whether the last one
 * has ended.
 */
#include "world/Sculk.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "world/CachedText.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/Services.h"

bool Sculk::shrieker_ready(int nation_id) const {
    return game_.clock().ms() >= game_.nations().sculk_shrieker_ready_at(nation_id);
}

bool Sculk::catalyst_ready(int nation_id) const {
    return game_.clock().ms() >= game_.nations().sculk_catalyst_ready_at(nation_id);
}

// The clock runs in milliseconds and the result is in seconds: a ready time of 95000 read at 90000
// gives 5.0, and one already past gives 0 instead of a negative number.
double Sculk::shrieker_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (game_.nations().sculk_shrieker_ready_at(nation_id) - game_.clock().ms()) / 1000.0);
}

double Sculk::catalyst_cooldown_remaining(int nation_id) const {
    return std::max(0.0, (game_.nations().sculk_catalyst_ready_at(nation_id) - game_.clock().ms()) / 1000.0);
}

void Sculk::start_shrieker_cooldown(int nation_id) {
    game_.nations().set_sculk_shrieker_ready_at(nation_id,
                                                game_.clock().ms() + tune::sculk::SHRIEKER_COOLDOWN * 1000.0);
}

void Sculk::start_catalyst_cooldown(int nation_id) {
    game_.nations().set_sculk_catalyst_ready_at(nation_id,
                                                game_.clock().ms() + tune::sculk::CATALYST_COOLDOWN * 1000.0);
}

// A vein's claim ignores the relation: a vein laid in war takes its cell
// even when peace was made in the seconds since.
void Sculk::claim_cell(Country* cell, int sculk_nation_id) {
    // Resource cells are left alone, and a nation that is no longer registered gains no land.
    if (!cell || cell->is_gone() || !game_.nations().is_registered(sculk_nation_id) || cell->is_resource()) return;
    if (cell->nation_id() == sculk_nation_id) return;
    // Position and owner are read before the replacement, because the log line needs the old ones
    // and must not reach through the replaced cell.
    const GridPos pos = cell->grid_pos();
    const int old_nation = cell->nation_id();
    Country* claimed =
        game_.cells().replace_cell_in_own_dimension(cell, Faction::Sculk, sculk_nation_id, CaptureCause::Vein);
    // Without a new cell, neither the capture count nor the log mentions a claim.
    if (!claimed) return;
    game_.captures().record(1);
    static const CachedText consumed(
        "Sculk", QT_TRANSLATE_NOOP("Sculk", "[技能] 幽匿脉络在%1 蔓延完成,原属国家%2 的地块被幽匿块国家%3 吞噬"));
    game_.services().log().info(
        consumed.get().arg(pos.to_string(), QString::number(old_nation), QString::number(sculk_nation_id)));
}

// Six charges that come back one a minute, each buying an ally two minutes
// of immunity to the sculk skills.

int Sculk::swift_sneak_charges(int nation_id) {
    return game_.nations().swift_sneak_charges(nation_id, game_.clock().ms());
}

bool Sculk::can_cast_swift_sneak(int nation_id) {
    return swift_sneak_charges(nation_id) > 0;
}

bool Sculk::cast_swift_sneak(int lapis_nation_id, int ally_nation_id) {
    return game_.nations().cast_swift_sneak(lapis_nation_id, ally_nation_id, game_.clock().ms());
}

bool Sculk::has_swift_sneak(int nation_id) {
    return game_.nations().has_swift_sneak(nation_id, game_.clock().ms());
}

double Sculk::swift_sneak_remaining(int nation_id) const {
    const std::optional<SwiftSneakBuff> buff = game_.nations().swift_sneak_buff(nation_id);
    // No buff and an expired one both read as 0.
    if (!buff) return 0.0;
    return std::max(0.0, (buff->until - game_.clock().ms()) / 1000.0);
}
