/*
 * Runs the steps factions take on their own between battles: lapis shields or enchants, emerald
 * sends volunteers, copper oxidizes, obsidian weeps and purpur sets off crystals. The nation-wide
 * steps first look for someone to help or somewhere to act, and return without spending a cooldown
 * when they find nothing. What they leave behind is mostly timers and levels on cells, which the
 * strength calculations read in the next fight. Swift sneak is limited by the sculk service's
 * charges instead of the ability cooldown.
 */
#include <QCoreApplication>

#include <algorithm>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/CachedText.h"
#include "world/Country.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Tunables.h"
#include "world/Weather.h"

// Faction steps of the tick between battles. Every land action here reads
// the land of the cell's own dimension, so a nation keeps living in a
// dimension nobody is looking at without ever touching the one in view.

namespace {

const Rgb kWaterBlue{0.4, 0.75, 1.0};
const Rgb kEmeraldGreen{0.35, 0.85, 0.5};
const Rgb kSwiftSneakBlue{0.35, 0.75, 1.0};
const Rgb kPurpurViolet{0.75, 0.4, 0.95};

QString num(int n) {
    return QString::number(n);
}

}  // namespace

// A faction whose record has no positive cooldown gets the caller's value: a recorded 0 with a
// fallback of 30 gives 30, so an ability is not left without a pause.
double Country::_ability_cooldown_or(double fallback) const {
    return faction_data_->cooldown > 0.0 ? faction_data_->cooldown : fallback;
}

void Country::lapis_war_tick() {
    GameManager& gm = gm_;
    Random& random = gm.services().random();
    Log& log = gm.services().log();
    const int nid = nation_id_;

    const std::vector<int> wars = gm.diplomacy().nations_in_relation(nid, Relation::War);
    // Everything below relies on this nation being at war, including the shortcut for its own id
    // among the candidates.
    if (wars.empty()) return;

    // Water puts out coal's fire, so against coal lapis always shields.
    bool shield = false;
    for (int enemy : wars)
        if (gm.nations().faction_of(enemy) == Faction::Coal) shield = true;
    // The chance is drawn only when no enemy is coal.
    if (!shield) shield = random.chance(tune::lapis::SHIELD_CHANCE);

    if (shield) {
        // The cooldown binds the whole nation, but the shield timer is set on this one cell, where
        // get_effective_defense reads it.
        gm.set_ability_cooldown(nid, _ability_cooldown_or(tune::lapis::FALLBACK_COOLDOWN));
        set_water_shield_timer(tune::lapis::WATER_SHIELD_SECONDS);
        spawn_effect(QStringLiteral("assets/effects/water_tile.png"), 1.2);
        spawn_floating_text(QCoreApplication::translate("Country", "水盾 防御+30%"), kWaterBlue);
        log.info(QCoreApplication::translate("Country",
                                             "[技能] 青金石国家%1 召唤水盾防御,防御力临时提升30%,并连放3格水源阻挡")
                     .arg(nid));
        spawn_water_barrier(tune::lapis::WATER_BARRIER_TILES);
        // The barrier may have ended this cell, so it is checked before the weather is tried.
        if (gone_) return;
        gm.services().weather().try_trigger_rain(false);
        return;
    }

    // The nation itself is a candidate beside its allies. One roll picks the enchantment for all
    // of them, so a single cast never mixes sharp and protect.
    std::vector<int> candidates{nid};
    for (int ally : gm.diplomacy().nations_in_relation(nid, Relation::Ally)) candidates.push_back(ally);
    random.shuffle(candidates);
    const bool sharp = random.randf() < tune::lapis::SHARP_CHANCE;
    const Enchant type = sharp ? Enchant::Sharp : Enchant::Protect;

    std::unordered_set<int> seen;
    int nations = 0;
    int cells = 0;
    CellHandle first;
    for (int cand : candidates) {
        // A nation listed twice is enchanted and counted once.
        if (!seen.insert(cand).second) continue;
        // The nation's own war was established at the top; an ally has to be fighting someone
        // itself, not necessarily the same enemy.
        const bool at_war = cand == nid || gm.diplomacy().has_nation_in_relation(cand, Relation::War);
        if (!at_war) continue;
        const std::vector<Country*> land = gm.cells().nation_cells(cand);
        // Nations without cells are left out of the count that the log reports.
        if (land.empty()) continue;
        ++nations;
        for (Country* c : land) {
            // Kind and timer are both set before the label is refreshed, because
            // update_enchant_label hides the label when either is missing. A previous enchantment
            // is replaced, not stacked.
            c->enchant_ = type;
            c->set_enchant_timer(tune::lapis::ENCHANT_SECONDS);
            c->update_enchant_label();
            c->spawn_effect(QStringLiteral("assets/effects/enchant_book_icon.png"), 1.2);
            // One cell is remembered so that a single text announces the whole cast instead of one
            // over every square. It is a handle, tested again before use.
            if (!first) first = c;
            ++cells;
        }
    }
    // Nobody was helped, so the cooldown stays unspent and a later tick can try again.
    if (cells == 0) return;

    gm.set_ability_cooldown(nid, _ability_cooldown_or(tune::lapis::FALLBACK_COOLDOWN));
    const QString text = sharp ? QCoreApplication::translate("Country", "锋利(攻击大幅提升)")
                               : QCoreApplication::translate("Country", "保护(防御大幅提升)");
    const Rgb color = sharp ? Rgb{1.0, 0.5, 0.3} : Rgb{0.4, 0.6, 1.0};
    if (Country* f = first.get())
        f->spawn_floating_text(QCoreApplication::translate("Country", "附魔:%1 ×%2").arg(text, num(cells)), color);
    log.info(
        QCoreApplication::translate(
            "Country", "[技能] 青金石国家%1 用附魔书(%2)支援了%3个正在交战的国家(含自己),覆盖%n格地块", nullptr, cells)
            .arg(num(nid), text, num(nations)));
}

