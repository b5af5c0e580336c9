/*
 * Resolves battles between cells and the captures that follow from them. A fight costs the
 * attacker population, lets an ability fire, then compares two randomly varied strengths: a win
 * takes the square and may run on into a breakthrough, a loss only wears the defender down.
 * Abilities take land through area_capture_from and claim_cell instead, which also accept empty
 * and resource squares. Cells can die at almost any step, so walks and fights hold handles across
 * steps that may end a cell.
 */
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CachedText.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/WorldEvents.h"

namespace {

// The event is built only when somebody listens for captures, so mass captures cost little
// otherwise. A from of -1 means that no nation held the square before.
void announce_capture(GameManager& gm, int dim, GridPos pos, int from, int to, CaptureCause cause) {
    WorldEvents& events = gm.services().events();
    if (events.listening(WorldEventKind::CellTaken)) events.publish(WorldEvent::cell_taken(dim, pos, from, to, cause));
}

QString one_decimal(double v) {
    return QString::number(v, 'f', 1);
}

}  // namespace

// --- strength ---

double Country::get_effective_attack() const {
    // The modifiers multiply, so their order does not matter. Oxidation level 0 leaves copper at
    // full strength, and each further level removes the same share of it. The final floor keeps
    // stacked weakenings from bringing the result below MIN_STRENGTH.
    double v = attack_;
    if (enchant_ == Enchant::Sharp) v *= tune::combat::SHARP_ATTACK;
    if (faction_ == Faction::Copper) v *= 1.0 - tune::combat::OXIDATION_WEAKENING * oxidation_level_;
    if (volunteer_timer() > 0.0) v *= tune::combat::VOLUNTEER_ATTACK;
    if (poison_timer() > 0.0) v *= tune::combat::POISON_WEAKENING;
    return std::max(v, tune::combat::MIN_STRENGTH);
}

double Country::get_effective_defense() const {
    double v = defense_;
    if (enchant_ == Enchant::Protect) v *= tune::combat::PROTECT_DEFENSE;
    if (water_shield_timer() > 0.0) v *= tune::combat::WATER_SHIELD_DEFENSE;
    if (consolidation_timer() > 0.0) v *= tune::combat::CONSOLIDATION_DEFENSE;
    if (faction_ == Faction::Copper) v *= 1.0 - tune::combat::OXIDATION_WEAKENING * oxidation_level_;
    if (fire_resistance_timer() > 0.0) v *= tune::combat::FIRE_RESISTANCE_DEFENSE;
    if (poison_timer() > 0.0) v *= tune::combat::POISON_WEAKENING;
    return std::max(v, tune::combat::MIN_STRENGTH);
}

// --- the attack ---

bool Country::player_initiate_attack(Country* target) {
    // True says that the attack was handed to fight, not that it was won.
    if (is_resource_ || gone_ || population_ < attack_cost_) return false;
    fight(target);
    return true;
}

