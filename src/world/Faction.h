#pragma once

#include <cstdint>

// The seventeen ore factions. The numbers are the faction ids of the save
// file, the palette and the command line; `None` is what an id outside the
// catalogue reads as. Only those boundaries turn a faction into a number or
// a key: the rules compare factions as this type.
enum class Faction : std::int8_t {
    None = -1,
    Diamond,
    Coal,
    Iron,
    Gold,
    Lapis,
    Redstone,
    Emerald,
    Copper,
    Netherite,
    Quartz,
    SoulSand,
    Blackstone,
    Obsidian,
    CryingObsidian,
    EndStone,
    Purpur,
    Sculk,
};

inline constexpr int FACTION_COUNT = 17;

constexpr int faction_id(Faction f) {
    return static_cast<int>(f);
}

// The faction of an id read from outside; None when no faction has it.
constexpr Faction faction_from_id(int id) {
    return id >= 0 && id < FACTION_COUNT ? static_cast<Faction>(id) : Faction::None;
}

// Emerald and quartz trade: they grow faster and pay for peace in wealth.
constexpr bool is_merchant(Faction f) {
    return f == Faction::Emerald || f == Faction::Quartz;
}
