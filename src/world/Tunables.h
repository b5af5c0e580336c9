#pragma once

// The numbers the rules are tuned by, grouped by rule, so that "the chance
// that an ally turns on its partner" is found by its name rather than by
// reading every rule. Times are in seconds of game time unless a name says
// otherwise; the play-mode cooldowns run on the wall clock.
//
// The types are part of the values: a double stays a double and an int an
// int, so every draw and every sum of the rules comes out exactly as it
// did when these were written in place. A faction's own attack, defence and
// ability cooldown are its record in FactionData, not here.
namespace tune {

// --- a cell's life ---
namespace growth {
inline constexpr double START_POPULATION = 10.0;
// A cell spreads onto an empty neighbour once it holds this many, paying
// EXPANSION_COST for the new cell.
inline constexpr double EXPANSION_THRESHOLD = 16.0;
inline constexpr double EXPANSION_COST = 10.0;
inline constexpr double GROWTH_PER_TICK = 1.0;
inline constexpr double MERCHANT_GROWTH_PER_TICK = 1.4;
// Each cell ticks every TICK_BASE s, shifted once by up to TICK_JITTER so
// a nation's cells do not all tick in the same frame.
inline constexpr double TICK_BASE = 2.0;
inline constexpr double TICK_JITTER = 0.3;
// What an emerald or quartz cell earns its nation on every tick.
inline constexpr double WEALTH_PER_TICK = 1.0;
}  // namespace growth

// --- water and lava tiles ---
namespace tiles {
inline constexpr double WATER_LIFETIME = 10.0;
inline constexpr double LAVA_LIFETIME = 16.0;
}  // namespace tiles

// --- battle ---
namespace combat {
inline constexpr double ATTACK_COST = 6.0;
// Enchanted attack or defence, multiplied.
inline constexpr double SHARP_ATTACK = 4.6;
inline constexpr double PROTECT_DEFENSE = 4.6;
// Copper loses this share of attack and defence per oxidation level.
inline constexpr double OXIDATION_WEAKENING = 0.08;
inline constexpr double VOLUNTEER_ATTACK = 1.45;
inline constexpr double WATER_SHIELD_DEFENSE = 1.4;
inline constexpr double CONSOLIDATION_DEFENSE = 1.25;
inline constexpr double FIRE_RESISTANCE_DEFENSE = 1.4;
// Poison weakens attack and defence alike.
inline constexpr double POISON_WEAKENING = 0.65;
// Neither strength ever falls below this.
inline constexpr double MIN_STRENGTH = 0.5;
// Both strengths are drawn within this share around their value.
inline constexpr double POWER_SPREAD = 0.15;
// A square just taken holds firm this long.
inline constexpr double CONSOLIDATION_SECONDS = 6.0;
// A win at BREAKTHROUGH_RATIO or more of attack over defence runs on: one
// more square per BREAKTHROUGH_STEP above 1, at most MAX_BREAKTHROUGH.
inline constexpr double BREAKTHROUGH_RATIO = 1.3;
inline constexpr double BREAKTHROUGH_STEP = 0.35;
inline constexpr int MAX_BREAKTHROUGH = 3;
// The least defence a win's ratio divides by.
inline constexpr double WIN_RATIO_FLOOR = 0.1;
// A lost attack still wears the defender down, by up to FULL_CHIP with the
// cube of attack over defence (the defence counted as at least
// LOSS_RATIO_FLOOR); a chip of MIN_CHIP or less does nothing.
inline constexpr double LOSS_RATIO_FLOOR = 0.3;
inline constexpr double FULL_CHIP = 6.0;
inline constexpr double MIN_CHIP = 0.05;
// A merchant cell that is hit may pay its way out while its nation's
// ability is ready, which then waits LUCK_BLOCK_SECONDS.
inline constexpr double LUCK_CHANCE = 0.3;
inline constexpr double LUCK_BLOCK_SECONDS = 12.0;
// How long the world remembers its captures (the sculk catalyst counts them).
inline constexpr double CAPTURE_LOG_KEEP_SECONDS = 90.0;
}  // namespace combat

// --- the factions' battle abilities ---
namespace abilities {
// A record without a cooldown of its own waits this long.
inline constexpr double DEFAULT_COOLDOWN = 20.0;
// Iron, copper, gold and coal break through this many squares.
inline constexpr int GOLEM_CAPTURES = 6;
inline constexpr int GOLD_CAPTURES = 6;
inline constexpr int COAL_CAPTURES = 6;
inline constexpr double GOLD_POPULATION_BONUS = 3.0;
// End stone's pearl and purpur's chorus fruit take a patch of this size.
inline constexpr int LANDING_CAPTURES = 9;
// Redstone throws one TNT per CELLS_PER_TNT enemy cells (rounded up),
// between MIN_TNT and MAX_TNT, each taking one square.
inline constexpr int CELLS_PER_TNT = 3;
inline constexpr int MIN_TNT = 1;
inline constexpr int MAX_TNT = 9;
inline constexpr int MAX_REDSTONE_TNT_STOCK = 5;
// A redstone cell adds one TNT to its nation's stock every this many ticks.
inline constexpr int TNT_CRAFT_TICKS = 3;
// Soul sand at war with coal drinks fire resistance at this chance;
// otherwise one draw picks the wither (below WITHER_BELOW), strength
// (below STRENGTH_BELOW) or poison.
inline constexpr double FIRE_RESISTANCE_CHANCE = 0.6;
inline constexpr double FIRE_RESISTANCE_SECONDS = 14.0;
inline constexpr double WITHER_BELOW = 0.12;
inline constexpr int WITHER_CAPTURES = 8;
inline constexpr double STRENGTH_BELOW = 0.55;
inline constexpr int STRENGTH_CAPTURES = 5;
// The poison weakens the enemy in the square of this radius (5 x 5).
inline constexpr int POISON_RADIUS = 2;
inline constexpr double POISON_SECONDS = 10.0;
}  // namespace abilities

// --- lapis ---
namespace lapis {
inline constexpr double WATER_SHIELD_SECONDS = 14.0;
inline constexpr int WATER_BARRIER_TILES = 3;
// At war (not with coal, against which it always shields) lapis shields at
// this chance, else enchants itself and its allies at war.
inline constexpr double SHIELD_CHANCE = 0.65;
inline constexpr double SHARP_CHANCE = 0.5;
inline constexpr double ENCHANT_SECONDS = 45.0;
// Its ability cooldown when the record has none.
inline constexpr double FALLBACK_COOLDOWN = 25.0;
}  // namespace lapis

// --- emerald volunteers ---
namespace volunteers {
inline constexpr int ALLY_CELLS = 4;
inline constexpr double SECONDS = 20.0;
// After helping, the ally cedes a square at this chance, else lends its
// strength to HOME_CELLS of the emerald nation's own cells.
inline constexpr double GIFT_CHANCE = 0.5;
inline constexpr int GIFT_CELLS = 1;
inline constexpr int HOME_CELLS = 3;
inline constexpr double FALLBACK_COOLDOWN = 20.0;
}  // namespace volunteers

// --- the other passive faction steps ---
namespace passives {
inline constexpr int MAX_OXIDATION = 3;
inline constexpr double OXIDIZE_CHANCE = 0.15;
inline constexpr double WEEP_CHANCE = 0.12;
inline constexpr int COAL_TO_DIAMOND_TICKS = 25;
// The purpur crystal takes a 4 x 4 patch from a border cell.
inline constexpr int CRYSTAL_CAPTURES = 16;
inline constexpr double CRYSTAL_FALLBACK_COOLDOWN = 20.0;
}  // namespace passives

// --- sculk ---
namespace sculk {
inline constexpr double SHRIEKER_COOLDOWN = 120.0;
inline constexpr double CATALYST_COOLDOWN = 30.0;
inline constexpr int WARDEN_CAPTURES = 16;
// The catalyst lays VEIN_SHARE_TENTHS tenths of the captures of the last
// CATALYST_WINDOW seconds as veins, cut; in whole numbers so that 90
// captures give 63 veins and not 62 through a rounding error of 0.7.
inline constexpr double CATALYST_WINDOW = 60.0;
inline constexpr int VEIN_SHARE_TENTHS = 7;
inline constexpr double VEIN_SECONDS = 5.0;
}  // namespace sculk

// --- lapis's swift sneak ---
namespace swift_sneak {
inline constexpr int MAX_CHARGES = 6;
inline constexpr double DURATION = 120.0;
inline constexpr double RECHARGE = 60.0;
}  // namespace swift_sneak

// --- the diplomacy tick ---
namespace diplomacy {
inline constexpr double INTERVAL = 8.0;
// Above this fill neutral neighbours fall out at CROWDED_WAR_CHANCE a tick.
inline constexpr double CROWDED_FILL = 0.85;
inline constexpr double CROWDED_WAR_CHANCE = 0.25;
// The player's neutral neighbours warm to it by this much a tick.
inline constexpr double PLAYER_NEUTRAL_FAVOUR = 2.0;
// The chance an ally turns on its partner, each tick.
inline constexpr double BETRAYAL_CHANCE = 0.04;
}  // namespace diplomacy

// --- first contact: one draw against two bounds (ally below the first,
// neutral below the second, war above) ---
namespace contact {
inline constexpr double ALLY_BELOW = 0.25;
inline constexpr double NEUTRAL_BELOW = 0.55;
// A land filled to CROWDED_FILL breeds war whatever the temperament.
inline constexpr double CROWDED_FILL = 0.8;
inline constexpr double CROWDED_ALLY_BELOW = 0.12;
inline constexpr double CROWDED_NEUTRAL_BELOW = 0.3;
inline constexpr double PEACEFUL_ALLY_BELOW = 0.55;
inline constexpr double PEACEFUL_NEUTRAL_BELOW = 0.85;
}  // namespace contact

// --- favour between two nations ---
namespace favour {
inline constexpr double MIN = -100.0;
inline constexpr double MAX = 100.0;
// The player's nation allies only with those who like it this much; a
// refused alliance still warms them by REFUSED_ALLIANCE.
inline constexpr double ALLY_THRESHOLD = 80.0;
inline constexpr double REFUSED_ALLIANCE = 15.0;
inline constexpr double WAR = -40.0;
inline constexpr double PEACE = 10.0;
inline constexpr double ALLIANCE = 10.0;
// One press of the detail card's improve or worsen button.
inline constexpr double PLAYER_STEP = 12.0;
}  // namespace favour

// --- wars ending ---
namespace peace {
// No war ends by weariness before it is this old.
inline constexpr double MIN_WAR_DURATION = 20.0;
// Each diplomacy tick a war ends at BASE_CHANCE, more when the weaker side
// is peaceful or has less than WEAK_RATIO of the stronger's land.
inline constexpr double BASE_CHANCE = 0.12;
inline constexpr double PEACEFUL_BONUS = 0.15;
inline constexpr double WEAK_RATIO = 0.4;
inline constexpr double WEAK_BONUS = 0.2;
// A nation down to this share of its peak land gives up.
inline constexpr double AUTO_SURRENDER_RATIO = 0.3;
// What a merchant nation pays instead of land, and the most land a peace
// costs.
inline constexpr double EMERALD_PEACE_COST = 18.0;
inline constexpr int MAX_CEDE_CELLS = 20;
// After a peace the two cannot go to war again this long.
inline constexpr double COOLDOWN_SECONDS = 60.0;
}  // namespace peace

// --- crises ---
namespace crises {
// Iron at this many cells or fewer rises against copper, at most once per
// CIVIL_WAR_COOLDOWN; copper takes one in CIVIL_WAR_SHARE of its land,
// rounded up.
inline constexpr int IRON_CELL_THRESHOLD = 12;
inline constexpr double CIVIL_WAR_COOLDOWN = 40.0;
inline constexpr int CIVIL_WAR_SHARE = 2;
}  // namespace crises

// --- reactions of water and lava ---
namespace reactions {
// Soul fire clears a block of SOUL_FIRE_BLOCK x SOUL_FIRE_BLOCK squares
// with the lava in its third row and column.
inline constexpr int SOUL_FIRE_BLOCK = 4;
}  // namespace reactions

// --- travel between dimensions ---
namespace travel {
inline constexpr int END_PORTAL_PROXIMITY_RADIUS = 4;
}  // namespace travel

// --- weather ---
namespace weather {
inline constexpr double RAIN_DURATION = 10.0;
inline constexpr double RAIN_COOLDOWN = 30.0;
inline constexpr double RAIN_CHANCE = 0.35;
}  // namespace weather

// --- piglins ---
namespace piglins {
// Each raids every ATTACK_INTERVAL s, scaled once by a draw between the two
// jitter bounds.
inline constexpr double ATTACK_INTERVAL = 10.0;
inline constexpr double ATTACK_JITTER_MIN = 0.85;
inline constexpr double ATTACK_JITTER_MAX = 1.15;
}  // namespace piglins

// --- play mode: the player's orders ---
namespace play {
// Simulated clock: factions whose attacks can release an ability.
inline constexpr double NORMAL_ATTACK_COOLDOWN = 5.0;
// Wall clock, in seconds.
inline constexpr double PLAYER_ABILITY_COOLDOWN = 20.0;
inline constexpr double PIGLIN_COMMAND_COOLDOWN = 8.0;
inline constexpr int LAPIS_WATER_PICKS = 3;
inline constexpr double LAPIS_WATER_COOLDOWN = 30.0;
inline constexpr double LAPIS_ENCHANT_COOLDOWN = 40.0;
inline constexpr double COAL_LAVA_COOLDOWN = 30.0;
inline constexpr double LAPIS_RAIN_COOLDOWN = 30.0;
inline constexpr double EMERALD_VOLUNTEER_COOLDOWN = 25.0;
inline constexpr double PURPUR_CRYSTAL_COOLDOWN = 25.0;
// The hand-cast enchant is shorter than the one lapis casts on its own.
inline constexpr double ENCHANT_SECONDS = 35.0;
}  // namespace play

}  // namespace tune
