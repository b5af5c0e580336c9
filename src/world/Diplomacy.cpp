/*
 * Holds the relations of nations that have met and carries out what a change sets off.
 * set_relation is the centre: first contacts, wars declared by rule and crises pass through it. It
 * may soften the request, stores the result in both directions, then adjusts favour, truces and
 * alliances. Wars spread by recursion, from set_relation through mutual_defense or war_sync to
 * declare_war and back, and stop where a pair is already at war. The tick walks snapshots of the
 * keys, since one change can alter many rows.
 */
#include "world/Diplomacy.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/HistoryRecorder.h"
#include "world/ReplayRecorder.h"
#include "world/Services.h"
#include "world/Settings.h"
#include "world/Tunables.h"
#include "world/WorldEvents.h"

namespace {

constexpr Relation kAlly = Relation::Ally;
constexpr Relation kNeutral = Relation::Neutral;
constexpr Relation kWar = Relation::War;
constexpr Relation kUnknown = Relation::Unknown;
constexpr Relation kSelf = Relation::Self;

// A faction without a name shows as "?", so an alliance it founds is called "?联盟".
QString name_or_unknown(const FactionRecord& rec) {
    return rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
}

}  // namespace

// timer_ is the last member declared, so the tables that tick works on are built before it and
// destroyed after it.
Diplomacy::Diplomacy(GameManager& game)
    : game_(game), timer_(game.services().engine(), Clock::Game, [this] { tick(); }) {}

QString Diplomacy::faction_name(int nation_id) const {
    return name_or_unknown(game_.factions().get_faction(game_.nations().faction_of(nation_id)));
}

// --- relations ---

Relation Diplomacy::relation(int a, int b) const {
    if (a == b) return kSelf;
    if (const auto* inner = relations_.find(a))
        if (const Relation* rel = inner->find(b)) return *rel;
    // Unknown is distinct from Neutral: establish_contact draws a relation only for a pair that is
    // still Unknown.
    return kUnknown;
}

Relation Diplomacy::establish_contact(int a, int b) {
    const Relation existing = relation(a, b);
    if (existing != kUnknown) return existing;

    // A nation nobody registered still meets others as the first faction.
    const Nations& nations = game_.nations();
    const FactionRecord& fa = game_.factions().get_faction(nations.faction_or(a, Faction::Diamond));
    const FactionRecord& fb = game_.factions().get_faction(nations.faction_or(b, Faction::Diamond));
    const bool peaceful = fa.peaceful || fb.peaceful;
    const double fill = game_.grid().get_fill_ratio();
    const double r = game_.services().random().randf();

    // A crowded land breeds war whatever the temperament.
    double ally_below = tune::contact::ALLY_BELOW, neutral_below = tune::contact::NEUTRAL_BELOW;
    if (fill >= tune::contact::CROWDED_FILL) {
        ally_below = tune::contact::CROWDED_ALLY_BELOW;
        neutral_below = tune::contact::CROWDED_NEUTRAL_BELOW;
    } else if (peaceful) {
        ally_below = tune::contact::PEACEFUL_ALLY_BELOW;
        neutral_below = tune::contact::PEACEFUL_NEUTRAL_BELOW;
    }
    // One draw decides between three bands. If the bounds were 0.2 and 0.6, a draw of 0.1 would
    // give an alliance, 0.5 neutrality and 0.8 war.
    const Relation chosen = r < ally_below ? kAlly : (r < neutral_below ? kNeutral : kWar);

    {
        WorldEvents::CauseScope why(game_.services().events(), RelationCause::FirstContact);
        set_relation(a, b, chosen);
    }
    // Read back rather than taken from the draw, because the lapis and redstone setting or low
    // favour with the player may have turned it into neutrality.
    const Relation result = relation(a, b);
    game_.services().events().publish(WorldEvent::contact_made(a, b, result));
    return result;
}

