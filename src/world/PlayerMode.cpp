/*
 * Turns the player's orders for one nation into calls on the world's own systems. An order usually
 * passes a guard on the nation, the target or the faction, then a cooldown check for the timed
 * skills, then acts and starts the cooldown. The commanded nation and the active flag are shared
 * by all of this, and entering or leaving play mode sets them before the signal goes out. Skill
 * cooldowns are kept here as wall-clock moments, while the wait between normal attacks lives with
 * the nation and runs on the game clock. Picking squares for water or lava spans several calls,
 * with a flag held between them.
 */
#include "world/PlayerMode.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/Diplomacy.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Nations.h"
#include "world/Piglin.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/Weather.h"
#include "world/WorldEvents.h"

namespace {

const Rgb kEnchantBlue{0.4, 0.6, 1.0};
const Rgb kRainBlue{0.4, 0.75, 1.0};
const Rgb kVolunteerGreen{0.35, 0.85, 0.5};
const Rgb kCrystalViolet{0.75, 0.4, 0.95};

QString num(int n) {
    return QString::number(n);
}

}  // namespace

PlayerMode::PlayerMode(GameManager& game) : game_(game) {}

// --- taking and giving up command ---

void PlayerMode::enter(int nation_id) {
    // An unknown id changes nothing: the nation already under command, if there is one, stays so
    // and no signal is sent.
    if (!game_.nations().is_registered(nation_id)) return;
    // Switching nations keeps every cooldown: they belong to the player.
    active_ = true;
    nation_ = nation_id;
    emit game_.play_mode_changed(true, nation_id);
    game_.services().log().info(QCoreApplication::translate("PlayerMode", "[游玩模式] 开始操控国家%1(%2)")
                                    .arg(num(nation_id), game_.get_nation_display_name(nation_id)));
}

void PlayerMode::exit() {
    active_ = false;
    // -1 stands for no nation; the guards below refuse a negative id as well as an inactive mode.
    nation_ = -1;
    // Only the skill attack starts afresh; the faction skills keep cooling
    // down so leaving and coming back cannot skip them.
    ready_at_[index(Cooldown::Ability)] = 0.0;
    // Picking left open would otherwise carry over to the next nation the player enters.
    water_picking_ = false;
    water_picks_left_ = 0;
    lava_picking_ = false;
    emit game_.play_mode_changed(false, -1);
    game_.services().log().info(QCoreApplication::translate("PlayerMode", "[游玩模式] 返回造物主模式"));
}

// Puts back only these three skills. Zero lies behind the wall clock, so ready() accepts them at
// once; the other cooldowns run on.
void PlayerMode::reset_world_cooldowns() {
    for (Cooldown c : {Cooldown::LapisRain, Cooldown::EmeraldVolunteer, Cooldown::PurpurCrystal})
        ready_at_[index(c)] = 0.0;
}

// The faction guard of the skills. It asks for the nation's faction each time and is false outside
// play mode.
bool PlayerMode::is(Faction faction) const {
    return active_ && nation_ >= 0 && game_.nations().faction_of(nation_) == faction;
}

// --- diplomacy ---

bool PlayerMode::may_treat_with(int target) const {
    // The shared guard of the diplomatic orders: the other side must be a registered nation and
    // not the player's own.
    return active_ && nation_ >= 0 && target >= 0 && target != nation_ && game_.nations().is_registered(target);
}

bool PlayerMode::ask_for(int target, Relation relation) {
    if (!may_treat_with(target)) return false;
    // The world's own reasons (a truce, a surrender, the terms of a peace)
    // name themselves inside this one.
    WorldEvents::CauseScope why(game_.services().events(), RelationCause::Player);
    // Neutral is not simply set: it goes through the treaty, where the weaker side pays whichever
    // side asked. War and alliance are set directly.
    if (relation == Relation::Neutral)
        game_.peace().sue_for_peace(nation_, target);
    else
        game_.diplomacy().set_relation(nation_, target, relation);
    // True means the order was passed on; the relation itself is not read back here.
    return true;
}

