/*
 * Holds diplomacy between nations: a relation is stored twice, once under each nation, while
 * favorability, war starts and truces are kept once per pair. Changes go through set_relation,
 * which may turn a request into Neutral, stores the result on both sides and then runs the
 * consequences. Those can call back into it, as when allies are drawn into a war, so the new
 * relation has to be stored before they run. Truces and war starts use simulation time in
 * milliseconds.
 */
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/Services.h"
#include "world/Settings.h"

namespace {

constexpr Relation kAlly = Relation::Ally;
constexpr Relation kNeutral = Relation::Neutral;
constexpr Relation kWar = Relation::War;
constexpr Relation kUnknown = Relation::Unknown;
constexpr Relation kSelf = Relation::Self;

QString name_or_unknown(const FactionRecord& rec) {
    return rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
}

QString contact_word(Relation rel) {
    if (rel == kAlly) return QStringLiteral("结盟");
    if (rel == kWar) return QStringLiteral("宣战");
    return QStringLiteral("中立");
}

}  // namespace

// Looks up without inserting, so asking about strangers does not create entries; a missing row and
// a missing entry both read as Unknown.
Relation GameManager::get_relation(int a, int b) const {
    if (a == b) return kSelf;
    if (const auto* inner = relations.find(a))
        if (const Relation* rel = inner->find(b)) return *rel;
    return kUnknown;
}

// Rolls only for a pair still Unknown. Later calls return the stored relation, and a nation paired
// with itself gets Self with nothing stored.
Relation GameManager::establish_contact(int a, int b) {
    const Relation existing = get_relation(a, b);
    if (existing != kUnknown) return existing;

    // A nation nobody registered still meets others as the first faction.
    const FactionRecord& fa = factions().get_faction(nations_.faction_or(a, Faction::Diamond));
    const FactionRecord& fb = factions().get_faction(nations_.faction_or(b, Faction::Diamond));
    const bool peaceful = fa.peaceful || fb.peaceful;
    const double fill = grid().get_fill_ratio();
    const double r = services_.random().randf();

    // A crowded land breeds war whatever the temperament.
    double ally_below = 0.25, neutral_below = 0.55;
    // The limits are cumulative bands for one draw. With r = 0.5 an ordinary pair becomes neutral
    // (0.25 to 0.55), a peaceful one allied (below 0.55), and on a land at least 80% full it is
    // war (0.3 and up). Crowding is tested first, so it overrides a peaceful faction.
    if (fill >= 0.8) {
        ally_below = 0.12;
        neutral_below = 0.3;
    } else if (peaceful) {
        ally_below = 0.55;
        neutral_below = 0.85;
    }
    const Relation chosen = r < ally_below ? kAlly : (r < neutral_below ? kNeutral : kWar);

    set_relation(a, b, chosen);
    // Read back because set_relation may have stored something milder than the roll.
    const Relation result = get_relation(a, b);
    services_.log().info(QStringLiteral("[外交] 国家%1(%2) 与 国家%3(%4) 首次接触 -> %5")
                             .arg(a)
                             .arg(name_or_unknown(fa))
                             .arg(b)
                             .arg(name_or_unknown(fb), contact_word(result)));
    return result;
}

// Works in three stages: soften the request, leave if nothing changes, then store and run the
// consequences. Callers that need the outcome must read it back with get_relation.
void GameManager::set_relation(int a, int b, Relation requested) {
    Relation rel = requested;
    const PairKey key = pair_key(a, b);

    if (rel == kWar && is_in_peace_cooldown(a, b)) {
        // Truncated for display only: 12.9 seconds left is shown as 12.
        const auto left = static_cast<long long>(std::trunc(peace_cooldown_remaining(a, b)));
        services_.log().info(
            QStringLiteral("[外交] 国家%1与国家%2 还在停战期内(剩%3秒),暂时无法重新开战")
                .arg(a)
                .arg(b)
                .arg(left));
        // The request is turned into Neutral, not dropped, so asking for war on an ally during a
        // truce still ends the alliance.
        rel = kNeutral;
    }

    if (rel == kWar && services_.settings().lapis_redstone_peace()) {
        const Faction fa = get_nation_faction(a);
        const Faction fb = get_nation_faction(b);
        if ((fa == Faction::Lapis && fb == Faction::Redstone) || (fa == Faction::Redstone && fb == Faction::Lapis))
            rel = kNeutral;
    }

    // Both rows must exist before the unchecked find() dereferences below.
    if (!relations.contains(a)) relations.set(a, {});
    if (!relations.contains(b)) relations.set(b, {});
    // One side is enough, since both rows are written with the same value.
    const Relation old = relations.find(a)->value(b, kUnknown);

    // The player's nation only allies with those who like it enough.
    if (rel == kAlly && old != kAlly && play_mode && player_nation_id >= 0 &&
        (player_nation_id == a || player_nation_id == b) &&
        get_favorability(a, b) < ALLY_FAVORABILITY_THRESHOLD) {
        // Each refusal brings the pair closer, so repeated offers can succeed: from 0, two
        // refusals leave 30. The message below shows the raised value.
        adjust_favorability(a, b, 15.0);
        services_.log().info(QStringLiteral("[外交] 国家%1与国家%2 好感度不足(%3/%4),暂时无法结盟")
                                 .arg(a)
                                 .arg(b)
                                 .arg(QString::number(get_favorability(a, b), 'f', 0))
                                 .arg(static_cast<int>(ALLY_FAVORABILITY_THRESHOLD)));
        // A refused offer made during a war therefore still ends that war.
        rel = kNeutral;
    }

    // Also stops the recursion: a pair already at war is not processed again when allies are
    // pulled in.
    if (old == rel) return;

    relations.find(a)->set(b, rel);
    relations.find(b)->set(a, rel);
    emit diplomacy_changed(a, b, rel, old);

    if (rel == kWar) {
        // War followed by peace costs 30 in total: from 0 down to -40, then back up to -30.
        adjust_favorability(a, b, -40.0);
        war_start_time[key] = sim_time_ms;
        // Runs for both sides, a first. A nation allied to both is thus asked to fight b before
        // b's allies are walked.
        _mutual_defense(a, b);
        _mutual_defense(b, a);
    }
    if (rel == kNeutral && old == kWar) {
        adjust_favorability(a, b, 10.0);
        // Only a step from war to neutral opens a truce; going straight from war to alliance sets
        // none.
        peace_cooldown_until[key] = sim_time_ms + PEACE_COOLDOWN_SECONDS * 1000.0;
    }
    if (rel == kAlly) {
        adjust_favorability(a, b, 10.0);
        _alliance_formed(a, b);
        _war_sync(a, b);
        _war_sync(b, a);
    }
    // Compares the local values, so nested calls made above do not affect whether the old alliance
    // is dissolved.
    if (old == kAlly && rel != kAlly) {
        _alliance_broken(a);
        _alliance_broken(b);
    }
}