// The request is softened first, then stored, and only then do the consequences run. The cascades
// read the table and must find this pair's new relation there, or they would declare the same war
// again.
void Diplomacy::set_relation(int a, int b, Relation requested) {
    Relation rel = requested;
    const PairKey key = pair_key(a, b);
    Log& log = game_.services().log();

    if (rel == kWar && in_peace_cooldown(a, b)) {
        // The remainder is cut, not rounded: with 2.5 s left the log says 2.
        const auto left = static_cast<long long>(std::trunc(peace_cooldown_remaining(a, b)));
        log.info(QCoreApplication::translate("Diplomacy", "[外交] 国家%1与国家%2 还在停战期内(剩%3秒),暂时无法重新开战")
                     .arg(a)
                     .arg(b)
                     .arg(left));
        rel = kNeutral;
    }

    if (rel == kWar && game_.services().settings().lapis_redstone_peace()) {
        const Faction fa = game_.nations().faction_of(a);
        const Faction fb = game_.nations().faction_of(b);
        if ((fa == Faction::Lapis && fb == Faction::Redstone) || (fa == Faction::Redstone && fb == Faction::Lapis))
            rel = kNeutral;
    }

    // Both rows must exist from here on, since the find calls below are dereferenced without a
    // test.
    if (!relations_.contains(a)) relations_.set(a, {});
    if (!relations_.contains(b)) relations_.set(b, {});
    const Relation old = relations_.find(a)->value(b, kUnknown);

    // The player's nation only allies with those who like it enough.
    const int player = game_.player().nation();
    // An alliance that already stands is not tested again. A refusal settles as Neutral, so one
    // that comes in the middle of a war still ends that war and starts the truce.
    if (rel == kAlly && old != kAlly && game_.player().active() && player >= 0 && (player == a || player == b) &&
        favorability(a, b) < tune::favour::ALLY_THRESHOLD) {
        // Applied before the log line, so the favour shown there already includes this change.
        adjust_favorability(a, b, tune::favour::REFUSED_ALLIANCE);
        log.info(QCoreApplication::translate("Diplomacy", "[外交] 国家%1与国家%2 好感度不足(%3/%4),暂时无法结盟")
                     .arg(a)
                     .arg(b)
                     .arg(QString::number(favorability(a, b), 'f', 0))
                     .arg(static_cast<int>(tune::favour::ALLY_THRESHOLD)));
        rel = kNeutral;
    }

    // Nothing changed, so no signal, favour or cascade follows. A war held back by a truce between
    // two neutral nations ends here.
    if (old == rel) return;

    relations_.find(a)->set(b, rel);
    relations_.find(b)->set(a, rel);
    emit relation_changed(a, b, rel, old);
    WorldEvents& events = game_.services().events();
    if (events.listening(WorldEventKind::RelationChanged))
        events.publish(WorldEvent::relation_changed(a, b, rel, old, events.cause()));

    const double now = game_.clock().ms();
    if (rel == kWar) {
        adjust_favorability(a, b, tune::favour::WAR);
        war_start_time_[key] = now;
        // Each side calls its allies, a's first. A nation allied with both therefore joins a
        // against b, unless a truce or the setting holds that war back, and is no longer b's ally
        // when the second call looks.
        mutual_defense(a, b);
        mutual_defense(b, a);
    }
    if (rel == kNeutral && old == kWar) {
        adjust_favorability(a, b, tune::favour::PEACE);
        // Until this time passes, a request for war between the two comes out of set_relation as
        // Neutral.
        peace_cooldown_until_[key] = now + tune::peace::COOLDOWN_SECONDS * 1000.0;
    }
    if (rel == kAlly) {
        adjust_favorability(a, b, tune::favour::ALLIANCE);
        alliance_formed(a, b);
        // Each side takes on the other's wars. If a fights e and b fights f, the first call sends
        // a against f and the second sends b against e.
        war_sync(a, b);
        war_sync(b, a);
    }
    // Comes after the war cascade, so each side is judged by the allies it still has by then.
    if (old == kAlly && rel != kAlly) {
        alliance_broken(a);
        alliance_broken(b);
    }
}

std::vector<int> Diplomacy::nations_in_relation(int nation_id, Relation rel) const {
    std::vector<int> out;
    if (const auto* inner = relations_.find(nation_id))
        for (const auto& [other, r] : *inner)
            if (r == rel && game_.nations().is_registered(other)) out.push_back(other);
    return out;
}

bool Diplomacy::has_nation_in_relation(int nation_id, Relation rel) const {
    if (const auto* inner = relations_.find(nation_id))
        for (const auto& [other, r] : *inner)
            if (r == rel && game_.nations().is_registered(other)) return true;
    return false;
}