bool PlayerMode::declare_war(int target) {
    return ask_for(target, Relation::War);
}
bool PlayerMode::sue_for_peace(int target) {
    return ask_for(target, Relation::Neutral);
}
bool PlayerMode::propose_alliance(int target) {
    return ask_for(target, Relation::Ally);
}

bool PlayerMode::improve_relations(int target) {
    if (!may_treat_with(target)) return false;
    // Favorability is adjusted before the log line reads it, so the message shows the new value
    // rather than the old one.
    game_.diplomacy().adjust_favorability(nation_, target, tune::favour::PLAYER_STEP);
    game_.services().log().info(QCoreApplication::translate("PlayerMode", "[外交] 增进关系,当前好感度: %1")
                                    .arg(QString::asprintf("%.0f", game_.diplomacy().favorability(nation_, target))));
    return true;
}

bool PlayerMode::worsen_relations(int target) {
    if (!may_treat_with(target)) return false;
    game_.diplomacy().adjust_favorability(nation_, target, -tune::favour::PLAYER_STEP);
    game_.services().log().info(QCoreApplication::translate("PlayerMode", "[外交] 破坏关系,当前好感度: %1")
                                    .arg(QString::asprintf("%.0f", game_.diplomacy().favorability(nation_, target))));
    return true;
}

bool PlayerMode::ceasefire(int enemy) {
    if (!may_treat_with(enemy)) return false;
    game_.peace().sue_for_peace(nation_, enemy);
    return true;
}

// --- attacks ---

bool PlayerMode::may_attack(const Country* target) const {
    if (!active_ || nation_ < 0) return false;
    // Null and gone targets are turned away before the nation and the relation are read from them.
    if (!target || target->is_gone() || target->is_resource()) return false;
    if (target->nation_id() == nation_) return false;
    return game_.diplomacy().relation(nation_, target->nation_id()) == Relation::War;
}

// Picks the nation's most populous cell orthogonally beside the target, or its most populous cell
// anywhere when the target is null. Returns null if no cell qualifies, so callers must check.
Country* PlayerMode::pick_attacker(Country* target) const {
    if (nation_ < 0) return nullptr;
    if (target && target->is_gone()) return nullptr;
    // The nation's cells come oldest first, so keeping the first of equals
    // settles a tie for the older cell.
    Country* best = nullptr;
    for (Country* c : game_.cells().nation_cells(nation_)) {
        if (target) {
            // Squares in different dimensions can share coordinates, so position alone would match
            // a cell that cannot reach the target.
            if (c->dimension() != target->dimension()) continue;
            const int dx = std::abs(c->grid_pos().x - target->grid_pos().x);
            const int dy = std::abs(c->grid_pos().y - target->grid_pos().y);
            // The sum of both distances is 1 only for an orthogonal neighbour; a diagonal one
            // gives 1 + 1 = 2.
            if (dx + dy != 1) continue;
        }
        // The strict comparison keeps the first of equals: with populations 40, 55 and 55 in list
        // order, the first 55 stays.
        if (!best || c->population() > best->population()) best = c;
    }
    return best;
}

bool PlayerMode::attack(Country* target) {
    if (!may_attack(target)) return false;
    // Factions whose attacks can release an ability wait between orders, so
    // clicking fast cannot chain abilities; the others attack at will.
    Nations& nations = game_.nations();
    const bool cooled = game_.factions().has_active_ability(game_.nations().faction_of(nation_));
    // This wait is compared with the game clock in milliseconds, not with the wall clock the skill
    // cooldowns use.
    if (cooled && game_.clock().ms() < nations.normal_attack_ready_at(nation_)) return false;
    Country* attacker = pick_attacker(target);
    if (!attacker) return false;
    // The wait is set only once an attacker is found, so an order against a cell out of reach
    // costs nothing.
    if (cooled)
        nations.set_normal_attack_ready_at(nation_, game_.clock().ms() + tune::play::NORMAL_ATTACK_COOLDOWN * 1000.0);
    return attacker->player_initiate_attack(target);
}

