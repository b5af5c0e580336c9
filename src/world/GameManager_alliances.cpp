/*
 * Keeps alliance membership in step with the relations between nations. A nation belongs to at
 * most one alliance, held as an id in nation_alliance, while alliance_names holds the names.
 * Forming an alliance creates, joins or merges groups, a broken one may drop a member, and
 * _war_sync pulls a new ally into its partner's wars.
 */
#include "engine/Log.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/Services.h"

namespace {

QString faction_name(const FactionData& factions, Faction faction) {
    const FactionRecord& rec = factions.get_faction(faction);
    return rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
}

}  // namespace

// -1 stands for no alliance, and callers test for it with id < 0.
int GameManager::get_alliance_id(int nation_id) const {
    return nation_alliance.value(nation_id, -1);
}

QString GameManager::get_alliance_name(int nation_id) const {
    const int id = get_alliance_id(nation_id);
    if (id < 0) return QString();
    if (const QString* name = alliance_names.find(id)) return *name;
    return QStringLiteral("联盟 #%1").arg(id);
}

std::vector<int> GameManager::get_alliance_members(int alliance_id) const {
    std::vector<int> out;
    for (const auto& [nation, alliance] : nation_alliance)
        if (alliance == alliance_id && is_registered(nation)) out.push_back(nation);
    return out;
}

// A blank name is ignored and the old one stays.
void GameManager::set_alliance_name(int alliance_id, const QString& custom_name) {
    if (alliance_id < 0) return;
    const QString name = custom_name.trimmed();
    if (name.isEmpty()) return;
    alliance_names.set(alliance_id, name);
    emit alliance_renamed(alliance_id, name);
}

// If a is in alliance 1 and b in 2, all members of 2 move to 1 and the name of 2 is dropped.
void GameManager::_alliance_formed(int a, int b) {
    const int x = get_alliance_id(a);
    const int y = get_alliance_id(b);
    if (x < 0 && y < 0) {
        const int id = next_alliance_id++;
        alliance_names.set(
            id, faction_name(factions(), get_nation_faction(a)) + QStringLiteral("联盟"));
        nation_alliance.set(a, id);
        nation_alliance.set(b, id);
    } else if (y < 0) {
        nation_alliance.set(b, x);
    } else if (x < 0) {
        nation_alliance.set(a, y);
    } else if (x != y) {
        // Members of the absorbed alliance join the other one now, so they
        // list after its older members.
        std::vector<int> moving;
        // Collected first, because the loop below changes the map being read here.
        for (const auto& [nation, alliance] : nation_alliance)
            if (alliance == y) moving.push_back(nation);
        for (int nation : moving) {
            nation_alliance.erase(nation);
            nation_alliance.set(nation, x);
        }
        alliance_names.erase(y);
    }
}

// Call it after the relation has changed, or the former partner still counts as an ally. One
// remaining ally is enough to keep the nation in.
void GameManager::_alliance_broken(int nation_id) {
    if (!nation_alliance.contains(nation_id)) return;
    if (const auto* inner = relations.find(nation_id))
        for (const auto& kv : *inner)
            if (kv.second == Relation::Ally) return;
    nation_alliance.erase(nation_id);
}

// Works one way: new_ally enters partner's wars, not the reverse.
void GameManager::_war_sync(int new_ally, int partner) {
    const auto* inner = relations.find(partner);
    if (!inner) return;
    for (int e : inner->keys()) {
        if (get_relation(partner, e) != Relation::War || !is_registered(e) || e == new_ally)
            continue;
        // Skipping wars already running keeps them from being declared and logged twice.
        if (get_relation(new_ally, e) == Relation::War) continue;
        set_relation(new_ally, e, Relation::War);
        services_.log().info(
            QStringLiteral(
                "[外交] 结盟牵连:国家%1(%2) 与国家%3 结盟,自动卷入其战争,对国家%4(%5) 宣战")
                .arg(new_ally)
                .arg(faction_name(factions(), get_nation_faction(new_ally)))
                .arg(partner)
                .arg(e)
                .arg(faction_name(factions(), get_nation_faction(e))));
    }
}
