#pragma once

#include "support/WorldFixture.h"
#include "world/Country.h"
#include "world/GameManager.h"

// Writes a relation both ways without the consequences of a change (mutual
// defense, war sync), so a test can set up any standing.
inline void relate(GameManager& gm, int a, int b, Relation rel) {
    gm.relations[a].set(b, rel);
    gm.relations[b].set(a, rel);
}

// A cell that only ticks when the test says so and never spreads.
inline Country* still(WorldFixture& w, GridPos pos, Faction fid, int nid = -1) {
    Country* c = w.spawn(pos, fid, nid);
    c->tick_timer().stop();
    c->expansion_threshold = 1e9;
    return c;
}