bool PlayerMode::ability_attack(Country* target) {
    if (!may_attack(target)) return false;
    if (!ready(Cooldown::Ability)) return false;
    Country* attacker = pick_attacker(target);
    if (!attacker) return false;
    // The cooldown starts once an attacker is found and before the attack runs, so it does not
    // depend on the attack's result.
    start(Cooldown::Ability, tune::play::PLAYER_ABILITY_COOLDOWN);
    // Ready every skill of the nation so the attack below releases it.
    Nations& nations = game_.nations();
    const int nation = attacker->nation_id();
    nations.set_ability_ready_at(nation, 0.0);
    nations.set_sculk_shrieker_ready_at(nation, 0.0);
    nations.set_sculk_catalyst_ready_at(nation, 0.0);
    return attacker->player_initiate_attack(target);
}

// No player cooldown is checked or started here; the chosen cell's own answer decides whether the
// order worked.
bool PlayerMode::sculk_shrieker_attack(Country* target) {
    if (!may_attack(target)) return false;
    Country* attacker = pick_attacker(target);
    return attacker && attacker->sculk_manual_warden(target);
}

bool PlayerMode::sculk_catalyst_attack(Country* target) {
    if (!may_attack(target)) return false;
    Country* attacker = pick_attacker(target);
    return attacker && attacker->sculk_manual_catalyst(target);
}

// Only piglins of the land in view take orders, and only those standing on
// the player's own cells; the first one beside the target that takes it ends
// the order.
bool PlayerMode::piglin_attack(Country* target) {
    if (!may_attack(target)) return false;
    if (!ready(Cooldown::Piglin)) return false;
    GridManager& g = game_.grid();
    // manual_attack_target compares squares but not dimensions, so the dimension has to be settled
    // here first.
    if (target->dimension() != g.current_dimension()) return false;
    // A capture moves its piglin in the map, so walk a copy of the squares.
    for (const GridPos& pos : g.piglins().keys()) {
        if (target->is_gone()) break;
        if (std::abs(pos.x - target->grid_pos().x) + std::abs(pos.y - target->grid_pos().y) != 1) continue;
        // The piglin and the cell are looked up by square at each step, because the copied keys
        // may no longer match the map.
        Piglin* piglin = g.get_piglin(pos.x, pos.y);
        const Country* under = g.get_cell(pos);
        if (!piglin || !under || under->is_resource() || under->nation_id() != nation_) continue;
        // A piglin that refuses costs nothing and the walk goes on to the next; only a raid that
        // succeeds starts the cooldown.
        if (piglin->manual_attack_target(target)) {
            start(Cooldown::Piglin, tune::play::PIGLIN_COMMAND_COOLDOWN);
            return true;
        }
    }
    return false;
}

// Applies the same ownership test as piglin_attack, without a target: a piglin counts only if it
// stands on the player's own nation cell, not on a resource tile.
bool PlayerMode::has_piglin() const {
    if (!active_ || nation_ < 0) return false;
    GridManager& g = game_.grid();
    for (const GridPos& pos : g.piglins().keys()) {
        const Country* under = g.get_cell(pos);
        if (g.get_piglin(pos.x, pos.y) && under && !under->is_resource() && under->nation_id() == nation_) return true;
    }
    return false;
}

// --- lapis water ---

bool PlayerMode::start_water_picking() {
    // The cooldown is checked only when picking begins; the placements that follow depend on the
    // picking flag alone.
    if (!is(Faction::Lapis) || !ready(Cooldown::LapisWater)) return false;
    water_picking_ = true;
    water_picks_left_ = tune::play::LAPIS_WATER_PICKS;
    return true;
}

// Also the normal end of a round: try_place_water_pick calls this after the last pick and then
// starts the cooldown itself.
void PlayerMode::cancel_water_picking() {
    water_picking_ = false;
    water_picks_left_ = 0;
}