RelationsLists Diplomacy::relations_lists(int nation_id) const {
    RelationsLists out;
    const auto* inner = relations_.find(nation_id);
    if (!inner) return out;
    for (const auto& [other, rel] : *inner) {
        if (!game_.nations().is_registered(other)) continue;
        RelationEntry entry{other, game_.get_nation_display_name(other)};
        // Whatever is neither Ally nor War is listed as neutral, an Unknown entry included.
        if (rel == kAlly)
            out.allies.push_back(entry);
        else if (rel == kWar)
            out.wars.push_back(entry);
        else
            out.neutrals.push_back(entry);
    }
    return out;
}

void Diplomacy::declare_war(int a, int b, RelationCause cause, int ally) {
    WorldEvents& events = game_.services().events();
    {
        // The cause has to be in place while set_relation runs, since the RelationChanged event
        // takes it from events.cause(). A war declared deeper in the cascade opens a scope with
        // its own cause.
        WorldEvents::CauseScope why(events, cause);
        set_relation(a, b, kWar);
    }
    // After the wars this one drew allies into: the log tells the cascade
    // from its far end back to the declaration that began it.
    if (events.listening(WorldEventKind::WarDeclared))
        events.publish(WorldEvent::war_declared(a, b, cause, relation(a, b), ally));
}

void Diplomacy::mutual_defense(int defender, int enemy) {
    const auto* inner = relations_.find(defender);
    if (!inner) return;
    // Joining a war re-enters here for the joiner; the snapshot keeps this
    // walk stable while the maps grow.
    for (int x : inner->keys()) {
        // The relation is read anew for each key, because a war declared earlier in this loop may
        // have ended an alliance further along.
        if (relation(defender, x) != kAlly || !game_.nations().is_registered(x) || x == enemy) continue;
        // This ends the recursion: the joiner's own call for allies comes back to the defender,
        // finds it already at war with the enemy and passes over it.
        if (relation(x, enemy) == kWar) continue;
        declare_war(x, enemy, RelationCause::MutualDefence, defender);
    }
}

// --- favour, wars and truces ---

double Diplomacy::favorability(int a, int b) const {
    const auto it = favorability_.find(pair_key(a, b));
    return it == favorability_.end() ? 0.0 : it->second;
}

void Diplomacy::adjust_favorability(int a, int b, double delta) {
    // A pair without an entry starts at 0 here, the same value favorability reports for it.
    double& f = favorability_[pair_key(a, b)];
    f = std::clamp(f + delta, tune::favour::MIN, tune::favour::MAX);
}

double Diplomacy::war_started_at(int a, int b) const {
    const auto it = war_start_time_.find(pair_key(a, b));
    return it == war_start_time_.end() ? 0.0 : it->second;
}

bool Diplomacy::in_peace_cooldown(int a, int b) const {
    const auto it = peace_cooldown_until_.find(pair_key(a, b));
    // The comparison is strict, so the truce is over at the very millisecond stored.
    return it != peace_cooldown_until_.end() && game_.clock().ms() < it->second;
}

double Diplomacy::peace_cooldown_remaining(int a, int b) const {
    const auto it = peace_cooldown_until_.find(pair_key(a, b));
    if (it == peace_cooldown_until_.end()) return 0.0;
    // Entries of past truces stay in the map, so the difference can be negative and is held at 0.
    // A truce until 95000 ms read at 92500 gives 2.5 s.
    return std::max(0.0, (it->second - game_.clock().ms()) / 1000.0);
}

void Diplomacy::set_peace_cooldown_until(int a, int b, double until_ms) {
    peace_cooldown_until_[pair_key(a, b)] = until_ms;
}

// --- alliances ---

int Diplomacy::alliance_id(int nation_id) const {
    return nation_alliance_.value(nation_id, -1);
}

QString Diplomacy::alliance_name(int nation_id) const {
    const int id = alliance_id(nation_id);
    if (id < 0) return QString();
    if (const QString* name = alliance_names_.find(id)) return *name;
    return QCoreApplication::translate("Diplomacy", "联盟 #%1").arg(id);
}

