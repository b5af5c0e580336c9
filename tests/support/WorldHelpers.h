#pragma once

#include <map>
#include <optional>
#include <utility>

#include "support/WorldFixture.h"
#include "world/Country.h"
#include "world/GameManager.h"

// One field of the nations' records, for the records that hold it: what the
// save writes as one table. `field` gives an optional of the value.
template <typename F>
auto nation_field(const Nations& nations, F&& field) {
    std::map<int, typename decltype(field(std::declval<const NationState&>()))::value_type> out;
    for (const auto& [id, s] : nations.records())
        if (const auto v = field(s)) out[id] = *v;
    return out;
}
inline std::map<int, Faction> registered_factions(const Nations& n) {
    return nation_field(n, [](const NationState& s) { return s.registered ? std::optional(s.faction) : std::nullopt; });
}
inline std::map<int, QString> nation_names(const Nations& n) {
    return nation_field(n, [](const NationState& s) { return s.name; });
}
inline std::map<int, double> nation_wealth(const Nations& n) {
    return nation_field(n, [](const NationState& s) { return s.wealth; });
}

// Writes a relation both ways without the consequences of a change (mutual
// defense, war sync), so a test can set up any standing.
inline void relate(GameManager& gm, int a, int b, Relation rel) {
    gm.diplomacy().restore_relation(a, b, rel);
    gm.diplomacy().restore_relation(b, a, rel);
}

// A cell that only ticks when the test says so and never spreads.
inline Country* still(WorldFixture& w, GridPos pos, Faction fid, int nid = -1) {
    Country* c = w.spawn(pos, fid, nid);
    c->tick_timer().stop();
    c->set_expansion_threshold(1e9);
    return c;
}
