/*
 * Turns one attack by a cell into its faction's special move. trigger_ability picks the branch
 * from the attacker's faction; short moves are played out there, while coal, redstone and soul
 * sand go to helpers that first weigh the weather, the target's faction, the TNT stock or a random
 * draw. Ground is taken through breakthrough_capture, which is given the enemy's nation id rather
 * than the target cell, or through _random_landing. The cooldown is filed with GameManager under
 * the nation's id, so one cell's move counts for its whole nation.
 */
#include <QCoreApplication>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/Weather.h"

// The faction abilities released at the start of an attack. Each one that
// fires sets its nation's cooldown; a fizzled one (rain, an immune target,
// an empty TNT stock) leaves the ability ready so the next attack tries again.

namespace {

// Must equal what find_empty_neighbor() returns when no neighbour square is empty, since
// _ability_coal compares against it.
constexpr GridPos kNoSquare{-9999, -9999};

// An empty record carries no cooldown of its own, so the default stands in for it.
double ability_cooldown_of(const FactionRecord& rec) {
    return rec.is_empty() ? tune::abilities::DEFAULT_COOLDOWN : rec.cooldown;
}

// Poisons the enemy's cells in the square of `radius` around `center`.
void poison_area(GridManager& g, int dim, GridPos center, int radius, int enemy_nation, double duration) {
    // Both ends are included, so a radius of 2 runs from -2 to +2 and covers 5 by 5 squares, the
    // centre among them.
    for (int y = center.y - radius; y <= center.y + radius; ++y) {
        for (int x = center.x - radius; x <= center.x + radius; ++x) {
            // Near the edge of the dimension part of the square lies off the grid; those positions
            // are passed over before any lookup.
            if (!g.is_valid_cell_in_dim(dim, x, y)) continue;
            Country* c = g.get_cell_in_dim(dim, x, y);
            // A fresh dose replaces whatever poison was left.
            if (c && !c->is_resource() && c->nation_id() == enemy_nation) c->set_poison_timer(duration);
        }
    }
}

}  // namespace

// Reads only the cell's own nation id and faction record, so it can still be called after the cell
// has left the world, as the coal raid may do.
void Country::_set_own_ability_cooldown() {
    gm_.set_ability_cooldown(nation_id_, ability_cooldown_of(*faction_data_));
}

// Readiness is not tested at this point, so a caller that respects the cooldown has to ask first.
// A faction that matches no branch does nothing and starts no cooldown.
void Country::trigger_ability(Country* target) {
    if (!target || target->is_gone()) return;
    const Faction f = faction_;
    if (f == Faction::Coal) {
        _ability_coal(target);
    } else if (f == Faction::Iron) {
        spawn_effect(QStringLiteral("assets/effects/iron_golem.png"), 1.5);
        breakthrough_capture(target->nation_id(), tune::abilities::GOLEM_CAPTURES,
                             QCoreApplication::translate("Country", "铁傀儡突击"));
        _set_own_ability_cooldown();
    } else if (f == Faction::Gold) {
        // The enchantment changes only the picture and the label; the captures and the population
        // bonus are the same either way.
        const bool sharp = enchant_ == Enchant::Sharp;
        if (sharp) {
            spawn_effect(QStringLiteral("assets/effects/enchanted_golden_apple_icon.png"), 1.2);
            breakthrough_capture(target->nation_id(), tune::abilities::GOLD_CAPTURES,
                                 QCoreApplication::translate("Country", "附魔金苹果"));
        } else {
            spawn_effect(QStringLiteral("assets/effects/golden_apple.png"), 1.0);
            breakthrough_capture(target->nation_id(), tune::abilities::GOLD_CAPTURES,
                                 QCoreApplication::translate("Country", "金苹果"));
        }
        // Shows at the next label refresh, like any growth.
        population_ += tune::abilities::GOLD_POPULATION_BONUS;
        _set_own_ability_cooldown();
    } else if (f == Faction::Redstone) {
        _ability_redstone(target);
    } else if (f == Faction::Copper) {
        spawn_effect(QStringLiteral("assets/effects/copper_golem.png"), 1.5);
        breakthrough_capture(target->nation_id(), tune::abilities::GOLEM_CAPTURES,
                             QCoreApplication::translate("Country", "铜傀儡突击"));
        _set_own_ability_cooldown();
    } else if (f == Faction::Lapis) {
        spawn_effect(QStringLiteral("assets/effects/water_tile.png"), 1.2);
        spawn_floating_text(QCoreApplication::translate("Country", "水盾 防御+30%"), Rgb{0.4, 0.75, 1.0});
        // Goes through the setter because that also marks the cell as timed; without the mark the
        // tick would never count the shield down.
        set_water_shield_timer(tune::lapis::WATER_SHIELD_SECONDS);
        spawn_water_barrier(tune::lapis::WATER_BARRIER_TILES);
        // Rain matters beyond the show: while it falls, coal raids fizzle in _ability_coal.
        gm_.services().weather().try_trigger_rain(false);
        _set_own_ability_cooldown();
    } else if (f == Faction::SoulSand) {
        _ability_soul_sand(target);
    } else if (f == Faction::EndStone) {
        spawn_effect(QStringLiteral("assets/effects/ender_pearl.png"), 1.0);
        // The target is not handed on, so where the landing starts does not depend on who was
        // attacked.
        _random_landing(tune::abilities::LANDING_CAPTURES, QCoreApplication::translate("Country", "末影珍珠奇袭"));
        _set_own_ability_cooldown();
    } else if (f == Faction::Purpur) {
        spawn_effect(QStringLiteral("assets/effects/chorus_fruit.png"), 1.0);
        _random_landing(tune::abilities::LANDING_CAPTURES, QCoreApplication::translate("Country", "紫颂果传送占领"));
        _set_own_ability_cooldown();
    } else if (f == Faction::Sculk) {
        // No cooldown is set here, unlike in the other branches that act directly; that is left to
        // the sculk code.
        sculk_battle_ability(target);
    } else if (is_merchant(f)) {
        // No visible ability; the cooldown alone also holds back their
        // volunteers and their luck.
        _set_own_ability_cooldown();
    }
}