void Country::fight(Country* target) {
    if (gone_ || !target) return;
    Services& sv = gm_.services();
    const int a = nation_id_;

    // The cost is paid before anything else, win or lose, and can itself end the attacker, in
    // which case the defender is left untouched.
    population_ -= attack_cost_;
    if (population_ <= 0.0) {
        die();
        return;
    }
    update_label();

    // An ability may replace the target, or set off lava that takes the
    // attacker with it; handles tell us what is still standing.
    CellHandle self(this);
    CellHandle defender(target);
    // Factions without a cooldown of their own trigger nothing here. Sculk skips the shared check
    // because its catalyst and shrieker each have their own readiness test.
    if ((faction_data_->cooldown > 0.0 && gm_.is_ability_ready(a)) || faction_ == Faction::Sculk)
        trigger_ability(target);
    if (!self || !defender) return;

    // Strengths are read after the ability, so a shield or enchantment it has just granted already
    // counts in this battle. Each side rolls its own spread, so a slightly weaker attacker can
    // still win.
    const double p = get_effective_attack() *
                     (1.0 + sv.random().randf_range(-tune::combat::POWER_SPREAD, tune::combat::POWER_SPREAD));
    const double d = target->get_effective_defense() *
                     (1.0 + sv.random().randf_range(-tune::combat::POWER_SPREAD, tune::combat::POWER_SPREAD));
    // Position, dimension and owner are copied now, because the defender may be gone by the time
    // the square is refilled and announced.
    const GridPos pos = target->grid_pos();
    const int dim = target->dimension();
    const int b = target->nation_id();

    Log& log = sv.log();
    if (p > d) {
        static const CachedText won("Country",
                                    QT_TRANSLATE_NOOP("Country", "[战争] 国家%1(攻%2) 攻占了国家%3(防%4) 的地块%5"));
        if (log.listening()) log.info(won.get().arg(a).arg(one_decimal(p)).arg(b).arg(one_decimal(d), pos.to_string()));
        target->die();
        // The old cell has to die before a new one can take its square. If no garrison appears,
        // nothing is recorded or announced, but a breakthrough can still follow.
        if (Country* taken = gm_.cells().spawn_country_in_dim(dim, pos, faction_, a)) {
            taken->set_consolidation_timer(tune::combat::CONSOLIDATION_SECONDS);
            gm_.captures().record();
            announce_capture(gm_, dim, pos, b, a, CaptureCause::Battle);
        }
        // The floor keeps a tiny defence from blowing up the ratio. The bonus counts whole steps
        // above an even match: if the step were 0.25, a ratio of 1.6 would give 0.6 / 0.25 = 2.4,
        // cut to 2 squares, and never more than MAX_BREAKTHROUGH.
        const double ratio = p / std::max(tune::combat::WIN_RATIO_FLOOR, d);
        if (ratio >= tune::combat::BREAKTHROUGH_RATIO) {
            const int bonus = std::min(tune::combat::MAX_BREAKTHROUGH,
                                       static_cast<int>((ratio - 1.0) / tune::combat::BREAKTHROUGH_STEP));
            // The walk sets out from the attacker's own cell, not from the square just won, so the
            // attacker must still be standing.
            if (bonus > 0 && !gone_) breakthrough_capture(b, bonus, QString(), CaptureCause::Breakthrough);
        }
        return;
    }

    const double ratio = p / std::max(tune::combat::LOSS_RATIO_FLOOR, d);
    // The cube makes hopeless attacks nearly harmless: half the defender's strength deals 0.125 of
    // FULL_CHIP, nine tenths deals about 0.73 of it.
    const double chip = std::clamp(tune::combat::FULL_CHIP * ratio * ratio * ratio, 0.0, tune::combat::FULL_CHIP);
    static const CachedText lost(
        "Country", QT_TRANSLATE_NOOP("Country", "[战争] 国家%1(攻%2) 进攻国家%3(防%4) 失败,造成%5点消耗"));
    if (log.listening()) log.info(lost.get().arg(a).arg(one_decimal(p)).arg(b).arg(one_decimal(d), one_decimal(chip)));
    if (chip > tune::combat::MIN_CHIP) target->take_damage(chip);
    // The handle is tested first, since target may no longer be read once the damage has killed
    // it.
    if (!defender || target->population() <= 0.0) {
        // Worn down to nothing: the square falls without a fresh garrison.
        if (gm_.cells().spawn_country_in_dim(dim, pos, faction_, a)) {
            gm_.captures().record();
            announce_capture(gm_, dim, pos, b, a, CaptureCause::Battle);
        }
    }
}

void Country::take_damage(double amount) {
    if (gone_) return;
    // The roll is made only for merchant cells. A block spends the ability cooldown of the whole
    // nation, so one lucky cell leaves its sister cells without this protection until the cooldown
    // ends.
    if (!is_resource_ && is_merchant(faction_) && gm_.services().random().randf() < tune::combat::LUCK_CHANCE &&
        gm_.is_ability_ready(nation_id_)) {
        gm_.set_ability_cooldown(nation_id_, tune::combat::LUCK_BLOCK_SECONDS);
        spawn_floating_text(QCoreApplication::translate("Country", "破财免灾!"), Rgb{0.4, 1.0, 0.5});
        gm_.services().log().info(
            QCoreApplication::translate("Country", "[技能] 绿宝石国家%1 花钱消灾,免除了本次损失").arg(nation_id_));
        return;
    }
    population_ -= amount;
    update_label();
    if (population_ <= 0.0) die();
}

// --- capture walks ---

void Country::breakthrough_capture(int enemy_nation, int count, const QString& label, CaptureCause cause) {
    GridManager& grid = gm_.grid();
    const int dim = dimension_;
    // The list doubles as the queue of a breadth-first walk: each captured square is appended and
    // later searched for neighbours in turn. Entries are handles because a cell may be gone before
    // its turn comes.
    std::vector<CellHandle> frontier{CellHandle(this)};
    int taken = 0;
    for (std::size_t i = 0; i < frontier.size() && taken < count; ++i) {
        Country* entry = frontier[i].get();
        if (!entry) continue;
        // The grid's own neighbour order: a walk along the front is
        // predictable, unlike spreading.
        for (const GridPos& p : grid.get_neighbors_in_dim(dim, entry->grid_pos().x, entry->grid_pos().y)) {
            if (taken >= count) break;
            Country* c = grid.get_cell_in_dim(dim, p);
            // Empty squares, resources and third nations stop the walk. A captured square now
            // belongs to this nation and fails the test when met again, so no set of visited
            // squares is needed.
            if (!c || c->is_resource() || c->nation_id() != enemy_nation) continue;
            c->die();
            if (Country* fresh = gm_.cells().spawn_country_in_dim(dim, p, faction_, nation_id_)) {
                fresh->set_consolidation_timer(tune::combat::CONSOLIDATION_SECONDS);
                frontier.emplace_back(fresh);
                gm_.captures().record();
                announce_capture(gm_, dim, p, enemy_nation, nation_id_, cause);
            }
            // The square uses up the count even when no garrison could be placed on it.
            ++taken;
        }
    }
    if (taken <= 0) return;
    static const CachedText plain("Country", QT_TRANSLATE_NOOP("Country", "突破"));
    const QString& name = label.isEmpty() ? plain.get() : label;
    spawn_floating_text(QCoreApplication::translate("Country", "%1!占领一大块地盘 %n格", nullptr, taken).arg(name),
                        Rgb{1.0, 0.85, 0.2});
    // Worded only for a listener: a war at full land breaks through many times a second.
    if (Log& log = gm_.services().log(); log.listening())
        log.info(QCoreApplication::translate("Country", "[战争] 国家%1 %2,占领了一大块地盘(%n格)", nullptr, taken)
                     .arg(QString::number(nation_id_), name));
}