std::vector<int> Diplomacy::alliance_members(int alliance_id) const {
    std::vector<int> out;
    for (const auto& [nation, alliance] : nation_alliance_)
        if (alliance == alliance_id && game_.nations().is_registered(nation)) out.push_back(nation);
    return out;
}

void Diplomacy::set_alliance_name(int alliance_id, const QString& custom_name) {
    if (alliance_id < 0) return;
    const QString name = custom_name.trimmed();
    // A blank name changes nothing, so the alliance keeps the one it had.
    if (name.isEmpty()) return;
    alliance_names_.set(alliance_id, name);
    emit alliance_renamed(alliance_id, name);
    game_.services().events().publish(WorldEvent::alliance_renamed(alliance_id, name));
}

void Diplomacy::alliance_formed(int a, int b) {
    WorldEvents& events = game_.services().events();
    const int x = alliance_id(a);
    const int y = alliance_id(b);
    if (x < 0 && y < 0) {
        // Ids count up from 0, which leaves -1 free to mean no alliance.
        const int id = next_alliance_id_++;
        alliance_names_.set(id, QCoreApplication::translate("Diplomacy", "%1联盟").arg(faction_name(a)));
        nation_alliance_.set(a, id);
        nation_alliance_.set(b, id);
        events.publish(WorldEvent::alliance_formed(id, a, b));
    } else if (y < 0) {
        nation_alliance_.set(b, x);
        events.publish(WorldEvent::alliance_joined(x, b, a));
    } else if (x < 0) {
        nation_alliance_.set(a, y);
        events.publish(WorldEvent::alliance_joined(y, a, b));
    } else if (x != y) {
        // Members of the absorbed alliance join the other one now, so they
        // list after its older members.
        std::vector<int> moving;
        // The movers are collected first, since the loop after this one erases from the map being
        // walked here. With a in alliance 3 and b in 5, all of 5 moves into 3 and the name of 5 is
        // dropped.
        for (const auto& [nation, alliance] : nation_alliance_)
            if (alliance == y) moving.push_back(nation);
        for (int nation : moving) {
            nation_alliance_.erase(nation);
            nation_alliance_.set(nation, x);
        }
        alliance_names_.erase(y);
        // The absorbed alliance's members join one by one through a's new tie.
        for (int nation : moving) events.publish(WorldEvent::alliance_joined(x, nation, a));
    }
}

void Diplomacy::alliance_broken(int nation_id) {
    if (!nation_alliance_.contains(nation_id)) return;
    // One remaining ally is enough to stay. If a is allied only with b, and b also with c, a break
    // between a and b takes a out and leaves b in.
    if (const auto* inner = relations_.find(nation_id))
        for (const auto& kv : *inner)
            if (kv.second == kAlly) return;
    // Read before the erase, because the event still has to say which alliance was left.
    const int alliance = alliance_id(nation_id);
    nation_alliance_.erase(nation_id);
    game_.services().events().publish(WorldEvent::alliance_broken(alliance, nation_id));
}

void Diplomacy::war_sync(int new_ally, int partner) {
    const auto* inner = relations_.find(partner);
    if (!inner) return;
    for (int e : inner->keys()) {
        // An enemy of the partner may be an ally of the newcomer. It is not spared: the war
        // declared below then ends that older alliance.
        if (relation(partner, e) != kWar || !game_.nations().is_registered(e) || e == new_ally) continue;
        if (relation(new_ally, e) == kWar) continue;
        declare_war(new_ally, e, RelationCause::AllianceDuty, partner);
    }
}

// --- the tick ---