bool PlayerMode::try_place_water_pick(GridPos pos) {
    // An occupied square is refused before the count drops, so the player can choose another
    // without losing a pick.
    if (!water_picking_ || !game_.grid().is_cell_empty(pos)) return false;
    // Next to lava the water may set as obsidian instead; the pick is spent
    // all the same.
    game_.cells().spawn_resource_tile(pos, ResourceType::Water);
    // Counted down before the message, which reports what is left: a round of three would log 2, 1
    // and 0.
    --water_picks_left_;
    game_.services().log().info(QCoreApplication::translate("PlayerMode",
                                                            "[技能] 青金石国家%1 在%2 落地一格水源,还剩%n格待选",
                                                            nullptr, water_picks_left_)
                                    .arg(num(nation_), pos.to_string()));
    // The cooldown begins with the last pick, not when picking starts.
    if (water_picks_left_ <= 0) {
        cancel_water_picking();
        start(Cooldown::LapisWater, tune::play::LAPIS_WATER_COOLDOWN);
    }
    return true;
}

// --- coal lava ---

bool PlayerMode::start_lava_picking() {
    if (!is(Faction::Coal) || !ready(Cooldown::CoalLava)) return false;
    lava_picking_ = true;
    return true;
}

void PlayerMode::cancel_lava_picking() {
    lava_picking_ = false;
}

bool PlayerMode::try_place_lava_pick(GridPos pos) {
    // A refused square leaves the picking flag set, so the lava is still there to place elsewhere.
    if (!lava_picking_ || !game_.grid().is_cell_empty(pos)) return false;
    // Soul sand or water next to the square take their reaction here.
    game_.cells().spawn_resource_tile(pos, ResourceType::Lava);
    // One square is the whole round, so the flag drops and the cooldown starts together.
    lava_picking_ = false;
    start(Cooldown::CoalLava, tune::play::COAL_LAVA_COOLDOWN);
    game_.services().log().info(QCoreApplication::translate("PlayerMode", "[技能] 煤炭国家%1 在%2 释放了一格岩浆")
                                    .arg(num(nation_), pos.to_string()));
    return true;
}

// --- lapis enchant, rain and swift sneak ---

bool PlayerMode::enchant_ally(int ally_nation, Enchant type) {
    if (!is(Faction::Lapis) || !ready(Cooldown::LapisEnchant)) return false;
    if (type == Enchant::None) return false;
    if (game_.diplomacy().relation(nation_, ally_nation) != Relation::Ally) return false;
    const std::vector<Country*> cells = game_.cells().nation_cells(ally_nation);
    // The floating text below uses the first cell, so an ally without land has to be refused here,
    // before the cooldown is spent.
    if (cells.empty()) return false;
    for (Country* c : cells) {
        c->set_enchant(type);
        c->set_enchant_timer(tune::play::ENCHANT_SECONDS);
        c->spawn_effect(QStringLiteral("assets/effects/enchant_book_icon.png"), 1.2);
    }
    // None was turned away above, so whatever is not Sharp is worded as protection.
    const QString text = type == Enchant::Sharp ? QCoreApplication::translate("PlayerMode", "锋利(攻击+220%)")
                                                : QCoreApplication::translate("PlayerMode", "保护(防御+220%)");
    const int count = static_cast<int>(cells.size());
    // One text on the first cell carries the count for the whole nation instead of repeating
    // itself on each cell.
    cells.front()->spawn_floating_text(
        QCoreApplication::translate("PlayerMode", "青金石附魔: %1 ×%2").arg(text, num(count)), kEnchantBlue);
    start(Cooldown::LapisEnchant, tune::play::LAPIS_ENCHANT_COOLDOWN);
    game_.services().log().info(QCoreApplication::translate("PlayerMode",
                                                            "[技能] 青金石国家%1 用附魔书(%2)支援了盟友国家%3,覆盖%n格",
                                                            nullptr, count)
                                    .arg(num(nation_), text, num(ally_nation)));
    return true;
}

