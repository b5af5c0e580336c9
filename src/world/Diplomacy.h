#pragma once

#include <QObject>
#include <QString>

#include <unordered_map>
#include <vector>

#include "engine/OrderedMap.h"
#include "engine/Timer.h"
#include "world/Relation.h"
#include "world/WorldEvent.h"

class GameManager;
class JsonValue;
class SaveSections;

// One entry of a nation's relation lists.
struct RelationEntry {
    int id = -1;
    QString name;
};
struct RelationsLists {
    std::vector<RelationEntry> allies;
    std::vector<RelationEntry> wars;
    std::vector<RelationEntry> neutrals;
};

// How nations stand with each other: relations, favour, when each war began,
// the truce after a peace, alliances, and the tick that weighs them every 8 s
// of game time. Its state is its own; the rest of the world reads it and
// asks for changes through the functions below, which apply a change's
// consequences (allies joining wars, alliances forming and breaking).
class Diplomacy : public QObject {
    Q_OBJECT
public:
    // Rows of the relation table, by nation, in the order pairs first met.
    using Table = OrderedMap<int, OrderedMap<int, Relation>>;

    explicit Diplomacy(GameManager& game);

    // --- relations ---
    Relation relation(int a, int b) const;
    // First contact draws the relation of a pair that never met; a pair that
    // has met keeps what it has.
    Relation establish_contact(int a, int b);
    // Sets the relation with every consequence: a truce turns a war into
    // neutrality, the player allies only with those who like it, and allies
    // are drawn into wars.
    void set_relation(int a, int b, Relation rel);
    RelationsLists relations_lists(int nation_id) const;
    // The registered nations in `rel` with this one, in the same order,
    // without the names relations_lists builds for the panels.
    std::vector<int> nations_in_relation(int nation_id, Relation rel) const;
    bool has_nation_in_relation(int nation_id, Relation rel) const;
    const Table& table() const { return relations_; }
    // One direction of one pair, as a file holds it, without consequences;
    // `restore_row` makes a nation's row even when nothing in it is usable.
    void restore_row(int a) {
        if (!relations_.contains(a)) relations_.set(a, {});
    }
    void restore_relation(int a, int b, Relation rel) { relations_[a].set(b, rel); }

    // --- favour, wars and truces ---
    double favorability(int a, int b) const;
    void adjust_favorability(int a, int b, double delta);
    // Clock ms when the pair's latest war began, 0 when it never fought.
    double war_started_at(int a, int b) const;
    bool in_peace_cooldown(int a, int b) const;
    double peace_cooldown_remaining(int a, int b) const;
    void set_peace_cooldown_until(int a, int b, double until_ms);

    // --- alliances ---
    // -1 when the nation is in none.
    int alliance_id(int nation_id) const;
    // The nation's alliance's name, "联盟 #n" for one without; empty when
    // the nation is in none.
    QString alliance_name(int nation_id) const;
    // The name an alliance was given, empty when none.
    QString alliance_given_name(int alliance_id) const { return alliance_names_.value(alliance_id); }
    std::vector<int> alliance_members(int alliance_id) const;
    // Nation -> alliance, in the order nations joined.
    const OrderedMap<int, int>& alliance_membership() const { return nation_alliance_; }
    int next_alliance_id() const { return next_alliance_id_; }
    void set_alliance_name(int alliance_id, const QString& custom_name);
    // A membership without the alliance that forms it, as an editor could
    // leave one; its name is whatever the alliance was given.
    void restore_alliance(int nation_id, int alliance_id) { nation_alliance_.set(nation_id, alliance_id); }

    // --- the tick ---
    // The world is weighed: the registry healed, empty nations buried, the
    // crises checked, and then every pair that has met looked at once.
    void tick();
    // The tick's look at a pair at war: peak land noted, surrender, and
    // after the war's first 20 s a chance of peace.
    void war_weariness(int a, int b);
    Timer& timer() { return timer_; }

    // --- the save file ---
    // The relation table, each row by nation, as the file's "relations".
    void save(SaveSections& out) const;
    // The table from the file's object into a reset part, as it stands
    // there (no consequences drawn); answers the largest nation id in it,
    // -1 for none.
    int load(const JsonValue& root);

    // A removed nation's relations and alliance membership go; its pair
    // entries stay, since its id is never handed out again.
    void erase_nation(int nation_id);
    void reset();

signals:
    void relation_changed(int a, int b, Relation new_relation, Relation old_relation);
    void alliance_renamed(int alliance_id, const QString& name);

private:
    // A war a rule declares, with its cascade, told as a WarDeclared when
    // the cascade is over; `ally` is the partner whose war drew `a` in.
    void declare_war(int a, int b, RelationCause cause, int ally = -1);
    // Allies of `defender` join its new war against `enemy`.
    void mutual_defense(int defender, int enemy);
    void alliance_formed(int a, int b);
    void alliance_broken(int nation_id);
    // `new_ally` joins the wars its partner already fights.
    void war_sync(int new_ally, int partner);
    QString faction_name(int nation_id) const;

    GameManager& game_;
    // Stored both ways; the inner maps keep the order pairs first met.
    Table relations_;
    // Pair-keyed (pair_key), never walked in order.
    std::unordered_map<PairKey, double> favorability_;
    std::unordered_map<PairKey, double> war_start_time_;        // clock ms
    std::unordered_map<PairKey, double> peace_cooldown_until_;  // clock ms
    OrderedMap<int, int> nation_alliance_;
    OrderedMap<int, QString> alliance_names_;
    int next_alliance_id_ = 0;
    Timer timer_;
};
