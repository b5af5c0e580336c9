#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/OrderedMap.h"
#include "world/Faction.h"
#include "world/Tunables.h"

class JsonValue;
class SaveSections;

struct SwiftSneakBuff {
    double until = 0.0;  // clock ms
    int caster = -1;
};

// Everything the world keeps about one nation apart from its cells. A field
// the save writes (name, wealth) is optional, so a record holds exactly what
// the file held; the others read as their default until first set.
struct NationState {
    // A record can exist before its nation is registered (a name or wealth
    // read from a file, a cooldown set by a rule); only registration gives
    // it a faction.
    bool registered = false;
    Faction faction = Faction::None;
    std::optional<QString> name;
    std::optional<double> wealth;
    double ability_ready_at = 0.0;  // clock ms
    // The most cells the nation held while at war, for war weariness.
    int peak_cells = 0;
    double sculk_shrieker_ready_at = 0.0;  // clock ms
    double sculk_catalyst_ready_at = 0.0;  // clock ms
    int swift_sneak_charges = tune::swift_sneak::MAX_CHARGES;
    // Set while a charge is coming back.
    std::optional<double> swift_sneak_recharge_at;  // clock ms
    std::optional<SwiftSneakBuff> swift_sneak_buff;
};

// The nations of a world: one NationState per nation, the faction each
// faction's nation stands for, and the ids handed out next. Times are clock
// ms of the simulated clock, passed in by the caller.
class Nations {
public:
    // --- the registry ---
    bool is_registered(int id) const {
        const NationState* s = states_.find(id);
        return s && s->registered;
    }
    // None when not registered.
    Faction faction_of(int id) const {
        const NationState* s = states_.find(id);
        return s && s->registered ? s->faction : Faction::None;
    }
    Faction faction_or(int id, Faction fallback) const { return is_registered(id) ? faction_of(id) : fallback; }
    // Registers the nation, or changes the faction of a registered one.
    void register_nation(int id, Faction faction);
    // Registered nations in the order they were registered.
    std::vector<int> registered_ids() const;
    std::size_t registered_count() const { return registered_count_; }
    // The record, registered or not; nullptr when there is none.
    const NationState* find(int id) const { return states_.find(id); }
    // Every record in the order it was made (a registration moves a record
    // made before it to the end), for the save and for tests.
    const OrderedMap<int, NationState>& records() const { return states_; }

    // --- names ---
    const QString* name(int id) const;
    void set_name(int id, const QString& name) { states_[id].name = name; }

    // --- which nation stands for a faction ---
    // -1 when none was recorded; the nation may since have been removed.
    int nation_of_faction(Faction faction) const { return faction_nation_.value(faction, -1); }
    void set_faction_nation(Faction faction, int id) { faction_nation_.set(faction, id); }
    const OrderedMap<Faction, int>& faction_nations() const { return faction_nation_; }

    // --- ids handed out ---
    int next_nation_id() const { return next_nation_id_; }
    int take_nation_id() { return next_nation_id_++; }
    void set_next_nation_id(int id) { next_nation_id_ = id; }
    // The faction placement without a choice takes next; factions in turn.
    int next_faction_id() const { return next_faction_id_; }
    Faction take_next_faction(int faction_count);

    // --- wealth and stock ---
    double wealth(int id) const;
    bool has_wealth(int id) const;
    void set_wealth(int id, double amount) { states_[id].wealth = amount; }
    void add_wealth(int id, double amount) { set_wealth(id, wealth(id) + amount); }
    int tnt_stock(int id) const { return carried_.value(id).tnt_stock; }
    // Capped at tune::abilities::MAX_REDSTONE_TNT_STOCK.
    void add_tnt_stock(int id, int amount);
    // False and no change when the stock holds fewer than `amount`.
    bool consume_tnt_stock(int id, int amount);

    // --- cooldowns and tallies ---
    double ability_ready_at(int id) const;
    void set_ability_ready_at(int id, double at_ms) { states_[id].ability_ready_at = at_ms; }
    int peak_cells(int id) const;
    void set_peak_cells(int id, int cells) { states_[id].peak_cells = cells; }
    double sculk_shrieker_ready_at(int id) const;
    void set_sculk_shrieker_ready_at(int id, double at_ms) { states_[id].sculk_shrieker_ready_at = at_ms; }
    double sculk_catalyst_ready_at(int id) const;
    void set_sculk_catalyst_ready_at(int id, double at_ms) { states_[id].sculk_catalyst_ready_at = at_ms; }
    double normal_attack_ready_at(int id) const { return carried_.value(id).normal_attack_ready_at; }
    void set_normal_attack_ready_at(int id, double at_ms) { carried_[id].normal_attack_ready_at = at_ms; }

    // --- lapis's swift sneak ---
    // Charges come back lazily, one per reading once its time has come, so
    // nothing has to tick for them.
    int swift_sneak_charges(int id, double now_ms);
    void set_swift_sneak_charges(int id, int charges) { states_[id].swift_sneak_charges = charges; }
    std::optional<double> swift_sneak_recharge_at(int id) const;
    // Spends a charge of `lapis` and shields `ally`; false when none is left.
    bool cast_swift_sneak(int lapis, int ally, double now_ms);
    // An expired buff is dropped when asked for.
    bool has_swift_sneak(int id, double now_ms);
    std::optional<SwiftSneakBuff> swift_sneak_buff(int id) const;
    void set_swift_sneak_buff(int id, SwiftSneakBuff buff) { states_[id].swift_sneak_buff = buff; }

    // --- the save file ---
    // The nation tables (names, factions, wealth, each faction's nation,
    // the count and the next id) as members of the file's object.
    void save(SaveSections& out) const;
    // The tables from the file's object into a reset part, leniently (see
    // SaveFieldRead.h); answers the largest nation id they mention, -1 for
    // none. The TNT stock and the cooldowns are not in the file.
    int load(const JsonValue& root, int faction_count);

    // The nation's record goes, and every faction entry naming it; what
    // outlives a removal stays (see Carried).
    void remove(int id);
    void reset();

private:
    void regenerate_swift_sneak(NationState& s, double now_ms);

    // What outlives a nation's removal, until a new world: its TNT stock
    // and its normal-attack cooldown. Not a rule of play: removal has always
    // left them because no later nation was to meet them (next_nation_id
    // only grows). One path does bring an id back, the undo of an edit that
    // restores a removed nation's cells, and that nation then finds its old
    // stock and cooldown but none of its other state. Kept as it always was;
    // apart from the record so a removal reads plainly as "the record goes".
    struct Carried {
        int tnt_stock = 0;
        double normal_attack_ready_at = 0.0;  // clock ms
    };

    OrderedMap<int, NationState> states_;
    std::size_t registered_count_ = 0;
    OrderedMap<int, Carried> carried_;
    OrderedMap<Faction, int> faction_nation_;
    int next_faction_id_ = 0;
    int next_nation_id_ = 0;
};