bool PlayerMode::trigger_rain() {
    if (!is(Faction::Lapis) || !ready(Cooldown::LapisRain)) return false;
    // Forcing skips the chance, not the rain already falling nor the dry spell.
    if (!game_.services().weather().try_trigger_rain(true)) return false;
    // Reached only when the rain did start, so a refusal by the weather leaves the skill ready.
    start(Cooldown::LapisRain, tune::play::LAPIS_RAIN_COOLDOWN);
    const std::vector<Country*> own = game_.cells().nation_cells(nation_);
    // A nation without cells still gets its rain; only the floating text needs a cell to hang on.
    if (!own.empty())
        own.front()->spawn_floating_text(QCoreApplication::translate("PlayerMode", "☔ 召唤降雨!"), kRainBlue);
    game_.services().log().info(
        QCoreApplication::translate("PlayerMode", "[技能] 青金石国家%1 手动召唤了一场降雨").arg(nation_));
    return true;
}

// Its charges are the nation's, shared with the ones lapis casts on its own.
bool PlayerMode::swift_sneak(int ally_nation) {
    if (!is(Faction::Lapis)) return false;
    if (game_.diplomacy().relation(nation_, ally_nation) != Relation::Ally) return false;
    return game_.sculk().cast_swift_sneak(nation_, ally_nation);
}

// --- emerald volunteers ---

std::vector<int> PlayerMode::volunteer_candidates() const {
    std::vector<int> out;
    if (!active_ || nation_ < 0) return out;
    // Offers only allies that are registered and have at least one war of their own, whoever the
    // enemy is.
    for (const RelationEntry& ally : game_.diplomacy().relations_lists(nation_).allies)
        if (game_.nations().is_registered(ally.id) && !game_.diplomacy().relations_lists(ally.id).wars.empty())
            out.push_back(ally.id);
    return out;
}

bool PlayerMode::send_volunteers(int ally_nation) {
    if (!is(Faction::Emerald) || !ready(Cooldown::EmeraldVolunteer)) return false;
    if (game_.diplomacy().relation(nation_, ally_nation) != Relation::Ally) return false;
    std::vector<Country*> cells = game_.cells().nation_cells(ally_nation);
    if (cells.empty()) return false;
    const int player = nation_;
    start(Cooldown::EmeraldVolunteer, tune::play::EMERALD_VOLUNTEER_COOLDOWN);
    Random& random = game_.services().random();
    // Shuffling and then taking the first few picks distinct cells at random, with no cell helped
    // twice.
    random.shuffle(cells);
    // A small ally caps the number: if five cells may be helped and it holds three, all three are.
    const std::size_t helped = std::min<std::size_t>(tune::volunteers::ALLY_CELLS, cells.size());
    for (std::size_t i = 0; i < helped; ++i) {
        cells[i]->set_volunteer_timer(tune::volunteers::SECONDS);
        cells[i]->spawn_effect(QStringLiteral("assets/effects/emerald_gem.png"), 1.4);
    }
    cells.front()->spawn_floating_text(QCoreApplication::translate("PlayerMode", "绿宝石志愿军支援! 攻击+45%"),
                                       kVolunteerGreen);
    Log& log = game_.services().log();
    log.info(QCoreApplication::translate("PlayerMode", "[志愿军] 玩家绿宝石国家%1 手动派遣志愿军支援盟友国家%2")
                 .arg(player)
                 .arg(ally_nation));
    // One roll chooses between two outcomes: the ally cedes land in thanks, or some of the
    // player's own cells get the volunteer timer too. They never happen together.
    if (random.randf() < tune::volunteers::GIFT_CHANCE) {
        game_.peace().cede_land(ally_nation, player, tune::volunteers::GIFT_CELLS);
        log.info(
            QCoreApplication::translate("PlayerMode", "[志愿军] 国家%1 为感谢志愿军相助,割让了一块地给绿宝石国家%2")
                .arg(ally_nation)
                .arg(player));
    } else {
        // Same shuffle and cap as for the ally; a player nation without cells gives an empty list
        // and the loop does nothing.
        std::vector<Country*> own = game_.cells().nation_cells(player);
        random.shuffle(own);
        const std::size_t home = std::min<std::size_t>(tune::volunteers::HOME_CELLS, own.size());
        for (std::size_t i = 0; i < home; ++i) own[i]->set_volunteer_timer(tune::volunteers::SECONDS);
    }
    return true;
}