void Country::emerald_volunteer_tick() {
    GameManager& gm = gm_;
    Random& random = gm.services().random();
    Log& log = gm.services().log();
    const int nid = nation_id_;

    // Only allies that are themselves at war qualify; this nation's own wars play no part.
    std::vector<int> candidates;
    for (int ally : gm.diplomacy().nations_in_relation(nid, Relation::Ally))
        if (gm.diplomacy().has_nation_in_relation(ally, Relation::War)) candidates.push_back(ally);
    if (candidates.empty()) return;

    const int target = random.pick(candidates);
    std::vector<Country*> land = gm.cells().nation_cells(target);
    // Tested before the cooldown is set, so an ally without land costs nothing. It also guarantees
    // that land[0] exists below.
    if (land.empty()) return;

    gm.set_ability_cooldown(nid, _ability_cooldown_or(tune::volunteers::FALLBACK_COOLDOWN));
    // Shuffling and then taking the front picks distinct random cells. With room for 5 volunteers
    // and only 3 cells, helped is 3 and each cell gets one.
    random.shuffle(land);
    const std::size_t helped = std::min<std::size_t>(tune::volunteers::ALLY_CELLS, land.size());
    for (std::size_t i = 0; i < helped; ++i) {
        land[i]->set_volunteer_timer(tune::volunteers::SECONDS);
        land[i]->spawn_effect(QStringLiteral("assets/effects/emerald_gem.png"), 1.4);
    }
    land[0]->spawn_floating_text(QCoreApplication::translate("Country", "绿宝石志愿军支援! 攻击+45%"), kEmeraldGreen);
    const int aided = static_cast<int>(helped);
    log.info(QCoreApplication::translate(
                 "Country",
                 "[志愿军] 绿宝石国家%1 向交战中的盟友国家%2 派遣志愿军,攻击力临时提升45%,持续20秒,覆盖%n格地块",
                 nullptr, aided)
                 .arg(nid)
                 .arg(target));

    // The ally repays in one of two ways, never both: it cedes land, or some home cells receive
    // the volunteer timer. Ceding can change who holds the ally's cells, so the pointers in land
    // are not used after this point.
    if (random.randf() < tune::volunteers::GIFT_CHANCE) {
        gm.peace().cede_land(target, nid, tune::volunteers::GIFT_CELLS);
        log.info(QCoreApplication::translate("Country", "[志愿军] 国家%1 为感谢志愿军相助,割让了一块地给绿宝石国家%2")
                     .arg(target)
                     .arg(nid));
        return;
    }
    std::vector<Country*> own = gm.cells().nation_cells(nid);
    // The volunteers have already been sent and the cooldown is running; only the return favour is
    // dropped.
    if (own.empty()) return;
    random.shuffle(own);
    const std::size_t lent = std::min<std::size_t>(tune::volunteers::HOME_CELLS, own.size());
    for (std::size_t i = 0; i < lent; ++i) own[i]->set_volunteer_timer(tune::volunteers::SECONDS);
    // The text names the ally's faction, or uses a general word for an ally when no record is
    // found.
    const FactionRecord& rec = gm.factions().get_faction(gm.nations().faction_of(target));
    const QString who = rec.is_empty() ? QCoreApplication::translate("Country", "盟友") : rec.name;
    own[0]->spawn_floating_text(QCoreApplication::translate("Country", "借用%1之力! 攻击+35%").arg(who), kEmeraldGreen);
    log.info(QCoreApplication::translate(
                 "Country", "[志愿军] 作为回报,国家%1 让绿宝石国家%2 也借用了一次战斗力,攻击力临时提升35%,持续20秒")
                 .arg(target)
                 .arg(nid));
}