// A relation change made here runs to the end, with every war it drags
// allies into, before the next pair is looked at.
void Diplomacy::tick() {
    Services& services = game_.services();
    if (services.engine().paused()) return;
    // Healing and burial come before the crisis checks, which count cells and active nations.
    game_.cells().reconcile_grid_ghosts();
    game_.cleanup_dead_nations();
    game_.crises().check_iron_crisis();
    game_.crises().check_lapis_redstone_ending();

    // Taken once, so the pairs in this tick are judged by the same crowding even if land changes
    // hands on the way.
    const double fill = game_.grid().get_fill_ratio();
    Random& random = services.random();
    std::unordered_set<PairKey> handled;

    for (int a : relations_.keys()) {
        // The outer keys are a snapshot, so a row may have gone since it was taken.
        const OrderedMap<int, Relation>* row = relations_.find(a);
        if (!row) continue;
        for (int b : row->keys()) {
            // Relations are stored both ways, so a pair turns up in two rows. The first sighting
            // claims its key; without this, chances of war, peace and betrayal would be drawn
            // twice a tick.
            if (!handled.insert(pair_key(a, b)).second) continue;
            // A peace earlier in this tick may have taken a nation's last cell.
            if (!game_.nations().is_registered(a) || !game_.nations().is_registered(b)) continue;

            // Read now rather than from the row, since a cascade started by an earlier pair may
            // have changed it.
            const Relation rel = relation(a, b);
            if (rel == kWar) {
                war_weariness(a, b);
            } else if (rel == kNeutral) {
                // Crowding takes precedence: above this fill a neutral pair risks war, and the
                // player's favour with neutrals does not move.
                if (fill > tune::diplomacy::CROWDED_FILL) {
                    if (random.randf() < tune::diplomacy::CROWDED_WAR_CHANCE)
                        declare_war(a, b, RelationCause::Crowding);
                } else if (game_.player().active() && (a == game_.player().nation() || b == game_.player().nation())) {
                    adjust_favorability(a, b, tune::diplomacy::PLAYER_NEUTRAL_FAVOUR);
                }
            } else if (rel == kAlly) {
                if (random.randf() < tune::diplomacy::BETRAYAL_CHANCE) declare_war(a, b, RelationCause::Betrayal);
            }
        }
    }
    // Last, so the sample shows the world as this tick leaves it.
    services.history().sample();
    services.replay().record();
}

void Diplomacy::war_weariness(int a, int b) {
    Nations& nations = game_.nations();
    for (int n : {a, b}) {
        const int cells = game_.cells().nation_cell_count(n);
        // The peak is only ever raised here, and before surrender is considered.
        if (cells > nations.peak_cells(n)) nations.set_peak_cells(n, cells);
    }
    // A true answer settles the pair for this tick. Side a is asked first, so b is asked only when
    // a does not surrender.
    if (game_.peace().auto_surrender(a, b)) return;
    if (game_.peace().auto_surrender(b, a)) return;

    // Clock times are in ms and the limit in seconds: a war begun at 40000 and looked at at 55000
    // is 15 s old. One without a recorded start counts from clock 0.
    if ((game_.clock().ms() - war_started_at(a, b)) / 1000.0 < tune::peace::MIN_WAR_DURATION) return;

    const double power_a = game_.get_nation_power(a);
    const double power_b = game_.get_nation_power(b);
    // A side without power takes no part in the draw for peace.
    if (power_a == 0.0 || power_b == 0.0) return;

    // With equal power b counts as the weaker.
    const bool a_weaker = power_a < power_b;
    const int weaker = a_weaker ? a : b;
    const int stronger = a_weaker ? b : a;
    // The divisor is at least 1, so a strength below 1 does not inflate the ratio. Powers of 30
    // and 120 give 0.25.
    const double ratio = game_.get_nation_power(weaker) / std::max(1.0, game_.get_nation_power(stronger));

    // The bonuses add up before a single draw, so a peaceful nation that is also far weaker gets
    // both.
    double chance = tune::peace::BASE_CHANCE;
    if (game_.factions().get_faction(game_.nations().faction_of(weaker)).peaceful)
        chance += tune::peace::PEACEFUL_BONUS;
    if (ratio < tune::peace::WEAK_RATIO) chance += tune::peace::WEAK_BONUS;
    if (game_.services().random().randf() < chance) game_.peace().make_peace(weaker, stronger);
}

// --- removal and reset ---

void Diplomacy::erase_nation(int nation_id) {
    relations_.erase(nation_id);
    // The nation also stands in the rows of those it met, so its own row is not enough.
    for (auto& kv : relations_) kv.second.erase(nation_id);
    nation_alliance_.erase(nation_id);
}

void Diplomacy::reset() {
    // Alliance ids start from 0 again below, so the old names have to go too, or a reused id could
    // show one of them.
    relations_.clear();
    favorability_.clear();
    war_start_time_.clear();
    peace_cooldown_until_.clear();
    nation_alliance_.clear();
    alliance_names_.clear();
    next_alliance_id_ = 0;
}