// The checks run from the rain to the target's faction, and each early return before the crying
// obsidian case leaves the cooldown untouched.
void Country::_ability_coal(Country* target) {
    Log& log = gm_.services().log();
    if (gm_.services().weather().is_raining()) {
        log.info(
            QCoreApplication::translate("Country", "[技能] 煤炭国家%1 的烈焰突袭被雨浇灭,未能触发").arg(nation_id_));
        return;
    }
    const Faction tf = target->faction();
    if (tf == Faction::Netherite) {
        log.info(QCoreApplication::translate("Country", "[技能] 煤炭国家%1 的烈焰突袭对天生防火的下界合金完全没用")
                     .arg(nation_id_));
        target->spawn_floating_text(QCoreApplication::translate("Country", "天生防火!"), Rgb{0.7, 0.5, 1.0});
        return;
    }
    if (tf == Faction::Obsidian) {
        log.info(QCoreApplication::translate("Country", "[技能] 煤炭国家%1 的烈焰突袭对天生防火防爆的黑曜石完全没用")
                     .arg(nation_id_));
        target->spawn_floating_text(QCoreApplication::translate("Country", "天生防火防爆!"), Rgb{0.6, 0.5, 0.9});
        return;
    }
    if (tf == Faction::CryingObsidian) {
        spawn_effect(QStringLiteral("assets/effects/fire.png"), 1.0);
        target->spawn_floating_text(QCoreApplication::translate("Country", "🔥 被烈焰重新点燃,全境打回黑曜石!"),
                                    Rgb{0.6, 0.5, 0.9});
        // The whole enemy nation is changed instead of losing cells to a breakthrough, so this
        // counts as a used ability and starts the cooldown.
        gm_.reactions().revert_crying_obsidian_nation(target->nation_id());
        _set_own_ability_cooldown();
        return;
    }
    // Taken before the lava is placed, because that can set off reactions that change the cells
    // around it.
    const int enemy = target->nation_id();
    spawn_effect(QStringLiteral("assets/effects/fire.png"), 1.0);
    const GridPos spot = find_empty_neighbor();
    // With no empty neighbour the lava is left out, but the breakthrough below still goes ahead.
    if (spot != kNoSquare) gm_.cells().spawn_resource_tile_in_dim(dimension_, spot, ResourceType::Lava);
    // The lava may have set off soul fire that took this cell with it; a
    // gone cell breaks through nowhere, but the raid still spent its fire.
    if (!is_gone())
        breakthrough_capture(enemy, tune::abilities::COAL_CAPTURES, QCoreApplication::translate("Country", "烈焰突袭"));
    _set_own_ability_cooldown();
}

