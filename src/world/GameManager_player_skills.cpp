/*
 * Runs the player's hand-aimed faction skills, each in the same order: check the faction and the
 * skill's ready-at stamp, check that there is something to act on, then apply the effect and store
 * the next stamp. A refusal returns false and leaves the stamp as it was, so the order can be
 * tried again at once. Water and lava take two stages, where a start call raises a picking flag
 * and later calls with a square use it up. The other skills finish in one call. Stamps are in
 * milliseconds while the tuning values are in seconds, hence the factor of 1000.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Weather.h"

// The hand-aimed skills of five factions in play mode. Each cooldown runs on
// the wall clock and starts only once the skill has taken effect.

namespace {

const Rgb kEnchantBlue{0.4, 0.6, 1.0};
const Rgb kRainBlue{0.4, 0.75, 1.0};
const Rgb kVolunteerGreen{0.35, 0.85, 0.5};
const Rgb kCrystalViolet{0.75, 0.4, 0.95};

QString num(int n) {
    return QString::number(n);
}

}  // namespace

// --- lapis water ---

bool GameManager::start_water_picking() {
    // The cooldown is checked only here; try_place_water_pick relies on the flag raised below.
    if (!_player_is(Faction::Lapis) || _wall_ms() < lapis_water_ready_at) return false;
    water_picking_active = true;
    water_picks_left = tune::play::LAPIS_WATER_PICKS;
    return true;
}

// Used both to abandon a round and to close a finished one. It does not touch
// lapis_water_ready_at, which try_place_water_pick sets after the last pick.
void GameManager::cancel_water_picking() {
    water_picking_active = false;
    water_picks_left = 0;
}

bool GameManager::try_place_water_pick(GridPos pos) {
    // An occupied square is refused before anything is spent, so the player can choose another
    // one.
    if (!water_picking_active || !grid().is_cell_empty(pos)) return false;
    // Next to lava the water may set as obsidian instead; the pick is spent
    // all the same.
    spawn_resource_tile(pos, QStringLiteral("water"));
    // Counted down before the log line so that the message shows what is left: placing the last
    // pick logs 0 and then closes the round below.
    --water_picks_left;
    services_.log().info(QStringLiteral("[技能] 青金石国家") + num(player_nation_id) + QStringLiteral(" 在") +
                         pos.to_string() + QStringLiteral(" 落地一格水源,还剩") + num(water_picks_left) +
                         QStringLiteral("格待选"));
    if (water_picks_left <= 0) {
        cancel_water_picking();
        lapis_water_ready_at = _wall_ms() + tune::play::LAPIS_WATER_COOLDOWN * 1000.0;
    }
    return true;
}

// --- coal lava ---

bool GameManager::start_lava_picking() {
    if (!_player_is(Faction::Coal) || _wall_ms() < coal_lava_ready_at) return false;
    lava_picking_active = true;
    return true;
}

void GameManager::cancel_lava_picking() {
    lava_picking_active = false;
}

bool GameManager::try_place_lava_pick(GridPos pos) {
    if (!lava_picking_active || !grid().is_cell_empty(pos)) return false;
    // Soul sand or water next to the square take their reaction here.
    spawn_resource_tile(pos, QStringLiteral("lava"));
    // Lava has no counter: one placed tile ends the picking and starts the cooldown, while a
    // refused square above leaves the flag raised.
    lava_picking_active = false;
    coal_lava_ready_at = _wall_ms() + tune::play::COAL_LAVA_COOLDOWN * 1000.0;
    services_.log().info(QStringLiteral("[技能] 煤炭国家") + num(player_nation_id) + QStringLiteral(" 在") +
                         pos.to_string() + QStringLiteral(" 释放了一格岩浆"));
    return true;
}

// --- lapis enchant and rain ---

bool GameManager::lapis_enchant_ally(int ally_nation, const QString& etype) {
    if (!_player_is(Faction::Lapis) || _wall_ms() < lapis_enchant_ready_at) return false;
    // The player's own nation fails this test too, because get_relation answers Self for equal
    // ids.
    if (get_relation(player_nation_id, ally_nation) != Relation::Ally) return false;
    const std::vector<Country*> cells = get_nation_cells(ally_nation);
    // Guards cells.front() below and keeps an ally without land from costing the cooldown.
    if (cells.empty()) return false;
    for (Country* c : cells) {
        c->enchanted = true;
        c->enchant_type = etype;
        c->set_enchant_timer(tune::play::ENCHANT_SECONDS);
        c->_spawn_effect(QStringLiteral("assets/effects/enchant_book_icon.png"), 1.2);
    }
    // Only "sharp" selects the attack wording; any other value is announced as protection,
    // although the cells above store etype unchanged.
    const QString text =
        etype == QLatin1String("sharp") ? QStringLiteral("锋利(攻击+220%)") : QStringLiteral("保护(防御+220%)");
    const int count = static_cast<int>(cells.size());
    cells.front()->_spawn_floating_text(QStringLiteral("青金石附魔: ") + text + QStringLiteral(" ×") + num(count),
                                        kEnchantBlue);
    lapis_enchant_ready_at = _wall_ms() + tune::play::LAPIS_ENCHANT_COOLDOWN * 1000.0;
    services_.log().info(QStringLiteral("[技能] 青金石国家") + num(player_nation_id) + QStringLiteral(" 用附魔书(") +
                         text + QStringLiteral(")支援了盟友国家") + num(ally_nation) + QStringLiteral(",覆盖") +
                         num(count) + QStringLiteral("格"));
    return true;
}

bool GameManager::lapis_trigger_rain() {
    if (!_player_is(Faction::Lapis) || _wall_ms() < lapis_rain_ready_at) return false;
    // Forcing skips the chance, not the rain already falling nor the dry spell.
    if (!services_.weather().try_trigger_rain(true)) return false;
    // Reached only when the weather accepted the rain, so a refused call costs nothing.
    lapis_rain_ready_at = _wall_ms() + tune::play::LAPIS_RAIN_COOLDOWN * 1000.0;
    const std::vector<Country*> own = get_nation_cells(player_nation_id);
    // The rain does not depend on owning land; a nation without cells merely has nowhere to show
    // the text.
    if (!own.empty()) own.front()->_spawn_floating_text(QStringLiteral("☔ 召唤降雨!"), kRainBlue);
    services_.log().info(QStringLiteral("[技能] 青金石国家") + num(player_nation_id) +
                         QStringLiteral(" 手动召唤了一场降雨"));
    return true;
}

// --- emerald volunteers ---

std::vector<int> GameManager::get_emerald_ally_war_candidates() const {
    // Lists the player's allies that have at least one war. Faction and cooldown are not tested
    // here but in emerald_send_volunteers.
    std::vector<int> out;
    if (!play_mode || player_nation_id < 0) return out;
    for (int ally : get_nations_in_relation(player_nation_id, Relation::Ally))
        if (has_nation_in_relation(ally, Relation::War)) out.push_back(ally);
    return out;
}

bool GameManager::emerald_send_volunteers(int ally_nation) {
    if (!_player_is(Faction::Emerald) || _wall_ms() < emerald_volunteer_ready_at) return false;
    if (get_relation(player_nation_id, ally_nation) != Relation::Ally) return false;
    std::vector<Country*> cells = get_nation_cells(ally_nation);
    if (cells.empty()) return false;
    // A copy, so the gift, the home boost and the log lines all refer to the nation that gave the
    // order, whatever happens to player_nation_id meanwhile.
    const int player = player_nation_id;
    emerald_volunteer_ready_at = _wall_ms() + tune::play::EMERALD_VOLUNTEER_COOLDOWN * 1000.0;
    Random& random = services_.random();
    // Shuffling and then taking the front of the list picks random cells without repeats. The min
    // below covers small allies: one with two cells gets at most two boosted.
    random.shuffle(cells);
    const std::size_t helped = std::min<std::size_t>(tune::volunteers::ALLY_CELLS, cells.size());
    for (std::size_t i = 0; i < helped; ++i) {
        cells[i]->set_volunteer_timer(tune::volunteers::SECONDS);
        cells[i]->_spawn_effect(QStringLiteral("assets/effects/emerald_gem.png"), 1.4);
    }
    // Must stay ahead of gift_land: ceding land kills the ally's cells, so the pointers in this
    // list should not be used after it.
    cells.front()->_spawn_floating_text(QStringLiteral("绿宝石志愿军支援! 攻击+45%"), kVolunteerGreen);
    Log& log = services_.log();
    log.info(QStringLiteral("[志愿军] 玩家绿宝石国家") + num(player) + QStringLiteral(" 手动派遣志愿军支援盟友国家") +
             num(ally_nation));
    // One draw decides between two outcomes: the ally gives land, or some of the player's own
    // cells get the volunteer boost. Both never happen in one order.
    if (random.randf() < tune::volunteers::GIFT_CHANCE) {
        gift_land(ally_nation, player, tune::volunteers::GIFT_CELLS);
        log.info(QStringLiteral("[志愿军] 国家") + num(ally_nation) +
                 QStringLiteral(" 为感谢志愿军相助,割让了一块地给绿宝石国家") + num(player));
    } else {
        // With no cells of its own the nation gets a home count of 0 and the loop does nothing.
        std::vector<Country*> own = get_nation_cells(player);
        random.shuffle(own);
        const std::size_t home = std::min<std::size_t>(tune::volunteers::HOME_CELLS, own.size());
        for (std::size_t i = 0; i < home; ++i) own[i]->set_volunteer_timer(tune::volunteers::SECONDS);
    }
    return true;
}

// --- purpur crystal ---

bool GameManager::purpur_trigger_crystal() {
    if (!_player_is(Faction::Purpur) || _wall_ms() < purpur_crystal_ready_at) return false;
    const std::vector<Country*> own = get_nation_cells(player_nation_id);
    if (own.empty()) return false;
    // The search is a method of a cell, so the nation's first cell is asked; the empty check above
    // must come first.
    const std::vector<Country*> border = own.front()->_find_own_border_cells();
    // Without a border cell there is nowhere to set off the crystal, and the order fails before
    // the cooldown starts.
    if (border.empty()) return false;
    const int player = player_nation_id;
    purpur_crystal_ready_at = _wall_ms() + tune::play::PURPUR_CRYSTAL_COOLDOWN * 1000.0;
    Country* spot = services_.random().pick(border);
    // Copied before the capture, so the log line afterwards need not read the cell again.
    const GridPos pos = spot->grid_pos;
    spot->_spawn_effect(QStringLiteral("assets/effects/end_crystal.gif"), 1.4);
    spot->_spawn_floating_text(QStringLiteral("💥 末地水晶爆炸!占领4×4"), kCrystalViolet);
    spot->_area_capture_from(pos, tune::passives::CRYSTAL_CAPTURES, QStringLiteral("末地水晶爆炸"));
    services_.log().info(QStringLiteral("[技能] 玩家紫珀块国家") + num(player) + QStringLiteral(" 在") +
                         pos.to_string() + QStringLiteral(" 手动引爆末地水晶"));
    return true;
}