// --- purpur crystal ---

bool PlayerMode::trigger_crystal() {
    if (!is(Faction::Purpur) || !ready(Cooldown::PurpurCrystal)) return false;
    const std::vector<Country*> own = game_.cells().nation_cells(nation_);
    // The border is asked of the nation's first cell, so the list must not be empty.
    if (own.empty()) return false;
    const std::vector<Country*> border = own.front()->own_border_cells();
    // The random pick below needs something to choose from, and with no border the skill stays
    // ready.
    if (border.empty()) return false;
    const int player = nation_;
    start(Cooldown::PurpurCrystal, tune::play::PURPUR_CRYSTAL_COOLDOWN);
    Country* spot = game_.services().random().pick(border);
    // Copied before the capture, so the log line afterwards does not have to touch the cell again.
    const GridPos pos = spot->grid_pos();
    spot->spawn_effect(QStringLiteral("assets/effects/end_crystal.gif"), 1.4);
    spot->spawn_floating_text(QCoreApplication::translate("PlayerMode", "💥 末地水晶爆炸!占领4×4"), kCrystalViolet);
    spot->area_capture_from(pos, tune::passives::CRYSTAL_CAPTURES,
                            QCoreApplication::translate("PlayerMode", "末地水晶爆炸"));
    game_.services().log().info(
        QCoreApplication::translate("PlayerMode", "[技能] 玩家紫珀块国家%1 在%2 手动引爆末地水晶")
            .arg(num(player), pos.to_string()));
    return true;
}

// --- cooldowns ---

double PlayerMode::wall_ms() const {
    // The one time source for ready, start and cooldown_remaining. All three must read the same
    // clock, as the stored moments mean nothing on another.
    return static_cast<double>(game_.services().engine().wall_clock_ms());
}

bool PlayerMode::ready(Cooldown which) const {
    // A skill is ready from the exact moment stored: with 7000 ms stored, 6999 is too early and
    // 7000 is ready.
    return !(wall_ms() < ready_at_[index(which)]);
}

void PlayerMode::start(Cooldown which, double seconds) {
    // Stores the end of the wait rather than its length: a 2-second cooldown begun at 5000 ms is
    // kept as 7000. Starting again replaces the old moment and does not add to it.
    ready_at_[index(which)] = wall_ms() + seconds * 1000.0;
}

double PlayerMode::cooldown_remaining(Cooldown which) const {
    // The answer is in seconds and never negative: 7000 ms stored and 6500 on the clock gives 0.5,
    // and a moment already past gives 0.
    return std::max(0.0, (ready_at_[index(which)] - wall_ms()) / 1000.0);
}

// --- piglins ---

bool PlayerMode::place_piglin(GridPos pos, StructuresRoot* structures) {
    GridManager& grid = game_.grid();
    Log& log = game_.services().log();
    const Country* cell = grid.get_cell(pos);
    // Outside play mode the nation is not checked and the grid alone decides; under command the
    // square must be the player's own nation cell.
    const bool allowed = !active_ || (cell && !cell->is_resource() && cell->nation_id() == nation_);
    // The grid is not asked to place anything when the first test fails, so a refused order leaves
    // the map as it was.
    if (allowed && grid.spawn_piglin(pos, structures)) {
        log.info(QCoreApplication::translate("PlayerMode", "[猪灵] 在%1 摆放了一只独立猪灵").arg(pos.to_string()));
        return true;
    }
    // Each message names both reasons for its mode, because the result does not tell which of them
    // applied.
    if (active_)
        log.info(QCoreApplication::translate(
            "PlayerMode", "[猪灵] 这里放不了猪灵:游玩模式下只能摆在自己的领土上,而且这一格不能已经有猪灵了"));
    else
        log.info(QCoreApplication::translate(
            "PlayerMode", "[猪灵] 这里放不了猪灵:得点一块已经有国家的地块,而且这一格不能已经有猪灵了"));
    return false;
}
