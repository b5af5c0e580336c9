#include <QCoreApplication>

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/Country.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/GridSlotIndex.h"
#include "world/Services.h"
#include "world/Tunables.h"

// The sculk faction is weak in a duel and fights with a shrieker that calls
// a warden and a catalyst that spreads veins; lapis's swift sneak shields a
// nation from both.

namespace {

const Rgb kSculkTeal{0.15, 0.8, 0.7};
const Rgb kSwiftSneakBlue{0.35, 0.75, 1.0};

QString num(int n) {
    return QString::number(n);
}

QString immune_text() {
    return QCoreApplication::translate("Country", "迅捷潜行 免疫幽匿技能!");
}

}  // namespace

void Country::sculk_battle_ability(Country* target) {
    if (!target || target->is_gone()) return;
    GameManager& gm = gm_;
    const int sculk = nation_id_;
    const int enemy = target->nation_id();
    if (gm.sculk().has_swift_sneak(enemy)) {
        target->spawn_floating_text(immune_text(), kSwiftSneakBlue);
        gm.services().log().info(
            QCoreApplication::translate("Country",
                                        "[技能] 幽匿块国家%1 的技能对拥有迅捷潜行的国家%2 完全无效,这次只能普通攻击")
                .arg(sculk)
                .arg(enemy));
        return;
    }
    bool used = false;
    if (gm.sculk().catalyst_ready(sculk)) used = _sculk_try_catalyst(target);
    if (!used && !gone_ && gm.sculk().shrieker_ready(sculk)) _sculk_summon_warden(enemy);
}

bool Country::sculk_manual_warden(Country* target) {
    if (!target || target->is_gone() || gone_) return false;
    if (gm_.sculk().has_swift_sneak(target->nation_id())) {
        target->spawn_floating_text(immune_text(), kSwiftSneakBlue);
        return false;
    }
    if (!gm_.sculk().shrieker_ready(nation_id_)) return false;
    _sculk_summon_warden(target->nation_id());
    return true;
}

bool Country::sculk_manual_catalyst(Country* target) {
    if (!target || target->is_gone() || gone_) return false;
    if (gm_.sculk().has_swift_sneak(target->nation_id())) {
        target->spawn_floating_text(immune_text(), kSwiftSneakBlue);
        return false;
    }
    if (!gm_.sculk().catalyst_ready(nation_id_)) return false;
    return _sculk_try_catalyst(target);
}

void Country::_sculk_summon_warden(int enemy_nation) {
    const int sculk = nation_id_;
    spawn_effect(QStringLiteral("assets/effects/sculk_shrieker.png"), 1.2);
    spawn_floating_text(QCoreApplication::translate("Country", "幽匿尖啸体 召唤坚守者!"), kSculkTeal);
    // The cooldown starts even when the warden finds nothing to trample.
    gm_.sculk().start_shrieker_cooldown(sculk);
    spawn_effect(QStringLiteral("assets/effects/warden.gif"), 1.8);
    breakthrough_capture(enemy_nation, tune::sculk::WARDEN_CAPTURES,
                         QCoreApplication::translate("Country", "坚守者降临"));
    gm_.services().log().info(
        QCoreApplication::translate("Country",
                                    "[技能] 幽匿块国家%1 召唤坚守者突袭交战国家%2,占地后坚守者随即消失,冷却2分钟")
            .arg(sculk)
            .arg(enemy_nation));
}

bool Country::_sculk_try_catalyst(Country* target) {
    GameManager& gm = gm_;
    const int sculk = nation_id_;
    const int enemy = target->nation_id();
    const int captures = gm.captures().in_window(tune::sculk::CATALYST_WINDOW);
    const int veins = captures * tune::sculk::VEIN_SHARE_TENTHS / 10;
    if (veins <= 0) return false;

    // Candidates: the enemy's unveined cells in this cell's dimension. The
    // sweep may also cross the sculk nation's own land there as a bridge.
    // Both lands are marked in one block index of squares, the grid's own
    // kind, with a record per square: two large nations hold tens of
    // thousands of squares, and hashed sets of them, a node per square,
    // cost a frame's time or more.
    struct Square {
        GridPos pos;
        Country* candidate;  // null on the sculk's own land
        bool seen;
    };
    std::vector<Square> squares;
    GridSlotIndex slot_of;
    std::vector<GridPos> seeds;
    for (Country* c : gm.cells().nation_cells(enemy)) {
        if (c->dimension() != dimension_ || c->sculk_vein_timer() > 0.0) continue;
        if (slot_of.find(c->grid_pos()) == GridSlotIndex::npos) {
            slot_of.set(c->grid_pos(), squares.size());
            squares.push_back({c->grid_pos(), c, false});
        }
        seeds.push_back(c->grid_pos());
    }
    if (seeds.empty()) return false;
    for (Country* c : gm.cells().nation_cells(sculk)) {
        if (c->dimension() != dimension_ || slot_of.find(c->grid_pos()) != GridSlotIndex::npos) continue;
        slot_of.set(c->grid_pos(), squares.size());
        squares.push_back({c->grid_pos(), nullptr, false});
    }

    gm.services().random().shuffle(seeds);
    GridManager& grid = gm.grid();
    int marked = 0;
    std::vector<std::size_t> queue;
    for (const GridPos& seed : seeds) {
        if (marked >= veins) break;
        const std::size_t first = slot_of.find(seed);
        if (squares[first].seen) continue;
        squares[first].seen = true;
        // One connected patch is exhausted before the next seed starts.
        queue.assign(1, first);
        for (std::size_t head = 0; head < queue.size() && marked < veins; ++head) {
            const Square& at = squares[queue[head]];
            // Nothing dies during the sweep; the test is the handle's.
            if (Country* c = at.candidate; c && !c->is_gone() && c->sculk_vein_timer() <= 0.0) {
                c->apply_sculk_vein(sculk);
                ++marked;
            }
            for (const GridPos& n : grid.neighbors_in_dim(dimension_, at.pos.x, at.pos.y)) {
                const std::size_t next = slot_of.find(n);
                if (next == GridSlotIndex::npos || squares[next].seen) continue;
                squares[next].seen = true;
                queue.push_back(next);
            }
        }
    }
    if (marked == 0) return false;

    gm.sculk().start_catalyst_cooldown(sculk);
    spawn_effect(QStringLiteral("assets/effects/sculk_catalyst.png"), 1.4);
    spawn_floating_text(QCoreApplication::translate("Country", "幽匿催发体!脉络蔓延 %n格", nullptr, marked),
                        kSculkTeal);
    gm.services().log().info(
        QCoreApplication::translate("Country",
                                    "[技能] 幽匿块国家%1 对交战国家%2 使用幽匿催发体:过去1分钟全图共被占领%3格,"
                                    "取70%后成片覆盖%n格幽匿脉络,5秒后正式蔓延吞并,冷却半分钟",
                                    nullptr, marked)
            .arg(num(sculk), num(enemy), num(captures)));
    return true;
}

void Country::apply_sculk_vein(int sculk_nation_id) {
    set_sculk_vein_timer(tune::sculk::VEIN_SECONDS);
    sculk_vein_nation_ = sculk_nation_id;
    if (!vein_overlay_created_) {
        vein_overlay_created_ = true;
        feedback().set_vein_overlay(*this, true);
    }
}
