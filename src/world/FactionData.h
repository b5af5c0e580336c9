#pragma once

#include <QString>

#include <vector>

#include "world/Faction.h"

// One faction of the catalogue. An empty record (id -1) is what an id
// outside the catalogue gives; its readers fall back to their own defaults.
struct FactionRecord {
    int id = -1;
    Faction faction = Faction::None;
    QString key;
    QString name;
    QString texture;
    QString leader;  // empty: no portrait
    QString group;   // empty: the "ore" group
    int attack = 0;
    int defense = 0;
    bool peaceful = false;
    // The name, the ability's name and its description are in the language
    // of the moment: the catalogue words them again after a switch.
    QString ability_name;
    QString ability_desc;
    double cooldown = 0.0;

    bool is_empty() const { return id < 0; }
    bool has_leader() const { return !leader.isEmpty(); }
    bool has_group() const { return !group.isEmpty(); }
};

// The fixed catalogue of the seventeen ore factions, compiled into the game.
class FactionData {
public:
    FactionData();

    // The catalogue's own record; the shared empty record for an unknown id
    // or None. A record stays where it is across a change of language.
    const FactionRecord& get_faction(Faction f) const { return get_faction(faction_id(f)); }
    const FactionRecord& get_faction(int id) const;
    int get_faction_count() const { return static_cast<int>(records_.size()); }
    // Whether the faction has an automatic battle ability on a cooldown
    // (sculk's two skills keep their own cooldowns but count too).
    bool has_active_ability(Faction f) const;

    static const FactionRecord& empty_record();

private:
    // Words the records in the language of the moment.
    void reword() const;

    mutable std::vector<FactionRecord> records_;
    mutable int language_ = -1;
};
