/*
 * Keeps one record per nation id, beside a separate map of stock and cooldown that a removal
 * leaves alone. Setters make a record on demand, while the const getters look one up and answer a
 * default without making it. The count of registered nations is kept by hand, so registration,
 * removal and reset must change it together with the records. Swift sneak charges and buffs are
 * settled from the time the caller passes in, when they are read or cast.
 */
#include "world/Nations.h"

#include <algorithm>
#include <utility>

void Nations::register_nation(int id, Faction faction) {
    NationState* s = states_.find(id);
    if (s && !s->registered) {
        // The registry walks in the order nations registered, so a record
        // made before its registration (a name read from a file, a cooldown
        // set by a rule) moves to the end now, as a new entry would.
        NationState early = std::move(*s);
        // The state was moved out first because this erase ends the record s points to; s is then
        // set to the new one.
        states_.erase(id);
        s = &states_.set(id, std::move(early));
    } else if (!s) {
        s = &states_.set(id, NationState{});
    }
    // Changing the faction of a registered nation also comes through here, and must not count it
    // twice.
    if (!s->registered) ++registered_count_;
    s->registered = true;
    s->faction = faction;
}

std::vector<int> Nations::registered_ids() const {
    std::vector<int> out;
    out.reserve(registered_count_);
    for (const auto& [id, s] : states_)
        if (s.registered) out.push_back(id);
    return out;
}

const QString* Nations::name(int id) const {
    const NationState* s = states_.find(id);
    // Points into the record itself, so the pointer must not be held across changes that may move
    // or erase the record.
    return s && s->name ? &*s->name : nullptr;
}

Faction Nations::take_next_faction(int faction_count) {
    const Faction f = faction_from_id(next_faction_id_);
    // With faction_count 3 the ids run 0, 1, 2, 0. The count must not be zero, as it is the
    // divisor.
    next_faction_id_ = (next_faction_id_ + 1) % faction_count;
    return f;
}

double Nations::wealth(int id) const {
    const NationState* s = states_.find(id);
    return s && s->wealth ? *s->wealth : 0.0;
}

bool Nations::has_wealth(int id) const {
    const NationState* s = states_.find(id);
    // Tells a stored wealth of zero from none at all; wealth() reads both as 0.0.
    return s && s->wealth;
}

void Nations::add_tnt_stock(int id, int amount) {
    int& stock = carried_[id].tnt_stock;
    // What goes over the cap is lost: a stock 2 below it that gains 5 ends at the cap.
    stock = std::min(stock + amount, tune::abilities::MAX_REDSTONE_TNT_STOCK);
}

bool Nations::consume_tnt_stock(int id, int amount) {
    const int stock = tnt_stock(id);
    if (stock < amount) return false;
    carried_[id].tnt_stock = stock - amount;
    return true;
}

double Nations::ability_ready_at(int id) const {
    const NationState* s = states_.find(id);
    return s ? s->ability_ready_at : 0.0;
}

int Nations::peak_cells(int id) const {
    const NationState* s = states_.find(id);
    return s ? s->peak_cells : 0;
}

double Nations::sculk_shrieker_ready_at(int id) const {
    const NationState* s = states_.find(id);
    return s ? s->sculk_shrieker_ready_at : 0.0;
}

double Nations::sculk_catalyst_ready_at(int id) const {
    const NationState* s = states_.find(id);
    return s ? s->sculk_catalyst_ready_at : 0.0;
}

void Nations::regenerate_swift_sneak(NationState& s, double now_ms) {
    if (s.swift_sneak_charges >= tune::swift_sneak::MAX_CHARGES) return;
    // A charge returns only while a due time is set; cast_swift_sneak sets it.
    if (!s.swift_sneak_recharge_at || now_ms < *s.swift_sneak_recharge_at) return;
    // One charge per reading; the next period counts from now, not from
    // when the charge was due.
    s.swift_sneak_charges += 1;
    // Clearing the due time at the cap lets the next cast start a full period.
    if (s.swift_sneak_charges < tune::swift_sneak::MAX_CHARGES)
        s.swift_sneak_recharge_at = now_ms + tune::swift_sneak::RECHARGE * 1000.0;
    else
        s.swift_sneak_recharge_at.reset();
}

int Nations::swift_sneak_charges(int id, double now_ms) {
    NationState& s = states_[id];
    regenerate_swift_sneak(s, now_ms);
    return s.swift_sneak_charges;
}

std::optional<double> Nations::swift_sneak_recharge_at(int id) const {
    const NationState* s = states_.find(id);
    return s ? s->swift_sneak_recharge_at : std::nullopt;
}

bool Nations::cast_swift_sneak(int lapis, int ally, double now_ms) {
    {
        // The caster's record is done with before the ally's is made, which
        // may move it.
        NationState& s = states_[lapis];
        // Settled before the check, so a charge that has just come due can be spent by this cast.
        regenerate_swift_sneak(s, now_ms);
        if (s.swift_sneak_charges <= 0) return false;
        s.swift_sneak_charges -= 1;
        // A period already running is left alone; restarting it would push back the charge on its
        // way.
        if (!s.swift_sneak_recharge_at) s.swift_sneak_recharge_at = now_ms + tune::swift_sneak::RECHARGE * 1000.0;
    }
    states_[ally].swift_sneak_buff = SwiftSneakBuff{now_ms + tune::swift_sneak::DURATION * 1000.0, lapis};
    return true;
}

bool Nations::has_swift_sneak(int id, double now_ms) {
    NationState* s = states_.find(id);
    if (!s || !s->swift_sneak_buff) return false;
    if (now_ms < s->swift_sneak_buff->until) return true;
    s->swift_sneak_buff.reset();
    return false;
}

std::optional<SwiftSneakBuff> Nations::swift_sneak_buff(int id) const {
    const NationState* s = states_.find(id);
    // Does not look at the clock, so the buff may already have expired.
    return s ? s->swift_sneak_buff : std::nullopt;
}

void Nations::remove(int id) {
    // Must come before the erase, which takes the registered flag with it.
    if (const NationState* s = states_.find(id); s && s->registered) --registered_count_;
    states_.erase(id);
    for (Faction f : faction_nation_.keys())
        if (faction_nation_.value(f, -1) == id) faction_nation_.erase(f);
}

void Nations::reset() {
    states_.clear();
    registered_count_ = 0;
    // Ids start again at 0, so stock kept from the old world would fall to new nations.
    carried_.clear();
    faction_nation_.clear();
    next_faction_id_ = 0;
    next_nation_id_ = 0;
}