void Country::area_capture_from(GridPos start_pos, int count, const QString& label) {
    if (count <= 0) return;
    // Without a landing nothing is captured, shown or logged.
    Country* landing = claim_cell(start_pos);
    if (!landing) return;
    GridManager& grid = gm_.grid();
    const int dim = dimension_;
    std::vector<CellHandle> frontier{CellHandle(landing)};
    // The landing is already in the set and in taken, so a count of 4 leaves three more squares to
    // find.
    std::unordered_set<GridPos, GridPosHash> reached{start_pos};
    int taken = 1;
    for (std::size_t i = 0; i < frontier.size() && taken < count; ++i) {
        Country* entry = frontier[i].get();
        if (!entry) continue;
        for (const GridPos& p : grid.get_neighbors_in_dim(dim, entry->grid_pos().x, entry->grid_pos().y)) {
            if (taken >= count) break;
            Country* c = claim_cell(p);
            // claim_cell also returns squares the nation already owns. They count towards the
            // total and let the walk pass through, while the set keeps a square met twice from
            // being counted again.
            if (!c || !reached.insert(p).second) continue;
            frontier.emplace_back(c);
            ++taken;
        }
    }
    static const CachedText plain("Country", QT_TRANSLATE_NOOP("Country", "爆炸"));
    const QString& name = label.isEmpty() ? plain.get() : label;
    spawn_floating_text(QCoreApplication::translate("Country", "%1!占领了 %n格", nullptr, taken).arg(name),
                        Rgb{0.75, 0.4, 0.95});
    if (Log& log = gm_.services().log(); log.listening())
        log.info(QCoreApplication::translate("Country", "[技能] 国家%1 %2,占领了%n格", nullptr, taken)
                     .arg(QString::number(nation_id_), name));
}

Country* Country::claim_cell(GridPos pos) {
    GridManager& grid = gm_.grid();
    const int dim = dimension_;
    if (!grid.is_valid_cell_in_dim(dim, pos.x, pos.y) || grid.is_cell_structure_in_dim(dim, pos.x, pos.y))
        return nullptr;
    bool was_nation_cell = false;
    // Stays -1 for an empty or resource square.
    int from = -1;
    if (Country* occupant = grid.get_cell_in_dim(dim, pos)) {
        // Own land is handed back as it is, with no consolidation, record or event.
        if (!occupant->is_resource() && occupant->nation_id() == nation_id_) return occupant;
        was_nation_cell = !occupant->is_resource();
        if (was_nation_cell) from = occupant->nation_id();
        occupant->die();
    }
    Country* fresh = gm_.cells().spawn_country_in_dim(dim, pos, faction_, nation_id_);
    if (!fresh) return nullptr;
    fresh->set_consolidation_timer(tune::combat::CONSOLIDATION_SECONDS);
    // Only land taken from a nation enters the tally, which the sculk catalyst reads to size its
    // spread. The event below goes out for empty and resource squares too.
    if (was_nation_cell) gm_.captures().record();
    announce_capture(gm_, dim, pos, from, nation_id_, CaptureCause::Ability);
    return fresh;
}

// --- what the cell shows ---

void Country::update_enchant_label() {
    if (gone_) return;
    if (enchant_ == Enchant::None || enchant_timer() <= 0.0) {
        // A cell that never showed a label has nothing to hide, so the feedback is spared the
        // call.
        if (enchant_label_created_) feedback().update_enchant_label(*this, false, QString(), Rgb{});
        return;
    }
    enchant_label_created_ = true;
    const bool sharp = enchant_ == Enchant::Sharp;
    const QString text = (sharp ? QStringLiteral("⚔") : QStringLiteral("🛡")) +
                         QString::number(static_cast<long long>(std::ceil(enchant_timer()))) + QStringLiteral("s");
    feedback().update_enchant_label(*this, true, text, sharp ? Rgb{1.0, 0.55, 0.3} : Rgb{0.45, 0.65, 1.0});
}

void Country::spawn_effect(const QString& texture_path, double life) {
    if (gone_ || texture_path.isEmpty()) return;
    feedback().spawn_effect(*this, texture_path, life);
}

void Country::spawn_floating_text(const QString& text, Rgb color, double life) {
    // A gone cell shows nothing, so a walk can report its result without first checking whether
    // its own cell survived.
    if (gone_) return;
    feedback().spawn_floating_text(*this, text, color, life);
}

void Country::spawn_explosion() {
    if (gone_) return;
    feedback().spawn_explosion(*this);
}