void Country::lapis_swift_sneak_tick() {
    GameManager& gm = gm_;
    const int nid = nation_id_;
    // Checked first, so a nation that cannot cast does not build or shuffle its list of allies.
    if (!gm.sculk().can_cast_swift_sneak(nid)) return;

    std::vector<int> allies = gm.diplomacy().nations_in_relation(nid, Relation::Ally);
    if (allies.empty()) return;
    // The first ally to pass the tests below gets the cast, so the shuffle keeps list order from
    // favouring the same one.
    gm.services().random().shuffle(allies);

    for (int ally : allies) {
        // Allies that are already protected are passed over, so a charge is not spent on them
        // twice.
        if (!gm.nations().is_registered(ally) || gm.sculk().has_swift_sneak(ally)) continue;
        if (!gm.diplomacy().has_nation_in_relation(ally, Relation::War)) continue;
        // Only the first eligible ally is tried in a tick, cast or not.
        if (gm.sculk().cast_swift_sneak(nid, ally)) {
            const std::vector<Country*> land = gm.cells().nation_cells(ally);
            // The protection belongs to the nation and holds without any cells; only the effect
            // and text need one to appear on.
            if (!land.empty()) {
                land.front()->spawn_effect(QStringLiteral("assets/effects/enchant_book_icon.png"), 1.3);
                land.front()->spawn_floating_text(QCoreApplication::translate("Country", "迅捷潜行! 免疫幽匿技能2分钟"),
                                                  kSwiftSneakBlue);
            }
            gm.services().log().info(
                QCoreApplication::translate(
                    "Country", "[技能] 青金石国家%1 给交战中的盟友国家%2 附魔迅捷潜行,持续2分钟,剩余储备%3")
                    .arg(nid)
                    .arg(ally)
                    .arg(gm.sculk().swift_sneak_charges(nid)));
        }
        return;
    }
}

void Country::try_oxidize() {
    // A fully oxidized cell leaves before the roll and draws no random number.
    if (oxidation_level_ >= tune::passives::MAX_OXIDATION) return;
    if (!gm_.services().random().chance(tune::passives::OXIDIZE_CHANCE)) return;
    // Each level lowers both attack and defence through the strength calculations.
    ++oxidation_level_;
    update_copper_visual();
    // Levels count from 0 but the log counts stages from 1, so the first step, from level 0 to 1,
    // is logged as 2/4.
    gm_.services().log().info(QCoreApplication::translate("Country", "[氧化] 铜块国家%1 氧化加深 (%2/4)")
                                  .arg(nation_id_)
                                  .arg(oxidation_level_ + 1));
}

bool Country::try_weep() {
    // False means only that the roll failed; true means the conversion was requested for this very
    // cell.
    if (!gm_.services().random().chance(tune::passives::WEEP_CHANCE)) return false;
    gm_.reactions().convert_obsidian_to_crying(this);
    return true;
}

void Country::try_consume_obsidian_neighbor() {
    // Every tick of every crying cell asks, so the neighbours sit in a small
    // array rather than a list on the heap (the same squares, shuffled with
    // the same draws), and a square whose cell the grid's occupants know
    // (the cell the full lookup would find there) is passed over by the
    // faction kept beside it, without reading the cell, unless it is
    // obsidian.
    GridManager& grid = gm_.grid();
    GridManager::Neighbors around = grid.neighbors_in_dim(dimension_, grid_pos_.x, grid_pos_.y);
    gm_.services().random().shuffle(around.begin(), around.count);
    const int nid = nation_id_;
    for (const GridPos& p : around) {
        Country* other = grid.known_cell_in_dim(dimension_, p);
        if (other && grid.known_faction_in_dim(dimension_, p) != Faction::Obsidian) continue;
        // The quick lookup may know no cell here or one that is already gone, so the full lookup
        // decides in those cases.
        if (!other || other->is_gone()) other = grid.get_cell_in_dim(dimension_, p);
        // The faction is read from the cell itself this time, since the full lookup may have
        // returned a different cell from the one the quick check judged.
        if (!other || other->is_resource() || other->faction() != Faction::Obsidian) continue;
        gm_.reactions().convert_obsidian_to_crying(other);
        static const CachedText absorbed(
            "Country", QT_TRANSLATE_NOOP("Country", "[反应] 哭泣的黑曜石国家%1 熄灭并吞并了相邻的黑曜石%2"));
        gm_.services().log().info(absorbed.get().arg(num(nid), p.to_string()));
        // At most one neighbour is converted per call, so the change spreads square by square.
        return;
    }
}

void Country::_try_purpur_crystal() {
    const std::vector<Country*> border = own_border_cells();
    // Without a border there is nowhere to strike, and the cooldown is left alone.
    if (border.empty()) return;
    const int nid = nation_id_;
    Country* spot = gm_.services().random().pick(border);
    spot->spawn_effect(QStringLiteral("assets/effects/end_crystal.gif"), 1.4);
    spot->spawn_floating_text(QCoreApplication::translate("Country", "💥 末地水晶爆炸!占领4×4"), kPurpurViolet);
    // The blast starts on the nation's own square, which claim_cell returns unchanged and which
    // already counts as the first capture. Own neighbours met on the way count as well, so the
    // land actually gained is smaller than CRYSTAL_CAPTURES.
    spot->area_capture_from(spot->grid_pos(), tune::passives::CRYSTAL_CAPTURES,
                            QCoreApplication::translate("Country", "末地水晶爆炸"));
    gm_.set_ability_cooldown(nid, _ability_cooldown_or(tune::passives::CRYSTAL_FALLBACK_COOLDOWN));
}

std::vector<Country*> Country::own_border_cells() {
    return gm_.cells().nation_border_cells(nation_id_);
}