void Country::_ability_redstone(Country* target) {
    Log& log = gm_.services().log();
    const Faction tf = target->faction();
    if (tf == Faction::Obsidian || tf == Faction::CryingObsidian) {
        log.info(QCoreApplication::translate("Country", "[技能] 红石国家%1 的TNT对天生防爆的黑曜石完全没用")
                     .arg(nation_id_));
        target->spawn_floating_text(QCoreApplication::translate("Country", "天生防爆!"), Rgb{0.6, 0.5, 0.9});
        return;
    }
    // Paid only after the immunity check, so an immune target costs no stock. One unit pays for
    // the whole volley, however many explosions follow.
    if (!gm_.nations().consume_tnt_stock(nation_id_, 1)) {
        log.info(
            QCoreApplication::translate("Country", "[技能] 红石国家%1 的TNT库存空了,这次先用普通攻击").arg(nation_id_));
        return;
    }
    const int enemy = target->nation_id();
    const int enemy_cells = gm_.cells().nation_cell_count(enemy);
    // Rounds the division up, then clamps it. If one charge stood for 10 cells, 21 enemy cells
    // would give (21 + 9) / 10 = 3, and 20 would give 2, before the limits apply.
    const int tnt = std::clamp((enemy_cells + tune::abilities::CELLS_PER_TNT - 1) / tune::abilities::CELLS_PER_TNT,
                               tune::abilities::MIN_TNT, tune::abilities::MAX_TNT);
    for (int i = 0; i < tnt; ++i) spawn_explosion();
    // The number of explosions is also the number of captures. The stock in the label is read
    // after the payment above, so it shows what is left.
    breakthrough_capture(enemy, tnt,
                         QCoreApplication::translate("Country", "TNT齐爆(%n连爆,库存剩%1)", nullptr, tnt)
                             .arg(gm_.nations().tnt_stock(nation_id_)));
    _set_own_ability_cooldown();
}

void Country::_ability_soul_sand(Country* target) {
    Random& random = gm_.services().random();
    const int enemy = target->nation_id();
    bool at_war_with_coal = false;
    // Any war with a coal nation counts, not just one with the target. The loop's own `enemy`
    // hides the outer one, which still names the target's nation further down.
    for (int enemy : gm_.diplomacy().nations_in_relation(nation_id_, Relation::War))
        if (gm_.nations().faction_of(enemy) == Faction::Coal) at_war_with_coal = true;

    // The draw is made only when at war with coal, so that war also shifts every later draw from
    // the shared generator. A success spends the move on defence and captures nothing.
    if (at_war_with_coal && random.randf() < tune::abilities::FIRE_RESISTANCE_CHANCE) {
        spawn_effect(QStringLiteral("assets/effects/fire_resistance_potion.png"), 1.2);
        spawn_floating_text(QCoreApplication::translate("Country", "抗火药水 防御+40%"), Rgb{0.9, 0.55, 0.3});
        set_fire_resistance_timer(tune::abilities::FIRE_RESISTANCE_SECONDS);
        gm_.services().log().info(
            QCoreApplication::translate("Country", "[技能] 灵魂沙国家%1 喝下抗火药水,抵消煤炭的烈焰突袭")
                .arg(nation_id_));
    } else {
        // One draw decides among three outcomes, and the limits are cumulative: strength has the
        // span between WITHER_BELOW and STRENGTH_BELOW. With limits of 0.4 and 0.7, a draw of 0.55
        // would give strength and 0.8 poison.
        const double r = random.randf();
        if (r < tune::abilities::WITHER_BELOW) {
            spawn_effect(QStringLiteral("assets/effects/wither.png"), 1.6);
            breakthrough_capture(enemy, tune::abilities::WITHER_CAPTURES,
                                 QCoreApplication::translate("Country", "凋零降临"));
        } else if (r < tune::abilities::STRENGTH_BELOW) {
            spawn_effect(QStringLiteral("assets/effects/strength_potion.png"), 1.1);
            spawn_floating_text(QCoreApplication::translate("Country", "力量药水 攻击+45%"), Rgb{0.85, 0.3, 0.3});
            breakthrough_capture(enemy, tune::abilities::STRENGTH_CAPTURES,
                                 QCoreApplication::translate("Country", "力量药水突袭"));
        } else {
            spawn_effect(QStringLiteral("assets/effects/poison_potion.png"), 1.1);
            spawn_floating_text(QCoreApplication::translate("Country", "剧毒药水! 5×5范围内敌方削弱10秒"),
                                Rgb{0.5, 0.85, 0.3});
            // Centred on the target's square, not the attacker's; this outcome weakens cells but
            // captures none.
            poison_area(gm_.grid(), dimension_, target->grid_pos(), tune::abilities::POISON_RADIUS, enemy,
                        tune::abilities::POISON_SECONDS);
            gm_.services().log().info(QCoreApplication::translate(
                                          "Country", "[技能] 灵魂沙国家%1 用剧毒药水削弱了敌方国家%2 周围5×5范围的领土")
                                          .arg(nation_id_)
                                          .arg(enemy));
        }
    }
    // Every outcome above ends here, so soul sand has no fizzled case and always spends its
    // cooldown.
    _set_own_ability_cooldown();
}