double GameManager::get_favorability(int a, int b) const {
    const auto it = favorability.find(pair_key(a, b));
    return it == favorability.end() ? 0.0 : it->second;
}

void GameManager::adjust_favorability(int a, int b, double delta) {
    double& f = favorability[pair_key(a, b)];
    // Clamping discards the excess: -80 with -40 stops at -100, and a later +10 gives -90.
    f = std::clamp(f + delta, -100.0, 100.0);
}

bool GameManager::is_in_peace_cooldown(int a, int b) const {
    const auto it = peace_cooldown_until.find(pair_key(a, b));
    // The truce is over at the very millisecond of the stamp. Expired entries stay in the map and
    // simply compare as past.
    return it != peace_cooldown_until.end() && sim_time_ms < it->second;
}

double GameManager::peace_cooldown_remaining(int a, int b) const {
    const auto it = peace_cooldown_until.find(pair_key(a, b));
    if (it == peace_cooldown_until.end()) return 0.0;
    return std::max(0.0, (it->second - sim_time_ms) / 1000.0);
}

RelationsLists GameManager::get_relations_lists(int nation_id) const {
    RelationsLists out;
    const auto* inner = relations.find(nation_id);
    if (!inner) return out;
    for (const auto& [other, rel] : *inner) {
        if (!is_registered(other)) continue;
        RelationEntry entry{other, get_nation_display_name(other)};
        if (rel == kAlly)
            out.allies.push_back(entry);
        else if (rel == kWar)
            out.wars.push_back(entry);
        else
            out.neutrals.push_back(entry);
    }
    return out;
}

void GameManager::_mutual_defense(int defender, int enemy) {
    const auto* inner = relations.find(defender);
    if (!inner) return;
    // Joining a war re-enters here for the joiner; the snapshot keeps this
    // walk stable while the maps grow.
    for (int x : inner->keys()) {
        // The relation is read afresh for each key, because an earlier joiner's war may have
        // changed it since the snapshot.
        if (get_relation(defender, x) != kAlly || !is_registered(x) || x == enemy) continue;
        if (get_relation(x, enemy) == kWar) continue;
        // Goes through the full set_relation, so the joiner's own allies are called on in turn.
        set_relation(x, enemy, kWar);
        services_.log().info(
            QStringLiteral("[外交] 互助同盟生效:国家%1(%2) 为盟友参战,对国家%3(%4) 宣战")
                .arg(x)
                .arg(name_or_unknown(factions().get_faction(get_nation_faction(x))))
                .arg(enemy)
                .arg(name_or_unknown(factions().get_faction(get_nation_faction(enemy)))));
    }
}

void GameManager::_erase_nation_relations(int nation_id) {
    relations.erase(nation_id);
    // The nation must also leave every other row, or its neighbours would still find a relation to
    // it.
    for (auto& kv : relations) kv.second.erase(nation_id);
    nation_alliance.erase(nation_id);
}

void GameManager::_reset_relations_state() {
    relations.clear();
    favorability.clear();
    war_start_time.clear();
    peace_cooldown_until.clear();
    nation_alliance.clear();
    alliance_names.clear();
    // Numbering may restart because the alliance names and memberships were cleared with it.
    next_alliance_id = 0;
}
