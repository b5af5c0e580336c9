#include "world/Country.h"

// Faction steps of the tick between battles; filled in with those rules.

void Country::_lapis_war_tick() {}

void Country::_emerald_volunteer_tick() {}

void Country::_lapis_swift_sneak_tick() {}

void Country::_try_oxidize() {}

bool Country::_try_weep() { return false; }

void Country::_try_consume_obsidian_neighbor() {}

void Country::_try_purpur_crystal() {}

std::vector<Country*> Country::_find_own_border_cells() { return {}; }
